// The room draw of a frame: the application surface, the pre-draw pass, the room once per visible
// view (backgrounds, then instances and tiles and particles merged by depth, then foregrounds), the
// post-draw pass, the copy to the back buffer, and the GUI layer with the cursor on top.
#pragma once

#include <cstdint>

class CInstance;
class EventWalk;

struct ViewRect {
    int left, top, right, bottom;
};

// The whole frame's room draw (the step's drawRoom service).
void DrawRoom();
// The room once into the current target for the room rectangle given.
void DrawTheRoom(const ViewRect& rect);
// Event (type, subtype) on every visible, live instance that has it, in drawing order.
void Room_PerformDrawEvent(const ViewRect& rect, int type, int subtype);
// The same, clearing the target with the window colour just before the first event when asked;
// true when it cleared.
bool Room_PerformPreDraw(const ViewRect& rect, int type, int subtype, bool clearFirst);
// Instances, legacy tiles and particle systems merged in descending depth.
void Room_DrawByDepth(const ViewRect& rect);
// An instance's Draw event, or its sprite when it has none.
void Room_DrawInstance(CInstance* instance);
// The same within a walk over the room's instances: each object's Draw handler found once.
void Room_DrawInstance(CInstance* instance, EventWalk& draws);
// The sprite part alone: what the room draw draws for an instance without a Draw event (its sprite
// at its sub-image, scale, angle, blend and alpha; nothing without a sprite), whatever its object
// has. Nothing for an instance the room draw skips (invisible, destroyed or deactivated).
void Room_DrawInstanceSprite(CInstance* instance);
// Copies the application surface onto the current target (letterboxed with keepAspect).
void Draw_ApplicationSurface(int surface, float x, float y, float width, float height, bool keepAspect,
                             bool resetStates);

// The instance whose Draw event or default sprite draw runs; null outside them.
CInstance*& CurrentDrawInstance();

// Whether a tile's rectangle from (x, y) over the scaled width and height (either may be negative)
// meets the view rectangle.
bool RoomDraw_TileVisible(const ViewRect& rect, float x, float y, float width, float height);

// The current view bounds (the culling rectangle of every drawer), marked for recomputation.
void RoomDraw_SetViewBounds(const ViewRect& rect);
ViewRect RoomDraw_ViewBounds();

// The particle systems that draw themselves with the room: the largest depth, the next depth below
// one, and a draw of every system within 0.01 of a depth. Until particles exist the depths answer
// "none" (-1e9).
struct ParticleDrawHooks {
    double (*maxDrawDepth)() = nullptr;
    double (*nextDrawDepth)(double depth) = nullptr;
    void (*drawAtDepth)(double depth) = nullptr;
};
ParticleDrawHooks& RoomDraw_ParticleHooks();

// Views: following, window mappings and the view scale (once per frame, before the views draw).
void View_UpdateAll();
// Moves a view rectangle after its target with the borders and speed limits (negative: none),
// clamped to the room; true when the target was found.
bool View_Follow(int target, float& viewX, float& viewY, float width, float height, float borderX,
                 float borderY, float speedX, float speedY);
// The render size from the visible ports (or the room) at room start and after a load.
void Room_FitWindow();

// The GUI space: viewport over the back buffer, its projection and the GUI transform.
void GUI_SetProjection();
void GUI_UpdateTransformNow();
