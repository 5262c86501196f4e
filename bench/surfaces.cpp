// Surface switches per second through the builtin registry: each switch is "surface_set_target" on
// one of 8 surfaces of 128x128, one 16x16 rectangle, "surface_reset_target", all through CallBuiltin;
// 1,000 switches a frame, then the 8 surfaces drawn to the 960x540 window and presented.
// bench/love_surfaces/ does the same with canvases; bench/surfaces_compare.sh runs both under
// xvfb-run. The rectangle is a white quad through the batch (the shape builtins' own path).
#include <benchmark/benchmark.h>

#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Graphics.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TextureDraw.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/Surface/Surface_Main.h"
#include "Shim/Win32/Win32Messages.h"

namespace {
constexpr int kWidth = 960, kHeight = 540, kSurfaces = 8, kSide = 128, kSwitchesPerFrame = 1000;

bool Open() {
    static bool open = false;
    if (open) return true;
    GR_Settings().gameTitle = "surfaces";
    GR_Settings().defaultWidth = kWidth;
    GR_Settings().defaultHeight = kHeight;
    CreateMainWindow(kWidth, kHeight);
    open = GR_D3D_Init(GR_Window_State().window, kWidth, kHeight, 0);
    Function_Free();
    InitGraphicsFunctions();
    // A 16x16 rectangle in the draw colour.
    Function_Add(
        "draw_rectangle",
        [](ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
            TextureObject* white = GR_Texture_Get(GR_D3D_State().whiteTexture);
            const auto x = static_cast<float>(args[0].real), y = static_cast<float>(args[1].real);
            GR_Texture_DrawQuad(white, x, y, x + 16, y, x + 16, y + 16, x, y + 16, 0, 0, 1, 1, 0xFFFFFFFF,
                                0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
        },
        5, false);
    return open;
}

int Id(const char* name) {
    int id = -1;
    Function_Find(name, &id);
    return id;
}

ScriptValue Call(int id, std::initializer_list<ScriptValue> arguments) {
    ScriptValue values[5];
    ScriptValue* pointers[5];
    int n = 0;
    for (const ScriptValue& v : arguments) {
        values[n] = v;
        pointers[n] = &values[n];
        ++n;
    }
    ScriptValue result = MakeUndefined();
    CallBuiltin(nullptr, nullptr, result, n, id, pointers);
    return result;
}

void Switches(benchmark::State& state) {
    if (!Open()) {
        state.SkipWithError("no device");
        return;
    }
    const bool drawing = state.range(0) != 0;
    GR_Texture_SetSurfaceDepthDisable(state.range(1) == 0);
    const int setTarget = Id("surface_set_target"), resetTarget = Id("surface_reset_target"),
              rectangle = Id("draw_rectangle"), drawSurface = Id("draw_surface");
    int surfaces[kSurfaces];
    for (int& s : surfaces)
        s = Surface_Create(kSide, kSide, -1);
    GR_D3D_SetBlendMode(0);
    int frame = 0;
    for (auto _ : state) {
        Win32_PumpMessages();
        Start_Frame();
        GR_D3D_Clear(0xFF000000, 1.0f, 0, 1);
        for (int i = 0; i < kSwitchesPerFrame; ++i) {
            Call(setTarget, {MakeReal(surfaces[i % kSurfaces])});
            if (drawing)
                Call(rectangle, {MakeReal((i * 7 + frame) % 112), MakeReal((i * 13) % 112), MakeReal(16),
                                 MakeReal(16), MakeReal(0)});
            Call(resetTarget, {});
        }
        for (int s = 0; s < kSurfaces; ++s)
            Call(drawSurface, {MakeReal(surfaces[s]), MakeReal(s * kSide), MakeReal(0)});
        End_Frame(true);
        ++frame;
    }
    for (const int s : surfaces)
        Surface_Free(s, true);
    state.SetItemsProcessed(state.iterations() * kSwitchesPerFrame);
}
} // namespace

// A rectangle between the switches (1) or the switches alone (0); surfaces with a depth buffer (1, as
// the runner makes them by default) or without (0, as LOVE's canvases are).
BENCHMARK(Switches)
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_MAIN();
