// Drawing a system's particles (sprites, embedded shape images, or the built-in shape textures as
// one quad each), the shape images themselves, and the depth walk of the room draw.
#include <algorithm>
#include <array>
#include <cmath>

#include "Files/Graphics/Graphics_BuiltinImages.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_EmbeddedImages.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TextureDraw.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Graphics/Graphics_TextureQuad.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Particle/Particle_State.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

constexpr float kRadians = 0.017453292f;
constexpr float kShapeHalf = 32.0f; // the shape images are 64 x 64 with their origin at the centre

// Indexed by a type's shape number, so the order must match the numbers that games and the effects
// use.
constexpr const char* kShapeNames[kParticleShapeCount] = {
    "pt_shape_pixel",     "pt_shape_disk",  "pt_shape_square", "pt_shape_line",  "pt_shape_star",
    "pt_shape_circle",    "pt_shape_ring",  "pt_shape_sphere", "pt_shape_flare", "pt_shape_spark",
    "pt_shape_explosion", "pt_shape_cloud", "pt_shape_smoke",  "pt_shape_snow"};

// Two sources for the same shapes: LookOf prefers the bound entry and falls back to the texture.
// Only the textures are freed by this code; the entries are borrowed from the embedded images.
struct ShapeImages {
    std::array<int, kParticleShapeCount> textures; // texture ids of the built-in images, -1 for none
    std::array<TexturePageEntry*, kParticleShapeCount> entries{};
    ShapeImages() { textures.fill(-1); }
};

ShapeImages& Shapes() {
    static ShapeImages shapes;
    return shapes;
}

// What a particle's look is drawn from, or false for no image.
struct Look {
    const CSprite* sprite = nullptr;
    int frame = 0;
    TexturePageEntry* entry = nullptr;
    TextureObject* texture = nullptr;
};

// An existing sprite always wins over the shape. If that sprite has no frame to show, the particle
// is not drawn at all rather than drawn as its shape; the shape serves only when the sprite does
// not exist.
bool LookOf(const ParticleType& t, const Particle& p, Look& look) {
    if (Sprite_Exists(t.sprite)) {
        look.sprite = Sprite_Get(t.sprite);
        return Particle_SpriteFrame(t, p, look.sprite->frameCount, look.frame);
    }
    if (t.shape < 0 || t.shape >= kParticleShapeCount) return false;
    look.entry = Shapes().entries[t.shape];
    if (!look.entry) look.texture = GR_Texture_Get(Shapes().textures[t.shape]);
    return look.entry || look.texture;
}

void DrawShapeQuad(TextureObject* texture, float x, float y, float xScale, float yScale, float angle,
                   uint32_t colour, float alpha) {
    const float hx = kShapeHalf * xScale, hy = kShapeHalf * yScale;
    // The centre is cut to whole pixels, towards zero: 12.7 becomes 12 and -12.7 becomes -12. At
    // scale 0.5 the half extent is 16, so the quad is 32 pixels wide. The angle arrives in degrees
    // and is converted here.
    const QuadCorners corners =
        Quad_Place(std::trunc(x), std::trunc(y), -hx, -hy, hx, hy, angle * kRadians, 0.0001f * kRadians);
    const uint32_t argb = Colour_ToARGB(colour, Quad_AlphaTruncated(alpha));
    const uint32_t colours[4] = {argb, argb, argb, argb};
    Quad_Emit(texture, corners, {0, 0, 1, 1}, colours, kQuadPlainOrder, nullptr);
}

void DrawParticle(const ParticleType& t, const Particle& p, const Look& look, float ox, float oy) {
    // The phase runs through 0 to 3.75 in quarters and repeats every 16 steps. The orientation
    // counts the seed twice and the size once, so the two wiggles differ: seed 5 at age 3 gives 13
    // * 0.25 = 3.25 here and 8 * 0.25 = 2 for the size. The wiggle is added for drawing only; the
    // stored values stay as they are.
    const float o =
        p.orientation + (t.orientationRelative ? p.direction : 0) +
        t.orientation.wiggle * Particle_Triangle(static_cast<float>((p.age + 2 * p.seed) % 16) * 0.25f);
    const float s =
        p.size + t.size.wiggle * Particle_Triangle(static_cast<float>((p.seed + p.age) % 16) * 0.25f);
    const float x = p.x + ox, y = p.y + oy, xScale = t.xScale * s, yScale = t.yScale * s;
    // The sprite and quad routines are given degrees, the page entry routine radians, so the
    // conversion belongs to the middle branch alone.
    if (look.sprite)
        SpriteDraw(*look.sprite, look.frame, x, y, xScale, yScale, o, p.colour, p.alpha);
    else if (look.entry)
        GR_Texture_DrawExtTPE(look.entry, kShapeHalf, kShapeHalf, x, y, xScale, yScale, o * kRadians,
                              p.colour, p.alpha);
    else
        DrawShapeQuad(look.texture, x, y, xScale, yScale, o, p.colour, p.alpha);
}

