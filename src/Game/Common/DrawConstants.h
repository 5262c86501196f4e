// The runtime's colour and text-alignment constants that the game draws with.
#pragma once

namespace game {

inline constexpr int kBlack = 0;        // c_black
inline constexpr int kWhite = 16777215; // c_white
inline constexpr int kAlignCenter = 1;  // fa_center
inline constexpr int kAlignMiddle = 1;  // fa_middle

} // namespace game
