// Anchor: the same sprite scene through SDL2's own renderer (OpenGL back end, batching on), one
// SDL_RenderCopyF per sprite, presented every frame with vsync off; the turned, tinted sprites with
// a colour and alpha modulation and SDL_RenderCopyExF from the page, and the scene through a target
// texture.
#include "SpriteScene.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

namespace {

// Benchmarks three ways of drawing a scene with SDL's renderer, on one window, renderer and set of
// textures kept in a static. Each benchmark hands Frames a lambda that draws one frame; Frames
// gets the shared objects from Open before timing starts, then clears, calls the lambda and
// presents once per iteration. Colour and alpha modulation stay on a texture between draws, so
// only the page is modulated and the plain sprites keep their own colours.
struct Renderer {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Texture* page = nullptr;
    SDL_Texture* target = nullptr;
};

SDL_Texture* StaticTexture(SDL_Renderer* renderer, int size, const std::vector<uint32_t>& pixels) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
    if (!t) return nullptr;
    // The pitch is in bytes, four per ARGB8888 pixel, so a side of 64 gives 256. SDL gets no
    // length, so the vector must hold at least size * size pixels.
    SDL_UpdateTexture(t, nullptr, pixels.data(), size * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

Renderer* Open() {
    static Renderer r;
    if (r.renderer) return &r;
    // SDL reads these hints while creating the renderer, so they must be set before
    // SDL_CreateRenderer.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return nullptr;
    r.window = SDL_CreateWindow("sdl renderer", 0, 0, kSceneWidth, kSceneHeight, SDL_WINDOW_OPENGL);
    if (!r.window) return nullptr;
    r.renderer = SDL_CreateRenderer(r.window, -1, SDL_RENDERER_ACCELERATED);
    if (!r.renderer) return nullptr;
    r.texture = StaticTexture(r.renderer, kTextureSize, SceneTexture());
    r.page = StaticTexture(r.renderer, kPageSize, ScenePage());
    r.target = SDL_CreateTexture(r.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kSceneWidth,
                                 kSceneHeight);
    if (!r.texture || !r.page || !r.target) return nullptr;
    SDL_SetTextureBlendMode(r.target, SDL_BLENDMODE_BLEND);
    return &r;
}

void PlainSprites(const Renderer& r, int count, float size, int frame) {
    for (int i = 0; i < count; ++i) {
        float x, y;
        ScenePosition(i, frame, static_cast<int>(size), x, y);
        const SDL_FRect dst{x, y, size, size};
        SDL_RenderCopyF(r.renderer, r.texture, nullptr, &dst);
    }
}

// Frames of the scene: draw(frame) between a clear and the present.
template <typename Draw>
void Frames(benchmark::State& state, Draw&& draw) {
    Renderer* r = Open();
    if (!r) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r->renderer, &info);
    // The driver hint is only a preference; the label records the back end SDL really chose.
    state.SetLabel(info.name);
    int frame = 0;
    for (auto _ : state) {
        SDL_Event e;
        // Drains the event queue every frame, inside the timed loop, and drops the events.
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(r->renderer, 0, 0, 0, 255);
        SDL_RenderClear(r->renderer);
        draw(*r, frame);
        SDL_RenderPresent(r->renderer);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void SdlRendererSprites(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const float size = static_cast<float>(state.range(1));
    Frames(state, [&](const Renderer& r, int frame) { PlainSprites(r, count, size, frame); });
}

void SdlRendererRotatedColoured(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int size = static_cast<int>(state.range(1));
    const SDL_Rect source{kPageX, kPageY, kTextureSize, kTextureSize};
    // The pivot is relative to the destination's top left corner: size 32 gives (16, 16), the
    // sprite's own middle.
    const SDL_FPoint centre{size / 2.0f, size / 2.0f};
    Frames(state, [&](const Renderer& r, int frame) {
        SDL_SetTextureAlphaMod(r.page, static_cast<Uint8>(kSceneAlpha * 255));
        for (int i = 0; i < count; ++i) {
            float x, y;
            ScenePosition(i, frame, size, x, y);
            const uint32_t c = kSceneColours[i & 7];
            // Splits 0xRRGGBB: 0x336699 gives 0x33, 0x66 and 0x99. Each copy takes the modulation
            // current at its call, so this must come before it.
            SDL_SetTextureColorMod(r.page, c >> 16, (c >> 8) & 0xFF, c & 0xFF);
            const SDL_FRect dst{x, y, static_cast<float>(size), static_cast<float>(size)};
            // SDL turns clockwise for positive degrees, so the negated angle makes a positive
            // SceneAngle turn anticlockwise.
            SDL_RenderCopyExF(r.renderer, r.page, &source, &dst, -SceneAngle(i, frame), &centre,
                              SDL_FLIP_NONE);
        }
    });
}

void SdlRendererSurface(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const float size = static_cast<float>(state.range(1));
    Frames(state, [&](const Renderer& r, int frame) {
        SDL_SetRenderTarget(r.renderer, r.target);
        // Clears the target with the opaque black that Frames set, wiping the previous frame's
        // sprites.
        SDL_RenderClear(r.renderer);
        PlainSprites(r, count, size, frame);
        // Back to the window before the target is used as a source; both are the scene's size, so
        // the copy is unscaled.
        SDL_SetRenderTarget(r.renderer, nullptr);
        SDL_RenderCopy(r.renderer, r.target, nullptr, nullptr);
    });
}

} // namespace

// Cases must supply two arguments: the sprite count, then the size.
BENCHMARK(SdlRendererSprites)->Apply(SceneCases);
BENCHMARK(SdlRendererRotatedColoured)->Apply(SceneCases);
BENCHMARK(SdlRendererSurface)->Apply(SceneCases);

BENCHMARK_MAIN();
