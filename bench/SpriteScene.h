// The scene every sprite benchmark draws: N alpha-blended copies of one 32x32 texture, moved every
// frame, at 960x540. The texture is a soft disc (alpha falls off towards the edge). Two variants: the
// sprites turned and tinted, taken from a 32x32 rectangle of a 256x256 page; and the plain scene drawn
// into a 960x540 surface that is then drawn to the window.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

constexpr int kSceneWidth = 960, kSceneHeight = 540, kTextureSize = 32;

inline std::vector<uint32_t> SceneTexture() {
    std::vector<uint32_t> pixels(kTextureSize * kTextureSize);
    for (int y = 0; y < kTextureSize; ++y)
        for (int x = 0; x < kTextureSize; ++x) {
            const int dx = 2 * x - kTextureSize + 1, dy = 2 * y - kTextureSize + 1;
            const int d2 = dx * dx + dy * dy, r2 = kTextureSize * kTextureSize;
            const uint32_t alpha = d2 >= r2 ? 0 : static_cast<uint32_t>(255 - 255 * d2 / r2);
            pixels[y * kTextureSize + x] = (alpha << 24) | 0x00FFA040u;
        }
    return pixels;
}

// A 256x256 page of opaque grey with the disc at (kPageX, kPageY).
constexpr int kPageSize = 256, kPageX = 64, kPageY = 96;
inline std::vector<uint32_t> ScenePage() {
    std::vector<uint32_t> page(kPageSize * kPageSize, 0xFF808080u);
    const std::vector<uint32_t> disc = SceneTexture();
    for (int y = 0; y < kTextureSize; ++y)
        for (int x = 0; x < kTextureSize; ++x)
            page[(kPageY + y) * kPageSize + kPageX + x] = disc[y * kTextureSize + x];
    return page;
}

// The turned, tinted variant: sprite i of frame f turns by this many degrees (counter-clockwise on
// the screen), takes one of eight colours (0xRRGGBB) and alpha 0.8, about its centre.
inline int SceneAngle(int i, int frame) {
    return (i * 7 + frame * 2) % 360;
}
constexpr uint32_t kSceneColours[8] = {0xFFFFFF, 0xFF4040, 0x40FF40, 0x4040FF,
                                       0xFFFF40, 0x40FFFF, 0xFF40FF, 0xFFA040};
constexpr float kSceneAlpha = 0.8f;

// The position of sprite i in frame f, for a sprite of `size` pixels.
inline void ScenePosition(int i, int frame, int size, float& x, float& y) {
    x = static_cast<float>((i * 37 + frame * 3) % (kSceneWidth - size));
    y = static_cast<float>((i * 53 + frame * 2) % (kSceneHeight - size));
}

// The cases every sprite benchmark runs: 10,000 sprites at 32x32 (fill-bound) and 20,000 scaled to
// 4x4 (per-sprite cost), timed by the wall clock because the renderer works on other threads.
inline void SceneCases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"sprites", "size"})
        ->Args({10000, 32})
        ->Args({20000, 4})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

// The animated scene: a 4-frame 32x32 animation side by side on a 256x256 page at (0, 160) (frame
// k a disc of colour kAnimationColours[k]), drawn 10,000 times a frame about its centre, each
// sprite with its own frame, angle and scale, changing every frame; the odd sprites lie right of
// the window, far enough to be culled by their bounding circle.
constexpr int kAnimationFrames = 4, kAnimationY = 160;
constexpr uint32_t kAnimationColours[kAnimationFrames] = {0x00FFA040u, 0x0040FFA0u, 0x00A040FFu, 0x00FFFF40u};
inline std::vector<uint32_t> AnimationPage() {
    std::vector<uint32_t> page(kPageSize * kPageSize, 0);
    const std::vector<uint32_t> disc = SceneTexture();
    for (int k = 0; k < kAnimationFrames; ++k)
        for (int y = 0; y < kTextureSize; ++y)
            for (int x = 0; x < kTextureSize; ++x)
                page[(kAnimationY + y) * kPageSize + k * kTextureSize + x] =
                    (disc[y * kTextureSize + x] & 0xFF000000u) | kAnimationColours[k];
    return page;
}
inline int AnimationFrame(int i, int frame) {
    return (i + frame / 4) % kAnimationFrames;
}
inline float AnimationScale(int i, int frame) {
    return 0.5f + static_cast<float>((i * 13 + frame) % 100) / 100.0f;
}
// The sprite's centre.
inline void AnimationPosition(int i, int frame, float& x, float& y) {
    ScenePosition(i, frame, kTextureSize, x, y);
    x += kTextureSize / 2.0f;
    y += kTextureSize / 2.0f;
    if (i & 1) x += kSceneWidth + 100.0f;
}