// Systems with automatic draw.
template <typename Visit>
void ForEachDrawn(Visit visit) {
    // Visits the slots from the lowest index up and skips the empty ones, which also settles the
    // order of systems that share a depth.
    const ParticleTable<ParticleSystem>& table = Particle_SystemTable();
    for (int i = 0; i < table.Count(); ++i)
        if (const ParticleSystem* s = table.Get(i); s && s->automaticDraw) visit(i, *s);
}

} // namespace

// On false the frame is left unset. On true it may lie beyond the last frame, since neither the
// random offset nor the age is wrapped to the frame count here.
bool Particle_SpriteFrame(const ParticleType& t, const Particle& p, int frames, int& frame) {
    if (frames <= 0) return false;
    if (!t.animate)
        frame = p.frameOffset;
    else if (t.stretch) {
        if (p.life <= 0) return false;
        // Spreads the frames over the life: 8 frames at age 25 of 100 give frame 2. The product is
        // formed in 64 bits so that a long-lived particle cannot overflow it.
        frame = static_cast<int>(static_cast<int64_t>(frames) * p.age / p.life) + p.frameOffset;
    } else
        frame = p.frameOffset + p.age;
    return true;
}

void ParticleSystem_DrawIt(int system) {
    const ParticleSystem* s = Particle_SystemTable().Get(system);
    if (!s || s->particles.empty()) return;
    const ParticleTable<ParticleType>& types = Particle_TypeTable();
    bool additive = false;
    const size_t n = s->particles.size();
    for (size_t k = 0; k < n; ++k) {
        // The array is in creation order, so walking it backwards draws the newest particles first
        // and leaves the oldest on top.
        const Particle& p = s->particles[s->oldToNew ? k : n - 1 - k];
        const ParticleType* t = types.Get(p.type);
        Look look;
        // Particles whose type has been destroyed are passed over before the blend mode is
        // touched.
        if (!t || !LookOf(*t, p, look)) continue;
        // The mode is set only where it changes between neighbours. The loop assumes normal
        // blending on entry, and the line after it restores that for whatever is drawn next.
        if (t->additive != additive) {
            additive = t->additive;
            GR_D3D_SetBlendMode(additive ? 1 : 0);
        }
        DrawParticle(*t, p, look, s->x, s->y);
    }
    if (additive) GR_D3D_SetBlendMode(0);
}

// Honours the automatic draw switch, which a direct ParticleSystem_DrawIt ignores.
void ParticleSystem_DrawElement(int system) {
    const ParticleSystem* s = Particle_SystemTable().Get(system);
    if (s && s->automaticDraw) ParticleSystem_DrawIt(system);
}

float ParticleSystem_MaxDrawDepth() {
    float best = kNoParticleDepth;
    ForEachDrawn([&](int, const ParticleSystem& s) { best = std::max(best, s.depth); });
    return best;
}

// Together with ParticleSystem_MaxDrawDepth this walks the depths downwards. For systems at 100, 0
// and -50 the walk gives 100, 0, -50 and then kNoParticleDepth, which ends it. The comparison is
// strict, as otherwise the walk would stay at the same depth.
float ParticleSystem_NextDrawDepth(float depth) {
    float best = kNoParticleDepth;
    ForEachDrawn([&](int, const ParticleSystem& s) {
        if (s.depth < depth) best = std::max(best, s.depth);
    });
    return best;
}

void ParticleSystem_DrawAtDepth(float depth) {
    ForEachDrawn([&](int i, const ParticleSystem& s) {
        if (std::fabs(s.depth - depth) < 0.01f) ParticleSystem_DrawIt(i);
    });
}

void Particle_InitShapeTextures() {
    ShapeImages& shapes = Shapes();
    for (int i = 0; i < kParticleShapeCount; ++i) {
        // A repeated call creates only what is missing; a shape whose creation failed keeps -1 and
        // is tried again.
        if (shapes.textures[i] >= 0) continue;
        TextureImageInfo info{};
        // The built-in images count from 1 while shapes count from 0, hence the i + 1.
        if (TextureObject* object = GR_BuiltinImages_CreateTexture(i + 1, info))
            shapes.textures[i] = GR_Texture_CreateFromObject(object, 64, 64);
    }
}

// Each call looks up all the names afresh. A name without an image clears its entry, so that
// LookOf turns to the built-in texture instead of an old entry.
void Particle_BindShapeSprites() {
    ShapeImages& shapes = Shapes();
    for (int i = 0; i < kParticleShapeCount; ++i) {
        const EmbeddedImage* image = EMBI_Find(kShapeNames[i], true);
        // The draws may store a crop size of 0 back into the entry as 1.
        shapes.entries[i] = image ? const_cast<TexturePageEntry*>(image->entry) : nullptr;
    }
}

void Particle_ResetAll() {
    ParticleType_DestroyAll();
    ParticleSystem_DestroyAll();
}

void Particle_Shutdown() {
    Particle_ResetAll();
    ShapeImages& shapes = Shapes();
    for (int& id : shapes.textures) {
        if (id >= 0) GR_Texture_Free(id);
        // Resetting the id lets a later Particle_InitShapeTextures create the texture again and
        // prevents a second free.
        id = -1;
    }
    shapes.entries.fill(nullptr);
}
