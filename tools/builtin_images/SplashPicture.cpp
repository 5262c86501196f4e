#include "SplashPicture.h"

#include <algorithm>
#include <cmath>

namespace {

struct Colour {
    double r, g, b;
};

Colour Mix(const Colour& a, const Colour& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour Scale(const Colour& c, double s) {
    return {c.r * s, c.g * s, c.b * s};
}

Rgb ToRgb(const Colour& c) {
    const auto byte = [](double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

constexpr double kHorizon = 0.62;
constexpr Colour kSkyTop{22, 26, 64}, kSkyMiddle{118, 84, 140}, kSkyLow{244, 160, 112};
constexpr Colour kSun{255, 226, 160}, kFar{96, 72, 118}, kNear{44, 36, 66}, kShore{14, 16, 26};
constexpr Colour kWater{30, 52, 92}, kLetters{250, 246, 236}, kShadow{40, 30, 60};

// The sky from the top (v = 0) to the horizon.
Colour Sky(double v, bool banded) {
    double t = std::clamp(v / kHorizon, 0.0, 1.0);
    if (banded) t = std::floor(t * 48) / 48;
    return t < 0.6 ? Mix(kSkyTop, kSkyMiddle, t / 0.6) : Mix(kSkyMiddle, kSkyLow, (t - 0.6) / 0.4);
}

// The heights of the two ridges above the horizon at x (0..1 across the picture).
double FarRidge(double x) {
    return 0.17 + 0.05 * std::sin(x * 7.0 + 1.0) + 0.03 * std::sin(x * 17.0 + 2.0) +
           0.012 * std::sin(x * 43.0);
}
double NearRidge(double x) {
    return 0.09 + 0.06 * std::fabs(std::sin(x * 4.3 + 0.5)) + 0.02 * std::sin(x * 23.0 + 1.3);
}

// The scene above the horizon, with x in 0..1 and v measured from the top.
Colour Land(double x, double v, double aspect, bool banded) {
    const double above = kHorizon - v;
    if (above < NearRidge(x)) return kNear;
    if (above < FarRidge(x)) return kFar;
    Colour sky = Sky(v, banded);
    const double dx = (x - 0.5) * aspect, dy = v - (kHorizon - 0.16);
    const double distance = std::sqrt(dx * dx + dy * dy);
    if (distance < 0.065) return kSun;
    if (!banded) sky = Mix(sky, kSun, 0.5 * std::exp(-(distance - 0.065) * 14.0));
    return sky;
}

// The runner's name in a 5 x 7 block font.
constexpr const char* kGlyphs[4][7] = {
    {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}, // T
    {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}, // A
    {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}, // R
    {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}, // N
};

// True when the pixel lies on a letter of the name, set in the upper sky (sizes in pixels).
bool OnName(int x, int y, int width, int height, int dx, int dy) {
    const int unit = std::max(1, static_cast<int>(height * 0.15 / 7));
    const int left = (width - 23 * unit) / 2 + dx, top = static_cast<int>(height * 0.12) + dy;
    const int gx = (x - left) / unit, gy = (y - top) / unit;
    if (x < left || y < top || gx >= 23 || gy >= 7 || gx % 6 == 5) return false;
    return kGlyphs[gx / 6][gy][gx % 6] == '#';
}

} // namespace

std::vector<Rgb> SplashPicture(int width, int height, bool banded) {
    std::vector<Rgb> pixels(static_cast<size_t>(width) * height);
    const double aspect = static_cast<double>(width) / height;
    const int shadow = std::max(1, height / 180);
    for (int y = 0; y < height; ++y) {
        const double v = (y + 0.5) / height;
        for (int x = 0; x < width; ++x) {
            const double u = (x + 0.5) / width;
            Colour c;
            if (v < kHorizon) {
                c = Land(u, v, aspect, banded);
            } else {
                // The lake mirrors the land, darker and bluer, broken by ripples.
                const double mirrored = 2 * kHorizon - v;
                const double ripple = std::sin(v * 260.0 + std::sin(u * 23.0) * 2.0);
                c = Mix(Scale(Land(u + 0.004 * ripple, mirrored, aspect, banded), 0.72), kWater, 0.35);
                if (ripple > 0.93 && !banded) c = Mix(c, kSun, 0.25);
                if (v > 0.92 + 0.025 * std::sin(u * 9.0)) c = kShore;
            }
            if (OnName(x, y, width, height, shadow, shadow)) c = kShadow;
            if (OnName(x, y, width, height, 0, 0)) c = kLetters;
            pixels[static_cast<size_t>(y) * width + x] = ToRgb(c);
        }
    }
    return pixels;
}
