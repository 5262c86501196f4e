// The gamepads as game code sees them: numbered slots, each a GamepadDevice with its buttons (0 to
// 1) and axes (-1 to 1) of this step and the previous one, its button threshold, axis dead zone,
// vibration and description. Slots 0 to 3 are the standard controllers, 4 to 11 other controllers
// with their raw (or mapped) layout. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/MemoryManager.h"

// Raw-index flags of the code translation: an axis read as a button (its negative half), and an
// inverted axis.
inline constexpr int kGamepadAxisAsButton = 0x1000;
inline constexpr int kGamepadNegativeHalf = 0x2000;
inline constexpr int kGamepadAxisFlagIgnored = 0x4000;
inline constexpr int kGamepadInvertAxis = 0x8000;
inline constexpr size_t kGamepadDescriptionSize = 512;

class GamepadDevice {
public:
    GamepadDevice(int buttons, int axes);

    // A change posts the "gamepad discovered" or "gamepad lost" system event with the slot's index;
    // a device that ends up not connected has every value cleared.
    void SetConnected(bool state);
    bool IsConnected() const { return connected_; }
    // This step's values (the counts the device has) become current; the old ones previous.
    void Update(const float* buttons, const float* axes);
    // New parts read 0 until written.
    void Resize(int buttons, int axes);
    void Clear();
    void SetDescription(const char* text);
    const char* Description() const { return description_.c_str(); }
    // Each clamped to 0..1.
    void SetVibration(float left, float right);
    float VibrationLeft() const { return vibrationLeft_; }
    float VibrationRight() const { return vibrationRight_; }
    // 0 while not connected.
    int GetButtonCount() const { return connected_ ? static_cast<int>(buttons_.size()) : 0; }
    int GetAxisCount() const { return connected_ ? static_cast<int>(axes_.size()) : 0; }

    // By raw index after the code translation; a negative index reads false or 0.
    bool ButtonDown(int index) const;
    bool ButtonPressed(int index) const;
    bool ButtonReleased(int index) const;
    float ButtonValue(int index) const;
    float AxisValue(int index) const;

    float threshold = 0.5f;
    float deadZone = 0;

private:
    using Values = std::vector<float, MemAllocator<float>>;
    // Whether the index names a button, or an axis read as a button, that the device has.
    bool Readable(int index) const;
    // The value the index reads as a button now or in the previous step (0 outside).
    float ButtonAt(int index, bool previous) const;

    bool connected_ = false;
    Values buttons_, previousButtons_;
    Values axes_, previousAxes_;
    float vibrationLeft_ = 0, vibrationRight_ = 0;
    std::string description_;
};

// The slot table: the devices by slot (null for an empty slot).
int Gamepad_GetCount();
GamepadDevice* Gamepad_Get(int slot);
// Grows or shrinks the table; new slots are empty.
void Gamepad_SetCount(int count);
void Gamepad_SetSlot(int slot, GamepadDevice* device);
// The slot that holds the device, -1 when none does.
int Gamepad_SlotOf(const GamepadDevice* device);
// Posts the connection event of a slot ("gamepad discovered" or "gamepad lost").
void Gamepad_PostConnection(int slot, bool discovered);
