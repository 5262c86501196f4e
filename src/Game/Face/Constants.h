// The runtime's named constants that the game's code draws and lays out text with, by their
// given names: `fn::draw_set_colour(c_white)`, `fn::draw_set_halign(fa_center)`,
// `fn::draw_set_blend_mode(bm_subtract)`, `fn::effect_create_above(ef_rain, ...)`.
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

// Blend modes
inline constexpr int bm_normal = 0;
inline constexpr int bm_subtract = 3;

// The built-in effects
inline constexpr int ef_rain = 10;
inline constexpr int ef_snow = 11;

} // namespace game
