// The registration of the "buffer_" builtins, in their fixed order (a builtin's function id is its
// place in the registry), all with flag 0.
#include "Files/Buffer/Buffer_Builtins.h"

namespace {
// Each row holds the name, the function, its argument count and the flag. Adding, removing or
// moving a row shifts the ids of the rows after it. The functions ignore argc and read their
// arguments by place, so the count must cover the highest one read: buffer_copy reads argument 4
// and has 5, while buffer_async_group_end reads none and has 0.
constexpr BuiltinRow kBufferBuiltins[] = {
    {"buffer_create", F_BUFFER_Create, 3, false},
    {"buffer_delete", F_BUFFER_Delete, 1, false},
    {"buffer_write", F_BUFFER_Write, 3, false},
    {"buffer_read", F_BUFFER_Read, 2, false},
    {"buffer_poke", F_BUFFER_Poke, 4, false},
    {"buffer_peek", F_BUFFER_Peek, 3, false},
    {"buffer_seek", F_BUFFER_Seek, 3, false},
    {"buffer_save", F_BUFFER_Save, 2, false},
    {"buffer_save_ext", F_BUFFER_Save_Ext, 4, false},
    {"buffer_load", F_BUFFER_Load, 1, false},
    {"buffer_load_ext", F_BUFFER_Load_Ext, 3, false},
    {"buffer_load_partial", F_BUFFER_Load_Partial, 5, false},
    {"buffer_save_async", F_BUFFER_Save_Async, 4, false},
    {"buffer_load_async", F_BUFFER_Load_Async, 4, false},
    {"buffer_async_group_begin", F_BUFFER_Async_Group_Begin, 1, false},
    {"buffer_async_group_end", F_BUFFER_Async_Group_End, 0, false},
    {"buffer_async_group_option", F_BUFFER_Async_Group_Option, 2, false},
    {"buffer_copy", F_BUFFER_Copy, 5, false},
    {"buffer_exists", F_BUFFER_Exists, 1, false},
    {"buffer_get_type", F_BUFFER_Get_Type, 1, false},
    {"buffer_get_alignment", F_BUFFER_Get_Alignment, 1, false},
    {"buffer_fill", F_BUFFER_Fill, 5, false},
    {"buffer_get_size", F_BUFFER_Get_Size, 1, false},
    {"buffer_tell", F_BUFFER_Tell, 1, false},
    {"buffer_resize", F_BUFFER_Resize, 2, false},
    {"buffer_md5", F_BUFFER_MD5, 3, false},
    {"buffer_sha1", F_BUFFER_SHA1, 3, false},
    {"buffer_base64_encode", F_BUFFER_Base64_Encode, 3, false},
    {"buffer_base64_decode", F_BUFFER_Base64_Decode, 1, false},
    {"buffer_base64_decode_ext", F_BUFFER_Base64_Decode_Ext, 3, false},
    {"buffer_sizeof", F_BUFFER_Sizeof, 1, false},
    {"buffer_get_address", F_BUFFER_Get_Address, 1, false},
    {"buffer_get_surface", F_BUFFER_Get_Surface, 5, false},
    {"buffer_set_surface", F_BUFFER_Set_Surface, 5, false},
    {"buffer_create_from_vertex_buffer", F_BUFFER_Create_From_Vertex_Buffer, 3, false},
    {"buffer_create_from_vertex_buffer_ext", F_BUFFER_Create_From_Vertex_Buffer_Ext, 5, false},
    {"buffer_copy_from_vertex_buffer", F_BUFFER_Copy_From_Vertex_Buffer, 5, false},
};
// Stops the build when a row is lost or added without this number being changed as well. Two
// swapped rows still pass, although they exchange their ids.
static_assert(std::size(kBufferBuiltins) == 37);
} // namespace

void InitBufferFunctions() {
    // The rows join the registry in table order, so the moment of this call among the other
    // groups' registrations also decides the ids.
    Function_AddRows(kBufferBuiltins);
}
