// The skeleton every skeleton benchmark poses: "hero", 30 bones (a torso chain with a head, two
// arms, two legs and a tail off the hips), 20 slots each with its own region of one 256x128 page,
// and two looping animations, "walk" (1 s) and "run" (0.6 s), that turn every bone (half of the keys
// on a bezier curve), bob the hips and pulse the head, mixed into each other over 0.5 s. The scene:
// 200 copies in a 20 x 10 grid at 960x540, at half size, each starting part way into its animation
// and changing to the other one every 60 frames (staggered, so a quarter of them are mixing at any
// time). bench/love_skeletons reads the same files and runs the same schedule.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace skeleton_scene {

constexpr int kBones = 30, kSlots = 20, kInstances = 200, kColumns = 20;
constexpr int kPageWidth = 256, kPageHeight = 128, kCell = 32;
constexpr int kSwitchPeriod = 60;
constexpr float kMix = 0.5f, kScale = 0.5f;
constexpr const char* kAnimations[2] = {"walk", "run"};
constexpr float kDurations[2] = {1.0f, 0.6f};

// Bone i: its parent, length, place along the parent and setup angle.
constexpr int kParent[kBones] = {-1, 0, 1, 2, 3, 4, 5, 6, 6, 8,  9,  10, 6,  12, 13,
                                 14, 1, 16, 17, 18, 1, 20, 21, 22, 1, 24, 25, 26, 27, 28};
constexpr float kLength[kBones] = {0,  0,  12, 12, 12, 12, 12, 20, 14, 14, 12, 6, 14, 14, 12,
                                   6,  15, 15, 12, 6,  15, 15, 12, 6,  8,  8,  8, 8,  8,  8};
constexpr float kAngle[kBones] = {0,   0, 90,   0,   0,   0,   0,  0, 150, -20, -10, 0, -150, 20, 10,
                                  0, -100, 10, 0, 90, -80, -10, 0, -90, 200, -15, -15, -15, -15, -15};
// Slot s hangs on bone kSlotBone[s], drawn in this order.
constexpr int kSlotBone[kSlots] = {24, 27, 16, 17, 18, 1, 2, 4, 6, 20, 21, 22, 7, 8, 9, 10, 11, 12, 13, 14};

inline int RegionWidth(int s) {
    return 12 + (s % 4) * 4;
}
inline int RegionHeight(int s) {
    return 16 + (s % 3) * 6;
}

inline std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", std::fabs(v) < 1e-6 ? 0.0 : v);
    return text;
}

inline std::string AtlasText() {
    std::string text = "\nhero.png\nsize: " + std::to_string(kPageWidth) + "," + std::to_string(kPageHeight) +
                       "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (int s = 0; s < kSlots; ++s) {
        const std::string w = std::to_string(RegionWidth(s)), h = std::to_string(RegionHeight(s));
        text += "r" + std::to_string(s) + "\n  rotate: false\n  xy: " + std::to_string(s % 8 * kCell) + ", " +
                std::to_string(s / 8 * kCell) + "\n  size: " + w + ", " + h + "\n  orig: " + w + ", " + h +
                "\n  offset: 0, 0\n  index: -1\n";
    }
    return text;
}

// Five rotate keys over the animation (the last equal to the first), bezier on even bones.
inline std::string RotateKeys(int bone, int animation) {
    const double duration = kDurations[animation], amplitude = animation == 0 ? 15 : 30;
    std::string keys;
    for (int k = 0; k <= 4; ++k) {
        const double angle = amplitude * std::sin(k % 4 * 3.14159265358979 / 2 + bone * 0.7);
        keys += std::string(k ? ", " : "") + "{\"time\": " + Number(duration * k / 4) + ", \"angle\": " + Number(angle) +
                (bone % 2 == 0 && k < 4 ? ", \"curve\": 0.25, \"c2\": 0, \"c3\": 0.75, \"c4\": 1}" : "}");
    }
    return "\"rotate\": [" + keys + "]";
}

