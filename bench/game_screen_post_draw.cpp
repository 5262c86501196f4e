// The screen controller's Post-Draw on the real game.win in a 1920 x 1080 window: its stretch of the
// 960 x 540 application surface over the window (draw_surface_stretched through the face, to a
// glFinish), beside one glBlitFramebuffer of the same sizes (a 960 x 540 texture's framebuffer onto a
// 1920 x 1080 one, to a glFinish); and a whole frame of room_level1 with the controller's Post-Draw
// against the same frame with that Post-Draw emptied, the picture then reaching the window by the
// runner's own copy alone. Run under the offscreen video driver (Mesa's llvmpipe draws on the CPU).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Runner/Runner_Link.h"
#include "Game/Link/Game_Link.h"
#include "Game/support/Play.h"
#include "Game/support/StartUp.h"
#include "Shim/D3D9/GLDevice.h"

namespace {
using namespace game;
using tarn::test::Play;

constexpr int kWindowWidth = 1920, kWindowHeight = 1080, kSurfaceWidth = 960, kSurfaceHeight = 540;

// The controller's Post-Draw, run or left out as the benchmark asks.
struct PostDrawSwitch {
    std::vector<CompiledFunctionEntry> table;
    TCodeFunction postDraw = nullptr;
    bool on = true;
};
PostDrawSwitch& Switch() {
    static PostDrawSwitch s;
    return s;
}

void SwitchedPostDraw(CInstance* self, CInstance* other, ScriptValue& result, int argc, ScriptValue** args) {
    if (Switch().on) Switch().postDraw(self, other, result, argc, args);
}

void LinkSwitchedTable(GameLinkRecord& record) {
    record.functions = Switch().table.data();
}

// The game's function table with the controller's Post-Draw behind the switch, linked when the
// runner starts.
void InstallSwitch() {
    GameLinkRecord game;
    Game_LinkInit(game);
    PostDrawSwitch& s = Switch();
    s.table.assign(game.functions, game.functions + game.functionCount);
    for (CompiledFunctionEntry& entry : s.table)
        if (entry.name && std::strcmp(entry.name, "tsl_Object_oScreenResize_Draw_77") == 0) {
            s.postDraw = entry.function;
            entry.function = SwitchedPostDraw;
        }
    Link_Override() = LinkSwitchedTable;
}

std::unique_ptr<Play>& Running() {
    static std::unique_ptr<Play> play;
    return play;
}

GLApi& Context() {
    static_cast<GLDevice*>(GR_D3D_State().device)->MakeCurrent();
    return GL();
}

void BM_PostDrawStretch960x540To1920x1080(benchmark::State& state) {
    Play& play = *Running();
    const Inst controller = play.First(obj::oScreenResize);
    GLApi& gl = Context();
    play.As(controller, [&] {
        for (auto _ : state) {
            fn::draw_surface_stretched(global[application_surface], 0, 0, kWindowWidth, kWindowHeight);
            GraphicsFlush();
            gl.Finish();
        }
    });
}
BENCHMARK(BM_PostDrawStretch960x540To1920x1080);

// A framebuffer of its own on a texture of the size given.
struct TextureTarget {
    GLuint texture = 0, framebuffer = 0;
    TextureTarget(GLApi& gl, int width, int height) {
        gl.GenTextures(1, &texture);
        gl.BindTexture(GL_TEXTURE_2D, texture);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        gl.GenFramebuffers(1, &framebuffer);
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    }
};

void BM_OneBlitFramebuffer960x540To1920x1080(benchmark::State& state) {
    GLApi& gl = Context();
    GLint savedRead = 0, savedDraw = 0;
    gl.GetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &savedRead);
    gl.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &savedDraw);
    static const TextureTarget source(gl, kSurfaceWidth, kSurfaceHeight), target(gl, kWindowWidth, kWindowHeight);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
    for (auto _ : state) {
        gl.BlitFramebuffer(0, 0, kSurfaceWidth, kSurfaceHeight, 0, 0, kWindowWidth, kWindowHeight,
                           GL_COLOR_BUFFER_BIT, GL_LINEAR);
        gl.Finish();
    }
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(savedRead));
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(savedDraw));
}
BENCHMARK(BM_OneBlitFramebuffer960x540To1920x1080);

// One frame of the level, drawn and presented, to a glFinish.
void LevelFrames(benchmark::State& state, bool postDraw) {
    Play& play = *Running();
    Switch().on = postDraw;
    GLApi& gl = Context();
    for (auto _ : state) {
        play.Frames(1);
        gl.Finish();
    }
    Switch().on = true;
}

void BM_Level1FrameWithThePostDraw(benchmark::State& state) {
    LevelFrames(state, true);
}
BENCHMARK(BM_Level1FrameWithThePostDraw);

void BM_Level1FrameWithThePostDrawEmptied(benchmark::State& state) {
    LevelFrames(state, false);
}
BENCHMARK(BM_Level1FrameWithThePostDrawEmptied);

} // namespace

int main(int argc, char** argv) {
    // As the game's tests run: no display, no sound device.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    InstallSwitch();
    Running() = std::make_unique<Play>(tarn::test::PlayOptions{.room = rm::room_level1,
                                                                .pixels = true,
                                                                .window = {{kWindowWidth, kWindowHeight}},
                                                                .setUp = tarn::test::StartUpGlobals(),
                                                                .logCalls = false});
    Running()->Frames(12); // the device takes the window's size some frames after it changed
    benchmark::RunSpecifiedBenchmarks();
    Running().reset();
    Link_Override() = nullptr;
    benchmark::Shutdown();
    return 0;
}
