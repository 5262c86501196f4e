// Following a path: the instance's path position advances by its path speed (scaled by the speed
// factor of the path point it is at) over the path's length each step, the path placed at the
// instance's path reference position, scaled and turned by its orientation; the end action decides
// what happens at either end. Intermediate values are single precision.
#include <algorithm>
#include <cmath>

#include "Files/Code/Code_Instance.h"
#include "Files/Motion/Motion_Math.h"
#include "Files/Path/Path_Main.h"

namespace {
enum PathEndAction { kEndStop = 0, kEndRestart = 1, kEndContinue = 2, kEndReverse = 3 };

// A path that can be followed: it exists and has a length.
const CPath* FollowablePath(int index) {
    const CPath* path = Path_Get(index);
    return path && path->GetLength() > 0 ? path : nullptr;
}

// A path vector turned by the orientation (cosine c, sine s) and scaled.
struct PathFrame {
    float c;
    float s;
    float scale;
    float X(float dx, float dy) const { return (s * dy + c * dx) * scale; }
    float Y(float dx, float dy) const { return (c * dy - s * dx) * scale; }
};

// The path's point at fraction t less its first point: one lookup of each.
struct PathOffset {
    float dx;
    float dy;
};
PathOffset OffsetAt(const CPath& path, float t) {
    float x, y, x0, y0, speed;
    path.GetPosition(t, x, y, speed);
    path.GetPosition(0, x0, y0, speed);
    return PathOffset{x - x0, y - y0};
}

// Applies the end action for a position p that went past an end.
void EndOfPath(CInstance& instance, const CPath& path, const PathFrame& frame, float p) {
    switch (instance.pathEndAction) {
    case kEndStop:
        if (instance.pathSpeed == 0) return;
        instance.pathPosition = instance.pathSpeed < 0 ? 0.0f : 1.0f;
        instance.pathIndex = -1;
        return;
    case kEndRestart:
        instance.pathPosition = p < 0 ? p + 1 : p - 1;
        return;
    case kEndContinue: {
        const PathOffset span = OffsetAt(path, 1);
        const float ex = frame.X(span.dx, span.dy);
        const float ey = frame.Y(span.dx, span.dy);
        const float sign = p < 0 ? -1.0f : 1.0f;
        instance.pathXStart += sign * ex;
        instance.pathYStart += sign * ey;
        instance.pathPosition = p < 0 ? p + 1 : p - 1;
        return;
    }
    case kEndReverse:
        if (p < 0) {
            instance.pathPosition = -p;
            instance.pathSpeed = std::fabs(instance.pathSpeed);
        } else {
            instance.pathPosition = 2 - p;
            instance.pathSpeed = -std::fabs(instance.pathSpeed);
        }
        return;
    default:
        instance.pathPosition = 1;
        instance.pathIndex = -1;
        return;
    }
}
} // namespace

void CInstance::SetPathPosition(float position) {
    pathPosition = std::clamp(position, 0.0f, 1.0f);
}

void CInstance::SetPathPositionPrevious(float position) {
    pathPositionPrevious = std::clamp(position, 0.0f, 1.0f);
}

void CInstance::StartPath(int path, float pathSpeedValue, float scale, float orientation, bool relative,
                          int endAction) {
    pathIndex = path;
    if (path < 0) return;
    const CPath* followed = FollowablePath(path);
    if (!followed) {
        pathIndex = -1;
        return;
    }
    pathSpeed = pathSpeedValue;
    pathPosition = pathSpeedValue >= 0 ? 0.0f : 1.0f;
    pathPositionPrevious = pathPosition;
    pathScale = scale;
    if (scale < 0) {
        pathIndex = -1;
        return;
    }
    pathOrientation = orientation;
    pathEndAction = endAction;
    if (relative) {
        pathXStart = x;
        pathYStart = y;
        return;
    }
    const float t = pathSpeedValue >= 0 ? 0.0f : 1.0f;
    SetPosition(followed->GetX(t), followed->GetY(t));
    pathXStart = followed->GetX(0);
    pathYStart = followed->GetY(0);
}

bool CInstance::StepPath() {
    if (pathIndex < 0) return false;
    const CPath* path = FollowablePath(pathIndex);
    if (!path) return false;
    const double theta = DegToRad(pathOrientation);
    const PathFrame frame{static_cast<float>(std::cos(theta)), static_cast<float>(std::sin(theta)),
                          pathScale};

    const float factor = path->GetSpeed(pathPosition);
    const float p = pathPosition + pathSpeed * (factor / (pathScale * 100.0f)) / path->GetLength();
    pathPosition = p;
    bool ended = false;
    if (p >= 1 || p <= 0) {
        ended = pathSpeed != 0;
        EndOfPath(*this, *path, frame, p);
    }

    // The path stays in use for this step even when its end cleared path_index.
    const PathOffset at = OffsetAt(*path, pathPosition);
    const float nx = frame.X(at.dx, at.dy) + pathXStart;
    const float ny = frame.Y(at.dx, at.dy) + pathYStart;
    // The speeds point along this step's move, then come back to 0 with the direction kept.
    if (hspeed != nx - x) {
        hspeed = nx - x;
        UpdateSpeedDirection();
    }
    if (vspeed != ny - y) {
        vspeed = ny - y;
        UpdateSpeedDirection();
    }
    if (speed != 0) {
        speed = 0;
        UpdateHVSpeed();
    }
    SetPosition(nx, ny);
    return ended;
}
