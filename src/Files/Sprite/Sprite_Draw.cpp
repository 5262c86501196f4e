// Every draw of a sprite frame: culled by a circle against the visible bounds where it says so,
// then handed to the textured-quad drawers (by entry when the sprite has a frame table, else by
// texture id) or to the vector and skeleton hooks.
#include <algorithm>
#include <cmath>

#include "Files/Base/Console.h"
#include "Files/Graphics/Graphics_Support.h"
#include "Files/Graphics/Graphics_TextureDraw.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Run/Run_StepProfile.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Hooks.h"

namespace {
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// A circle that misses the visible bounds is still drawn through a layer-mode camera that is not
// a plain 2D view.
bool Visible(double cx, double cy, double r) {
    // The bounds are read right after, so they have to be brought up to date first.
    GR_D3D_UpdateViewBounds();
    const TransformState& t = GR_Transform_State();
    // This is the bounds grown by r on each side, edges included: with boundsLeft 0 and r 10, a
    // centre at -10 still passes. Near a corner a circle that just misses passes too, which costs
    // a draw but loses none.
    if (t.boundsTop - cy <= r && cy - t.boundsBottom <= r && t.boundsLeft - cx <= r && cx - t.boundsRight <= r)
        return true;
    const CameraHooks& cameras = GR_Camera_Hooks();
    // Without the hook the camera counts as a plain 2D view, and the circle is culled.
    return GR_Settings().layerMode && cameras.activeIsPlain2D && !cameras.activeIsPlain2D();
}

// The circle tests in this file run only while this is false.
bool Projection2D() {
    return GR_Transform_State().projection2D;
}

// A failed draw is reported and the caller goes on. A null name is replaced because printing null
// through %s is undefined.
void Report(const CSprite& sprite, bool drawn) {
    if (!drawn) ErrorConsole->Output("Error attempting to draw sprite %s\n", sprite.name ? sprite.name : "");
}

// Takes the angle in degrees, where DrawBitmapExt takes radians. The origin is a parameter because
// DrawStretched passes 0 in place of the sprite's own. Without a hook nothing is drawn and nothing
// reported.
void DrawVectorFrame(const CSprite& sprite, int frame, float xOrigin, float yOrigin, float x, float y,
                     float xScale, float yScale, float angle, uint32_t colour, float alpha) {
    if (const auto draw = Sprite_Hooks().drawVector)
        draw(sprite, frame, xOrigin, yOrigin, x, y, xScale, yScale, angle, colour, alpha);
}

// No origin is passed on; the hook gets the sprite itself.
void DrawSkeletonFrame(const CSprite& sprite, int frame, float x, float y, float xScale, float yScale,
                       float angle, uint32_t colour, float alpha) {
    if (const auto draw = Sprite_Hooks().drawSkeleton) draw(sprite, frame, x, y, xScale, yScale, angle, colour, alpha);
}

// The bitmap frame scaled and turned about the origin placed at (x, y).
void DrawBitmapExt(const CSprite& sprite, int frame, float xOrigin, float yOrigin, float x, float y,
                   float xScale, float yScale, float radians, uint32_t colour, float alpha) {
    // Frames with a table are drawn by entry, since a texture id alone does not say where on a
    // page the frame lies.
    const bool drawn =
        sprite.HasFrameTable()
            ? GR_Texture_DrawExtTPE(sprite.FrameEntry(frame), xOrigin, yOrigin, x, y, xScale, yScale, radians,
                                    colour, alpha)
            : GR_Texture_DrawExt(sprite.FrameTexture(frame), xOrigin, yOrigin, x, y, xScale, yScale, radians,
                                 colour, alpha);
    Report(sprite, drawn);
}
} // namespace

void SpriteDraw(const CSprite& sprite, int frame, float x, float y, float xScale, float yScale, float angle,
                uint32_t colour, float alpha) {
    if (sprite.frameCount <= 0) return;
    const StepEnginePhase scope(kPhaseSpriteDraw);
    // Skeleton sprites skip the test and go to their hook even when off screen.
    if (!GR_LegacyStates().mode3D && !Projection2D() && sprite.kind != CSprite::kKindSkeleton) {
        const float radius = static_cast<float>(sprite.boundingRadius);
        // The circle is centred on the placed origin, so the angle does not matter. The larger
        // absolute scale covers both axes: radius 20 at scales -3 and 2 gives 60.
        const float r = std::max(std::fabs(radius * xScale), std::fabs(radius * yScale));
        if (!Visible(x, y, r)) return;
    }
    // The hooks get a frame number already inside the frame count.
    frame = sprite.WrapFrame(frame);
    if (sprite.kind == CSprite::kKindVector)
        DrawVectorFrame(sprite, frame, static_cast<float>(sprite.xOrigin), static_cast<float>(sprite.yOrigin), x, y,
                        xScale, yScale, angle, colour, alpha);
    else if (sprite.kind == CSprite::kKindSkeleton)
        DrawSkeletonFrame(sprite, frame, x, y, xScale, yScale, angle, colour, alpha);
    else
        DrawBitmapExt(sprite, frame, static_cast<float>(sprite.xOrigin), static_cast<float>(sprite.yOrigin), x, y,
                      xScale, yScale, GR_DegreesToRadians(angle), colour, alpha);
}

