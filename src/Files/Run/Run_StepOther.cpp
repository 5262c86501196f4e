// The "other" events of the step: an instance outside the room, crossing the room's boundary,
// outside a view, and crossing a view's boundary (with views turned by an angle, or in layer mode
// given by their camera's outline).
#include <algorithm>
#include <cmath>

#include "Files/Object/Object_EventKinds.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Step.h"
#include "Files/Run/Run_StepWalk.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {
constexpr float kUnrotatedAngle = 0.0001f;
constexpr float kDegreesToRadians = 0.0174532924f;

struct ViewArea {
    ViewCorner corners[4];
    InstanceBBox box;
    bool rotated = false;
    float interior = -1; // the sign of the side value inside the outline
};

// An instance has a shape when its sprite or its mask names a sprite; its box is brought up to
// date first.
bool HasShape(CInstance* instance) {
    if (!Sprite_Exists(instance->spriteIndex) && !Sprite_Exists(instance->maskIndex)) return false;
    instance->RefreshBoundingBox();
    return true;
}

int32_t Rounded(float value) {
    return static_cast<int32_t>(std::nearbyint(value));
}

// The side value of the point against edge k of the outline, in single precision.
float Side(const ViewArea& view, int k, float x, float y) {
    const ViewCorner& from = view.corners[k];
    const ViewCorner& to = view.corners[(k + 1) % 4];
    const float ex = to.x - from.x;
    const float ey = to.y - from.y;
    return ex * (y - from.y) - ey * (x - from.x);
}

bool Interior(const ViewArea& view, int k, float x, float y) {
    return Side(view, k, x, y) * view.interior > 0;
}

bool PointInsideOutline(const ViewArea& view, float x, float y) {
    for (int k = 0; k < 4; ++k)
        if (!Interior(view, k, x, y)) return false;
    return true;
}

void BoxCorners(const InstanceBBox& box, float xs[4], float ys[4]) {
    const float left = static_cast<float>(box.left), right = static_cast<float>(box.right);
    const float top = static_cast<float>(box.top), bottom = static_cast<float>(box.bottom);
    const float cornerX[4] = {left, right, right, left};
    const float cornerY[4] = {top, top, bottom, bottom};
    std::copy(cornerX, cornerX + 4, xs);
    std::copy(cornerY, cornerY + 4, ys);
}

// All four corners of the box on the outer side (zero included) of one and the same edge.
bool BoxOutsideOutline(const ViewArea& view, const InstanceBBox& box) {
    float xs[4], ys[4];
    BoxCorners(box, xs, ys);
    for (int k = 0; k < 4; ++k) {
        bool allOuter = true;
        for (int c = 0; c < 4 && allOuter; ++c)
            allOuter = !Interior(view, k, xs[c], ys[c]);
        if (allOuter) return true;
    }
    return false;
}

// Every edge has a corner inside it, and some corner lies strictly outside some edge.
bool BoxStraddlesOutline(const ViewArea& view, const InstanceBBox& box) {
    float xs[4], ys[4];
    BoxCorners(box, xs, ys);
    bool anyOutside = false;
    for (int k = 0; k < 4; ++k) {
        bool anyInterior = false;
        for (int c = 0; c < 4; ++c) {
            const float side = Side(view, k, xs[c], ys[c]) * view.interior;
            anyInterior |= side > 0;
            anyOutside |= side < 0;
        }
        if (!anyInterior) return false;
    }
    return anyOutside;
}

