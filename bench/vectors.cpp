// Triangles per second of vector sprites through the runner's own path: a 40-shape frame of about
// 6,000 triangles (solid and linear gradient fills) drawn 200 times a frame with changing
// placements, with anti-aliasing off and on (the fringe adds two triangles per edge), presented
// every frame. bench/love_vectors/ draws the same triangles as LOVE meshes; bench/vectors_compare.sh
// runs both under xvfb-run.
#include <benchmark/benchmark.h>

#include <cmath>

#include "Files/Function/Function_Graphics.h"
#include "Files/Sprite/Sprite_Class.h"
#include "VectorScene.h"
#include "WindowFrames.h"
#include "support/VectorBlock.h"

namespace {
using namespace tarn::test;

// A disc as a fan about its centre, with an outward fringe offset at every rim point.
VSubshape Disc(float cx, float cy, const VFill& fill) {
    VMesh mesh{.fill = 0};
    mesh.fillPoints.push_back({cx * 20, cy * 20});
    mesh.fillFringeOffsets.push_back({0, 0});
    for (int k = 0; k < kVectorSegments; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / kVectorSegments;
        mesh.fillPoints.push_back({(cx + kVectorRadius * std::cos(a)) * 20, (cy + kVectorRadius * std::sin(a)) * 20});
        mesh.fillFringeOffsets.push_back({std::cos(a), std::sin(a)});
        const auto rim = static_cast<uint32_t>(1 + k), next = static_cast<uint32_t>(1 + (k + 1) % kVectorSegments);
        mesh.fillTriangles.insert(mesh.fillTriangles.end(), {0, rim, next});
        mesh.fillFringeEdges.insert(mesh.fillFringeEdges.end(), {rim, next});
    }
    return VSubshape{.fills = {fill}, .meshes = {mesh}};
}

std::vector<uint8_t> SceneBlock() {
    VectorBlockDef def{.version = 6, .bounds = {0, 240, 0, 150}};
    VFrame frame;
    for (int i = 0; i < kVectorShapes; ++i) {
        const float cx = 15 + kVectorSpacing * static_cast<float>(i % 8), cy = 15 + kVectorSpacing * static_cast<float>(i / 8);
        const float scale = 32768.0f / (2 * kVectorRadius * 20);
        const VFill fill = i % 2 ? VFill{.kind = 2,
                                         .matrix = {scale, 0, -(cx - kVectorRadius) * 20 * scale - 16384, 0, scale, 0},
                                         .stops = {{0, 0xFFFF4040}, {255, 0xFF4040FF}}}
                                 : VFill{.colour = 0xFF40FF40};
        def.items.push_back(VItem{.kind = 1, .id = i, .subshapes = {Disc(cx, cy, fill)}});
        frame.objects.push_back(VPlaced{.item = i, .depth = i + 1});
    }
    def.frames = {frame};
    return WriteVectorBlock(def);
}

void Vectors(benchmark::State& state) {
    if (!Window_Open("vectors", kVectorWidth, kVectorHeight)) {
        state.SkipWithError("no device");
        return;
    }
    const std::vector<uint8_t> block = SceneBlock();
    CSprite sprite;
    sprite.LoadVectorData(block.data(), block.size(), 120, 75, true);
    Graphics_SwfAntiAlias().enabled = state.range(0) != 0;
    const bool drawn = Window_Frames(state, [&](int frame) {
        for (int i = 0; i < kVectorPlacements; ++i) {
            float x, y, angle;
            VectorPlacement(i, frame, x, y, angle);
            SpriteDraw(sprite, 0, x, y, 1, 1, angle, 0xFFFFFF, 1);
        }
    });
    Graphics_SwfAntiAlias() = SwfAntiAlias{};
    if (!drawn) return;
    // The fill triangles of a frame; with anti-aliasing the fringe's two per edge come on top.
    const int64_t triangles = int64_t{kVectorShapes} * kVectorSegments * kVectorPlacements;
    state.SetItemsProcessed(state.iterations() * triangles);
    state.counters["drawn_triangles_per_frame"] = static_cast<double>(triangles * (state.range(0) ? 3 : 1));
}
BENCHMARK(Vectors)->Arg(0)->Arg(1)->ArgName("aa")->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
