// Particles drawn as quads of a sprite frame through the vertex batcher: one quad per selected
// particle, in allocations of whole quads.
#include <algorithm>
#include <cmath>

#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Physics/ParticleSystem.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Sprite/Sprite_Frame.h"

namespace {
constexpr int kTriangleList = 4, kTexturedFormat = 24;
constexpr int kQuadVertices = 6;
constexpr float kTurnThreshold = 0.001f;

// Written straight into the memory the batcher hands out, so the order and size of the fields must
// match the vertex format requested there.
struct ParticleVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};

// Corners relative to the particle (left, top, right, bottom) and the frame's texture rectangle.
struct QuadShape {
    float left, top, right, bottom;
    float u0, v0, u1, v1;
};

QuadShape ShapeOf(const SpriteFrame& frame, float xScale, float yScale) {
    TexturePageEntry& entry = *frame.entry;
    // A crop size of 0 is raised to 1 so that the quad keeps some area. The change is made in the
    // page entry itself and stays there.
    if (entry.cropWidth == 0) entry.cropWidth = 1;
    if (entry.cropHeight == 0) entry.cropHeight = 1;
    QuadShape shape;
    // With an offset of 2, an origin of 8, a crop width of 12 and a scale of 2, left is -12 and
    // right is 12. A negative scale puts right before left, which mirrors the sprite.
    shape.left = (entry.xOffset - frame.xOrigin) * xScale;
    shape.top = (entry.yOffset - frame.yOrigin) * yScale;
    shape.right = shape.left + entry.cropWidth * xScale;
    shape.bottom = shape.top + entry.cropHeight * yScale;
    // The floor of 1 prevents a division by zero. On a texture 256 wide, an entry at x 64 with
    // width 32 gives u0 0.25 and u1 0.375. The quad's size comes from the crop size instead, so
    // the texture is stretched when the two differ.
    const float texelU = 1.0f / static_cast<float>(std::max(frame.texture->width, 1));
    const float texelV = 1.0f / static_cast<float>(std::max(frame.texture->height, 1));
    shape.u0 = entry.x * texelU;
    shape.u1 = (entry.x + entry.width) * texelU;
    shape.v0 = entry.y * texelV;
    shape.v1 = (entry.y + entry.height) * texelV;
    return shape;
}

// Two triangles (left-top, right-top, right-bottom) and (right-bottom, left-bottom, left-top)
// from corners in the order left-top, right-top, right-bottom, left-bottom.
void EmitQuad(ParticleVertex* out, const float x[4], const float y[4], const QuadShape& shape, uint32_t colour,
              float depth) {
    const float u[4] = {shape.u0, shape.u1, shape.u1, shape.u0};
    const float v[4] = {shape.v0, shape.v0, shape.v1, shape.v1};
    // Corners 0 and 2 lie on the diagonal the two triangles share, so each appears twice.
    constexpr int kOrder[kQuadVertices] = {0, 1, 2, 2, 3, 0};
    for (int i = 0; i < kQuadVertices; ++i) {
        const int c = kOrder[i];
        out[i] = {x[c], y[c], depth, colour, u[c], v[c]};
    }
}

uint32_t ParticleColourARGB(const ParticleColour& c) {
    // The casts keep the shifts unsigned, so an alpha of 128 or more does not run into a sign bit.
    // Alpha 255, red 255, green 128 and blue 0 give 0xFFFF8000.
    return static_cast<uint32_t>(c.a) << 24 | static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
}
} // namespace

bool CPhysicsWorld::ParticleSelected(int index, uint32_t typeMask, int32_t category) const {
    const uint32_t flags = particles_->flags[index];
    // Flags 6 meet type mask 2 but not type mask 1. The index is not checked, so it must be below
    // the particle count.
    return (flags == 0 || (flags & typeMask) != 0) && (category == 0 || particles_->category[index] == category);
}

