// The speaker layout and the 512-position panning table of a device, built when it is opened.
#include <algorithm>
#include <cmath>

#include "Files/Sound/TNOpenAL/ALCdevice.h"
#include "Files/Sound/TNOpenAL/ALu.h"

namespace {
constexpr float kHalfPi = 1.5707963705062866f;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831854820251465f;

// The angle (radians) that a table position stands for: 0 ahead, +π/2 right, ±π behind.
float ALu_LUTPosToAngle(int p) {
    const auto f = [](int value) { return static_cast<float>(value); };
    if (p < 128) return std::atan(f(p) / f(128 - p));
    if (p < 256) return std::atan(f(p - 128) / f(256 - p)) + kHalfPi;
    if (p < 384) return std::atan(f(p - 256) / f(384 - p)) - kPi;
    return std::atan(f(p - 384) / f(512 - p)) - kHalfPi;
}

struct Speaker {
    int32_t channel;
    float angle;
};

// The layout follows the device's format as it is when opened: one speaker for mono, else the
// front pair (both devices open in 16-bit stereo, so that is the layout in practice).
int Layout(const ALCdevice* device, Speaker* speakers) {
    if (FormatChannels(device->format) == 1) {
        speakers[0] = {2, 0.0f};
        return 1;
    }
    speakers[0] = {0, -kHalfPi};
    speakers[1] = {1, kHalfPi};
    return 2;
}

void FillPosition(float* gains, const Speaker* speakers, int count, float theta) {
    std::fill(gains, gains + kMaxSpeakers, 0.0f);
    if (count == 1) {
        gains[speakers[0].channel] = 1.0f;
        return;
    }
    for (int s = 0; s + 1 < count; ++s) {
        if (speakers[s].angle <= theta && theta < speakers[s + 1].angle) {
            const float alpha =
                kHalfPi * (theta - speakers[s].angle) / (speakers[s + 1].angle - speakers[s].angle);
            gains[speakers[s].channel] = std::cos(alpha);
            gains[speakers[s + 1].channel] = std::sin(alpha);
            return;
        }
    }
    // Between the last speaker and the first, across the back.
    const Speaker& last = speakers[count - 1];
    const float wrapped = theta < speakers[0].angle ? theta + kTwoPi : theta;
    const float alpha = kHalfPi * (wrapped - last.angle) / (speakers[0].angle + kTwoPi - last.angle);
    gains[last.channel] = std::cos(alpha);
    gains[speakers[0].channel] = std::sin(alpha);
}
} // namespace

void ALu_SetupPanning(ALCdevice* device) {
    Speaker speakers[kMaxSpeakers];
    const int count = Layout(device, speakers);
    std::sort(speakers, speakers + count, [](const Speaker& a, const Speaker& b) { return a.angle < b.angle; });
    device->speakerCount = count;
    for (int s = 0; s < count; ++s) device->speakerToChannel[s] = speakers[s].channel;
    for (int p = 0; p < kPanningPositions; ++p)
        FillPosition(device->panning[p], speakers, count, ALu_LUTPosToAngle(p));
}
