// Sprites per second through the runner's own path: the batcher, the render-state cache and the
// Direct3D-shaped device over OpenGL, presented every frame; the turned, tinted sprites through the
// page-entry draw, the scene through a surface, and an animated sprite of a builder-made game on a
// PNG page through the instance draw with its culling; the plain scene under a pass-through game shader. bench_sdl_renderer and bench/love/ draw
// the same scene; bench/sprites_compare.sh runs all three under xvfb-run. (Under SDL's offscreen
// driver a swap presents nothing and Mesa may drop or pile up whole frames: figures from there do
// not measure drawing.)
#include "Builder/GameDataBuilder.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Graphics.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TextureDraw.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/Graphics_RenderTargetM.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/Graphics_API/Win32/ShaderM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Shim/Win32/Win32Messages.h"
#include "support/ImageFiles.h"
#include "support/LoadedGame.h"
#include "SpriteScene.h"
#include "WindowFrames.h"

#include <benchmark/benchmark.h>

namespace {

struct Vertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};

bool Open() {
    return Window_Open("sprites", kSceneWidth, kSceneHeight);
}

// A white quad over (x, y, w, h) with the whole texture, written straight into the batcher.
void Quad(TextureObject* texture, float x, float y, float w, float h) {
    auto* v = static_cast<Vertex*>(GR_Batch_AllocVerts(4, texture, 24, 6));
    const Vertex a{x, y, 0, 0xFFFFFFFF, 0, 0}, b{x + w, y, 0, 0xFFFFFFFF, 1, 0},
        c{x, y + h, 0, 0xFFFFFFFF, 0, 1}, d{x + w, y + h, 0, 0xFFFFFFFF, 1, 1};
    v[0] = a, v[1] = b, v[2] = c, v[3] = b, v[4] = d, v[5] = c;
}

void PlainSprites(TextureObject* texture, int count, float size, int frame) {
    for (int i = 0; i < count; ++i) {
        float x, y;
        ScenePosition(i, frame, static_cast<int>(size), x, y);
        Quad(texture, x, y, size, size);
    }
}

int NewTexture(const std::vector<uint32_t>& pixels, int side) {
    return GR_Texture_CreateFromPixels(side, side, pixels.data(), pixels.size() * 4);
}

// Frames of the scene: draw(count, size, frame) between the frame's start (with a clear) and its
// present.
template <typename Draw>
void Frames(benchmark::State& state, Draw&& draw) {
    if (!Open()) {
        state.SkipWithError("no device");
        return;
    }
    const int count = static_cast<int>(state.range(0)), size = static_cast<int>(state.range(1));
    if (Window_Frames(state, [&](int frame) { draw(count, size, frame); }))
        state.SetItemsProcessed(state.iterations() * count);
}

void Sprites(benchmark::State& state) {
    const int id = NewTexture(SceneTexture(), kTextureSize);
    Frames(state, [&](int count, int size, int frame) {
        PlainSprites(GR_Texture_Get(id), count, static_cast<float>(size), frame);
    });
    GR_Texture_Free(id);
}

// Turned, tinted sprites from a rectangle of a page, each through the page-entry draw.
void RotatedColouredSprites(benchmark::State& state) {
    const int page = NewTexture(ScenePage(), kPageSize);
    constexpr uint16_t kSide = kTextureSize;
    TexturePageEntry entry{
        kPageX, kPageY, kSide, kSide, 0, 0, kSide, kSide, kSide, kSide, static_cast<int16_t>(page)};
    TexturePageEntry_Register(&entry);
    uint32_t colours[8];
    for (int k = 0; k < 8; ++k) // 0xRRGGBB to the game's 0xBBGGRR
        colours[k] = (kSceneColours[k] >> 16) | (kSceneColours[k] & 0xFF00) | (kSceneColours[k] & 0xFF) << 16;
    constexpr float kRadians = 3.14159265f / 180, kHalf = kTextureSize / 2.0f;
    Frames(state, [&](int count, int size, int frame) {
        const float scale = static_cast<float>(size) / kTextureSize;
        for (int i = 0; i < count; ++i) {
            float x, y;
            ScenePosition(i, frame, size, x, y);
            GR_Texture_DrawExtTPE(&entry, kHalf, kHalf, x + size / 2.0f, y + size / 2.0f, scale, scale,
                                  SceneAngle(i, frame) * kRadians, colours[i & 7], kSceneAlpha);
        }
    });
    TexturePageEntry_Unregister(&entry);
    GR_Texture_Free(page);
}

