/*
 * Draws the room's content for one view rectangle. DrawTheRoom stores the bounds, clears what is
 * needed, and runs one event pass before and one after the content. The content is either the
 * room's layers or the legacy order: backgrounds, then instances, tiles and particles merged by
 * depth, then foregrounds. Device depth is shared state that is set before each part, and
 * CurrentDrawInstance names the instance being drawn while its event or sprite runs.
 */
#include <algorithm>
#include <cmath>

#include "Files/Background/Background_Main.h"
#include "Files/Graphics/Graphics_DepthMerge.h"
#include "Files/Graphics/Graphics_LayerDraw.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_EventSeries.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_StepProfile.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

constexpr float kBackgroundDepth = 12000.0f;
constexpr float kForegroundDepth = -12000.0f;
constexpr float kContentDepthLimit = 11000.0f; // everything merged stays in front of the backgrounds

// Called twice a view, once for each value of foreground, with the merged content in between.
// Slots that are hidden or whose background does not exist are passed over.
void DrawBackgrounds(const CRoom& room, const ViewRect& rect, bool foreground) {
    for (const CRoomBackground& slot : room.backgrounds) {
        if (!slot.visible || slot.foreground != foreground) continue;
        const CBackground* background = Background_Get(slot.index);
        if (!background) continue;
        background->DrawTiled(slot.x, slot.y, slot.xScale, slot.yScale, slot.tileX, slot.tileY,
                              static_cast<float>(rect.left), static_cast<float>(rect.top),
                              static_cast<float>(rect.right - rect.left), static_cast<float>(rect.bottom - rect.top),
                              static_cast<uint32_t>(slot.blend), slot.alpha);
    }
}

void SetContentDepth(double depth) {
    // Only the far end is limited: depth 15000 becomes 11000 and stays in front of the backgrounds
    // at 12000, while −20000 passes unchanged.
    GR_D3D_SetDepth(static_cast<float>(std::min(depth, static_cast<double>(kContentDepthLimit))));
}

void DrawTile(const CRoomTile& tile, const ViewRect& rect) {
    // Set before the checks, so the device depth changes even when the tile turns out to draw
    // nothing.
    SetContentDepth(tile.depth);
    const CBackground* background = Background_Get(tile.background);
    if (!background) return;
    if (!RoomDraw_TileVisible(rect, tile.x, tile.y, static_cast<float>(tile.width) * tile.xScale,
                              static_cast<float>(tile.height) * tile.yScale))
        return;
    background->DrawPart(static_cast<float>(tile.left), static_cast<float>(tile.top), static_cast<float>(tile.width),
                         static_cast<float>(tile.height), tile.x, tile.y, tile.xScale, tile.yScale,
                         static_cast<uint32_t>(tile.blend), tile.alpha);
}

double ParticleMaxDepth() {
    const ParticleDrawHooks& hooks = RoomDraw_ParticleHooks();
    // With no hook installed the value for no particles left is returned, so the room draws
    // without a particle system.
    return hooks.maxDrawDepth ? hooks.maxDrawDepth() : kNoParticleDepth;
}

} // namespace

bool RoomDraw_TileVisible(const ViewRect& rect, float x, float y, float width, float height) {
    // A negative scale gives a negative size, so the edges are ordered first: x 100 with width −32
    // spans 68 to 100. The comparisons are strict, so a tile that only touches the rectangle
    // counts as visible.
    const float x2 = x + width, y2 = y + height;
    const float minX = std::min(x, x2), maxX = std::max(x, x2);
    const float minY = std::min(y, y2), maxY = std::max(y, y2);
    return !(static_cast<float>(rect.right) < minX || static_cast<float>(rect.bottom) < minY ||
             maxX < static_cast<float>(rect.left) || maxY < static_cast<float>(rect.top));
}

ParticleDrawHooks& RoomDraw_ParticleHooks() {
    // One shared set of hooks, empty until someone fills it through the returned reference; the
    // callers here test each hook before calling it.
    static ParticleDrawHooks hooks;
    return hooks;
}

CInstance*& CurrentDrawInstance() {
    static CInstance* instance = nullptr;
    return instance;
}

void RoomDraw_SetViewBounds(const ViewRect& rect) {
    TransformState& t = GR_Transform_State();
    t.viewLeft = rect.left;
    t.viewTop = rect.top;
    t.viewRight = rect.right;
    t.viewBottom = rect.bottom;
    // The bounds were written directly, so anything derived from the old ones has to be dropped.
    GR_D3D_InvalidateViewBounds();
}

ViewRect RoomDraw_ViewBounds() {
    const TransformState& t = GR_Transform_State();
    return ViewRect{t.viewLeft, t.viewTop, t.viewRight, t.viewBottom};
}

