#include "Files/Motion/Motion_Planner.h"

#include <algorithm>
#include <cmath>

#include "Files/Collision/Collision_Query.h"
#include "Files/Motion/Motion_Math.h"
#include "Files/Motion/Motion_Move.h"
#include "Files/Motion/Motion_Route.h"
#include "Files/Path/Path_Class.h"

namespace {
PotentialSettings& Settings() {
    static PotentialSettings settings;
    return settings;
}

float DistanceTo(const CInstance& instance, float x, float y) {
    const float dx = x - instance.x;
    const float dy = y - instance.y;
    return std::sqrt(dx * dx + dy * dy);
}

void TurnAndMove(CInstance* instance, float x, float y) {
    instance->SetDirection(Motion_PointDirection(instance->x, instance->y, x, y));
    instance->SetPosition(x, y);
}

float Normalised(float degrees, bool zeroIsFullTurn) {
    float d = Motion_ReduceHugeAngle(degrees);
    while (zeroIsFullTurn ? d <= 0 : d < 0)
        d += 360;
    while (d >= 360)
        d -= 360;
    return d;
}

bool TryDirection(float d, CInstance* instance, float step, int target, bool checkAll) {
    const PotentialSettings& settings = Settings();
    float turn = std::fabs(Normalised(instance->direction, false) - Normalised(d, true));
    if (turn > 180) turn = 360 - turn;
    if (turn > settings.maxTurn) return false;
    const double a = DegToRad(d);
    const float c = static_cast<float>(std::cos(a));
    const float s = static_cast<float>(std::sin(a));
    const float ahead = settings.lookAhead * step;
    if (!Motion_IsFree(instance, instance->x + c * ahead, instance->y - s * ahead, target, checkAll))
        return false;
    const float nx = instance->x + c * step;
    const float ny = instance->y - s * step;
    if (!Motion_IsFree(instance, nx, ny, target, checkAll)) return false;
    instance->SetDirection(d);
    instance->SetPosition(nx, ny);
    return true;
}

// Keeps the instance's place and direction for the life of the scope.
class PlaceKeeper {
public:
    explicit PlaceKeeper(CInstance* instance)
        : instance_(instance), x_(instance->x), y_(instance->y), direction_(instance->direction) {}
    ~PlaceKeeper() {
        instance_->SetPosition(x_, y_);
        instance_->SetDirection(direction_);
    }
    PlaceKeeper(const PlaceKeeper&) = delete;
    PlaceKeeper& operator=(const PlaceKeeper&) = delete;

private:
    CInstance* instance_;
    float x_, y_, direction_;
};

constexpr int kUnchangedLimit = 100;
} // namespace

const PotentialSettings& Motion_Potential() {
    return Settings();
}

void Motion_PotentialSettings(float maxTurn, float turnStep, float lookAhead, bool rotateOnSpot) {
    PotentialSettings& settings = Settings();
    settings.maxTurn = std::max(maxTurn, 1.0f);
    settings.turnStep = std::max(turnStep, 1.0f);
    settings.lookAhead = std::max(lookAhead, 1.0f);
    settings.rotateOnSpot = rotateOnSpot;
}

float Motion_PointDirection(float x1, float y1, float x2, float y2) {
    return static_cast<float>(Motion_DirectionOf(double{x2} - x1, double{y2} - y1));
}

bool Motion_IsFree(CInstance* instance, float x, float y, int target, bool checkAll) {
    if (target != kTargetAll) return !Command_PlaceMeeting(instance, target, x, y);
    return Motion_IsPlaceFree(instance, x, y, checkAll);
}

bool Motion_LinearStep(CInstance* instance, float x, float y, float step, int target, bool checkAll) {
    if (instance->x == x && instance->y == y) return true;
    const float dist = DistanceTo(*instance, x, y);
    const bool reached = step >= dist;
    const float nx = reached ? x : instance->x + (x - instance->x) * step / dist;
    const float ny = reached ? y : instance->y + (y - instance->y) * step / dist;
    if (Motion_IsFree(instance, nx, ny, target, checkAll)) TurnAndMove(instance, nx, ny);
    return reached;
}

bool Motion_PotentialStep(CInstance* instance, float x, float y, float step, int target, bool checkAll) {
    if (instance->x == x && instance->y == y) return true;
    if (step >= DistanceTo(*instance, x, y)) {
        if (Motion_IsFree(instance, x, y, target, checkAll)) TurnAndMove(instance, x, y);
        return true;
    }
    const PotentialSettings& settings = Settings();
    const float goal = Motion_PointDirection(instance->x, instance->y, x, y);
    for (float m = 0; m < 180; m += settings.turnStep)
        if (TryDirection(goal - m, instance, step, target, checkAll) ||
            TryDirection(goal + m, instance, step, target, checkAll))
            return false;
    if (settings.rotateOnSpot) instance->SetDirection(instance->direction + settings.maxTurn);
    return false;
}

bool Motion_LinearPath(CInstance* instance, CPath* path, float x, float y, float step, int target,
                       bool checkAll) {
    if (!path || !(step > 0)) return false;
    const PlaceKeeper keeper(instance);
    Motion_BeginRoute(*path, instance->x, instance->y);
    for (;;) {
        const float fromX = instance->x;
        const float fromY = instance->y;
        if (Motion_LinearStep(instance, x, y, step, target, checkAll)) {
            path->AddPoint(x, y, 100);
            return true;
        }
        if (instance->x == fromX && instance->y == fromY) return false;
        path->AddPoint(instance->x, instance->y, 100);
    }
}

bool Motion_PotentialPath(CInstance* instance, CPath* path, float x, float y, float step, float factor,
                          int target, bool checkAll) {
    if (!path || !(step > 0) || !(factor >= 1)) return false;
    const PlaceKeeper keeper(instance);
    const float limit = DistanceTo(*instance, x, y) * factor;
    Motion_BeginRoute(*path, instance->x, instance->y);
    float length = path->GetLength();
    int unchanged = 0;
    for (;;) {
        if (Motion_PotentialStep(instance, x, y, step, target, checkAll)) {
            path->AddPoint(x, y, 100);
            return true;
        }
        path->AddPoint(instance->x, instance->y, 100);
        const float now = path->GetLength();
        if (now > limit) return false;
        unchanged = now == length ? unchanged + 1 : 0;
        if (unchanged > kUnchangedLimit) return false;
        length = now;
    }
}
