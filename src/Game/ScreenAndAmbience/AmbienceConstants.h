// The runtime constants the ambience objects draw and test with.
#pragma once

namespace game::ambience {

inline constexpr int kBlack = 0;            // c_black
inline constexpr int kWhite = 16777215;     // c_white
inline constexpr int kBlendNormal = 0;      // bm_normal
inline constexpr int kBlendSubtract = 3;    // bm_subtract
inline constexpr int kEffectRain = 10;      // ef_rain
inline constexpr int kEffectSnow = 11;      // ef_snow
inline constexpr int kOsWindows = 0;        // os_windows

} // namespace game::ambience