void SpriteDrawSimple(const CSprite& sprite, int frame, float x, float y) {
    if (sprite.frameCount <= 0) return;
    const StepEnginePhase scope(kPhaseSpriteDrawSimple);
    // The radius needs no scaling, as this draw has neither scale nor turn.
    if (!Projection2D() && sprite.kind != CSprite::kKindSkeleton &&
        !Visible(x, y, static_cast<double>(sprite.boundingRadius)))
        return;
    frame = sprite.WrapFrame(frame);
    if (sprite.kind == CSprite::kKindVector) {
        DrawVectorFrame(sprite, frame, static_cast<float>(sprite.xOrigin), static_cast<float>(sprite.yOrigin), x, y,
                        1, 1, 0, kWhite, 1);
        return;
    }
    if (sprite.kind == CSprite::kKindSkeleton) {
        DrawSkeletonFrame(sprite, frame, x, y, 1, 1, 0, kWhite, 1);
        return;
    }
    // Without scale or turn the origin is a plain shift: x = 100 with origin 8 puts the left edge
    // at 92.
    const float left = x - static_cast<float>(sprite.xOrigin), top = y - static_cast<float>(sprite.yOrigin);
    Report(sprite, sprite.HasFrameTable() ? GR_Texture_DrawTPE(sprite.FrameEntry(frame), left, top)
                                          : GR_Texture_Draw(sprite.FrameTexture(frame), left, top));
}

void CSprite::DrawGeneral(int frame, float left, float top, float w, float h, float x, float y, float xScale,
                          float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                          float alpha) const {
    // Vector and skeleton sprites have no texture for the quad drawers, so they draw nothing here.
    if (frameCount <= 0 || kind != kKindBitmap) return;
    const float radians = GR_DegreesToRadians(angle);
    if (!Projection2D()) {
        // (x, y) is the part's top-left corner, so the circle's centre is half the part's diagonal
        // away, turned with it. The larger scale serves both axes: a 40 x 20 part at scale 2 and
        // angle 0 gets its centre at (x + 40, y + 20) and a radius of about 44.7.
        const float c = std::cos(radians), s = std::sin(radians), m = std::max(xScale, yScale);
        const float cx = x + (c * w * 0.5f + s * h * 0.5f) * m;
        const float cy = y - (s * w * 0.5f - c * h * 0.5f) * m;
        const float r = std::fabs(m) * std::sqrt(w * w + h * h) * 0.5f;
        if (!Visible(cx, cy, r)) return;
    }
    Report(*this, HasFrameTable() ? GR_Texture_DrawGeneralTPE(FrameEntry(frame), left, top, w, h, x, y, xScale,
                                                              yScale, radians, c1, c2, c3, c4, alpha)
                                  : GR_Texture_DrawGeneral(FrameTexture(frame), left, top, w, h, x, y, xScale,
                                                           yScale, radians, c1, c2, c3, c4, alpha));
}

void CSprite::DrawPart(int frame, float left, float top, float w, float h, float x, float y, float xScale,
                       float yScale, uint32_t colour, float alpha) const {
    // No circle test here: each part is handed to the drawers.
    if (frameCount <= 0 || kind != kKindBitmap) return;
    Report(*this, HasFrameTable() ? GR_Texture_DrawPartTPE(FrameEntry(frame), left, top, w, h, x, y, xScale,
                                                           yScale, 0, colour, alpha)
                                  : GR_Texture_DrawPart(FrameTexture(frame), left, top, w, h, x, y, xScale,
                                                        yScale, 0, colour, alpha));
}

void CSprite::DrawPos(int frame, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                      uint32_t colour, float alpha) const {
    // Drawing to four free corners goes through an entry, so a sprite without a frame table is
    // skipped without a report.
    if (frameCount <= 0 || kind != kKindBitmap || !HasFrameTable()) return;
    Report(*this, GR_Texture_DrawTPEPos(FrameEntry(frame), x1, y1, x2, y2, x3, y3, x4, y4, colour, alpha));
}