// Quads in allocations of at most the batcher's limit; `place` writes one particle's quad.
template <typename Place>
void CPhysicsWorld::EmitParticleQuads(TextureObject* texture, int selected, uint32_t typeMask, int32_t category,
                                      int maxQuads, Place&& place) const {
    // The position carries over from one allocation to the next. No end of the particle list is
    // tested, so `selected` must be the exact count for the same mask and category, or the scan
    // would run past the last particle.
    int next = 0;
    while (selected > 0) {
        // With 250 selected and a limit of 100, the allocations hold 100, 100 and 50 quads. The
        // limit must be at least 1, or the remaining count would never fall.
        const int quads = std::min(selected, maxQuads);
        auto* out = static_cast<ParticleVertex*>(
            GR_Batch_AllocVerts(kTriangleList, texture, kTexturedFormat, quads * kQuadVertices));
        // A failed allocation drops the quads still to come; those already written stay with the
        // batcher.
        if (!out) return;
        // `next` moves on for each particle looked at, `written` only for those selected, so the
        // allocation is filled without gaps.
        for (int written = 0; written < quads; ++next)
            if (ParticleSelected(next, typeMask, category)) place(next, out + kQuadVertices * written++);
        selected -= quads;
    }
}

// Uses the same test as EmitParticleQuads, which relies on the two agreeing.
int CPhysicsWorld::CountSelectedParticles(uint32_t typeMask, int32_t category) const {
    int selected = 0;
    for (int i = 0; i < particles_->Count(); ++i)
        selected += ParticleSelected(i, typeMask, category) ? 1 : 0;
    return selected;
}

void CPhysicsWorld::DrawParticles(uint32_t typeMask, int32_t category, int sprite, int subimage) const {
    SpriteFrame frame;
    // The entry and texture are tested here because ShapeOf dereferences both.
    if (!Sprite_GetFrame(sprite, subimage, frame) || !frame.entry || !frame.texture) return;
    const QuadShape shape = ShapeOf(frame, 1, 1);
    // The scale is metres per pixel, so its inverse turns positions into pixels: at 0.1, a
    // particle at 3 metres is drawn at 30.
    const float pixels = static_cast<float>(1.0 / scale);
    const float depth = GR_Transform_State().drawDepth;
    const int selected = CountSelectedParticles(typeMask, category);
    // The integer division rounds down to whole quads, so a limit of 1000 vertices would allow 166
    // quads, or 996 vertices.
    EmitParticleQuads(frame.texture, selected, typeMask, category, GR_Batch_MaxVerts() / kQuadVertices,
                      [&](int i, ParticleVertex* out) {
                          const float px = particles_->position[i].x * pixels;
                          const float py = particles_->position[i].y * pixels;
                          const float x[4] = {px + shape.left, px + shape.right, px + shape.right, px + shape.left};
                          const float y[4] = {py + shape.top, py + shape.top, py + shape.bottom, py + shape.bottom};
                          EmitQuad(out, x, y, shape, ParticleColourARGB(particles_->colour[i]), depth);
                      });
}

// Every selected particle in one allocation; the quad turned anticlockwise on the screen.
void CPhysicsWorld::DrawParticlesExt(uint32_t typeMask, int32_t category, int sprite, int subimage, float xScale,
                                     float yScale, float angle, uint32_t colour, float alpha) const {
    SpriteFrame frame;
    if (!Sprite_GetFrame(sprite, subimage, frame) || !frame.entry || !frame.texture) return;
    const QuadShape shape = ShapeOf(frame, xScale, yScale);
    const float pixels = static_cast<float>(1.0 / scale);
    const float depth = GR_Transform_State().drawDepth;
    // One colour and alpha serve every quad here; the particles' own colours are not used.
    const uint32_t vertexColour = Colour_ToARGBWithAlpha(colour, alpha);
    // Angles under a thousandth of a radian count as unturned, and the corners are then only
    // shifted.
    const bool turned = std::fabs(angle) >= kTurnThreshold;
    const float c = std::cos(angle), s = std::sin(angle);
    const float cx[4] = {shape.left, shape.right, shape.right, shape.left};
    const float cy[4] = {shape.top, shape.top, shape.bottom, shape.bottom};
    const int selected = CountSelectedParticles(typeMask, category);
    EmitParticleQuads(frame.texture, selected, typeMask, category, selected, [&](int i, ParticleVertex* out) {
        const float px = particles_->position[i].x * pixels;
        const float py = particles_->position[i].y * pixels;
        float x[4], y[4];
        for (int k = 0; k < 4; ++k) {
            // Screen y grows downwards, hence the signs. At a quarter turn the cosine is 0 and the
            // sine 1, so a corner 10 pixels to the right of the particle lands 10 pixels above it.
            x[k] = turned ? px + cx[k] * c + cy[k] * s : px + cx[k];
            y[k] = turned ? py - cx[k] * s + cy[k] * c : py + cy[k];
        }
        EmitQuad(out, x, y, shape, vertexColour, depth);
    });
}
