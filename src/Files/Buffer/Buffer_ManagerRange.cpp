// The buffer builtins over ranges of bytes: files, copies, fills, base64, digests and surfaces.
#include "Files/Buffer/Buffer_Builtins.h"
#include "Files/Buffer/Buffer_Services.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"

namespace {
// A new empty grow buffer filled by `fill`, in a new slot when that succeeded; otherwise it is
// deleted and "Cannot load buffer file" shown.
template <typename Fill>
void ResultLoaded(ScriptValue& result, Fill fill) {
    // Belongs to this function until Buffer_ResultNew hands it to the table. A slot is taken only
    // after the filling succeeded, so a failed load uses up no index and the buffer must be
    // deleted here.
    auto* buffer = MemNew<Buffer_Standard>();
    if (fill(*buffer)) {
        Buffer_ResultNew(result, buffer);
        return;
    }
    MemDelete(buffer);
    ShowRuntimeError(kCannotLoadBuffer, false);
    result = MakeReal(-1);
}

// The buffer and surface of the two surface builtins, each message naming the builtin.
IBuffer* SurfaceArguments(const ScriptValue* args, const char* illegalBuffer, const char* noSurface) {
    // The buffer is checked first, so when both arguments are bad only the message about the
    // buffer appears.
    IBuffer* buffer = Buffer_Argument(args, 0, illegalBuffer);
    if (!buffer) return nullptr;
    if (Buffer_SurfaceExists(GetArgInt32(args, 1))) return buffer;
    ShowRuntimeError(noSurface, false);
    return nullptr;
}
} // namespace

void F_BUFFER_Save(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // The answer is 0 whether or not the buffer exists.
    result = MakeReal(0);
    IBuffer* buffer = Buffer_Argument(args, 0);
    const ArgumentText name(args, 1);
    // The 0 and -1 stand in the places where buffer_save_ext passes its arguments 2 and 3.
    if (buffer) buffer->Save(name.Get(), 0, -1);
}

void F_BUFFER_Save_Ext(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    IBuffer* buffer = Buffer_Argument(args, 0);
    const ArgumentText name(args, 1);
    if (buffer) buffer->Save(name.Get(), GetArgInt32(args, 2), GetArgInt32(args, 3));
}

void F_BUFFER_Load(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText name(args, 0);
    // The text is captured by reference, which holds because ResultLoaded calls the function
    // before it returns, while the name still exists.
    ResultLoaded(result, [&name](IBuffer& buffer) { return buffer.Load(name.Get(), 0, -1, 0); });
}

void F_BUFFER_Load_Ext(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    IBuffer* buffer = Buffer_Argument(args, 0);
    const ArgumentText name(args, 1);
    // Loads into a buffer that already exists, so no slot is taken and the result is not touched.
    // Argument 2 goes where buffer_load passes its last 0.
    if (buffer) buffer->Load(name.Get(), 0, -1, GetArgInt32(args, 2));
}

void F_BUFFER_Load_Partial(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    IBuffer* buffer = Buffer_Argument(args, 0);
    const ArgumentText name(args, 1);
    // The general form of the two loads above: arguments 2 and 3 replace their fixed 0 and -1, and
    // argument 4 takes the last place.
    if (buffer) buffer->Load(name.Get(), GetArgInt32(args, 2), GetArgInt32(args, 3), GetArgInt32(args, 4));
}

void F_BUFFER_Copy(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(0);
    // Looked up with Buffer_Get and not Buffer_Argument, so that one message covers a missing
    // source, a missing destination or both.
    IBuffer* source = Buffer_Get(GetArgInt32(args, 0));
    IBuffer* destination = Buffer_Get(GetArgInt32(args, 3));
    if (!source || !destination) {
        ShowRuntimeError("Illegal Source Buffer Index", false);
        return;
    }
    // Compares the objects and not the arguments, so two values that convert to the same index,
    // such as 3 and 3.0, are caught too.
    if (source == destination) {
        ShowRuntimeError("Source and Destination buffers can't be the same", false);
        return;
    }
    source->Copy(GetArgInt32(args, 1), GetArgInt32(args, 2), destination, GetArgInt32(args, 4));
}

void F_BUFFER_Fill(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    // The order changes on the way: argument 4 is passed second, ahead of arguments 2 and 3. The
    // fill value, argument 3, goes on as a script value and is not converted here.
    if (IBuffer* buffer = Buffer_Argument(args, 0))
        buffer->Fill(GetArgInt32(args, 1), GetArgInt32(args, 4), GetArgInt32(args, 2), args[3], -1, true);
}

void F_BUFFER_MD5(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // MD5 puts its text into the result itself; without a buffer the message is shown and the
    // result is left alone. The SHA1 and base64 encoding builtins below work the same way.
    if (IBuffer* buffer = Buffer_Argument(args, 0)) buffer->MD5(result, GetArgInt32(args, 1), GetArgInt32(args, 2));
}

void F_BUFFER_SHA1(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    if (IBuffer* buffer = Buffer_Argument(args, 0)) buffer->SHA1(result, GetArgInt32(args, 1), GetArgInt32(args, 2));
}

void F_BUFFER_Base64_Encode(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    if (IBuffer* buffer = Buffer_Argument(args, 0))
        buffer->Base64Encode(result, GetArgInt32(args, 1), GetArgInt32(args, 2));
}

void F_BUFFER_Base64_Decode(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText text(args, 0);
    // Decoding shares the path of file loading, so text that fails to decode deletes the new
    // buffer, shows "Cannot load buffer file" and gives -1.
    ResultLoaded(result, [&text](IBuffer& buffer) { return buffer.Base64Decode(text.Get(), 0, -1); });
}

void F_BUFFER_Base64_Decode_Ext(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    IBuffer* buffer = Buffer_Argument(args, 0);
    const ArgumentText text(args, 1);
    // Decodes into an existing buffer, with argument 2 in the place of the 0 above, and leaves the
    // result alone.
    if (buffer) buffer->Base64Decode(text.Get(), GetArgInt32(args, 2), -1);
}

void F_BUFFER_Get_Surface(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    // SurfaceArguments has already shown the message when it gives null, so nothing more is
    // reported here.
    if (IBuffer* buffer = SurfaceArguments(args, "Error in buffer_get_surface(): Illegal Buffer Index",
                                           "Error in buffer_get_surface(): surface does not exist"))
        buffer->GetSurface(GetArgInt32(args, 1), GetArgInt32(args, 2), GetArgInt32(args, 3), GetArgInt32(args, 4));
}

void F_BUFFER_Set_Surface(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    if (IBuffer* buffer = SurfaceArguments(args, "Error in buffer_set_surface(): Illegal Buffer Index",
                                           "Error in buffer_set_surface(): surface does not exist"))
        buffer->SetSurface(GetArgInt32(args, 1), GetArgInt32(args, 3), GetArgInt32(args, 4));
}