void CSprite::DrawStretched(int frame, float x, float y, float w, float h, uint32_t colour, float alpha) const {
    // Rejects zero sprite sizes before they divide, and negative target sizes, so this draw cannot
    // mirror.
    if (frameCount <= 0 || w <= 0 || h <= 0 || width <= 0 || height <= 0 || kind == kKindSkeleton) return;
    // The scale is target over frame size: 80 over 32 gives 2.5. The origin passed below is 0,
    // which puts the top-left corner at (x, y) whatever the sprite's origin is.
    const float xScale = w / static_cast<float>(width), yScale = h / static_cast<float>(height);
    if (kind == kKindVector)
        DrawVectorFrame(*this, WrapFrame(frame), 0, 0, x, y, xScale, yScale, 0, colour, alpha);
    else
        DrawBitmapExt(*this, frame, 0, 0, x, y, xScale, yScale, 0, colour, alpha);
}

void CSprite::DrawTiled(int frame, float x, float y, float xScale, float yScale, bool tileX, bool tileY,
                        float areaLeft, float areaTop, float areaWidth, float areaHeight, uint32_t colour,
                        float alpha) const {
    if (frameCount <= 0 || kind == kKindSkeleton) return;
    if (kind == kKindVector) {
        // The vector hook draws one shape at a time, so the tiles are laid out by DrawVectorTiled.
        DrawVectorTiled(frame, x, y, xScale, yScale, tileX, tileY, areaLeft, areaTop, areaWidth, areaHeight, colour,
                        alpha);
        return;
    }
    const auto ox = static_cast<float>(xOrigin), oy = static_cast<float>(yOrigin);
    // The area goes to the texture-id drawer; the entry drawer is not given it.
    Report(*this, HasFrameTable() ? GR_Texture_DrawTiledTPE(FrameEntry(frame), ox, oy, x, y, xScale, yScale, tileX,
                                                            tileY, colour, alpha)
                                  : GR_Texture_DrawTiled(FrameTexture(frame), ox, oy, x, y, xScale, yScale, tileX,
                                                         tileY, areaLeft, areaTop, areaWidth, areaHeight, colour,
                                                         alpha));
}

namespace {
// a - floor(a / b) * b for b > 0, a itself otherwise.
float PositiveModulo(float a, float b) {
    // Unlike std::fmod the result is not negative for a negative a: -5 with b = 16 gives 11.
    return b > 0 ? a - std::floor(a / b) * b : a;
}

// The first tile's start and the tile count along one axis.
struct TileRun {
    // Where the tile's origin goes, not its left or top edge.
    float start;
    int64_t count;
};
TileRun Run(bool tiled, float at, float areaStart, float areaSize, float origin, float tile) {
    // An axis that is not tiled keeps the caller's position and ignores the area.
    if (!tiled) return {at, 1};
    // How far into the area the first whole tile's edge lies. With at 10, area 0 to 100, origin 8
    // and tile 32 this is 2; stepping back one tile gives -30 and a start of -22, so the gap
    // before that tile is filled.
    float f = PositiveModulo(at - areaStart - origin, tile);
    if (f > 0) f -= tile;
    // The extra tile makes up for the step back: in that example 4 tiles from -30 end at 98, short
    // of 100, and the fifth closes the gap.
    const double count = std::ceil(areaSize / tile) + 1;
    // Capped before the conversion, since a tile size of 0 can make the count infinite. NaN and
    // negative counts fail the comparison and give no tiles.
    return {origin + areaStart + f, count > 0 ? static_cast<int64_t>(std::min<double>(count, kMaxTiles)) : 0};
}
} // namespace

void CSprite::DrawVectorTiled(int frame, float x, float y, float xScale, float yScale, bool tileX, bool tileY,
                              float areaLeft, float areaTop, float areaWidth, float areaHeight, uint32_t colour,
                              float alpha) const {
    if (xScale == 0 || yScale == 0) return;
    const float tw = std::fabs(xScale) * static_cast<float>(width), th = std::fabs(yScale) * static_cast<float>(height);
    // The distance from the tile's left edge to its origin in room pixels. A mirrored tile extends
    // the other way: width 32, origin 8 and scale -1 give -8 + 32 = 24.
    const float ox = static_cast<float>(xOrigin) * xScale + (xScale < 0 ? tw : 0);
    const float oy = static_cast<float>(yOrigin) * yScale + (yScale < 0 ? th : 0);
    const TileRun across = Run(tileX, x, areaLeft, areaWidth, ox, tw);
    const TileRun down = Run(tileY, y, areaTop, areaHeight, oy, th);
    // Beyond the limit nothing is drawn at all, not a part of the tiles. The 64-bit counts keep
    // the product of two capped numbers from overflowing int.
    if (across.count * down.count > kMaxTiles) return;
    frame = WrapFrame(frame);
    // Each position is worked out from its index, so rounding errors do not add up across the
    // tiles.
    for (int64_t i = 0; i < down.count; ++i)
        for (int64_t j = 0; j < across.count; ++j)
            DrawVectorFrame(*this, frame, static_cast<float>(xOrigin), static_cast<float>(yOrigin),
                            across.start + static_cast<float>(j) * tw, down.start + static_cast<float>(i) * th,
                            xScale, yScale, 0, colour, alpha);
}
