/*
 * Draws one frame of the current room. The views go to the application surface when it is in use,
 * otherwise straight to the back buffer; the surface is then stretched over the back buffer, and
 * the GUI events and the cursor follow. The steps share the device's viewport, view, depth and 3D
 * mode, the view scale and the surface stack, so their order matters. Draw events run in between
 * and can change that shared state, which is why values are saved, forced and put back around
 * them.
 */
#include <cmath>

#include "Files/Code/Code_Error.h"
#include "Files/Graphics/Graphics_ApplicationSurface.h"
#include "Files/Graphics/Graphics_Camera.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Graphics/Graphics_Support.h"
#include "Files/Graphics/Graphics_ViewMapping.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Option/Option_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_StepProfile.h"
#include "Files/Run/Run_Values.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Surface/Surface_Main.h"

namespace {

constexpr const char* kUnbalancedStack =
    "Unbalanced surface stack. You MUST use surface_reset_target() for each set.";

struct BackBuffer {
    int width = 0, height = 0;
};

BackBuffer BackBufferSize() {
    BackBuffer size;
    GR_D3D_GetBackBufferSize(size.width, size.height);
    return size;
}

void ClearWithWindowColour() {
    GR_D3D_Clear(Option_Game().windowColour | 0xFF000000u, 1.0f, 0, 1);
}

bool LayerMode() {
    return GR_Settings().layerMode;
}

// A plain 2D view of the rectangle: in layer mode through the default camera when asked.
void SetPlainView(float width, float height, bool throughCamera) {
    if (throughCamera && LayerMode())
        Camera_ApplyView(0, 0, width, height, 0);
    else
        GR_D3D_SetView(0, 0, width, height, 0);
}

// The viewport and a plain 2D view over the whole back buffer.
ViewRect SetBackBufferView(const BackBuffer& size, bool throughCamera) {
    GR_D3D_SetViewport(0, 0, size.width, size.height);
    SetPlainView(static_cast<float>(size.width), static_cast<float>(size.height), throughCamera);
    return ViewRect{0, 0, size.width, size.height};
}

// Scales a port coordinate and truncates it: 101 at scale 0.5 gives 50.
int ScaledPort(int value, float scale) {
    return static_cast<int>(static_cast<float>(value) * scale);
}

void DrawView(const CRoomView& view) {
    // The scale is copied on entry and written back after the drawing, so a change made by this
    // view's draw events does not reach the next view.
    const ViewScale saved = GR_ViewScale();
    const bool ownSurface = view.surfaceId != -1 && Surface_Exists(view.surfaceId);
    if (ownSurface) {
        // Batched geometry belongs to the target bound so far and has to go out before the target
        // changes.
        GraphicsFlush();
        Surface_SetTarget(view.surfaceId);
        GR_D3D_SetViewport(0, 0, Surface_GetWidth(view.surfaceId), Surface_GetHeight(view.surfaceId));
    } else {
        // The view scale applies to ports on the shared target only; a view with its own surface
        // fills that surface unscaled.
        GR_D3D_SetViewport(ScaledPort(view.portX, saved.x), ScaledPort(view.portY, saved.y),
                           ScaledPort(view.portWidth, saved.x), ScaledPort(view.portHeight, saved.y));
    }
    CCamera* camera = nullptr;
    if (LayerMode()) {
        Camera_Manager().SetActive(view.cameraId);
        camera = Camera_Manager().GetActiveCamera();
    }
    if (camera) {
        camera->Begin();
        Camera_UpdateVisibleArea(*camera);
    } else {
        // Also the way taken in layer mode when no camera is active after SetActive.
        GR_D3D_SetView(view.x, view.y, view.width, view.height, view.angle);
    }
    // The bounds are read only here, because the camera or the view set just above determines
    // them.
    DrawTheRoom(RoomDraw_ViewBounds());
    if (ownSurface) Surface_ResetTarget();
    GR_ViewScale() = saved;
    if (!LayerMode()) return;
    // The manager is asked again because the room's events have run since Begin; End goes to the
    // camera that is active now.
    if (const CCamera* active = Camera_Manager().GetActiveCamera()) active->End();
    Camera_Manager().SetActive(-1);
}

void DrawViews(CRoom& room) {
    RunValues& values = Run_Values();
    if (room.viewsEnabled) {
        if (room.clearWindowBeforeViews) ClearWithWindowColour();
        for (int i = 0; i < kRoomViewCount; ++i) {
            // Set for hidden views too, and before drawing, so that events read the index of the
            // view being drawn. After the loop it stays at the last index until the end of
            // DrawRoom sets it to 0.
            values.currentView = i;
            if (room.views[i].visible) DrawView(room.views[i]);
        }
        GraphicsFlush();
        return;
    }
    values.currentView = 0;
    GraphicsFlush();
    // Without views the whole room is fitted to the application surface's size: a 640 × 480 room
    // on a 1280 × 960 surface appears at twice its size.
    const ApplicationSurfaceState& surface = GR_ApplicationSurface();
    GR_D3D_SetViewport(0, 0, surface.width, surface.height);
    SetPlainView(static_cast<float>(room.width), static_cast<float>(room.height), true);
    DrawTheRoom(RoomDraw_ViewBounds());
}

void DrawCursor(const BackBuffer& size) {
    const CSprite* sprite = Sprite_Get(Run_Values().cursorSprite);
    if (!sprite) return;
    Matrix4 view = Matrix_Identity();
    // Shifts by half the back buffer so that window pixels can serve as coordinates: at 800 × 600
    // the point (400, 300) lands on the origin of the view.
    view.m[3][0] = -static_cast<float>(size.width) * 0.5f;
    view.m[3][1] = -static_cast<float>(size.height) * 0.5f;
    view.m[3][2] = 16000.0f;
    GR_D3D_SetTransform(0, view);
    TransformState& transform = GR_Transform_State();
    const bool saved = transform.projection2D;
    transform.projection2D = true;
    SpriteDraw(*sprite, static_cast<int>(Run_Values().stepCounter), static_cast<float>(GR_Window_MouseX()),
               static_cast<float>(GR_Window_MouseY()), 1, 1, 0, 0xFFFFFF, 1);
    transform.projection2D = saved;
}

void DrawGUI(const BackBuffer& size) {
    GUISettings& gui = GR_GUI();
    // The flag covers the projection and all three event passes and is off again before the cursor
    // is drawn. The bounds are read after GUI_SetProjection, so the events get those of the GUI.
    gui.drawingGUI = true;
    GUI_SetProjection();
    const ViewRect rect = RoomDraw_ViewBounds();
    Room_PerformDrawEvent(rect, 8, 74);
    Room_PerformDrawEvent(rect, 8, 64);
    Room_PerformDrawEvent(rect, 8, 75);
    gui.drawingGUI = false;
    DrawCursor(size);
}

} // namespace

