// Skeleton sprites on the runner's device, presented every frame to a real window: 200 posed copies
// of the scene's 30-bone, 20-slot skeleton (bench/SkeletonScene.h) loaded from its file pair, each
// frame advanced, mixed and drawn; and the same posing without drawing. bench/love_skeletons is the
// LOVE counterpart (a Lua poser of the same maths, drawing through a SpriteBatch): run
// bench/skeletons_compare.sh, which writes the files once with --write_skeleton=<folder>.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchFolders.h"
#include "Files/Animation/Animation_Skeleton.h"
#include "SkeletonScene.h"
#include "WindowFrames.h"
#include "support/ImageFiles.h"

namespace {
namespace scene = skeleton_scene;

void WriteFile(const std::string& path, const void* data, size_t size) {
    std::ofstream(path, std::ios::binary).write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// hero.json, hero.atlas and hero.png in the folder (ending in '/').
void WriteSkeletonFiles(const std::string& folder) {
    const std::string json = scene::SkeletonJson(), atlas = scene::AtlasText();
    const std::vector<uint8_t> png = tarn::test::WritePngPixels(scene::kPageWidth, scene::kPageHeight, scene::PagePixels());
    WriteFile(folder + "hero.json", json.data(), json.size());
    WriteFile(folder + "hero.atlas", atlas.data(), atlas.size());
    WriteFile(folder + "hero.png", png.data(), png.size());
}

// The sprite, loaded once through the runner's loader (its page becomes a texture on the device).
const CSkeletonSprite* Sprite() {
    static BenchFolders folders("skeletons");
    static std::unique_ptr<CSkeletonSprite> sprite;
    if (!sprite) {
        WriteSkeletonFiles(folders.Program(""));
        sprite = std::make_unique<CSkeletonSprite>();
        spine::Skeleton::SetYDown(true);
        if (!sprite->LoadFromFiles("hero", folders.Program(""))) sprite.reset();
    }
    return sprite.get();
}

struct Copy {
    std::unique_ptr<CSkeletonInstance> pose;
    int animation, frame;
    float x, y;
};

std::vector<Copy> Copies(const CSkeletonSprite& sprite) {
    std::vector<Copy> copies;
    for (int i = 0; i < scene::kInstances; ++i) {
        Copy c{std::make_unique<CSkeletonInstance>(sprite), scene::FirstAnimation(i), scene::FirstFrame(i), 0, 0};
        c.pose->SetAnimationExt(scene::kAnimations[c.animation], 0);
        c.pose->SetMix("walk", "run", scene::kMix);
        c.pose->SetMix("run", "walk", scene::kMix);
        scene::Place(i, c.x, c.y);
        copies.push_back(std::move(c));
    }
    return copies;
}

// One frame of the schedule: every copy a frame on, or changed to its other animation (mixing).
void Pose(std::vector<Copy>& copies, int frame) {
    for (size_t i = 0; i < copies.size(); ++i) {
        Copy& c = copies[i];
        if (scene::Switches(static_cast<int>(i), frame)) {
            c.animation = 1 - c.animation;
            c.pose->SetAnimationExt(scene::kAnimations[c.animation], 0);
            c.frame = 0;
        } else {
            ++c.frame;
        }
        c.pose->Update(c.frame, c.x, c.y, scene::kScale, scene::kScale, 0);
    }
}

void Counters(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * scene::kInstances);
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void PosedAndDrawn(benchmark::State& state) {
    if (!Window_Open("skeletons", 960, 540)) return state.SkipWithError("no device");
    const CSkeletonSprite* sprite = Sprite();
    if (!sprite) return state.SkipWithError("the skeleton did not load");
    std::vector<Copy> copies = Copies(*sprite);
    const bool drawn = Window_Frames(state, [&](int frame) {
        Pose(copies, frame + 1);
        for (const Copy& c : copies)
            sprite->DrawPose(c.pose->Skeleton(), 0xFFFFFF, 1);
    });
    if (drawn) Counters(state);
}

void PosedAlone(benchmark::State& state) {
    const CSkeletonSprite* sprite = Sprite();
    if (!sprite) return state.SkipWithError("the skeleton did not load");
    std::vector<Copy> copies = Copies(*sprite);
    int frame = 0;
    for (auto _ : state) {
        Pose(copies, ++frame);
        benchmark::DoNotOptimize(copies.front().pose->Skeleton().bones.back().worldX);
    }
    Counters(state);
}
} // namespace

// Items are posed (and drawn) skeletons.
BENCHMARK(PosedAndDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PosedAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    constexpr const char* kWrite = "--write_skeleton=";
    if (argc == 2 && std::strncmp(argv[1], kWrite, std::strlen(kWrite)) == 0) {
        WriteSkeletonFiles(std::string(argv[1] + std::strlen(kWrite)) + "/");
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
