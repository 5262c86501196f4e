/*
 * Moves the room's views or cameras, records the mappings that window positions are converted
 * through, and fits the window to the visible ports. View_UpdateAll works in a fixed order: follow
 * or camera update first, then one mapping per visible view, then the view scale from the box
 * around the ports. The mappings copy the view position, so a follow done after them would show up
 * one update late. Room_FitWindow reads the same ports but changes nothing except the render size.
 */
#include <algorithm>
#include <cmath>

#include "Files/Graphics/Graphics_Camera.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Graphics/Graphics_Support.h"
#include "Files/Graphics/Graphics_ViewMapping.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Instances.h"

namespace {

constexpr int kFirstInstanceId = 100000; // follow values from here on are instance ids

// An instance id names one instance; a smaller value is an object index and yields the first live
// instance in that object's list. Null when nothing live is found, so the caller leaves the view
// where it is.
CInstance* FollowTarget(int target) {
    if (target >= kFirstInstanceId) {
        CInstance* instance = Instance_Find(target);
        return instance && instance->IsLive() ? instance : nullptr;
    }
    const CObject* object = Object_Get(target);
    if (!object) return nullptr;
    for (CInstance* instance : object->instances)
        if (instance->IsLive()) return instance;
    return nullptr;
}

// One axis of the follow: the border, the room clamp (a view larger than the room may go negative),
// then the speed limit.
float FollowAxis(float view, float size, float position, float border, float speed, float roomSize) {
    float next = view;
    // A border of half the view or more leaves no free zone, so the view centres on the target:
    // position 1000 and size 640 give 680. Otherwise the view moves just far enough to restore the
    // border: view 0, size 640, position 600 and border 100 give 60.
    if (border * 2 >= size)
        next = position - size * 0.5f;
    else if (view > position - border)
        next = position - border;
    else if (position + border > view + size)
        next = position + border - size;
    // The far edge is tested last and therefore wins: a view of 800 in a room of 600 ends at -200.
    if (next < 0) next = 0;
    if (size + next > roomSize) next = roomSize - size;
    // The limit also covers the correction from the room clamp, so a view outside the room comes
    // back in steps. With view 0, next 60 and speed 4 the result is 4; a negative speed means no
    // limit.
    if (speed >= 0 && std::fabs(next - view) > speed) next = view + (next > view ? speed : -speed);
    return next;
}

// Ports times this scale fill the application surface; a box of no size keeps scale 1.
float ScaleFor(int surfaceSize, int boxSize) {
    return boxSize > 0 && surfaceSize > 0 ? static_cast<float>(surfaceSize) / static_cast<float>(boxSize)
                                          : 1.0f;
}

} // namespace

// False, with the view untouched, when there is no room or no live target. The axes are
// independent, so a speed limit on one does not slow the other.
bool View_Follow(int target, float& viewX, float& viewY, float width, float height, float borderX,
                 float borderY, float speedX, float speedY) {
    CInstance* instance = FollowTarget(target);
    const CRoom* room = Run_CurrentRoom();
    if (!instance || !room) return false;
    instance->RefreshBoundingBox();
    viewX =
        FollowAxis(viewX, width, std::floor(instance->x), borderX, speedX, static_cast<float>(room->width));
    viewY =
        FollowAxis(viewY, height, std::floor(instance->y), borderY, speedY, static_cast<float>(room->height));
    return true;
}

void View_UpdateAll() {
    CRoom* room = Run_CurrentRoom();
    if (!room) return;
    if (!room->viewsEnabled) {
        // Mappings recorded while views were enabled would otherwise go on converting window
        // positions.
        for (int i = 0; i < kRoomViewCount; ++i)
            GR_Window_ClearViewMapping(i);
        return;
    }
    const bool layerMode = GR_Settings().layerMode;
    for (CRoomView& view : room->views) {
        if (!view.visible) continue;
        if (layerMode) {
            // In layer mode the cameras do the moving, and the view's own follow target, borders
            // and speeds are not read here.
            if (CCamera* camera = Camera_Manager().GetCamera(view.cameraId)) camera->Update();
        } else if (view.follow >= 0) {
            View_Follow(view.follow, view.x, view.y, view.width, view.height,
                        static_cast<float>(view.borderX), static_cast<float>(view.borderY),
                        static_cast<float>(view.hspeed), static_cast<float>(view.vspeed));
        }
    }
    // Reversed extremes, so the first visible port replaces all four. With no visible view the box
    // size stays negative and ScaleFor answers 1.
    int left = 999999, top = 999999, right = -999999, bottom = -999999;
    for (int i = 0; i < kRoomViewCount; ++i) {
        // Cleared before the visibility test, so a view hidden since the last update loses its
        // mapping.
        GR_Window_ClearViewMapping(i);
        const CRoomView& view = room->views[i];
        if (!view.visible) continue;
        GR_Window_SetViewMapping(i, static_cast<float>(view.portX), static_cast<float>(view.portY),
                                 static_cast<float>(view.portWidth), static_cast<float>(view.portHeight),
                                 view.x, view.y, view.width, view.height, view.angle, view.surfaceId,
                                 view.cameraId);
        left = std::min(left, view.portX);
        top = std::min(top, view.portY);
        right = std::max(right, view.portX + view.portWidth);
        bottom = std::max(bottom, view.portY + view.portHeight);
    }
    const ApplicationSurfaceState& surface = GR_ApplicationSurface();
    GR_ViewScale() = ViewScale{ScaleFor(surface.width, right - left), ScaleFor(surface.height, bottom - top)};
}

void Room_FitWindow() {
    const CRoom* room = Run_CurrentRoom();
    if (!room) return;
    int width = room->width, height = room->height;
    if (room->viewsEnabled) {
        // Ports are measured from the origin, not from the leftmost port: a port at 100 with width
        // 640 asks for 740. Starting from 8 keeps the size positive when no view is visible.
        width = height = 8;
        for (const CRoomView& view : room->views) {
            if (!view.visible) continue;
            width = std::max(width, view.portX + view.portWidth);
            height = std::max(height, view.portY + view.portHeight);
        }
    }
    width = std::min(width, GR_Display_GetWidth());
    height = std::min(height, GR_Display_GetHeight());
    const D3DDeviceState& device = GR_D3D_State();
    if (width != device.windowedWidth || height != device.windowedHeight) GR_D3D_SetRenderSize(width, height);
}