void DrawRoom() {
    const StepEnginePhase phase(kPhaseDrawRoom);
    CRoom* room = Run_CurrentRoom();
    if (!room) return;
    // Runs before the surface's state and id are read, so that the rest of the frame works with
    // the result of the upkeep.
    ApplicationSurface_Upkeep();
    const ApplicationSurfaceState& surface = GR_ApplicationSurface();
    // A copy, unlike the reference above it: setting and resetting the target stay paired even if
    // an event changes the state meanwhile, whereas drawEnabled is read fresh near the end.
    const bool inUse = surface.inUse && Surface_Exists(Surface_Application().id);
    const BackBuffer size = BackBufferSize();
    const bool layerMode = LayerMode();

    const bool mode3DBefore = GR_LegacyStates().mode3D;
    if (layerMode) GR_D3D_Set3DMode(false); // the pre-draw pass draws flat
    ViewRect rect = SetBackBufferView(size, true);
    GR_ViewScale() = ViewScale{};
    const bool clearFirst = room->clearDisplayBuffer && inUse;
    const bool clearLater = clearFirst && !Room_PerformPreDraw(rect, 8, 76, clearFirst);
    if (layerMode) GR_D3D_Set3DMode(mode3DBefore);
    if (inUse) Surface_SetTarget(Surface_Application().id);

    View_UpdateAll();
    // The depth walk goes through the tiles from first to last and relies on them being sorted
    // highest depth first.
    room->SortTiles();
    DrawViews(*room);
    if (inUse) Surface_ResetTarget();

    // Read again because draw events may have switched the mode. It is forced off for the flat
    // passes below and restored on both ways out.
    const bool mode3D = GR_LegacyStates().mode3D;
    GR_D3D_Set3DMode(false);
    rect = SetBackBufferView(size, false);
    const ViewScale savedScale = GR_ViewScale();
    GR_ViewScale() = ViewScale{};
    // Reached when the pre-draw pass ran but cleared nothing, for example because no instance has
    // that event.
    if (clearLater) ClearWithWindowColour();
    Room_PerformDrawEvent(rect, 8, 77);
    // Each target set by an event must have been reset by now. With one left on the stack the
    // steps below would draw to that surface, so the frame ends here.
    if (Surface_StackDepth() != 0) {
        ShowRuntimeError(kUnbalancedStack, false);
        GR_D3D_Set3DMode(mode3D); // kept for the next frame, which draws normally
        return;
    }
    GR_ViewScale() = savedScale;
    // In layer mode depth 0 holds for the application surface as well; otherwise it is set only
    // after the surface is drawn.
    if (layerMode) GR_D3D_SetDepth(0);
    if (surface.drawEnabled && inUse)
        Draw_ApplicationSurface(Surface_Application().id, 0, 0, static_cast<float>(size.width),
                                static_cast<float>(size.height), GR_D3D_State().keepAspect, true);
    if (!layerMode) GR_D3D_SetDepth(0);
    DrawGUI(size);
    GR_D3D_Set3DMode(mode3D);
    Run_Values().currentView = 0;
}
