// A vector sprite's frame: its placed objects in order under the frame's placement, clipping layers
// drawn into the stencil (each raises the level its later objects draw at, up to its clip depth).
#include <algorithm>
#include <cmath>

#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Function/Function_Graphics.h"
#include "Files/Sprite/Sprite_Vector.h"
#include "Files/Sprite/Sprite_VectorDraw.h"

namespace {
// Render-state indices and the values the stencil steps use.
constexpr int kZWrite = 4, kColourWrite = 24, kStencilEnable = 25, kStencilPass = 28, kStencilFunc = 29,
              kStencilRef = 30;
// Comparisons and pass operations are numbered separately, so kAlways and kDecrement can both be
// 8.
constexpr int kAlways = 8, kEqual = 3, kKeep = 1, kIncrement = 7, kDecrement = 8;
constexpr int kAddressU = 2, kAddressV = 3;
} // namespace

VectorShaderHooks& Vector_ShaderHooks() {
    static VectorShaderHooks hooks;
    return hooks;
}

VectorSavedStates Vector_SaveStates() {
    const RenderStateManager& rs = GR_RenderStates();
    // The values must follow the field order of VectorSavedStates; all are ints, so a swapped pair
    // would still compile.
    return {rs.GetSamplerState(0, kAddressU), rs.GetSamplerState(0, kAddressV), rs.GetRenderState(kStencilRef),
            rs.GetRenderState(kStencilEnable),    rs.GetRenderState(kStencilFunc),      rs.GetRenderState(kStencilPass),
            rs.GetRenderState(kColourWrite),      rs.GetRenderState(kZWrite)};
}

void Vector_RestoreAddressing(const VectorSavedStates& saved) {
    GR_RenderStates().SetSamplerState(0, kAddressU, saved.addressU);
    GR_RenderStates().SetSamplerState(0, kAddressV, saved.addressV);
}

void Vector_RestoreStates(const VectorSavedStates& saved) {
    RenderStateManager& rs = GR_RenderStates();
    Vector_RestoreAddressing(saved);
    rs.SetRenderState(kStencilRef, saved.stencilRef);
    rs.SetRenderState(kStencilEnable, saved.stencilEnable);
    rs.SetRenderState(kStencilFunc, saved.stencilFunc);
    rs.SetRenderState(kStencilPass, saved.stencilPass);
    rs.SetRenderState(kColourWrite, saved.colourWrite);
    rs.SetRenderState(kZWrite, saved.zWrite);
}

// No reference value is needed, as the function always passes. Colour and depth writes stay off
// until Vector_StencilTest or Vector_RestoreStates puts them back.
void Vector_StencilWrite(bool increment) {
    RenderStateManager& rs = GR_RenderStates();
    rs.SetRenderState(kStencilEnable, 1);
    rs.SetRenderState(kStencilFunc, kAlways);
    rs.SetRenderState(kStencilPass, increment ? kIncrement : kDecrement);
    rs.SetRenderState(kColourWrite, 0);
    rs.SetRenderState(kZWrite, 0);
}

// Does not enable the stencil itself: it relies on an earlier Vector_StencilWrite having done so.
void Vector_StencilTest(int level, const VectorSavedStates& saved) {
    RenderStateManager& rs = GR_RenderStates();
    rs.SetRenderState(kStencilRef, level);
    rs.SetRenderState(kStencilFunc, kEqual);
    rs.SetRenderState(kStencilPass, kKeep);
    rs.SetRenderState(kColourWrite, saved.colourWrite);
    rs.SetRenderState(kZWrite, saved.zWrite);
}

void Vector_StencilOff() {
    GR_RenderStates().SetRenderState(kStencilEnable, 0);
}

void Vector_Tints(uint32_t colour, float alpha, VectorShapeDraw& draw) {
    const uint32_t argb = Colour_ToARGBWithAlpha(colour, alpha);
    for (int i = 0; i < 4; ++i)
        draw.fillTint.c[i] = static_cast<int32_t>((argb >> (8 * i)) & 0xFF);
    draw.fringeTint = draw.fillTint;
    draw.fringeTint.c[3] = 0;
}

