/*
 * Holds the slot table and each device's input state for game code to query. Update moves the
 * current values into the previous ones and copies in the new, and the button queries compare both
 * sets with the threshold to find presses and releases. Bits above the low twelve of an index are
 * flags that choose between button and axis. The table holds plain pointers and frees none of
 * them, so a device must leave its slot before it is destroyed.
 */
#include "Files/IO/Gamepad_Class.h"

#include <algorithm>
#include <cmath>

#include "Files/Base/Console.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Support/Support_Data_Structures.h"

namespace {
constexpr int kAxisIndexMask = 0x0FFF;

// The slot table: constant-initialised, so the builtins reach it without a guard.
std::vector<GamepadDevice*> g_slots;

std::vector<GamepadDevice*>& Slots() {
    return g_slots;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// An axis half as a button: its magnitude beyond the dead zone.
float AxisAsButton(float axis, int index, float deadZone) {
    // The value is not rescaled, unlike in AxisValue: with a dead zone of 0.2, an axis at -0.6
    // reads 0.6 on the negative half and 0 on the positive one.
    if (index & kGamepadNegativeHalf) return axis < -deadZone ? std::fabs(axis) : 0;
    return axis > deadZone ? axis : 0;
}
} // namespace

GamepadDevice::GamepadDevice(int buttons, int axes)
    : buttons_(buttons), previousButtons_(buttons), axes_(axes), previousAxes_(axes) {
    DebugConsole->Output("GAMEPAD: %d axis values (last) at 0x%x\n", axes,
                         static_cast<unsigned>(reinterpret_cast<uintptr_t>(axes_.data())));
}

void GamepadDevice::SetConnected(bool state) {
    if (state != connected_) {
        connected_ = state;
        // The device must already sit in its slot here, or the event reports pad_index -1.
        Gamepad_PostConnection(Gamepad_SlotOf(this), state);
    }
    if (!connected_) Clear();
}

void GamepadDevice::Update(const float* buttons, const float* axes) {
    // Must run before the copies below and once per step: a second call in the same step would
    // overwrite the previous step's values and lose its presses and releases.
    previousButtons_ = buttons_;
    previousAxes_ = axes_;
    std::copy(buttons, buttons + buttons_.size(), buttons_.begin());
    std::copy(axes, axes + axes_.size(), axes_.begin());
}

void GamepadDevice::Resize(int buttons, int axes) {
    // An unchanged count keeps its values. A changed one zeroes current and previous together, so
    // both stay the same length.
    if (static_cast<size_t>(buttons) != buttons_.size()) {
        buttons_.assign(buttons, 0.0f);
        previousButtons_.assign(buttons, 0.0f);
    }
    if (static_cast<size_t>(axes) != axes_.size()) {
        axes_.assign(axes, 0.0f);
        previousAxes_.assign(axes, 0.0f);
    }
}

void GamepadDevice::Clear() {
    for (Values* values : {&buttons_, &previousButtons_, &axes_, &previousAxes_})
        std::fill(values->begin(), values->end(), 0.0f);
}

void GamepadDevice::SetDescription(const char* text) {
    const std::string value(text ? text : "", 0, kGamepadDescriptionSize - 1);
    if (value != description_) description_ = value;
}

void GamepadDevice::SetVibration(float left, float right) {
    vibrationLeft_ = Clamp01(left);
    vibrationRight_ = Clamp01(right);
}

float GamepadDevice::ButtonAt(int index, bool previous) const {
    // Tested first because a negative int has its high bits set and would pass for a flagged
    // index.
    if (index < 0) return 0;
    if (index & kGamepadAxisAsButton) {
        const Values& axes = previous ? previousAxes_ : axes_;
        const size_t k = index & kAxisIndexMask;
        return k < axes.size() ? AxisAsButton(axes[k], index, deadZone) : 0;
    }
    const Values& buttons = previous ? previousButtons_ : buttons_;
    return static_cast<size_t>(index) < buttons.size() ? buttons[index] : 0;
}

// ButtonAt gives 0 for a part the device lacks, which would count as down with a threshold of 0;
// this check prevents that.
bool GamepadDevice::Readable(int index) const {
    if (index < 0) return false;
    if (index & kGamepadAxisAsButton) return static_cast<size_t>(index & kAxisIndexMask) < axes_.size();
    return static_cast<size_t>(index) < buttons_.size();
}

bool GamepadDevice::ButtonDown(int index) const {
    return Readable(index) && ButtonAt(index, false) >= threshold;
}

bool GamepadDevice::ButtonPressed(int index) const {
    // With a threshold of 0.5, going from 0.3 to 0.7 is a press; staying at 0.7 is not.
    return ButtonDown(index) && ButtonAt(index, true) < threshold;
}

bool GamepadDevice::ButtonReleased(int index) const {
    return Readable(index) && ButtonAt(index, false) < threshold && ButtonAt(index, true) >= threshold;
}

float GamepadDevice::ButtonValue(int index) const {
    return ButtonAt(index, false);
}

float GamepadDevice::AxisValue(int index) const {
    if (index < 0) return 0;
    if (index & kGamepadAxisAsButton) {
        const size_t k = index & kAxisIndexMask;
        return k < buttons_.size() ? buttons_[k] : 0;
    }
    const bool invert = (index & kGamepadInvertAxis) != 0;
    const size_t k = index & ~(kGamepadInvertAxis | kGamepadAxisFlagIgnored);
    if (k >= axes_.size()) return 0;
    float v = axes_[k];
    // Rescales the range beyond the dead zone to run from 0 to 1: with 0.2, an axis at -0.6
    // becomes -(0.6 - 0.2) / 0.8 = -0.5. A dead zone of 1 would divide by zero, so from there on
    // the result is a full 1 with the axis's sign.
    if (deadZone > 0) {
        const float magnitude = std::fabs(v);
        if (magnitude < deadZone)
            v = 0;
        else if (deadZone >= 1)
            v = std::copysign(1.0f, v);
        else
            v = std::copysign((magnitude - deadZone) / (1 - deadZone), v);
    }
    return invert ? -v : v;
}

int Gamepad_GetCount() {
    return static_cast<int>(Slots().size());
}

GamepadDevice* Gamepad_Get(int slot) {
    return slot >= 0 && slot < Gamepad_GetCount() ? Slots()[slot] : nullptr;
}

void Gamepad_SetCount(int count) {
    OutputConsole->Output("Attempting to set gamepadcount to %d\n", count);
    Slots().resize(std::max(count, 0), nullptr);
}

void Gamepad_SetSlot(int slot, GamepadDevice* device) {
    if (slot >= 0 && slot < Gamepad_GetCount()) Slots()[slot] = device;
}

int Gamepad_SlotOf(const GamepadDevice* device) {
    const std::vector<GamepadDevice*>& slots = Slots();
    // A null device finds the first empty slot.
    const auto found = std::find(slots.begin(), slots.end(), device);
    return found == slots.end() ? -1 : static_cast<int>(found - slots.begin());
}

void Gamepad_PostConnection(int slot, bool discovered) {
    const DsMapGroup entries[] = {
        {"event_type", 0, discovered ? "gamepad discovered" : "gamepad lost"},
        {"pad_index", static_cast<double>(slot), nullptr},
    };
    int map;
    {
        // The lock covers only the making of the map and is released before the event is created.
        const DSLock lock;
        map = DsMap_CreateWithValues(entries, 2);
    }
    Async_CreateEventWithDsMap(map, kOtherSystemEvent);
}
