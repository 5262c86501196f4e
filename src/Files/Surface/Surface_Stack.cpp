// The surface stack: switching a render-target slot to a surface and back. Every slot-0 switch saves
// the viewport, the view area, the culling flag and the slot surfaces in one entry beside the level
// the device pushes, so the two stacks move together.
#include <bit>

#include "Files/Code/Code_Error.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/Graphics_RenderTargetM.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Surface/Surface_Main.h"

namespace {
constexpr const char* kStackFull =
    "surface stack is full - ensure surface_reset_target() is called for each surface_set_target().";

void ApplyView(float x, float y, float width, float height, float angle) {
    const SurfaceHooks& hooks = Surface_Hooks();
    if (Runner_Game().header.layerMode && hooks.applyView)
        hooks.applyView(x, y, width, height, angle);
    else
        GR_D3D_SetView(x, y, width, height, angle);
}

void SaveEntry(int32_t* entry) {
    const TransformState& t = GR_Transform_State();
    const SurfaceState& s = Surface_State();
    const float view[5] = {t.viewX, t.viewY, t.viewWidth, t.viewHeight, t.viewAngle};
    entry[0] = t.viewportX, entry[1] = t.viewportY, entry[2] = t.viewportWidth, entry[3] = t.viewportHeight;
    for (int i = 0; i < 5; ++i)
        entry[4 + i] = std::bit_cast<int32_t>(view[i]);
    entry[9] = Surface_Hooks().cullingOff && Surface_Hooks().cullingOff();
    for (int i = 0; i < kSurfaceSlots; ++i)
        entry[10 + i] = s.slots[i];
}

void RestoreEntry(const int32_t* entry) {
    SurfaceState& s = Surface_State();
    for (int i = 0; i < kSurfaceSlots; ++i)
        s.slots[i] = entry[10 + i];
    if (Surface_Hooks().setCullingOff) Surface_Hooks().setCullingOff(entry[9] != 0);
    const SurfaceHooks& hooks = Surface_Hooks();
    if (s.top == 0 && hooks.guiPhase && hooks.guiPhase() && hooks.guiProjection) {
        hooks.guiProjection();
        return;
    }
    GR_D3D_SetViewport(entry[0], entry[1], entry[2], entry[3]);
    float view[5];
    for (int i = 0; i < 5; ++i)
        view[i] = std::bit_cast<float>(entry[4 + i]);
    ApplyView(view[0], view[1], view[2], view[3], view[4]);
}

// Slot 0: the entry goes on first and comes off again when the device has no level left.
bool PushSlotZero(int id, const SurfaceRecord& record, TextureObject* object) {
    SurfaceState& s = Surface_State();
    SaveEntry(s.stack + s.top);
    s.top += kSurfaceEntryInts;
    if (!GR_RenderTarget_Push()) {
        s.top -= kSurfaceEntryInts;
        ShowError(kStackFull, false);
        return false;
    }
    if (!GR_RenderTarget_Set(0, object)) return false;
    const auto width = static_cast<float>(record.width), height = static_cast<float>(record.height);
    GR_D3D_SetViewport(0, 0, record.width, record.height);
    ApplyView(0, 0, width, height, 0);
    s.slots[0] = id;
    GR_D3D_InvalidateViewBounds();
    return true;
}
} // namespace

bool Surface_PushTarget(int slot, int id) {
    if (slot < 0 || slot >= kSurfaceSlots || !GR_D3D_State().device) return false;
    GraphicsFlush();
    const SurfaceRecord* record = Surface_Get(id);
    TextureObject* object = record ? GR_Texture_Get(record->texture) : nullptr;
    SurfaceState& s = Surface_State();
    if (!object || s.top > kSurfaceStackLimit) return false;
    if (slot == 0) return PushSlotZero(id, *record, object);
    s.slots[slot] = id;
    return GR_RenderTarget_Set(slot, object);
}

bool Surface_ResetTarget() {
    if (!GR_D3D_State().device) return false;
    GraphicsFlush();
    if (!GR_RenderTarget_Pop()) return false;
    SurfaceState& s = Surface_State();
    if (s.top == 0) {
        s.slots[0] = -1;
        return false;
    }
    s.top -= kSurfaceEntryInts;
    RestoreEntry(s.stack + s.top);
    GR_D3D_InvalidateViewBounds();
    return true;
}
