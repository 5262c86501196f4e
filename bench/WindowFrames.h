// A real game window with the runner's device, opened once per benchmark program, and frames on it:
// each begun, cleared to black, drawn and presented, as the runner's frame loop does.
#pragma once

#include <benchmark/benchmark.h>

#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Shim/Win32/Win32Messages.h"

inline bool Window_Open(const char* title, int width, int height) {
    static bool open = false;
    if (open) return true;
    GR_Settings().gameTitle = title;
    GR_Settings().defaultWidth = width;
    GR_Settings().defaultHeight = height;
    CreateMainWindow(width, height);
    open = GR_D3D_Init(GR_Window_State().window, width, height, 0);
    return open;
}

// Alpha blending with bilinear filtering; draw(frame) once per iteration. False (the benchmark
// skipped) without a device.
template <typename Draw>
bool Window_Frames(benchmark::State& state, Draw&& draw) {
    if (!GR_D3D_State().device) {
        state.SkipWithError("no device");
        return false;
    }
    GR_D3D_SetBlendMode(0);
    GR_D3D_SetInterpolation(true);
    int frame = 0;
    for (auto _ : state) {
        Win32_PumpMessages();
        Start_Frame();
        GR_D3D_Clear(0xFF000000, 1.0f, 0, 1);
        draw(frame);
        End_Frame(true);
        ++frame;
    }
    return true;
}
