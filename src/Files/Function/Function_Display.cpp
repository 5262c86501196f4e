// The display builtins: the display mode, the cursor on the screen, the frame presentation settings,
// the draw-event switch, and the back buffer saved as PNG files.
#include "Files/Base/Console.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_Arguments.h"
#include "Files/Function/Function_Graphics.h"
#include "Files/Function/Function_GraphicsBuiltins.h"
#include "Files/Graphics/Graphics_WritePNG.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/Graphics_FunctionsM.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/Run/Run_Values.h"
#include "Files/Support/Support_Timing.h"
#include "Platform/MemoryManager.h"

using namespace builtin_args;

SwfAntiAlias& Graphics_SwfAntiAlias() {
    static SwfAntiAlias settings;
    return settings;
}

namespace {
bool timingMethodFlag = false; // only "display_get_timing_method" reads it

// A display change answers 1 or 0, then the device is reset for it.
void Changed(ScriptValue& result, bool ok) {
    result = MakeReal(ok);
    GR_D3D_ResetAndRestore();
}

GRAPHICS_BUILTIN(F_DisplayGetWidth) {
    result = MakeReal(GR_Display_GetWidth());
}
GRAPHICS_BUILTIN(F_DisplayGetHeight) {
    result = MakeReal(GR_Display_GetHeight());
}
GRAPHICS_BUILTIN(F_DisplayGetColourDepth) {
    result = MakeReal(GR_Display_GetColourDepth());
}
GRAPHICS_BUILTIN(F_DisplayGetFrequency) {
    result = MakeReal(GR_Display_GetFrequency());
}
GRAPHICS_BUILTIN(F_DisplaySetSize) {
    Changed(result, GR_Display_SetSize(I(args, 0), I(args, 1)));
}
GRAPHICS_BUILTIN(F_DisplaySetColourDepth) {
    Changed(result, GR_Display_SetColourDepth(I(args, 0)));
}
GRAPHICS_BUILTIN(F_DisplaySetFrequency) {
    Changed(result, GR_Display_SetFrequency(I(args, 0)));
}
GRAPHICS_BUILTIN(F_DisplaySetAll) {
    Changed(result, GR_Display_SetMode(I(args, 0), I(args, 1), I(args, 2), I(args, 3)));
}
GRAPHICS_BUILTIN(F_DisplayTestAll) {
    result = MakeReal(GR_Display_TestMode(I(args, 0), I(args, 1), I(args, 2), I(args, 3)));
}

GRAPHICS_BUILTIN(F_DisplayReset) {
    GR_D3D_SetAntiAlias(I(args, 0));
    GR_D3D_SetVSync(GetArgBool(args, 1));
    GR_Window_State().deferredReset = 1;
}

GRAPHICS_BUILTIN(F_DisplayMouseGetX) {
    result = MakeReal(GR_Display_GetMouseX());
}
GRAPHICS_BUILTIN(F_DisplayMouseGetY) {
    result = MakeReal(GR_Display_GetMouseY());
}
GRAPHICS_BUILTIN(F_DisplayMouseSet) {
    GR_Display_SetMouse(I(args, 0), I(args, 1));
}

GRAPHICS_BUILTIN(F_GetVertexBufferMethod) {
    result = MakeReal(GR_Batch_GetMethod());
}
// The setter flushes the batch and takes only the methods 0..2.
GRAPHICS_BUILTIN(F_SetVertexBufferMethod) {
    GR_Batch_SetMethod(I(args, 0));
    result = MakeReal(0);
}

GRAPHICS_BUILTIN(F_GetAlternateSync) {
    result = MakeReal(GR_D3D_State().alternateSync);
}
GRAPHICS_BUILTIN(F_SetAlternateSync) {
    const bool flag = GetArgBool(args, 0);
    if (GR_D3D_State().legacySystem) {
        if (flag) ErrorConsole->Output("Alternate Vsync not supported on Windows XP\n");
    } else {
        GR_D3D_State().alternateSync = flag;
        GR_Window_State().deferredReset = 1;
    }
    result = MakeReal(0);
}

GRAPHICS_BUILTIN(F_SetTimingMethod) {
    const int method = I(args, 0);
    if (method == 0 || method == 1) timingMethodFlag = method == 0;
}
GRAPHICS_BUILTIN(F_GetTimingMethod) {
    result = MakeReal(timingMethodFlag);
}

GRAPHICS_BUILTIN(F_SetSleepMargin) {
    Timing_SetSleepMargin(I(args, 0));
}
GRAPHICS_BUILTIN(F_GetSleepMargin) {
    result = MakeReal(UnsignedReal(static_cast<uint32_t>(Timing_GetSleepMargin())));
}

GRAPHICS_BUILTIN(F_DrawEnableDrawEvent) {
    Run_Values().drawEvents = GetArgBool(args, 0);
}

GRAPHICS_BUILTIN(F_DrawEnableSwfAA) {
    Graphics_SwfAntiAlias().enabled = GetArgBool(args, 0);
}
GRAPHICS_BUILTIN(F_DrawSetSwfAALevel) {
    const float level = GetArgFloat(args, 0);
    Graphics_SwfAntiAlias().level = level < 0 ? 0 : level > 1 ? 1 : level;
}
GRAPHICS_BUILTIN(F_DrawGetSwfAALevel) {
    result = MakeReal(Graphics_SwfAntiAlias().level);
}

// The rectangle, clipped to the back buffer, as a PNG file with every alpha 255.
void SaveScreen(const char* name, int x, int y, int width, int height) {
    const D3DDeviceState& d = GR_D3D_State();
    if (x < 0) width += x, x = 0;
    if (y < 0) height += y, y = 0;
    if (int64_t{x} + width > d.renderWidth) width = d.renderWidth - x;
    if (int64_t{y} + height > d.renderHeight) height = d.renderHeight - y;
    if (width <= 0 || height <= 0) return;
    const MemPtr<uint32_t> pixels(GR_D3D_ReadBackBuffer(d.renderWidth, d.renderHeight, x, y, width, height));
    if (pixels) write_png_device_pixels(name, pixels.get(), width, height, true);
}

GRAPHICS_BUILTIN(F_ScreenSave) {
    SaveScreen(GetArgString(args, 0), 0, 0, GR_D3D_State().renderWidth, GR_D3D_State().renderHeight);
}
GRAPHICS_BUILTIN(F_ScreenSavePart) {
    SaveScreen(GetArgString(args, 0), I(args, 1), I(args, 2), I(args, 3), I(args, 4));
}

constexpr BuiltinRow kDisplay[] = {
    {"display_get_width", F_DisplayGetWidth, 0, false},
    {"display_get_height", F_DisplayGetHeight, 0, false},
    {"display_get_colordepth", F_DisplayGetColourDepth, 0, false},
    {"display_get_frequency", F_DisplayGetFrequency, 0, false},
    {"display_get_orientation", F_Zero, 0, false},
    {"display_set_size", F_DisplaySetSize, 2, true},
    {"display_set_colordepth", F_DisplaySetColourDepth, 1, true},
    {"display_set_frequency", F_DisplaySetFrequency, 1, true},
    {"display_set_all", F_DisplaySetAll, 4, true},
    {"display_test_all", F_DisplayTestAll, 4, true},
    {"display_reset", F_DisplayReset, 2, true},
    {"display_mouse_get_x", F_DisplayMouseGetX, 0, false},
    {"display_mouse_get_y", F_DisplayMouseGetY, 0, false},
    {"display_mouse_set", F_DisplayMouseSet, 2, false},
    {"display_set_ui_visibility", F_Zero, 1, false},
    {"display_get_windows_vertex_buffer_method", F_GetVertexBufferMethod, 0, false},
    {"display_set_windows_vertex_buffer_method", F_SetVertexBufferMethod, 1, false},
    {"display_get_windows_alternate_sync", F_GetAlternateSync, 0, false},
    {"display_set_windows_alternate_sync", F_SetAlternateSync, 1, false},
    {"display_set_timing_method", F_SetTimingMethod, 1, false},
    {"display_get_timing_method", F_GetTimingMethod, 0, false},
    {"display_set_sleep_margin", F_SetSleepMargin, 1, false},
    {"display_get_sleep_margin", F_GetSleepMargin, 0, false},
    {"draw_enable_drawevent", F_DrawEnableDrawEvent, 1, false},
};

constexpr BuiltinRow kScreen[] = {
    {"screen_save", F_ScreenSave, 1, false},
    {"screen_save_part", F_ScreenSavePart, 5, false},
};

constexpr BuiltinRow kSwf[] = {
    {"draw_enable_swf_aa", F_DrawEnableSwfAA, 1, true},
    {"draw_set_swf_aa_level", F_DrawSetSwfAALevel, 1, true},
    {"draw_get_swf_aa_level", F_DrawGetSwfAALevel, 0, true},
};
} // namespace

void Graphics_AddDisplayFunctions() {
    Function_AddRows(kDisplay);
}

void Graphics_AddScreenFunctions() {
    Function_AddRows(kScreen);
}

void Graphics_AddSwfFunctions() {
    Function_AddRows(kSwf);
}
