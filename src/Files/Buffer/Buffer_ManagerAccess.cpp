// The buffer builtins that make, delete and describe buffers and read and write at the position.
#include "Files/Buffer/Buffer_Builtins.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"

namespace {
// buffer_exists and the two getters look a buffer up only for number-like and string arguments.
IBuffer* LookedUp(const ScriptValue& argument) {
    // The kind is tested before the conversion, so an argument of another kind, such as a pointer
    // or an undefined value, counts as no buffer and is not handed to GetArgInt32.
    switch (argument.Kind()) {
    case VALUE_REAL:
    case VALUE_STRING:
    case VALUE_INT32:
    case VALUE_INT64:
    case VALUE_BOOL:
        return Buffer_Get(GetArgInt32(&argument, 0));
    default:
        return nullptr;
    }
}

// The fact of a buffer an argument names, or -1.
template <typename Fact>
void ResultFact(ScriptValue& result, const ScriptValue* args, Fact fact) {
    // Looked up through Buffer_Argument, so a missing buffer shows its message as well as giving
    // -1.
    const IBuffer* buffer = Buffer_Argument(args, 0);
    result = MakeReal(buffer ? fact(*buffer) : -1);
}
} // namespace

IBuffer* Buffer_Argument(const ScriptValue* args, int n, const char* message) {
    IBuffer* buffer = Buffer_Get(GetArgInt32(args, n));
    if (!buffer) ShowRuntimeError(message, false);
    return buffer;
}

void Buffer_ResultNew(ScriptValue& result, IBuffer* buffer) {
    result = MakeReal(Buffer_Adopt(buffer));
}

void F_BUFFER_Create(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // Set first, so that both early returns below leave -1 as the answer.
    result = MakeReal(-1);
    const int32_t size = GetArgInt32(args, 0);
    const int32_t kind = GetArgInt32(args, 1);
    const int32_t alignment = GetArgInt32(args, 2);
    // A size of 0 is refused and kBufferMaxSize itself is allowed; the alignment below has the
    // same kind of range, from 1 to kBufferMaxAlignment.
    if (size <= 0 || size > kBufferMaxSize) {
        ShowRuntimeError("buffer_create: Illegal size", false);
        return;
    }
    if (alignment <= 0 || alignment > kBufferMaxAlignment) {
        ShowRuntimeError("buffer_create: Illegal alignment size", false);
        return;
    }
    // The kind is not checked here: Buffer_Create raises the error for an unknown one, and its -1
    // becomes the result.
    result = MakeReal(Buffer_Create(size, kind, alignment));
}

void F_BUFFER_Delete(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    const int index = GetArgInt32(args, 0);
    const IBuffer* buffer = Buffer_Get(index);
    // Deleting a missing buffer does nothing and shows no message, unlike most builtins here,
    // which go through Buffer_Argument.
    if (!buffer) return;
    // Each asynchronous load entry holds the count up while it lives, so a buffer waiting for its
    // file stays in the table until the entry is gone.
    if (buffer->inUseCount > 0) {
        ShowRuntimeError("Cannot delete buffer, it's in use", false);
        return;
    }
    Buffer_Free(index);
}

void F_BUFFER_Write(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // Buffer_Write does its own lookup, message and -1 for a missing buffer, so nothing is checked
    // here.
    result = MakeReal(Buffer_Write(GetArgInt32(args, 0), GetArgInt32(args, 1), args[2]));
}

void F_BUFFER_Read(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    IBuffer* buffer = Buffer_Argument(args, 0);
    if (!buffer) {
        result = MakeReal(0);
        return;
    }
    // Both signs are needed: a negative return and the marker kBufferOutside in the result. The
    // kind is tested before the real field is read. After any other failure the result stays as
    // Read left it.
    if (buffer->Read(GetArgInt32(args, 1), result) < 0 && result.Kind() == VALUE_REAL &&
        result.real == kBufferOutside) {
        ShowRuntimeError("Attempting to read from outside the buffer, returning 0", false);
        result = MakeReal(0);
    }
}

void F_BUFFER_Poke(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    if (IBuffer* buffer = Buffer_Argument(args, 0)) buffer->Poke(GetArgInt32(args, 1), GetArgInt32(args, 2), args[3]);
}

void F_BUFFER_Peek(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // Without a buffer only the message is shown and the result keeps the value it came in with;
    // F_BUFFER_Read gives 0 in that case.
    if (IBuffer* buffer = Buffer_Argument(args, 0)) buffer->Peek(GetArgInt32(args, 1), GetArgInt32(args, 2), result);
}

void F_BUFFER_Seek(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    IBuffer* buffer = Buffer_Argument(args, 0);
    result = MakeReal(buffer ? buffer->Seek(GetArgInt32(args, 1), GetArgInt32(args, 2)) : -1);
}

void F_BUFFER_Exists(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // LookedUp shows no message, so game code can ask about any index without raising an error.
    result = MakeBool(LookedUp(args[0]) != nullptr);
}

void F_BUFFER_Get_Type(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const IBuffer* buffer = LookedUp(args[0]);
    // A missing buffer gives -1 silently here and in the alignment getter, while size and position
    // go through ResultFact and also show the message.
    result = MakeReal(buffer ? buffer->Kind() : -1);
}

void F_BUFFER_Get_Alignment(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const IBuffer* buffer = LookedUp(args[0]);
    result = MakeReal(buffer ? buffer->Alignment() : -1);
}

void F_BUFFER_Get_Size(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    ResultFact(result, args, [](const IBuffer& buffer) { return buffer.Size(); });
}

void F_BUFFER_Tell(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    ResultFact(result, args, [](const IBuffer& buffer) { return buffer.Position(); });
}

void F_BUFFER_Resize(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    if (IBuffer* buffer = Buffer_Argument(args, 0)) buffer->Resize(GetArgInt32(args, 1));
}

void F_BUFFER_Sizeof(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(Buffer_SizeOfType(GetArgInt32(args, 0)));
}

void F_BUFFER_Get_Address(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const IBuffer* buffer = Buffer_Argument(args, 0, "buffer_get_address: Illegal Buffer Index");
    if (!buffer) return;
    // Cleared before the pointer and its kind are set, so nothing of the earlier value remains.
    // The pointer is the one Data() gives at this moment; taking it does not raise inUseCount, so
    // it does not keep the buffer from being deleted.
    result = ScriptValue{};
    result.ptr = buffer->Data();
    result.kind = VALUE_PTR;
}
