// The vertex writers in both sets: checked ones that find the element in the format, and the
// release-mode ones that write the next element in format order.
#include <algorithm>
#include <cstring>

#include "Files/Buffer/Buffer_Vertex.h"
#include "Files/Buffer/Buffer_VertexBuiltins.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics_API/VertexFormat.h"

namespace {
// An element's bytes from the arguments after the buffer; the number of bytes.
using Encode = int (*)(const ScriptValue* args, uint8_t* out);

template <int count>
int EncodeFloats(const ScriptValue* args, uint8_t* out) {
    for (int i = 0; i < count; ++i) {
        const float value = GetArgFloat(args, 1 + i);
        std::memcpy(out + 4 * i, &value, 4);
    }
    return 4 * count;
}
int EncodeWord(uint32_t value, uint8_t* out) {
    std::memcpy(out, &value, 4);
    return 4;
}
int EncodeColour(const ScriptValue* args, uint8_t* out) {
    return EncodeWord(Colour_ToARGBWithAlpha(GetArgUInt32(args, 1), GetArgFloat(args, 2)), out);
}
int EncodeArgb(const ScriptValue* args, uint8_t* out) {
    return EncodeWord(GetArgUInt32(args, 1), out);
}
int EncodeUByte4(const ScriptValue* args, uint8_t* out) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<uint8_t>(GetArgInt64(args, 1 + i));
    return 4;
}

void Fatal(const char* text) {
    ShowRuntimeError(text, true);
}

// Stores the element in the first unwritten element of the format that matches (usage 0: any), or
// reports why none does.
void WriteChecked(VertexBuffer& buffer, const VertexFormat& format, int usage, int type, const uint8_t* bytes,
                  int size) {
    if (buffer.writtenMask == 0 && !VertexBuffer_Reserve(buffer, static_cast<uint32_t>(format.stride))) return;
    bool passedWritten = false;
    for (const VertexElement& element : format.elements) {
        if (element.type != type || (usage != 0 && element.usage != usage)) continue;
        if (buffer.writtenMask & element.bit) {
            passedWritten = true;
            continue;
        }
        std::memcpy(buffer.data + buffer.writePosition + element.offset, bytes, static_cast<size_t>(size));
        buffer.writtenMask |= element.bit;
        if (buffer.writtenMask == format.elementMask) {
            buffer.writtenMask = 0;
            ++buffer.vertexCount;
            buffer.writePosition += format.stride;
        }
        return;
    }
    Fatal(passedWritten ? "VERTEX BUILDER: element already written, must write the whole vertex first\n\n"
                        : "VERTEX BUILDER: Vertex format does not contain selected type.\n\n");
}

template <int usage, int type, int argumentCount, Encode encode>
void F_Checked(ScriptValue& result, CInstance*, CInstance*, int argc, ScriptValue* args) {
    result = MakeReal(0);
    if (argc != argumentCount) return Fatal("VERTEX BUILDER: Illegal argument count");
    VertexBuffer* buffer = VertexBuffer_Get(GetArgInt32(args, 0));
    if (!buffer || buffer->frozen) return Fatal("VERTEX BUILDER: Illegal vertex buffer specified.");
    if (buffer->buildingFormat == -1) return Fatal("VERTEX BUILDER: Must use vertex_begin() before writing to buffer");
    const VertexFormat* format = VertexFormat_Find(buffer->buildingFormat);
    if (!format) return Fatal("VERTEX BUILDER: vertex format invalid\n\n");
    uint8_t bytes[16];
    const int size = encode(args, bytes);
    WriteChecked(*buffer, *format, usage, type, bytes, size);
}

// Release mode: the element goes at the write position; only a missing, frozen or idle buffer is
// passed over (an element wider than the stride still gets room).
template <Encode encode>
void F_Release(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    VertexBuffer* buffer = VertexBuffer_Get(GetArgInt32(args, 0));
    if (!buffer || buffer->frozen || buffer->buildingFormat == -1) return;
    uint8_t bytes[16];
    const int size = encode(args, bytes);
    if (!VertexBuffer_Reserve(*buffer, static_cast<uint32_t>(std::max(buffer->stride, size)))) return;
    std::memcpy(buffer->data + buffer->writePosition, bytes, static_cast<size_t>(size));
    buffer->writePosition += size;
    if (++buffer->elementsWritten >= buffer->elementCount) {
        ++buffer->vertexCount;
        buffer->elementsWritten = 0;
    }
}

struct Writer {
    const char* name;
    TRoutine checked;
    TRoutine release;
    int argumentCount;
};
#define VERTEX_WRITER(name, usage, type, count, encode) \
    {name, F_Checked<usage, type, count, encode>, F_Release<encode>, count}
const Writer kWriters[] = {
    VERTEX_WRITER("vertex_position", kUsagePosition, kFloat2, 3, EncodeFloats<2>),
    VERTEX_WRITER("vertex_position_3d", kUsagePosition, kFloat3, 4, EncodeFloats<3>),
    VERTEX_WRITER("vertex_colour", kUsageColour, kColour, 3, EncodeColour),
    VERTEX_WRITER("vertex_color", kUsageColour, kColour, 3, EncodeColour),
    VERTEX_WRITER("vertex_argb", kUsageColour, kColour, 2, EncodeArgb),
    VERTEX_WRITER("vertex_texcoord", kUsageTexCoord, kFloat2, 3, EncodeFloats<2>),
    VERTEX_WRITER("vertex_normal", kUsageNormal, kFloat3, 4, EncodeFloats<3>),
    VERTEX_WRITER("vertex_float1", 0, kFloat1, 2, EncodeFloats<1>),
    VERTEX_WRITER("vertex_float2", 0, kFloat2, 3, EncodeFloats<2>),
    VERTEX_WRITER("vertex_float3", 0, kFloat3, 4, EncodeFloats<3>),
    VERTEX_WRITER("vertex_float4", 0, kFloat4, 5, EncodeFloats<4>),
    VERTEX_WRITER("vertex_ubyte4", 0, kUByte4, 5, EncodeUByte4),
};
#undef VERTEX_WRITER
} // namespace

void VertexBuffer_AddWriters() {
    for (const Writer& writer : kWriters)
        Function_Add(writer.name, writer.checked, writer.argumentCount, false);
}

void VertexBuffer_ReplaceWriters(bool release) {
    for (const Writer& writer : kWriters)
        Function_Replace(writer.name, release ? writer.release : writer.checked);
}