// Maps the gradient square to texture coordinates: -16384 gives 0, 0 gives 0.5 and 16384 gives 1.
Matrix4 Vector_TextureMatrix() {
    Matrix4 m = Matrix_Identity();
    m.m[0][0] = m.m[1][1] = 1.0f / 32768.0f;
    m.m[3][0] = m.m[3][1] = 0.5f;
    return m;
}

Matrix4 Vector_Placement(float xScale, float yScale, float angle, float x, float y) {
    Matrix4 scale = Matrix_Identity(), rotation, translation = Matrix_Identity();
    // 0.05 turns twentieths into pixels: 200 units at scale 2 become 20 pixels.
    scale.m[0][0] = 0.05f * xScale;
    scale.m[1][1] = 0.05f * yScale;
    Matrix_BuildRotationZ(rotation, angle);
    translation.m[3][0] = x;
    translation.m[3][1] = y;
    // With row vectors the leftmost matrix acts first, so the position is neither scaled nor
    // rotated.
    return Vector_Times(Vector_Times(scale, rotation), translation);
}

// Projects the matrix's origin and one unit step along each axis, then measures the steps on
// screen. The longer one decides, so a stretched shape does not get a fringe that is too wide in
// its larger direction.
float Vector_FringeFactor(const Matrix4& matrix) {
    const TransformState& t = GR_Transform_State();
    const Matrix4 full = Vector_Times(matrix, t.worldViewProjection);
    const float z = t.drawDepth;
    float sx[3], sy[3];
    const float px[3] = {0, 1, 0}, py[3] = {0, 0, 1};
    for (int i = 0; i < 3; ++i) {
        const float x = px[i] * full.m[0][0] + py[i] * full.m[1][0] + z * full.m[2][0] + full.m[3][0];
        const float y = px[i] * full.m[0][1] + py[i] * full.m[1][1] + z * full.m[2][1] + full.m[3][1];
        const float w = px[i] * full.m[0][3] + py[i] * full.m[1][3] + z * full.m[2][3] + full.m[3][3];
        sx[i] = x / w * static_cast<float>(t.viewportWidth);
        sy[i] = y / w * static_cast<float>(t.viewportHeight);
    }
    const float a = std::hypot(sx[1] - sx[0], sy[1] - sy[0]), b = std::hypot(sx[2] - sx[0], sy[2] - sy[0]);
    // Clip space is 2 units across the viewport, hence the half. A step of 0.05 pixels gives a
    // factor of 20 times the level.
    const float half = std::max(a, b) * 0.5f;
    const float level = Graphics_SwfAntiAlias().level;
    // A matrix that flattens both steps to nothing would otherwise divide by zero.
    return half > 0 ? level * (1.0f / half) : level;
}

void Vector_SolidTexture(const CSprite& sprite, VectorShapeDraw& draw) {
    // Cleared first, so each early return leaves solid fills without a texture.
    draw.solidTexture = nullptr;
    const auto active = Vector_ShaderHooks().active;
    if (!active || !active()) return;
    const TexturePageEntry* entry = sprite.TableEntry(0);
    const TextureRecord* page = entry ? GR_Texture_Record(entry->page) : nullptr;
    if (!page || !page->object) return;
    draw.solidTexture = page->object;
    // The entry's corner in texture coordinates: x 64 with a texelWidth of 1/256 gives 0.25.
    draw.solidU = entry->x * page->texelWidth;
    draw.solidV = entry->y * page->texelHeight;
}

namespace {
// Draws one frame while keeping the open clipping layers in open_, whose size is the stencil level
// that objects inside them must match. It holds pointers to the frame's objects, so the frame must
// outlive the walk.
class FrameDrawer {
public:
    FrameDrawer(const CSprite& sprite, VectorShapeDraw& base) : sprite_(sprite), base_(base) {}

