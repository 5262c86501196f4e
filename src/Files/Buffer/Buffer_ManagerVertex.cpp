// The buffer builtins that take their bytes from a vertex buffer.
#include <algorithm>
#include <string>

#include "Files/Buffer/Buffer_Builtins.h"
#include "Files/Buffer/Buffer_Services.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"

// One shared set for the whole run, returned by reference so that it can be filled in from
// outside. Its get may still be unset when a builtin runs, which UsableVertices allows for.
BufferVertexServices& Buffer_VertexServices() {
    static BufferVertexServices services;
    return services;
}

namespace {
// The messages of one builtin, each after its name and ": ".
struct VertexMessages {
    const char* missing;
    const char* frozen;
    const char* empty;
};
constexpr VertexMessages kCreateMessages{"Specified vertex buffer doesn't exist.",
                                         "Can't create buffer from frozen vertex buffer.",
                                         "Can't create buffer from empty vertex buffer."};
constexpr VertexMessages kCopyMessages{"Illegal Vertex Buffer Index", "Can't copy from frozen vertex buffer.",
                                       "Can't copy from empty vertex buffer."};
constexpr const char* kCreateFailed = "buffer_create_from_vertex_buffer: Error occurred created buffer";

// The joined string is a temporary that lives until the call ends, so its text is valid while the
// message is shown.
void Show(const char* builtin, const char* message) {
    ShowRuntimeError((std::string(builtin) + ": " + message).c_str(), false);
}

// The vertex buffer the first argument names, when it exists, is not frozen and holds vertices
// in a vertex format; otherwise its message is shown.
bool UsableVertices(const ScriptValue* args, const char* builtin, const VertexMessages& messages,
                    BufferVertexData& vertices) {
    const BufferVertexServices& services = Buffer_VertexServices();
    // An unset get is treated like a vertex buffer that does not exist, so the builtins work
    // before the services are filled in. On success, vertices describes the buffer for the checks
    // below.
    if (!services.get || !services.get(GetArgInt32(args, 0), &vertices)) {
        Show(builtin, messages.missing);
        return false;
    }
    // Tested before the count, so a vertex buffer that is both frozen and empty gets the message
    // about being frozen.
    if (vertices.frozen) {
        Show(builtin, messages.frozen);
        return false;
    }
    if (vertices.vertexCount <= 0 || !vertices.hasFormat) {
        Show(builtin, messages.empty);
        return false;
    }
    return true;
}

bool AlignmentAllowed(int32_t alignment, const char* builtin) {
    // Both ends belong to the range: 1 and kBufferMaxAlignment are allowed.
    if (alignment >= 1 && alignment <= kBufferMaxAlignment) return true;
    Show(builtin, "Illegal alignment size");
    return false;
}

// The vertices from first on, count of them cut to those that remain, as bytes; false with the
// builtin's message for a count or start outside, or an unknown format.
bool VertexRange(const BufferVertexData& vertices, int32_t first, int32_t count, const char* builtin,
                 int64_t& offset, int64_t& size) {
    if (count <= 0) {
        Show(builtin, "Specified number of verts invalid.");
        return false;
    }
    // Must come before the cut below: with first inside the buffer, at least one vertex remains,
    // so the count stays positive and the subtraction cannot overflow.
    if (first < 0 || first >= vertices.vertexCount) {
        Show(builtin, "Specified start vertex out of range.");
        return false;
    }
    // With 10 vertices, first 8 and count 5, only 2 remain and the count becomes 2. Asking for too
    // many is not an error.
    count = std::min(count, vertices.vertexCount - first);
    if (vertices.vertexSize <= 0 || !vertices.bytes) {
        Show(builtin, "vertex format is invalid.");
        return false;
    }
    // Widened before multiplying, so that a large vertex buffer does not overflow 32 bits. With 24
    // bytes a vertex, the example above gives offset 192 and size 48.
    offset = int64_t{first} * vertices.vertexSize;
    size = int64_t{count} * vertices.vertexSize;
    return true;
}

// A new buffer holding the bytes, copied to its start unchanged.
void ResultBufferOf(ScriptValue& result, const uint8_t* bytes, int64_t size, int32_t kind, int32_t alignment) {
    result = MakeReal(-1);
    // The size is tested in 64 bits before it is narrowed. A size outside the limits gives -1 just
    // as a failed Buffer_Create does, and Buffer_Get turns either into null, so one check below
    // handles both.
    const int index = size > 0 && size <= kBufferMaxSize ? Buffer_Create(static_cast<int32_t>(size), kind, alignment) : -1;
    IBuffer* buffer = Buffer_Get(index);
    if (!buffer) {
        ShowRuntimeError(kCreateFailed, false);
        return;
    }
    Buffer_CopyMemoryToBuffer(buffer, bytes, size, 0, size, 0, false, false, false);
    // Only now does the index replace the -1, after the buffer exists and has its bytes.
    result = MakeReal(index);
}
} // namespace

void F_BUFFER_Create_From_Vertex_Buffer(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    constexpr const char* kName = "buffer_create_from_vertex_buffer";
    result = MakeReal(-1);
    BufferVertexData vertices;
    if (!UsableVertices(args, kName, kCreateMessages, vertices)) return;
    const int32_t alignment = GetArgInt32(args, 2);
    // The result is still -1 on this way out. The size and the pointer are checked here because
    // this builtin does not go through VertexRange.
    if (!AlignmentAllowed(alignment, kName) || vertices.vertexSize <= 0 || !vertices.bytes) return;
    // Takes all vertices: 10 of 24 bytes make a buffer of 240 bytes.
    ResultBufferOf(result, vertices.bytes, int64_t{vertices.vertexCount} * vertices.vertexSize, GetArgInt32(args, 1),
                   alignment);
}

void F_BUFFER_Create_From_Vertex_Buffer_Ext(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    constexpr const char* kName = "buffer_create_from_vertex_buffer_ext";
    result = MakeReal(-1);
    BufferVertexData vertices;
    if (!UsableVertices(args, kName, kCreateMessages, vertices)) return;
    const int32_t alignment = GetArgInt32(args, 2);
    int64_t offset = 0, size = 0;
    // The alignment is tested first and a failure skips the range check, so only one message is
    // shown.
    if (!AlignmentAllowed(alignment, kName) ||
        !VertexRange(vertices, GetArgInt32(args, 3), GetArgInt32(args, 4), kName, offset, size))
        return;
    // VertexRange kept offset plus size within the vertices, so the moved pointer has size bytes
    // behind it.
    ResultBufferOf(result, vertices.bytes + offset, size, GetArgInt32(args, 1), alignment);
}

void F_BUFFER_Copy_From_Vertex_Buffer(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    constexpr const char* kName = "buffer_copy_from_vertex_buffer";
    BufferVertexData vertices;
    if (!UsableVertices(args, kName, kCopyMessages, vertices)) return;
    int64_t offset = 0, size = 0;
    if (!VertexRange(vertices, GetArgInt32(args, 1), GetArgInt32(args, 2), kName, offset, size)) return;
    // Looked up last, so a fault in the vertex buffer or the range is reported before a missing
    // destination.
    IBuffer* destination = Buffer_Argument(args, 3, "buffer_copy_from_vertex_buffer: Illegal Destination Buffer Index");
    if (!destination) return;
    // Passes the start of all the vertex bytes with their total size, and the range as offset and
    // size. Moving the pointer as the builtin above does would apply the offset twice.
    destination->InsertBytes(vertices.bytes, int64_t{vertices.vertexCount} * vertices.vertexSize, offset, size,
                             GetArgInt32(args, 4));
}
