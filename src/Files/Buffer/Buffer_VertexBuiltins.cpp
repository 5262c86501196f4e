// The vertex-buffer builtins but the writers: creation (empty or from a binary buffer), begin and
// end, submit and freeze in both sets, the queries and deletion.
#include <algorithm>
#include <cstring>
#include <string>

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Buffer/Buffer_Vertex.h"
#include "Files/Buffer/Buffer_VertexBuiltins.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/VertexFormat.h"

namespace {
#define VERTEX_BUILTIN(name)                                                                          \
    void name([[maybe_unused]] ScriptValue& result, [[maybe_unused]] CInstance* self,                 \
              [[maybe_unused]] CInstance* other, [[maybe_unused]] int argc,                           \
              [[maybe_unused]] ScriptValue* args)

void Fatal(const char* text) {
    ShowRuntimeError(text, true);
}

VertexBuffer* Argument(const ScriptValue* args) {
    return VertexBuffer_Get(GetArgInt32(args, 0));
}
// A buffer that exists and is not frozen.
VertexBuffer* Writable(const ScriptValue* args) {
    VertexBuffer* buffer = Argument(args);
    return buffer && !buffer->frozen ? buffer : nullptr;
}

VERTEX_BUILTIN(F_CreateBuffer) {
    if (argc != 0) return Fatal("vertex_create_buffer: Illegal argument count");
    result = MakeReal(VertexBuffer_Create(32768));
}

VERTEX_BUILTIN(F_CreateBufferExt) {
    const int64_t size = GetArgInt64(args, 0);
    const int index = size >= 0 && size <= kVertexBufferMaxBytes
                          ? VertexBuffer_Create(std::max<uint32_t>(static_cast<uint32_t>(size), 256))
                          : -1;
    if (index < 0) Fatal("vertex_create_buffer_ext: could not create vertex buffer");
    result = MakeReal(index);
}

VERTEX_BUILTIN(F_DeleteBuffer) {
    result = MakeReal(-1);
    if (argc != 1) return Fatal("vertex_delete_buffer: Illegal argument count");
    if (!Argument(args)) return Fatal("vertex_delete_buffer: Invalid vertex buffer specified");
    VertexBuffer_Delete(GetArgInt32(args, 0));
}

VERTEX_BUILTIN(F_Begin) {
    VertexBuffer* buffer = Writable(args);
    if (!buffer) return RaiseError("Illegal vertex buffer specified");
    const VertexFormat* format = VertexFormat_Find(GetArgInt32(args, 1));
    if (!format) return RaiseError("Illegal vertex format specified");
    buffer->writePosition = buffer->vertexCount = buffer->elementsWritten = 0;
    buffer->writtenMask = 0;
    buffer->buildingFormat = format->id;
    buffer->stride = format->stride;
    buffer->elementCount = format->ElementCount();
}

VERTEX_BUILTIN(F_End) {
    VertexBuffer* buffer = Writable(args);
    if (!buffer) return RaiseError("Illegal vertex buffer specified.");
    if (buffer->writtenMask != 0) return RaiseError("Must finish writing vertex before end.");
    buffer->format = buffer->buildingFormat;
    buffer->buildingFormat = -1;
}

// Submit's checks with its texts; true when the buffer can be drawn as the type.
bool CanSubmit(const VertexBuffer* buffer, int type, bool report) {
    const char* failure = nullptr;
    if (!buffer)
        failure = "vertex_submit: Illegal vertex buffer specified.";
    else if (buffer->format == -1)
        failure = "vertex_submit: Must finish with vertex_end() before submitting.";
    else if (type < 1 || type > (buffer->frozen ? 5 : 6) || (buffer->frozen && !GR_Batch_CanFreezePrimitive(type)))
        failure = "vertex_submit: Primitive type error.";
    else if (!VertexFormat_Find(buffer->format))
        failure = "vertex_submit: vertex format invalid";
    if (failure && report) Fatal(failure);
    return !failure;
}

template <bool checked>
VERTEX_BUILTIN(F_Submit) {
    result = MakeReal(-1);
    if (checked && argc != 3) return Fatal("vertex_submit: Illegal argument count");
    VertexBuffer* buffer = Argument(args);
    const int type = GetArgInt32(args, 1);
    if (CanSubmit(buffer, type, checked)) VertexBuffer_Submit(*buffer, type, GetArgPtrOrNumber(args, 2));
}

template <bool checked>
VERTEX_BUILTIN(F_Freeze) {
    result = MakeReal(-1);
    if (checked && argc != 1) return Fatal("vertex_freeze: Illegal argument count");
    VertexBuffer* buffer = Writable(args);
    const char* failure = !buffer                        ? "vertex_freeze: Illegal vertex buffer specified."
                          : buffer->buildingFormat != -1 ? "vertex_freeze: must end the vertex builder first"
                                                         : nullptr;
    if (!failure)
        VertexBuffer_Freeze(*buffer);
    else if (checked)
        Fatal(failure);
}

VERTEX_BUILTIN(F_GetNumber) {
    result = MakeReal(-1);
    if (argc != 1) return Fatal("vertex_get_number: Illegal argument count");
    const VertexBuffer* buffer = Argument(args);
    if (!buffer) return Fatal("vertex_get_number: specified vertex buffer doesn't exists");
    result = MakeReal(buffer->vertexCount);
}

VERTEX_BUILTIN(F_GetBufferSize) {
    result = MakeReal(-1);
    const VertexBuffer* buffer = Argument(args);
    if (!buffer) return RaiseError("Vertex Buffer index is out of range");
    result = MakeReal(buffer->capacity);
}

// Copies size bytes from the binary buffer at offset: a wrap buffer goes round its end, any other
// must hold the whole range.
bool CopyFromBinary(const IBuffer& source, int64_t offset, int64_t size, uint8_t* out) {
    const int64_t length = source.Size();
    if (size == 0) return true;
    if (!source.Data() || length <= 0) return false;
    if (source.Kind() != kBufferWrap) {
        if (offset < 0 || offset + size > length) return false;
        std::memcpy(out, source.Data() + offset, static_cast<size_t>(size));
        return true;
    }
    int64_t at = ((offset % length) + length) % length;
    for (int64_t done = 0; done < size;) {
        const int64_t part = std::min(size - done, length - at);
        std::memcpy(out + done, source.Data() + at, static_cast<size_t>(part));
        done += part;
        at = 0;
    }
    return true;
}

// A new vertex buffer holding vertices of the format copied from the binary buffer: the whole
// buffer (at least 256 bytes allocated, as many whole vertices as it holds) or count vertices from
// offset. Reports under the builtin's name and answers -1 when it cannot be made.
int CreateFromBinary(const char* builtin, const ScriptValue* args, bool whole, int64_t offset, int64_t count) {
    const auto report = [builtin](const char* what) {
        Fatal((std::string(builtin) + ": " + what).c_str());
        return -1;
    };
    const IBuffer* source = Buffer_Get(GetArgInt32(args, 0));
    if (!source) return report("specified buffer doesn't exists");
    const VertexFormat* format = VertexFormat_Find(GetArgInt32(args, 1));
    if (!format) return report("specified vertex format doesn't exist");
    const int64_t stride = format->stride;
    if (whole) count = stride > 0 ? source->Size() / stride : 0;
    const int64_t size = whole ? source->Size() : count * stride;
    const int64_t capacity = whole ? std::max<int64_t>(size, 256) : size;
    if (count < 0 || capacity > kVertexBufferMaxBytes) return report("could not create vertex buffer");
    const int index = VertexBuffer_Create(static_cast<uint32_t>(capacity));
    VertexBuffer* buffer = VertexBuffer_Get(index);
    if (!buffer || !CopyFromBinary(*source, offset, size, buffer->data)) {
        VertexBuffer_Delete(index);
        return report("could not create vertex buffer");
    }
    buffer->writePosition = static_cast<int32_t>(size);
    buffer->vertexCount = static_cast<int32_t>(count);
    buffer->format = format->id;
    buffer->stride = format->stride;
    buffer->elementCount = format->ElementCount();
    return index;
}

VERTEX_BUILTIN(F_CreateFromBuffer) {
    result = MakeReal(-1);
    if (argc != 2) return Fatal("vertex_create_buffer_from_buffer: Illegal argument count");
    result = MakeReal(CreateFromBinary("vertex_create_buffer_from_buffer", args, true, 0, 0));
}

VERTEX_BUILTIN(F_CreateFromBufferExt) {
    result = MakeReal(-1);
    if (argc != 4) return Fatal("vertex_create_buffer_from_buffer_ext: Illegal argument count");
    result = MakeReal(CreateFromBinary("vertex_create_buffer_from_buffer_ext", args, false, GetArgInt64(args, 2),
                                       GetArgInt64(args, 3)));
}

struct SwappedRow {
    const char* name;
    TRoutine checked;
    TRoutine release;
};
constexpr SwappedRow kSwapped[] = {
    {"vertex_submit", F_Submit<true>, F_Submit<false>},
    {"vertex_freeze", F_Freeze<true>, F_Freeze<false>},
};

constexpr BuiltinRow kRows[] = {
    {"vertex_create_buffer", F_CreateBuffer, 0, false},
    {"vertex_create_buffer_ext", F_CreateBufferExt, 1, false},
    {"vertex_delete_buffer", F_DeleteBuffer, 1, false},
    {"vertex_begin", F_Begin, 2, false},
    {"vertex_end", F_End, 1, false},
    {"vertex_submit", F_Submit<true>, 3, false},
    {"vertex_freeze", F_Freeze<true>, 1, false},
    {"vertex_get_number", F_GetNumber, 1, false},
    {"vertex_get_buffer_size", F_GetBufferSize, 1, false},
    {"vertex_create_buffer_from_buffer", F_CreateFromBuffer, 2, false},
    {"vertex_create_buffer_from_buffer_ext", F_CreateFromBufferExt, 4, false},
};
} // namespace

void VertexBuffer_InitFunctions() {
    Function_AddRows(kRows);
    VertexBuffer_AddWriters();
}

void VertexBuffer_SetReleaseMode(bool release) {
    VertexBuffer_ReplaceWriters(release);
    for (const SwappedRow& row : kSwapped)
        Function_Replace(row.name, release ? row.release : row.checked);
}
