// The runtime's key, mouse-button, gamepad and platform codes that the menus and screens read.
#pragma once

namespace game::input {

// Keys (vk_*, and a letter by the code of its capital).
inline constexpr int kBackspace = 8;
inline constexpr int kEnter = 13;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kKeyA = 65;
inline constexpr int kKeyD = 68;
inline constexpr int kKeyS = 83;
inline constexpr int kKeyW = 87;

// Mouse buttons.
inline constexpr int kMouseLeft = 1; // mb_left

// Gamepad buttons and axes (gp_*).
inline constexpr int kPadFace1 = 32769;
inline constexpr int kPadFace2 = 32770;
inline constexpr int kPadSelect = 32777;
inline constexpr int kPadStart = 32778;
inline constexpr int kPadUp = 32781;
inline constexpr int kPadDown = 32782;
inline constexpr int kPadLeft = 32783;
inline constexpr int kPadRight = 32784;
inline constexpr int kStickHorizontal = 32785; // gp_axislh
inline constexpr int kStickVertical = 32786;   // gp_axislv

// Platforms (os_type).
inline constexpr int kOsWindows = 0;
inline constexpr int kOsAndroid = 4;

} // namespace game::input
