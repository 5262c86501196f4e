// Surfaces: off-screen render targets that game code creates, draws into and with, reads back and
// saves. The table maps ids (handed out from a counter that only moves forward) to render-target
// textures; the surface stack saves the view state of every slot-0 target switch so that a reset puts
// it back, while the device keeps the targets themselves on its own stack of 8 levels. Main thread
// only.
#pragma once

#include <cstdint>

#include "Platform/Hash.h"
#include "Platform/MemoryManager.h"

class TBitmap;

struct SurfaceRecord {
    int32_t id = 0;
    int32_t texture = -1; // -1 while the surface is being re-created
    int32_t width = 0, height = 0;
};

inline constexpr int32_t kNoApplicationSurface = static_cast<int32_t>(0xFEEEDEADu);
inline constexpr int kSurfaceSlots = 4;
// Viewport x, y, w, h; view x, y, w, h, angle (float bits); the culling-off flag; slots 0-3.
inline constexpr int kSurfaceEntryInts = 14;
inline constexpr int kSurfaceStackLimit = 496; // pushes fail silently once the top passes this
inline constexpr int kSurfaceMaxSide = 8192;   // "surface_resize" accepts 1..8192

// The application surface as the room draw keeps it: its id, the size last created (-1 until the
// first), and the resize the game asked for, applied at the room draw's next start.
struct ApplicationSurfaceRecord {
    int32_t id = kNoApplicationSurface;
    int32_t width = -1, height = -1;
    int32_t pendingWidth = 0, pendingHeight = 0;
    bool resizePending = false;
};

struct SurfaceState {
    Hash<SurfaceRecord> table{128};
    int32_t nextId = 0;
    ApplicationSurfaceRecord application;
    int32_t slots[kSurfaceSlots] = {-1, -1, -1, -1};
    int32_t stack[kSurfaceStackLimit + kSurfaceEntryInts] = {};
    int top = 0; // in ints
    bool depth = true;
};
SurfaceState& Surface_State();
inline ApplicationSurfaceRecord& Surface_Application() {
    return Surface_State().application;
}

// What the surfaces ask of the room draw, the cameras and the sprites, which
// install these when they exist; each may stay empty.
struct SurfaceHooks {
    bool (*cullingOff)() = nullptr; // the sprites' view-culling-off flag
    void (*setCullingOff)(bool off) = nullptr;
    // Layer mode: the camera shows this world rectangle (GR_D3D_SetView when unset).
    void (*applyView)(float x, float y, float width, float height, float angle) = nullptr;
    bool (*guiPhase)() = nullptr;      // the room draw runs the GUI draw events
    void (*guiProjection)() = nullptr; // the viewport and projection over the window for them
};
SurfaceHooks& Surface_Hooks();

SurfaceRecord* Surface_Get(int id);
bool Surface_Exists(int id);
// A new surface (id < 0) or a re-created one under an existing id; the id, or -1.
int Surface_Create(int width, int height, int id);
// format 1 and 2 ask for the device formats 12 and 13, anything else 32-bit ARGB.
int Surface_CreateSpecial(int width, int height, int id, int format);
// Ignored for the application surface unless forced. A surface still saved on a deeper target level
// cannot go (the device refuses with its message) and stays.
void Surface_Free(int id, bool force);
bool Surface_Resize(int id, int width, int height);
int Surface_GetWidth(int id);
int Surface_GetHeight(int id);
int Surface_GetTexture(int id);
void Surface_FreeTexture(int id);
void Surface_FreeAll();

// Makes the surface the target of slot 0-3; slot 0 saves the view state and pushes a device level.
bool Surface_PushTarget(int slot, int id);
inline bool Surface_SetTarget(int id) {
    return Surface_PushTarget(0, id);
}
bool Surface_ResetTarget();
// The depth of the surface stack, in entries.
inline int Surface_StackDepth() {
    return Surface_State().top / kSurfaceEntryInts;
}

// Draws (angles in radians, colours game colours); false when the surface does not exist.
bool Surface_Draw(int id, float x, float y);
bool Surface_DrawExt(int id, float x, float y, float xScale, float yScale, float angle, uint32_t colour,
                     float alpha);
bool Surface_DrawStretched(int id, float x, float y, float width, float height, uint32_t colour, float alpha);
bool Surface_DrawPart(int id, float left, float top, float width, float height, float x, float y,
                      float xScale, float yScale, uint32_t colour, float alpha);
bool Surface_DrawGeneral(int id, float left, float top, float width, float height, float x, float y,
                         float xScale, float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3,
                         uint32_t c4, float alpha);
// Tiled over the current room.
bool Surface_DrawTiled(int id, float x, float y, float xScale, float yScale, uint32_t colour, float alpha);

// A width x height block of device pixels (blue, green, red, alpha bytes), the part outside the
// surface cleared; none without the surface, for an empty rectangle or one past the texture limit
// (with an error-console line).
MemPtr<uint32_t> Surface_ReadPixels(int id, int x, int y, int width, int height);
// The rectangle as a new 32-bit bitmap; a rectangle reaching outside the surface is reported on the
// error console and its outside part is cleared.
MemPtr<TBitmap> Surface_GetBitmap(int id, int x, int y, int width, int height);
// Writes a whole-surface block (device byte order); false without the surface.
bool Surface_WritePixels(int id, const uint32_t* pixels);
// A rectangle of one surface into another at (x, y), clipped to both; a surface copied onto itself
// goes through a temporary surface. False when nothing could be copied.
bool Surface_Copy(int destination, int x, int y, int source, int sx, int sy, int width, int height);

// Installs Surface_FreeAll for device resets and the buffers' surface services.
void Surface_InstallServices();
