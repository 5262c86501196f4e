/*
 * Converts colours between packed integers, alpha reals, bytes and hue/saturation/value triples,
 * and mixes two colours channel by channel. The three mixing functions hand a weighting lambda to
 * MixChannels and differ in the precision of the weights. The HSV pair computes in single
 * precision and returns to bytes through UnitToByte and RoundedByte. Nothing here keeps state, so
 * calls may come in any order.
 */
#include "Files/Graphics/Graphics_Colour.h"

#include <algorithm>
#include <cmath>

#include "Files/Code/Code_Numeric.h"

namespace {

// std::nearbyint in the default rounding mode without the library call: adding and taking away 2^52
// leaves v rounded to an integer, ties to even, while |v| < 2^52 (larger values are integers).
double NearestInteger(double v) {
    constexpr double kShift = 0x1p52;
    // Ties show the effect: 2.5 gives 2 and 3.5 gives 4. A NaN fails both comparisons and is
    // returned as it is.
    if (v >= 0) return v < kShift ? (v + kShift) - kShift : v;
    return v > -kShift ? (v - kShift) + kShift : v;
}

// Each of the three colour bytes of a and b through mix, rounded (ties to even) and kept to 8 bits.
// A NaN or out-of-range mix gives 0 in that channel.
template <typename Mix>
uint32_t MixChannels(uint32_t a, uint32_t b, Mix mix) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const double v =
            mix(static_cast<double>((a >> shift) & 0xFF), static_cast<double>((b >> shift) & 0xFF));
        // The mask wraps instead of clamping: merging channels 100 and 200 with amount 2 gives
        // 300, which is stored as 44.
        out |= (static_cast<uint32_t>(TruncToInt64(NearestInteger(v))) & 0xFF) << shift;
    }
    return out;
}

// x + 0.5 truncated and clamped to a byte.
uint8_t RoundedByte(float x) {
    return static_cast<uint8_t>(std::clamp(TruncToInt32(x + 0.5f), 0, 255));
}
uint8_t UnitToByte(float x) {
    return RoundedByte(x * 255.0f);
}

} // namespace

uint8_t Colour_AlphaToByte(float alpha) {
    if (alpha > 1.0f) return 255;
    if (!(alpha >= 0.0f)) return 0; // below 0, or NaN
    return static_cast<uint8_t>(alpha * 255.0f);
}

uint32_t Colour_ToARGBWithAlpha(uint32_t colour, float alpha) {
    const float scaled = alpha * 255.0f;
    uint32_t byte = 0;
    // The range is tested before the cast because converting a NaN, a negative or a too large
    // float to an unsigned integer is undefined. A NaN fails both tests and keeps 0.
    if (scaled >= 256.0f)
        byte = 255;
    else if (scaled >= 0.0f)
        byte = static_cast<uint32_t>(scaled);
    return Colour_ToARGB(colour, byte);
}

uint32_t Colour_Merge(uint32_t c1, uint32_t c2, float amount) {
    const double t = amount;
    return MixChannels(c1, c2, [t](double a, double b) { return b * t + a * (1.0 - t); });
}

uint32_t Colour_MergeRounded(uint32_t a, uint32_t b, double t) {
    return MixChannels(a, b, [t](double x, double y) { return x * (1.0 - t) + y * t; });
}

uint32_t Colour_Blend(uint32_t a, uint32_t b, float t) {
    // The first weight is rounded to single precision before it is widened, so a result close to a
    // tie can differ from Colour_MergeRounded.
    const double inverse = 1.0f - t, amount = t;
    return MixChannels(a, b, [=](double x, double y) { return x * inverse + y * amount; });
}

ColourTriple& Colour_RGBToHSV(ColourTriple& out, uint32_t rgb) {
    const float r = static_cast<float>((rgb >> 16) & 0xFF) / 255.0f;
    const float g = static_cast<float>((rgb >> 8) & 0xFF) / 255.0f;
    const float b = static_cast<float>(rgb & 0xFF) / 255.0f;
    const float max = std::max({r, g, b}), min = std::min({r, g, b});
    const float saturation = max != 0.0f ? (max - min) / max : 0.0f;
    float hue = 0.0f;
    // A grey has max equal to min, so this test also keeps d from being a zero divisor; its hue
    // stays 0.
    if (saturation != 0.0f) {
        const float d = max - min;
        if (r == max)
            hue = 60.0f * (g - b) / d;
        else if (g == max)
            hue = 60.0f * (b - r) / d + 120.0f;
        else
            hue = 60.0f * (r - g) / d + 240.0f;
        // Only the red case can go negative: magenta gives 60 × (0 − 1) / 1 = −60, so 300 degrees,
        // stored as byte 213.
        if (hue < 0.0f) hue += 360.0f;
    }
    out[0] = RoundedByte(hue * 255.0f / 360.0f);
    out[1] = UnitToByte(saturation);
    out[2] = UnitToByte(max);
    return out;
}

ColourTriple& Colour_HSVToRGB(ColourTriple& out, const ColourTriple& hsv) {
    const float s = static_cast<float>(hsv[1]) / 255.0f, v = static_cast<float>(hsv[2]) / 255.0f;
    float red = v, green = v, blue = v;
    if (hsv[1] != 0) {
        float h = static_cast<float>(hsv[0]) * 360.0f / 255.0f;
        // Hue byte 255 is 360 degrees, the same red as 0. Left alone it would be sector 6 and take
        // the default case, which gives magenta.
        if (h == 360.0f) h = 0.0f;
        h /= 60.0f;
        const int sector = static_cast<int>(h);
        const float f = h - static_cast<float>(sector);
        // p is the lowest channel, q falls and t rises across the sector. Hue byte 85 is 120
        // degrees, sector 2 with f 0, so at full saturation t equals p and the result is pure
        // green.
        const float p = (1.0f - s) * v, q = (1.0f - f * s) * v, t = (1.0f - (1.0f - f) * s) * v;
        switch (sector) {
        case 0:
            red = v, green = t, blue = p;
            break;
        case 1:
            red = q, green = v, blue = p;
            break;
        case 2:
            red = p, green = v, blue = t;
            break;
        case 3:
            red = p, green = q, blue = v;
            break;
        case 4:
            red = t, green = p, blue = v;
            break;
        default:
            red = v, green = p, blue = q;
            break;
        }
    }
    out = {UnitToByte(blue), UnitToByte(green), UnitToByte(red)};
    return out;
}

ColourTriple Colour_GetHSV(uint32_t colour) {
    ColourTriple hsv{};
    // Colour_RGBToHSV wants red in bits 16-23, so the game colour is swapped first.
    return Colour_RGBToHSV(hsv, Colour_SwapRedBlue(colour) & 0xFFFFFF);
}

uint32_t Colour_MakeHSV(const ColourTriple& hsv) {
    ColourTriple bgr{};
    Colour_HSVToRGB(bgr, hsv);
    return Colour_MakeRGB(bgr[2], bgr[1], bgr[0]);
}

void Colour_PackHSV(ColourTriple& out, uint8_t hue, uint8_t saturation, uint8_t value) {
    out = {hue, saturation, value};
}

void Colour_PackHSVReverse(ColourTriple& out, uint8_t hue, uint8_t saturation, uint8_t value) {
    out = {value, saturation, hue};
}
