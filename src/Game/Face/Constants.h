// The runtime's named constants that the game's code draws and lays out text with, by their
// given names: `fn::draw_set_colour(c_white)`, `fn::draw_set_halign(fa_center)`.
#pragma once

namespace game {

inline constexpr int c_black = 0;
inline constexpr int c_white = 16777215;
inline constexpr int fa_left = 0;
inline constexpr int fa_center = 1;
inline constexpr int fa_right = 2;
inline constexpr int fa_top = 0;
inline constexpr int fa_middle = 1;
inline constexpr int fa_bottom = 2;

} // namespace game
