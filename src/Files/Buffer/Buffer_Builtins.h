// The "buffer_" builtins, for the files of the group and its registration.
#pragma once

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Function/Function_Builtin.h"

inline constexpr const char* kIllegalBufferIndex = "Illegal Buffer Index";
inline constexpr const char* kCannotLoadBuffer = "Cannot load buffer file";

// The buffer an argument names; otherwise the message is shown (not fatal) and null returned.
IBuffer* Buffer_Argument(const ScriptValue* args, int n, const char* message = kIllegalBufferIndex);
// Puts a buffer made by a builtin into a new slot and makes the result its index.
void Buffer_ResultNew(ScriptValue& result, IBuffer* buffer);

#define BUFFER_BUILTIN(name) void name(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args)

// Access at the position and the buffer's facts.
BUFFER_BUILTIN(F_BUFFER_Create);
BUFFER_BUILTIN(F_BUFFER_Delete);
BUFFER_BUILTIN(F_BUFFER_Write);
BUFFER_BUILTIN(F_BUFFER_Read);
BUFFER_BUILTIN(F_BUFFER_Poke);
BUFFER_BUILTIN(F_BUFFER_Peek);
BUFFER_BUILTIN(F_BUFFER_Seek);
BUFFER_BUILTIN(F_BUFFER_Exists);
BUFFER_BUILTIN(F_BUFFER_Get_Type);
BUFFER_BUILTIN(F_BUFFER_Get_Alignment);
BUFFER_BUILTIN(F_BUFFER_Get_Size);
BUFFER_BUILTIN(F_BUFFER_Tell);
BUFFER_BUILTIN(F_BUFFER_Resize);
BUFFER_BUILTIN(F_BUFFER_Sizeof);
BUFFER_BUILTIN(F_BUFFER_Get_Address);
// Ranges: files, copies, fills, text and digests, surfaces.
BUFFER_BUILTIN(F_BUFFER_Save);
BUFFER_BUILTIN(F_BUFFER_Save_Ext);
BUFFER_BUILTIN(F_BUFFER_Load);
BUFFER_BUILTIN(F_BUFFER_Load_Ext);
BUFFER_BUILTIN(F_BUFFER_Load_Partial);
BUFFER_BUILTIN(F_BUFFER_Copy);
BUFFER_BUILTIN(F_BUFFER_Fill);
BUFFER_BUILTIN(F_BUFFER_MD5);
BUFFER_BUILTIN(F_BUFFER_SHA1);
BUFFER_BUILTIN(F_BUFFER_Base64_Encode);
BUFFER_BUILTIN(F_BUFFER_Base64_Decode);
BUFFER_BUILTIN(F_BUFFER_Base64_Decode_Ext);
BUFFER_BUILTIN(F_BUFFER_Get_Surface);
BUFFER_BUILTIN(F_BUFFER_Set_Surface);
// Vertex buffers.
BUFFER_BUILTIN(F_BUFFER_Create_From_Vertex_Buffer);
BUFFER_BUILTIN(F_BUFFER_Create_From_Vertex_Buffer_Ext);
BUFFER_BUILTIN(F_BUFFER_Copy_From_Vertex_Buffer);
// Asynchronous save and load groups.
BUFFER_BUILTIN(F_BUFFER_Save_Async);
BUFFER_BUILTIN(F_BUFFER_Load_Async);
BUFFER_BUILTIN(F_BUFFER_Async_Group_Begin);
BUFFER_BUILTIN(F_BUFFER_Async_Group_End);
BUFFER_BUILTIN(F_BUFFER_Async_Group_Option);

#undef BUFFER_BUILTIN
