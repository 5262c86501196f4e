// The skeleton every skeleton benchmark poses (bench/love_skeletons/main.lua builds the same one by
// the same rules): 30 bones in a binary tree (bone i hangs from bone (i - 1) / 2, 12 along it, turned
// 15 x (i mod 5 - 2) degrees), 20 slots on bones 10 to 29 with a 16 x 16 region each on one
// 128 x 64 page, and two looping animations with linear keys: "swing" (1 s: every bone turns to
// 20 x (i mod 3 - 1) + 10 degrees and back, the root moves 10 to the right and back) and "wave"
// (0.8 s: every bone turns to 5 x (i mod 4) - 15 degrees and back), mixed over 0.25 s. 200
// instances on a 20 x 10 grid at 960 x 540 each play one and change to the other every 45 frames.
#pragma once

#include <string>
#include <vector>

constexpr int kSkeletonBones = 30, kSkeletonSlots = 20, kSkeletonInstances = 200, kSkeletonSwitch = 45;
constexpr int kSkeletonPageWidth = 128, kSkeletonPageHeight = 64;

inline std::string SkeletonSceneAtlas() {
    std::string text = "\npage.png\nsize: 128,64\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (int k = 0; k < kSkeletonSlots; ++k)
        text += "r" + std::to_string(k) + "\n  rotate: false\n  xy: " + std::to_string(k % 8 * 16) + ", " +
                std::to_string(k / 8 * 16) + "\n  size: 16, 16\n  orig: 16, 16\n  offset: 0, 0\n  index: -1\n";
    return text;
}

inline std::string SkeletonSceneJson() {
    std::string bones, slots, skin, swing, wave;
    for (int i = 0; i < kSkeletonBones; ++i) {
        const std::string name = "\"b" + std::to_string(i) + "\"";
        bones += (i ? ", " : "") + std::string("{\"name\": ") + name +
                 (i ? ", \"parent\": \"b" + std::to_string((i - 1) / 2) + "\", \"x\": 12, \"rotation\": " +
                          std::to_string(15 * (i % 5 - 2))
                    : std::string()) +
                 ", \"length\": 12}";
        swing += (i ? ", " : "") + name + ": {\"rotate\": [{\"time\": 0, \"angle\": 0}, {\"time\": 0.5, \"angle\": " +
                 std::to_string(20 * (i % 3 - 1) + 10) + "}, {\"time\": 1, \"angle\": 0}]" +
                 (i ? "" : ", \"translate\": [{\"time\": 0}, {\"time\": 0.5, \"x\": 10}, {\"time\": 1}]") + "}";
        wave += (i ? ", " : "") + name + ": {\"rotate\": [{\"time\": 0, \"angle\": 0}, {\"time\": 0.4, \"angle\": " +
                std::to_string(5 * (i % 4) - 15) + "}, {\"time\": 0.8, \"angle\": 0}]}";
    }
    for (int k = 0; k < kSkeletonSlots; ++k) {
        const std::string r = "\"r" + std::to_string(k) + "\"";
        slots += (k ? ", " : "") + std::string("{\"name\": \"s") + std::to_string(k) + "\", \"bone\": \"b" +
                 std::to_string(k + 10) + "\", \"attachment\": " + r + "}";
        skin += (k ? ", " : "") + std::string("\"s") + std::to_string(k) + "\": {" + r +
                ": {\"x\": 6, \"width\": 16, \"height\": 16}}";
    }
    return "{\"skeleton\": {\"spine\": \"3.8.99\"}, \"bones\": [" + bones + "], \"slots\": [" + slots +
           "], \"skins\": [{\"name\": \"default\", \"attachments\": {" + skin + "}}], \"animations\": {\"swing\": "
           "{\"bones\": {" + swing + "}}, \"wave\": {\"bones\": {" + wave + "}}}}";
}

// Each region a colour of its own, opaque.
inline std::vector<uint32_t> SkeletonScenePage() {
    std::vector<uint32_t> page(kSkeletonPageWidth * kSkeletonPageHeight, 0);
    for (int y = 0; y < kSkeletonPageHeight; ++y)
        for (int x = 0; x < kSkeletonPageWidth; ++x) {
            const int k = y / 16 * 8 + x / 16;
            page[static_cast<size_t>(y) * kSkeletonPageWidth + x] =
                0xFF000000u | static_cast<uint32_t>(40 + k * 10) << 16 | static_cast<uint32_t>(200 - k * 7) << 8 | 160u;
        }
    return page;
}

// Where instance i stands.
inline void SkeletonScenePlace(int i, float& x, float& y) {
    x = 24 + static_cast<float>(i % 20) * 48;
    y = 50 + static_cast<float>(i / 20) * 52;
}