void BoxFromCorners(ViewArea& view) {
    float minX = view.corners[0].x, maxX = minX, minY = view.corners[0].y, maxY = minY;
    for (const ViewCorner& corner : view.corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    view.box = {static_cast<int32_t>(minX), static_cast<int32_t>(minY), static_cast<int32_t>(maxX),
                static_cast<int32_t>(maxY)};
}

void TurnedOutline(const CRoomView& source, ViewArea& view) {
    const float halfWidth = source.width / 2, halfHeight = source.height / 2;
    const float cx = source.x + halfWidth, cy = source.y + halfHeight;
    const float phi = source.angle * kDegreesToRadians;
    const float c = std::cos(phi), s = std::sin(phi);
    const float dx[4] = {-halfWidth, halfWidth, halfWidth, -halfWidth};
    const float dy[4] = {halfHeight, halfHeight, -halfHeight, -halfHeight};
    for (int k = 0; k < 4; ++k)
        view.corners[k] = {cx + (dx[k] * c - dy[k] * s), cy + (dx[k] * s + dy[k] * c)};
    BoxFromCorners(view);
    view.rotated = true;
}

// Layer mode: the camera's outline; its interior is the side its centre lies on.
void CameraOutline(const CRoomView& source, ViewArea& view) {
    const auto outline = Step_Services().cameraOutline;
    if (!outline || !outline(source.cameraId, view.corners)) return;
    BoxFromCorners(view);
    view.rotated = true;
    float cx = 0, cy = 0;
    for (const ViewCorner& corner : view.corners) {
        cx += corner.x / 4;
        cy += corner.y / 4;
    }
    view.interior = Side(view, 0, cx, cy) > 0 ? 1.0f : -1.0f;
}

ViewArea AreaOf(const CRoomView& source) {
    ViewArea view;
    if (Runner_Game().header.layerMode) {
        CameraOutline(source, view);
    } else if (source.angle <= kUnrotatedAngle) {
        view.box = {Rounded(source.x), Rounded(source.y), Rounded(source.x + source.width),
                    Rounded(source.y + source.height)};
    } else {
        TurnedOutline(source, view);
    }
    return view;
}

bool Overlaps(const InstanceBBox& box, const InstanceBBox& view) {
    return !(box.right < view.left || box.left > view.right || box.bottom < view.top ||
             box.top > view.bottom);
}

bool PositionInBox(const CInstance& instance, const InstanceBBox& box) {
    return instance.x >= static_cast<float>(box.left) && instance.x <= static_cast<float>(box.right) &&
           instance.y >= static_cast<float>(box.top) && instance.y <= static_cast<float>(box.bottom);
}

// One sub-pass: a new stamp and the event on every live instance of its list that the test picks.
template <typename Test>
void OtherPass(int subtype, Test&& test) {
    const uint64_t stamp = Instance_TakePassStamp();
    Step_DeliverToListed(kEventOther, subtype, stamp, test);
}

void OutsideRoom(const CRoom& room) {
    const InstanceBBox whole{0, 0, room.width, room.height};
    OtherPass(kOtherOutsideRoom, [&whole](CInstance* instance) {
        const bool inside =
            HasShape(instance) ? Overlaps(instance->bbox, whole) : PositionInBox(*instance, whole);
        const bool leaving = !inside && !instance->outsideRoom;
        instance->outsideRoom = !inside;
        return leaving;
    });
}

void IntersectBoundary(const CRoom& room) {
    const InstanceBBox whole{0, 0, room.width, room.height};
    OtherPass(kOtherIntersectBoundary, [&whole](CInstance* instance) {
        if (!HasShape(instance)) return !PositionInBox(*instance, whole);
        const InstanceBBox& box = instance->bbox;
        return box.left < 0 || box.right > whole.right || box.top < 0 || box.bottom > whole.bottom;
    });
}

void OutsideView(int v, const ViewArea& view) {
    OtherPass(kOtherOutsideView0 + v, [&view](CInstance* instance) {
        if (HasShape(instance)) {
            if (!Overlaps(instance->bbox, view.box)) return true;
            return view.rotated && BoxOutsideOutline(view, instance->bbox);
        }
        if (!PositionInBox(*instance, view.box)) return true;
        return view.rotated && !PointInsideOutline(view, instance->x, instance->y);
    });
}

void ViewBoundary(int v, const ViewArea& view) {
    OtherPass(kOtherBoundaryView0 + v, [&view](CInstance* instance) {
        if (!HasShape(instance)) return false;
        const InstanceBBox& box = instance->bbox;
        if (!Overlaps(box, view.box)) return false;
        if (view.rotated) return BoxStraddlesOutline(view, box);
        return !(box.left > view.box.left && box.right < view.box.right && box.top > view.box.top &&
                 box.bottom < view.box.bottom);
    });
}
} // namespace

void HandleOther() {
    const StepEnginePhase phase(kPhaseOther);
    const CRoom* room = Run_CurrentRoom();
    if (!room) return;
    OutsideRoom(*room);
    IntersectBoundary(*room);
    if (!room->viewsEnabled) return;
    ViewArea views[kRoomViewCount];
    for (int v = 0; v < kRoomViewCount; ++v)
        if (room->views[v].visible) views[v] = AreaOf(room->views[v]);
    for (int v = 0; v < kRoomViewCount; ++v)
        if (room->views[v].visible) OutsideView(v, views[v]);
    for (int v = 0; v < kRoomViewCount; ++v)
        if (room->views[v].visible) ViewBoundary(v, views[v]);
}
