// Sprites per second through the runner's own path: the batcher, the render-state cache and the
// Direct3D-shaped device over OpenGL, presented every frame. bench_sdl_renderer and bench/love/ draw
// the same scene; bench/sprites_compare.sh runs all three under xvfb-run. (Under SDL's offscreen
// driver a swap presents nothing and Mesa may drop or pile up whole frames: figures from there do
// not measure drawing.)
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Shim/Win32/Win32Messages.h"
#include "SpriteScene.h"

#include <benchmark/benchmark.h>

namespace {

struct Vertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};

bool Open() {
    static bool open = false;
    if (open) return true;
    GR_Settings().gameTitle = "sprites";
    GR_Settings().defaultWidth = kSceneWidth;
    GR_Settings().defaultHeight = kSceneHeight;
    CreateMainWindow(kSceneWidth, kSceneHeight);
    open = GR_D3D_Init(GR_Window_State().window, kSceneWidth, kSceneHeight, 0);
    return open;
}

void Sprites(benchmark::State& state) {
    if (!Open()) {
        state.SkipWithError("no device");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    const float size = static_cast<float>(state.range(1));
    const std::vector<uint32_t> pixels = SceneTexture();
    const int id = GR_Texture_CreateFromPixels(kTextureSize, kTextureSize, pixels.data(), pixels.size() * 4);
    TextureObject* texture = GR_Texture_Get(id);
    GR_D3D_SetBlendMode(0);
    GR_D3D_SetInterpolation(true);
    int frame = 0;
    for (auto _ : state) {
        Win32_PumpMessages();
        Start_Frame();
        GR_D3D_Clear(0xFF000000, 1.0f, 0, 1);
        for (int i = 0; i < count; ++i) {
            float x, y;
            ScenePosition(i, frame, static_cast<int>(size), x, y);
            auto* v = static_cast<Vertex*>(GR_Batch_AllocVerts(4, texture, 24, 6));
            const Vertex a{x, y, 0, 0xFFFFFFFF, 0, 0}, b{x + size, y, 0, 0xFFFFFFFF, 1, 0},
                c{x, y + size, 0, 0xFFFFFFFF, 0, 1}, d{x + size, y + size, 0, 0xFFFFFFFF, 1, 1};
            v[0] = a, v[1] = b, v[2] = c, v[3] = b, v[4] = d, v[5] = c;
        }
        End_Frame(true);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * count);
    GR_Texture_Free(id);
}

} // namespace

BENCHMARK(Sprites)->Apply(SceneCases);

BENCHMARK_MAIN();