// The plain scene drawn into a window-sized surface, which is then drawn to the window.
void SurfaceSprites(benchmark::State& state) {
    const int id = NewTexture(SceneTexture(), kTextureSize);
    const int surface = GR_Texture_CreateRenderTarget(kSceneWidth, kSceneHeight, true, false, 0);
    Frames(state, [&](int count, int size, int frame) {
        TextureObject* target = GR_Texture_Get(surface);
        GR_RenderTarget_Push();
        GR_RenderTarget_Set(0, target);
        GR_D3D_SetViewport(0, 0, kSceneWidth, kSceneHeight);
        GR_D3D_Clear(0xFF000000, 1.0f, 0, 1);
        PlainSprites(GR_Texture_Get(id), count, static_cast<float>(size), frame);
        GR_RenderTarget_Pop();
        GR_D3D_SetViewport(0, 0, kSceneWidth, kSceneHeight);
        Quad(target, 0, 0, kSceneWidth, kSceneHeight);
    });
    GR_Texture_Free(surface);
    GR_Texture_Free(id);
}

// The animated scene through SpriteDraw: frames, angles and scales of their own, half culled.
void AnimatedSprites(benchmark::State& state) {
    if (!Open()) {
        state.SkipWithError("no device");
        return;
    }
    std::vector<std::optional<TexturePageEntryDef>> entries;
    std::vector<int32_t> frames;
    for (int k = 0; k < kAnimationFrames; ++k) {
        constexpr uint16_t kSide = kTextureSize;
        entries.push_back(TexturePageEntryDef{static_cast<uint16_t>(k * kSide), kAnimationY, kSide, kSide, 0, 0,
                                              kSide, kSide, kSide, kSide, 0});
        frames.push_back(k);
    }
    LoadedGame game(GameDataBuilder()
                        .Header({})
                        .SpriteRecords({SpriteDef{.name = "sDisc", .width = kTextureSize, .height = kTextureSize,
                                                  .originX = kTextureSize / 2, .originY = kTextureSize / 2,
                                                  .frames = frames}})
                        .TexturePageEntries(entries)
                        .TexturePages({TexturePageDef{
                            .image = tarn::test::WritePngPixels(kPageSize, kPageSize, AnimationPage())}})
                        .Build());
    game.MakePagesOnDevice();
    if (!game.BothPasses()) {
        state.SkipWithError("the game did not load");
        return;
    }
    const CSprite& sprite = *Sprite_Get(0);
    Frames(state, [&](int count, int, int frame) {
        GR_D3D_SetView(0, 0, kSceneWidth, kSceneHeight, 0);
        for (int i = 0; i < count; ++i) {
            float x, y;
            AnimationPosition(i, frame, x, y);
            const float scale = AnimationScale(i, frame);
            SpriteDraw(sprite, AnimationFrame(i, frame), x, y, scale, scale,
                       static_cast<float>(SceneAngle(i, frame)), 0xFFFFFF, 1);
        }
    });
}

// The scene's page frame as sprite 0 of a builder-made game, and the graphics group registered.
struct ExtGame {
    ExtGame()
        : game(GameDataBuilder()
                   .Header({})
                   .SpriteRecords({SpriteDef{.name = "sDisc", .width = kTextureSize, .height = kTextureSize,
                                             .originX = kTextureSize / 2, .originY = kTextureSize / 2,
                                             .frames = {0}}})
                   .TexturePageEntries({TexturePageEntryDef{kPageX, kPageY, kTextureSize, kTextureSize, 0, 0,
                                                            kTextureSize, kTextureSize, kTextureSize,
                                                            kTextureSize, 0}})
                   .TexturePages({TexturePageDef{.image = tarn::test::WritePngPixels(kPageSize, kPageSize,
                                                                                      ScenePage())}})
                   .Build()) {
        game.MakePagesOnDevice();
        Function_Free();
        InitGraphicsFunctions();
        loaded = game.BothPasses() && Function_Find("draw_sprite_ext", &drawSpriteExt);
    }
    LoadedGame game;
    bool loaded = false;
    int drawSpriteExt = -1;
};

