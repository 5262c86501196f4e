// Anchor: the same sprite scene through SDL2's own renderer (OpenGL back end, batching on), one
// SDL_RenderCopyF per sprite, presented every frame with vsync off.
#include "SpriteScene.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

namespace {

struct Renderer {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
};

Renderer* Open() {
    static Renderer r;
    if (r.renderer) return &r;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return nullptr;
    r.window = SDL_CreateWindow("sdl renderer", 0, 0, kSceneWidth, kSceneHeight, SDL_WINDOW_OPENGL);
    if (!r.window) return nullptr;
    r.renderer = SDL_CreateRenderer(r.window, -1, SDL_RENDERER_ACCELERATED);
    if (!r.renderer) return nullptr;
    const std::vector<uint32_t> pixels = SceneTexture();
    r.texture = SDL_CreateTexture(r.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                  kTextureSize, kTextureSize);
    SDL_UpdateTexture(r.texture, nullptr, pixels.data(), kTextureSize * 4);
    SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(r.texture, SDL_ScaleModeLinear);
    return &r;
}

void SdlRendererSprites(benchmark::State& state) {
    Renderer* r = Open();
    if (!r) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r->renderer, &info);
    state.SetLabel(info.name);
    const int count = static_cast<int>(state.range(0));
    const float size = static_cast<float>(state.range(1));
    int frame = 0;
    for (auto _ : state) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(r->renderer, 0, 0, 0, 255);
        SDL_RenderClear(r->renderer);
        for (int i = 0; i < count; ++i) {
            float x, y;
            ScenePosition(i, frame, static_cast<int>(size), x, y);
            const SDL_FRect dst{x, y, size, size};
            SDL_RenderCopyF(r->renderer, r->texture, nullptr, &dst);
        }
        SDL_RenderPresent(r->renderer);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(SdlRendererSprites)->Apply(SceneCases);

BENCHMARK_MAIN();
