/*
 * Collects vertices in one static buffer and submits them together. Begin sets the kind and
 * texture and empties the buffer, the vertex functions all go through Append, and end copies the
 * whole primitives into batch memory. There is a single primitive for all callers, so a new begin
 * discards what was collected before.
 */
#include "Files/Graphics/Graphics_UserPrimitive.h"

#include <cstring>

#include "Files/Code/Code_Error.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Graphics/Graphics_TextureQuad.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Transform.h"

namespace {
constexpr int kTexturedFormat = 24;

struct UserPrimitive {
    int kind = 0;
    int count = 0;
    int textureId = -1;
    const TexturePageEntry* entry = nullptr;
    float textureWidth = 1, textureHeight = 1;
    QuadVertex vertices[kUserPrimitiveCapacity];
};
UserPrimitive& Primitive() {
    static UserPrimitive primitive;
    return primitive;
}

void Append(float x, float y, uint32_t colour, float u, float v) {
    UserPrimitive& p = Primitive();
    if (p.count >= kUserPrimitiveCapacity) return;
    if (p.entry) {
        // Maps 0..1 across the crop size onto the page: with a crop width of 64, x of 128 and a
        // page 256 wide, u 0.5 becomes (32 + 128) / 256 = 0.625.
        u = (p.entry->cropWidth * u + p.entry->x) / p.textureWidth;
        v = (p.entry->cropHeight * v + p.entry->y) / p.textureHeight;
    }
    // Depth is taken per vertex, so a change between two vertices affects only the later ones.
    p.vertices[p.count++] = {x, y, GR_Transform_State().drawDepth, colour, u, v};
}

uint32_t Given(uint32_t colour, float alpha) {
    return Colour_ToARGB(colour, Colour_AlphaToByte(alpha));
}

// The vertices that make whole primitives of the kind; 0 when there is not one.
int WholeVertices(int kind, int count) {
    switch (kind) {
    case 1:
        return count;
    case 2:
        // Integer division drops an unpaired vertex: 5 becomes 4.
        return count / 2 * 2;
    case 3:
        return count >= 2 ? count : 0;
    case 4:
        return count / 3 * 3;
    case 5:
    case 6:
        // Strips and fans reuse earlier vertices, so any count from 3 up is whole.
        return count >= 3 ? count : 0;
    default:
        return 0;
    }
}
} // namespace

void Draw_PrimitiveBegin(int kind, int64_t texture) {
    UserPrimitive& p = Primitive();
    p.count = 0;
    p.kind = kind;
    // Cleared before the early returns, so that both leave no texture from the previous primitive
    // behind.
    p.textureId = -1;
    p.entry = nullptr;
    if (texture == -1) return;
    const TextureRef ref = GR_Texture_Resolve(texture);
    if (!ref.Valid()) {
        ShowRuntimeError("Illegal texture supplied.", true);
        return;
    }
    p.textureId = ref.id;
    p.entry = ref.entry;
    GR_Texture_EntryPageSize(ref, p.textureWidth, p.textureHeight);
}

void Draw_Vertex(float x, float y) {
    Append(x, y, Draw_State().colour, 0, 0);
}
void Draw_VertexColour(float x, float y, uint32_t colour, float alpha) {
    Append(x, y, Given(colour, alpha), 0, 0);
}
void Draw_VertexTexture(float x, float y, float u, float v) {
    Append(x, y, Draw_State().colour, u, v);
}
void Draw_VertexTextureColour(float x, float y, float u, float v, uint32_t colour, float alpha) {
    Append(x, y, Given(colour, alpha), u, v);
}

void Draw_PrimitiveEnd() {
    const UserPrimitive& p = Primitive();
    const int count = WholeVertices(p.kind, p.count);
    if (count == 0) return;
    // The object is looked up from the id now, not kept from begin.
    void* out = GR_Batch_AllocVerts(p.kind, GR_Texture_Get(p.textureId), kTexturedFormat, count);
    if (out) std::memcpy(out, p.vertices, sizeof(QuadVertex) * static_cast<size_t>(count));
}

int Draw_PrimitiveCount() {
    // Counts the stored vertices, including leftovers that end does not submit.
    return Primitive().count;
}