    void Walk(const VectorFrame& frame) {
        for (const VectorPlaced& o : frame.objects) {
            // Layers that end before this object must leave the stencil first, or it would still
            // be clipped by them. A layer with clip depth 5 covers an object at depth 5 and is
            // closed by one at depth 6.
            CloseBelow(o.depth);
            const bool clip = o.clipDepth > 0;
            if (clip) {
                open_.push_back(&o);
                // A nested layer adds to the level already there, so with two open only pixels
                // inside both shapes reach 2.
                Vector_StencilWrite(true);
            } else if (open_.empty()) {
                Vector_StencilOff();
            }
            // Clipping shapes are drawn without a fringe, since the stencil cannot hold partial
            // coverage and the extra triangles would widen the mask.
            DrawObject(o, !clip && Graphics_SwfAntiAlias().enabled);
            if (clip) Vector_StencilTest(static_cast<int>(open_.size()), saved_);
        }
        // No later object will close the layers still open, so their marks are taken out here.
        CloseBelow(INT32_MAX);
    }
    const VectorSavedStates& Saved() const { return saved_; }

private:
    void DrawObject(const VectorPlaced& o, bool antiAlias) {
        VectorShapeDraw draw = base_;
        // The object's own matrix acts first, then the placement of the whole sprite.
        draw.matrix = Vector_Times(o.matrix, base_.matrix);
        draw.antiAlias = antiAlias;
        draw.fringe = antiAlias ? Vector_FringeFactor(draw.matrix) : 1.0f;
        draw.multiply = o.multiply;
        draw.add = o.add;
        draw.fringeAdd = o.fringeAdd;
        // A hidden clipping layer marks no pixels but still counts in open_, so it raises the
        // level all the same.
        if (!o.visible) return;
        Vector_DrawShape(sprite_, sprite_.vector->items[static_cast<size_t>(o.item)], draw);
    }
    // Every open layer that ends before the depth is drawn out of the stencil again.
    void CloseBelow(int32_t depth) {
        // Goes from the last opened layer back, so erasing one does not shift the indices still to
        // be visited.
        for (size_t i = open_.size(); i-- > 0;) {
            if (open_[i]->clipDepth >= depth) continue;
            const VectorPlaced* layer = open_[i];
            open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(i));
            Vector_StencilWrite(false);
            // The same shape, again without a fringe, now decrements exactly the pixels it
            // incremented when the layer was opened.
            DrawObject(*layer, false);
            Vector_StencilTest(static_cast<int>(open_.size()), saved_);
        }
    }

    const CSprite& sprite_;
    VectorShapeDraw& base_;
    // Taken when the drawer is constructed, so it must be built before the draw changes any of
    // these states.
    VectorSavedStates saved_ = Vector_SaveStates();
    SpriteVector<const VectorPlaced*> open_;
};
} // namespace

void Vector_DrawFrame(const CSprite& sprite, int frame, float xOrigin, float yOrigin, float x, float y, float xScale,
                      float yScale, float angle, uint32_t colour, float alpha) {
    const CVectorSprite* v = sprite.vector;
    // Returns before any state is touched, and keeps the modulo below from dividing by zero.
    if (!v || v->items.empty() || v->frames.empty()) return;
    const int count = static_cast<int>(v->frames.size());
    frame %= count;
    // The remainder keeps the sign of the frame: with 10 frames, -1 becomes 9.
    if (frame < 0) frame += count;
    VectorShapeDraw base;
    Vector_Tints(colour, alpha, base);
    Matrix4 origin = Matrix_Identity();
    // The origin is in pixels and the shapes in twentieths, so an origin of 8 moves them by -160.
    // It is applied before the placement, which makes the sprite scale and turn about its origin.
    origin.m[3][0] = -20.0f * xOrigin;
    origin.m[3][1] = -20.0f * yOrigin;
    base.matrix = Vector_Times(origin, Vector_Placement(xScale, yScale, angle, x, y));
    base.texture = Vector_TextureMatrix();
    Vector_SolidTexture(sprite, base);
    FrameDrawer drawer(sprite, base);
    drawer.Walk(v->frames[static_cast<size_t>(frame)]);
    Vector_RestoreStates(drawer.Saved());
}
