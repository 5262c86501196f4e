/*
 * Collects vertices into one shared builder and passes them to the batcher, or to a recorder while
 * that is recording. GR_Prim_Begin resets the builder and resolves the texture, the vertex calls
 * all go through Append, and GR_Prim_End hands over what has been gathered. When the array reaches
 * its limit, Append flushes it and carries on with the same type and texture, so the caller may
 * give more vertices than fit. There is a single builder, so primitives cannot be nested.
 */
#include "Files/Graphics_API/Graphics_Primitive.h"

#include <cstring>

#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Win32/TexturesM.h"

namespace {

constexpr int kPrimFormat = 36;

uint32_t DrawColour() {
    return Draw_State().colour & ~1u;
}

uint32_t GivenColour(uint32_t colour, float alpha) {
    return Colour_ToARGB(colour | 1u, Colour_AlphaToByte(alpha));
}

// The flush has to come before the write, as it resets the count and puts the carried vertices at
// the front.
void Append(float x, float y, float z, float nx, float ny, float nz, uint32_t colour, float u, float v) {
    PrimitiveBuilder& b = GR_Prim_State();
    if (b.count >= b.limit) GR_Prim_FlushAndCarry();
    if (b.entry) {
        // Maps 0..1 across the entry to the whole page: with x 64, cropWidth 32 and pageWidth 256,
        // u = 0.5 gives (64 + 16) / 256 = 0.3125. Vertices given without coordinates land on the
        // entry's corner. Carried vertices are already mapped and do not pass here again.
        u = (b.entry->x + u * b.entry->cropWidth) / b.pageWidth;
        v = (b.entry->y + v * b.entry->cropHeight) / b.pageHeight;
    }
    b.vertices[b.count++] = {x, y, z, nx, ny, nz, colour, u, v};
}

} // namespace

PrimitiveBuilder& GR_Prim_State() {
    static PrimitiveBuilder builder;
    return builder;
}

PrimitiveRecorderHooks& GR_Prim_RecorderHooks() {
    static PrimitiveRecorderHooks hooks;
    return hooks;
}

void GR_Prim_Begin(int type, int64_t texture) {
    PrimitiveBuilder& b = GR_Prim_State();
    b.count = 0;
    b.type = type;
    b.textureId = -1;
    b.entry = nullptr;
    // 999 is a multiple of three, so a full triangle list never splits a triangle.
    b.limit = type == 4 ? 999 : 1000;
    // The id and entry were cleared above, so an untextured primitive does not inherit the
    // previous one's mapping.
    if (texture == -1) return;
    const TextureRef ref = GR_Texture_Resolve(texture);
    b.textureId = ref.id;
    b.entry = ref.entry;
    if (b.entry) GR_Texture_EntryPageSize(ref, b.pageWidth, b.pageHeight);
}

void GR_Prim_Vertex(float x, float y, float z) {
    Append(x, y, z, 0, 0, 0, DrawColour(), 0, 0);
}
void GR_Prim_VertexColour(float x, float y, float z, uint32_t colour, float alpha) {
    Append(x, y, z, 0, 0, 0, GivenColour(colour, alpha), 0, 0);
}
void GR_Prim_VertexTexture(float x, float y, float z, float u, float v) {
    Append(x, y, z, 0, 0, 0, DrawColour(), u, v);
}
void GR_Prim_VertexTextureColour(float x, float y, float z, float u, float v, uint32_t colour, float alpha) {
    Append(x, y, z, 0, 0, 0, GivenColour(colour, alpha), u, v);
}
void GR_Prim_VertexNormal(float x, float y, float z, float nx, float ny, float nz) {
    Append(x, y, z, nx, ny, nz, DrawColour(), 0, 0);
}
void GR_Prim_VertexNormalColour(float x, float y, float z, float nx, float ny, float nz, uint32_t colour,
                                float alpha) {
    Append(x, y, z, nx, ny, nz, GivenColour(colour, alpha), 0, 0);
}
void GR_Prim_VertexNormalTexture(float x, float y, float z, float nx, float ny, float nz, float u, float v) {
    Append(x, y, z, nx, ny, nz, DrawColour(), u, v);
}
void GR_Prim_VertexNormalTextureColour(float x, float y, float z, float nx, float ny, float nz, float u,
                                       float v, uint32_t colour, float alpha) {
    Append(x, y, z, nx, ny, nz, GivenColour(colour, alpha), u, v);
}

// Leaves the count as it is; GR_Prim_Begin or the carrying code resets it.
void GR_Prim_End() {
    PrimitiveBuilder& b = GR_Prim_State();
    if (b.type < 1 || b.type > 6 || b.count == 0) return;
    const PrimitiveRecorderHooks& recorder = GR_Prim_RecorderHooks();
    if (recorder.recording && recorder.recording() && recorder.record) {
        // The recorder gets a pointer to the shared array, which later vertices overwrite.
        recorder.record(b.type, b.count, b.vertices);
        return;
    }
    void* out = GR_Batch_AllocVerts(b.type, GR_Texture_Get(b.textureId), kPrimFormat, b.count);
    if (out) std::memcpy(out, b.vertices, sizeof(PrimVertex) * static_cast<size_t>(b.count));
}

// Needs at least one vertex, since the last one is read at full - 1.
void GR_Prim_FlushAndCarry() {
    PrimitiveBuilder& b = GR_Prim_State();
    const int full = b.count;
    // Copied out first because the carried vertices are written over the start of the same array.
    const PrimVertex first = b.vertices[0], secondLast = b.vertices[full >= 2 ? full - 2 : 0],
                     last = b.vertices[full - 1];
    GR_Prim_End();
    b.count = 0;
    switch (b.type) {
    case 3: // line strip
        b.vertices[b.count++] = last;
        break;
    case 5: // triangle strip: an odd count repeats A so that the winding goes on
        b.vertices[b.count++] = secondLast;
        // After 5 vertices the next triangle would be number 3, an odd one. [A, A, B] puts an
        // empty triangle at 0, so the next real one is number 1 and keeps its winding.
        if (full % 2 == 1) b.vertices[b.count++] = secondLast;
        b.vertices[b.count++] = last;
        break;
    case 6: // triangle fan
        b.vertices[b.count++] = first;
        b.vertices[b.count++] = last;
        break;
    default:
        break;
    }
}