inline std::string AnimationJson(int animation) {
    const std::string half = Number(kDurations[animation] / 2), whole = Number(kDurations[animation]);
    std::string bones;
    for (int b = 1; b < kBones; ++b) {
        std::string lines = RotateKeys(b, animation);
        if (b == 1)
            lines += ", \"translate\": [{\"time\": 0}, {\"time\": " + half + ", \"y\": " + (animation ? "8" : "4") +
                     "}, {\"time\": " + whole + "}]";
        if (b == 7)
            lines += ", \"scale\": [{\"time\": 0}, {\"time\": " + half + ", \"x\": 1.1, \"y\": 1.1}, {\"time\": " +
                     whole + "}]";
        bones += std::string(b > 1 ? ",\n" : "") + "\"b" + std::to_string(b) + "\": {" + lines + "}";
    }
    return "\"" + std::string(kAnimations[animation]) + "\": {\"bones\": {" + bones + "}}";
}

inline std::string SkeletonJson() {
    std::string bones, slots, attachments;
    for (int b = 0; b < kBones; ++b) {
        bones += std::string(b ? ",\n" : "") + "{\"name\": \"b" + std::to_string(b) + "\"";
        if (kParent[b] >= 0) {
            // Chains continue from their parent's tip; the hips sit 60 above the root.
            const double along = kLength[kParent[b]];
            bones += ", \"parent\": \"b" + std::to_string(kParent[b]) + "\", \"length\": " + Number(kLength[b]) +
                     ", \"rotation\": " + Number(kAngle[b]) + (b == 1 ? ", \"y\": 60" : ", \"x\": " + Number(along));
        }
        bones += "}";
    }
    for (int s = 0; s < kSlots; ++s) {
        const std::string name = "r" + std::to_string(s), bone = std::to_string(kSlotBone[s]);
        slots += std::string(s ? ",\n" : "") + "{\"name\": \"s" + std::to_string(s) + "\", \"bone\": \"b" + bone +
                 "\", \"attachment\": \"" + name + "\"}";
        attachments += std::string(s ? ",\n" : "") + "\"s" + std::to_string(s) + "\": {\"" + name + "\": {\"x\": " +
                       Number(kLength[kSlotBone[s]] / 2) + ", \"width\": " + std::to_string(RegionWidth(s)) +
                       ", \"height\": " + std::to_string(RegionHeight(s)) + "}}";
    }
    return "{\"skeleton\": {\"hash\": \"bench\", \"spine\": \"3.8.99\", \"width\": 120, \"height\": 140},\n"
           "\"bones\": [" + bones + "],\n\"slots\": [" + slots + "],\n"
           "\"skins\": [{\"name\": \"default\", \"attachments\": {" + attachments + "}}],\n"
           "\"animations\": {" + AnimationJson(0) + ",\n" + AnimationJson(1) + "}}\n";
}

// The page: each region a colour of its own with a darker one-pixel border, clear elsewhere
// (0xAARRGGBB).
inline std::vector<uint32_t> PagePixels() {
    std::vector<uint32_t> pixels(static_cast<size_t>(kPageWidth) * kPageHeight, 0);
    for (int s = 0; s < kSlots; ++s) {
        const uint32_t r = 80 + 40 * (s % 5), g = 80 + 35 * (s % 6), b = 255 - 30 * (s % 7);
        const int w = RegionWidth(s), h = RegionHeight(s), x0 = s % 8 * kCell, y0 = s / 8 * kCell;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
                const uint32_t k = edge ? 2 : 1;
                pixels[static_cast<size_t>(y0 + y) * kPageWidth + x0 + x] = 0xFF000000u | (r / k) << 16 | (g / k) << 8 | b / k;
            }
    }
    return pixels;
}

// Where copy i stands.
inline void Place(int i, float& x, float& y) {
    x = 24.0f + 48.0f * static_cast<float>(i % kColumns);
    y = 52.0f + 54.0f * static_cast<float>(i / kColumns);
}
// Its first animation and how many frames into it it starts.
inline int FirstAnimation(int i) {
    return i % 2;
}
inline int FirstFrame(int i) {
    return i % 18;
}
// Whether copy i changes animation at this frame of the scene (frames from 1).
inline bool Switches(int i, int frame) {
    return (frame + i * 7) % kSwitchPeriod == 0;
}

} // namespace skeleton_scene
