// The runtime's named constants that the game's code draws, lays out text, reads input and tests the
// platform with, by their given names: `fn::draw_set_colour(c_white)`, `fn::draw_set_halign(fa_center)`,
// `fn::keyboard_check_pressed(vk_escape)`, `fn::draw_set_blend_mode(bm_subtract)`,
// `fn::effect_create_above(ef_rain, ...)`, `global[os_type] == os_windows`. Add a name in its group
// when the game's code needs one.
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
inline constexpr int c_yellow = 65535;
inline constexpr int c_orange = 4235519;
inline constexpr int c_teal = 8421376;
inline constexpr int c_red = 255;

inline constexpr int vk_backspace = 8;
inline constexpr int vk_enter = 13;
inline constexpr int vk_escape = 27;
inline constexpr int vk_space = 32;
inline constexpr int vk_left = 37;
inline constexpr int vk_up = 38;
inline constexpr int vk_right = 39;
inline constexpr int vk_down = 40;

inline constexpr int mb_left = 1;

inline constexpr int gp_face1 = 32769;
inline constexpr int gp_face2 = 32770;
inline constexpr int gp_face3 = 32771;
inline constexpr int gp_face4 = 32772;
inline constexpr int gp_shoulderl = 32773;
inline constexpr int gp_shoulderr = 32774;
inline constexpr int gp_shoulderlb = 32775;
inline constexpr int gp_shoulderrb = 32776;
inline constexpr int gp_select = 32777;
inline constexpr int gp_start = 32778;
inline constexpr int gp_padu = 32781;
inline constexpr int gp_padd = 32782;
inline constexpr int gp_padl = 32783;
inline constexpr int gp_padr = 32784;
inline constexpr int gp_axislh = 32785;
inline constexpr int gp_axislv = 32786;
inline constexpr int gp_axisrh = 32787;
inline constexpr int gp_axisrv = 32788;

// Blend modes
inline constexpr int bm_normal = 0;
inline constexpr int bm_subtract = 3;

// The built-in effects
inline constexpr int ef_rain = 10;
inline constexpr int ef_snow = 11;

// Event types (event_perform)
inline constexpr int ev_draw = 8;

// os_type
inline constexpr int os_windows = 0;
inline constexpr int os_macosx = 1;
inline constexpr int os_ios = 3;
inline constexpr int os_android = 4;
inline constexpr int os_linux = 6;
inline constexpr int os_winphone = 7;
inline constexpr int os_tizen = 8;
inline constexpr int os_win8native = 9;

} // namespace game