// The scene through sprite 0: draw(sprite, i, x, y, scale, angle, colour) per sprite; range 2 turns
// the sprites.
template <typename Draw>
void ExtSprites(benchmark::State& state, ExtGame& ext, Draw&& draw) {
    if (!ext.loaded) return state.SkipWithError("the game did not load");
    const bool turned = state.range(2) != 0;
    const CSprite& sprite = *Sprite_Get(0);
    Frames(state, [&](int count, int size, int frame) {
        GR_D3D_SetView(0, 0, kSceneWidth, kSceneHeight, 0);
        const float scale = static_cast<float>(size) / kTextureSize;
        for (int i = 0; i < count; ++i) {
            float x, y;
            ScenePosition(i, frame, size, x, y);
            draw(sprite, x + size / 2.0f, y + size / 2.0f, scale, turned ? SceneAngle(i, frame) : 0,
                 kSceneColours[i & 7]);
        }
    });
}

ExtGame& TheExtGame() {
    static ExtGame game;
    return game;
}

// "draw_sprite_ext" called as compiled code calls it: nine values through CallBuiltin.
void SpriteExtBuiltin(benchmark::State& state) {
    if (!Open()) return state.SkipWithError("no device");
    ExtGame& ext = TheExtGame();
    ScriptValue args[9];
    ScriptValue* argv[9];
    for (int k = 0; k < 9; ++k) argv[k] = &args[k];
    ScriptValue result = MakeUndefined();
    ExtSprites(state, ext, [&](const CSprite&, float x, float y, float scale, int angle, uint32_t colour) {
        const double values[9] = {0, 0, x, y, scale, scale, static_cast<double>(angle), static_cast<double>(colour),
                                  kSceneAlpha};
        for (int k = 0; k < 9; ++k) args[k] = MakeReal(values[k]);
        CallBuiltin(nullptr, nullptr, result, 9, ext.drawSpriteExt, argv);
    });
}

void SpriteDrawDirect(benchmark::State& state) {
    if (!Open()) return state.SkipWithError("no device");
    ExtSprites(state, TheExtGame(), [](const CSprite& sprite, float x, float y, float scale, int angle, uint32_t colour) {
        SpriteDraw(sprite, 0, x, y, scale, scale, static_cast<float>(angle), colour, kSceneAlpha);
    });
}

void ExtCases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"sprites", "size", "turned"})
        ->Args({10000, 32, 0})
        ->Args({20000, 4, 0})
        ->Args({20000, 4, 1})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

// The plain scene under a pass-through game shader, set once a frame.
constexpr const char* kPassVertex = R"(#version 330 core
in vec3 cv_Position;
in vec4 cv_Colour;
in vec2 cv_TexCoord;
uniform mat4 cv_Matrices[5];
out vec4 v_colour;
out vec2 v_uv;
void main() {
    gl_Position = cv_Matrices[4] * vec4(cv_Position, 1.0);
    v_colour = cv_Colour;
    v_uv = cv_TexCoord;
}
)";
constexpr const char* kPassFragment = R"(#version 330 core
uniform sampler2D cv_BaseTexture;
in vec4 v_colour;
in vec2 v_uv;
out vec4 colour;
void main() { colour = texture(cv_BaseTexture, v_uv) * v_colour; }
)";

void ShaderSprites(benchmark::State& state) {
    if (!Open()) {
        state.SkipWithError("no device");
        return;
    }
    LoadedGame game(GameDataBuilder()
                        .Header({})
                        .Shaders({ShaderDef{.name = "shPass", .glslVertex = kPassVertex, .glslFragment = kPassFragment}})
                        .Build());
    if (!game.BothPasses() || !Shader_Get(0) || !Shader_Get(0)->error.empty()) {
        state.SkipWithError("the shader did not build");
        return;
    }
    const int id = NewTexture(SceneTexture(), kTextureSize);
    Frames(state, [&](int count, int size, int frame) {
        Shader_Request(Shader_Get(0));
        Shader_Prepare();
        PlainSprites(GR_Texture_Get(id), count, static_cast<float>(size), frame);
        Shader_Request(nullptr);
        Shader_Prepare();
    });
    GR_Texture_Free(id);
    Shader_FreeAll();
}

} // namespace

BENCHMARK(SpriteExtBuiltin)->Apply(ExtCases);
BENCHMARK(SpriteDrawDirect)->Apply(ExtCases);
BENCHMARK(AnimatedSprites)
    ->ArgNames({"sprites", "size"})
    ->Args({10000, 32})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(Sprites)->Apply(SceneCases);
BENCHMARK(ShaderSprites)->Apply(SceneCases);
BENCHMARK(RotatedColouredSprites)->Apply(SceneCases);
BENCHMARK(SurfaceSprites)->Apply(SceneCases);

BENCHMARK_MAIN();
