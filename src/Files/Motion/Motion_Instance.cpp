// The instance's position and velocity: the polar form (speed, direction) and the Cartesian form
// (hspeed, vspeed) kept consistent, friction and gravity, and the setters of the values that shape
// the bounding box. Every stored result is single precision.
#include <cmath>

#include "Files/Code/Code_Instance.h"
#include "Files/Collision/Collision_SpatialIndex.h"
#include "Files/Layer/Layer_Main.h"
#include "Files/Motion/Motion_Math.h"
#include "Files/Run/Run_Instances.h"

namespace {
void BoxChanged(CInstance& instance) {
    instance.bboxDirty = true;
    SpatialIndex_MarkDirty(&instance);
}

// Stores the value unless it is already there; true when it changed.
template <typename T>
bool StoreChanged(T& field, T value) {
    if (field == value) return false;
    field = value;
    return true;
}
} // namespace

void CInstance::MoveTo(float newX, float newY) {
    x = newX;
    y = newY;
    BoxChanged(*this);
}

void CInstance::UpdateSpeedDirection() {
    const float d = static_cast<float>(Motion_DirectionOf(hspeed, vspeed));
    direction = std::fmod(Motion_Snap(d), 360.0f);
    speed = Motion_Snap(static_cast<float>(std::sqrt(double{vspeed} * vspeed + double{hspeed} * hspeed)));
    BoxChanged(*this);
}

void CInstance::UpdateHVSpeed() {
    const double a = DegToRad(direction);
    hspeed = Motion_Snap(static_cast<float>(speed * std::cos(a)));
    vspeed = Motion_Snap(static_cast<float>(-speed * std::sin(a)));
    BoxChanged(*this);
}

void CInstance::SetDirection(float degrees) {
    float d = Motion_ReduceHugeAngle(degrees);
    while (d < 0)
        d += 360;
    while (d > 360)
        d -= 360;
    direction = std::fmod(d, 360.0f);
    UpdateHVSpeed();
}

void CInstance::SetSpeed(float value) {
    if (StoreChanged(speed, value)) UpdateHVSpeed();
}

void CInstance::SetHSpeed(float value) {
    if (StoreChanged(hspeed, value)) UpdateSpeedDirection();
}

void CInstance::SetVSpeed(float value) {
    if (StoreChanged(vspeed, value)) UpdateSpeedDirection();
}

void CInstance::AddMotion(float dir, float sp) {
    const double a = DegToRad(dir);
    hspeed = static_cast<float>(hspeed + std::cos(a) * sp);
    vspeed = static_cast<float>(vspeed - std::sin(a) * sp);
    UpdateSpeedDirection();
}

// Friction slows towards 0 and never reverses the motion.
void CInstance::ApplyFrictionGravity() {
    if (friction != 0) {
        const float s = speed;
        const float n = s > 0 ? s - friction : s + friction;
        if ((s > 0 && n < 0) || (s < 0 && n > 0)) {
            speed = 0;
            UpdateHVSpeed();
        } else if (s != 0 && n != s) {
            speed = n;
            UpdateHVSpeed();
        }
    }
    if (gravity != 0) AddMotion(gravityDirection, gravity);
}

void CInstance::SetMaskIndex(int index) {
    if (StoreChanged(maskIndex, int32_t{index})) BoxChanged(*this);
}

void CInstance::SetImageXScale(float scale) {
    if (StoreChanged(imageXScale, scale)) BoxChanged(*this);
}

void CInstance::SetImageYScale(float scale) {
    if (StoreChanged(imageYScale, scale)) BoxChanged(*this);
}

void CInstance::SetImageAngle(float angle) {
    if (StoreChanged(imageAngle, angle)) BoxChanged(*this);
}

int CInstance::GetAlarm(int index) const {
    return static_cast<unsigned>(index) < kInstanceAlarmCount ? alarms[index] : -1;
}

void CInstance::SetAlarm(int index, int value) {
    if (static_cast<unsigned>(index) < kInstanceAlarmCount) alarms[index] = value;
}

// In layer mode the instance's layer element follows the flag (to the back of its layer when set).
void CInstance::SetDeactivated(bool value) {
    const bool changed = deactivated != value;
    deactivated = value;
    if (changed) Layer_RelinkInstanceElement(Run_CurrentRoom(), this);
}