namespace {
void DrawInstanceSprite(const CInstance* instance) {
    const CSprite* sprite = Sprite_Get(instance->spriteIndex);
    if (!sprite) return;
    // The short path needs all five values to be exactly neutral; a scale of 1.001 already goes
    // through the full SpriteDraw.
    if (instance->imageXScale == 1 && instance->imageYScale == 1 && instance->imageAngle == 0 &&
        instance->imageBlend == 0xFFFFFF && instance->imageAlpha == 1)
        SpriteDrawSimple(*sprite, static_cast<int>(std::floor(instance->imageIndex)), instance->x, instance->y);
    else
        SpriteDraw(*sprite, static_cast<int>(instance->imageIndex), instance->x, instance->y, instance->imageXScale,
                   instance->imageYScale, instance->imageAngle, instance->imageBlend, instance->imageAlpha);
}

// The Draw event when performed says the instance's object has one (and ran it), else the sprite.
template <typename PerformIfHandled>
void DrawInstanceThrough(CInstance* instance, PerformIfHandled&& performed) {
    if (!RoomDraw_Drawable(instance) || !instance->object) return;
    CurrentDrawInstance() = instance;
    // The instance is used afterwards only if no event ran, so an event that destroys it leads to
    // no later access here.
    if (!performed(instance)) DrawInstanceSprite(instance);
    CurrentDrawInstance() = nullptr;
}
} // namespace

void Room_DrawInstance(CInstance* instance) {
    DrawInstanceThrough(instance, [](CInstance* self) {
        // Tested before performing so that an object without a Draw event falls back to its
        // sprite.
        if (!self->object->HasEvent(kEventDraw, kDrawNormal)) return false;
        PerformEvent(self, self, self->objectIndex, kEventDraw, kDrawNormal);
        return true;
    });
}

void Room_DrawInstance(CInstance* instance, EventWalk& draws) {
    DrawInstanceThrough(instance, [&draws](CInstance* self) {
        if (draws.PerformIfHandled(self)) return true;
        draws.Leave(); // the sprite is drawn with the state from before the walk
        return false;
    });
}

// Draws the sprite even if the object has a Draw event, and needs no object at all.
void Room_DrawInstanceSprite(CInstance* instance) {
    if (!RoomDraw_Drawable(instance)) return;
    CurrentDrawInstance() = instance;
    DrawInstanceSprite(instance);
    CurrentDrawInstance() = nullptr;
}

void Room_DrawByDepth(const ViewRect& rect) {
    const CRoom* room = Run_CurrentRoom();
    if (!room) return;
    const ParticleDrawHooks& particles = RoomDraw_ParticleHooks();
    // One walk serves all instances of this pass. Tiles and particles leave it before they draw,
    // so that they do not run with the state it holds for events.
    EventWalk draws(kEventDraw, kDrawNormal);
    RoomDraw_WalkByDepth(
        *room, ParticleMaxDepth(),
        [&particles](double depth) { return particles.nextDrawDepth ? particles.nextDrawDepth(depth) : kNoParticleDepth; },
        [&draws](CInstance* instance) {
            // Set before the event runs, so what the instance draws starts at its own depth.
            SetContentDepth(instance->depth);
            Room_DrawInstance(instance, draws);
        },
        [&rect, &draws](const CRoomTile& tile) {
            draws.Leave();
            DrawTile(tile, rect);
        },
        [&particles, &draws](double depth) {
            draws.Leave();
            SetContentDepth(depth);
            if (particles.drawAtDepth) particles.drawAtDepth(depth);
        });
}

void DrawTheRoom(const ViewRect& rect) {
    const StepEnginePhase phase(kPhaseDrawTheRoom);
    // Stored even without a room, and before the first event pass, whose events may read the
    // bounds.
    RoomDraw_SetViewBounds(rect);
    CRoom* room = Run_CurrentRoom();
    if (!room) return;
    int flags = GR_LegacyStates().mode3D || GR_Settings().layerMode ? 2 : 0;
    if (room->showColour) flags |= 1;
    // Any clear takes depth and stencil along. With showColour alone flags is 1 and the mask 7; in
    // 3D or layer mode without it the mask is 6 and the colour is kept; with neither nothing is
    // cleared.
    if (flags) GR_D3D_Clear(static_cast<uint32_t>(room->colour) | 0xFF000000u, 1.0f, 0, flags | 2 | 4);
    Room_PerformDrawEvent(rect, 8, 72);
    if (RoomDraw_HasLayers(*room)) {
        Room_DrawLayers(rect);
    } else {
        // The fixed depths enclose the content: backgrounds at 12000, merged content at 11000 or
        // less, foregrounds at −12000. Changing one of them means checking kContentDepthLimit as
        // well.
        GR_D3D_SetDepth(kBackgroundDepth);
        DrawBackgrounds(*room, rect, false);
        Room_DrawByDepth(rect);
        GR_D3D_SetDepth(kForegroundDepth);
        DrawBackgrounds(*room, rect, true);
    }
    // Puts the closing event pass in front of the foregrounds at −12000.
    GR_D3D_SetDepth(-13000.0f);
    Room_PerformDrawEvent(rect, 8, 73);
}
