// Skeletons posed and drawn per second through the runner's own path: 200 instances of a 30-bone,
// 20-slot skeleton (bench/SkeletonScene.h) each posed one frame forward and drawn through the
// vertex batcher at 960 x 540, every frame presented; and posing alone (no window). Every instance
// changes animation every 45 frames, so mixes run all the time. bench/love_skeletons/ poses the
// same skeleton with a small Lua poser and draws it through a SpriteBatch; bench/skeletons_compare.sh
// runs both under xvfb-run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchFolders.h"
#include "Files/Animation/Animation_Skeleton.h"
#include "SkeletonScene.h"
#include "WindowFrames.h"
#include "support/ImageFiles.h"

namespace {
struct Scene {
    BenchFolders folders{"skeletons"};
    CSkeletonSprite sprite;
    std::vector<std::unique_ptr<CSkeletonInstance>> poses;
    std::vector<int> frames;
    const std::string names[2] = {"swing", "wave"};

    bool Load() {
        WriteFile("hero.atlas", SkeletonSceneAtlas());
        WriteFile("hero.json", SkeletonSceneJson());
        const std::vector<uint8_t> png =
            tarn::test::WritePngPixels(kSkeletonPageWidth, kSkeletonPageHeight, SkeletonScenePage());
        WriteFile("page.png", std::string(png.begin(), png.end()));
        if (!sprite.LoadFromFiles("hero", "")) return false;
        for (int i = 0; i < kSkeletonInstances; ++i) {
            poses.push_back(std::make_unique<CSkeletonInstance>(sprite));
            poses.back()->SetMix(names[0], names[1], 0.25f);
            poses.back()->SetMix(names[1], names[0], 0.25f);
            poses.back()->SetAnimation(&names[i % 2]);
            frames.push_back(i % kSkeletonSwitch);
        }
        return true;
    }
    void WriteFile(const std::string& name, const std::string& bytes) const {
        FILE* f = std::fopen(folders.Program(name).c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    // Every instance one frame forward, changing animation every 45 frames.
    template <typename Posed>
    void Step(Posed&& posed) {
        for (int i = 0; i < kSkeletonInstances; ++i) {
            CSkeletonInstance& pose = *poses[static_cast<size_t>(i)];
            int& frame = frames[static_cast<size_t>(i)];
            if (++frame % kSkeletonSwitch == 0) pose.SetAnimation(&names[frame / kSkeletonSwitch % 2]);
            float x, y;
            SkeletonScenePlace(i, x, y);
            pose.Update({frame, x, y, 0.5f, 0.5f, 0});
            posed(pose);
        }
    }
};

void SkeletonsDrawn(benchmark::State& state) {
    if (!Window_Open("skeletons", 960, 540)) {
        state.SkipWithError("no device");
        return;
    }
    Scene scene;
    if (!scene.Load()) {
        state.SkipWithError("the skeleton did not load");
        return;
    }
    if (!Window_Frames(state, [&](int) { scene.Step([&](const CSkeletonInstance& pose) { scene.sprite.DrawPose(pose, 0xFFFFFF, 1); }); }))
        return;
    state.SetItemsProcessed(state.iterations() * kSkeletonInstances);
}
BENCHMARK(SkeletonsDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

void SkeletonsPosed(benchmark::State& state) {
    Scene scene;
    if (!scene.Load()) {
        state.SkipWithError("the skeleton did not load");
        return;
    }
    for (auto _ : state)
        scene.Step([](const CSkeletonInstance& pose) { benchmark::DoNotOptimize(pose.Skeleton().bones.back().worldX); });
    state.SetItemsProcessed(state.iterations() * kSkeletonInstances);
}
BENCHMARK(SkeletonsPosed)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
