// The colour builtins: pixel reading, the drawing colour and alpha, colour packing (RGB and HSV) and
// unpacking, merging, the blend, colour-write and alpha-test state, the clears and the corner ids.
#include "Files/Function/Function_GraphicsBuiltins.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_TextureDraw.h"
#include "Files/Graphics/Graphics_ViewMapping.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Run/Run_Values.h"

namespace {
// The view coordinates are first mapped through the current view into integer x and y, which the
// pixel read then uses. The packed value goes through UnsignedReal so that a set top bit does not
// turn the answer negative: 0xFF0000FF comes back as 4278190335.
GRAPHICS_BUILTIN(F_DrawGetPixelExt) {
    int x = 0, y = 0;
    GR_Window_FromViewCoords(Run_Values().currentView, GetArgFloat(args, 0), GetArgFloat(args, 1), x, y);
    result = MakeReal(UnsignedReal(GR_D3D_GetPixel(x, y)));
}
GRAPHICS_BUILTIN(F_DrawGetPixel) {
    // The extended form writes its answer into result, and the next line narrows that same value,
    // so this call has to come first. A double holds a 32-bit integer exactly, so the cast back
    // loses nothing: 0xFF123456 becomes 0x123456, or 1193046.
    F_DrawGetPixelExt(result, self, other, argc, args);
    result = MakeReal(UnsignedReal(static_cast<uint32_t>(result.real) & 0xFFFFFF));
}

GRAPHICS_BUILTIN(F_DrawSetColour) {
    Draw_SetColour(GetArgColour(args, 0));
}
GRAPHICS_BUILTIN(F_DrawGetColour) {
    // Only the low 24 bits reach the script, whatever the top byte of the stored colour holds.
    result = MakeReal(Draw_GetColour() & 0xFFFFFF);
}
GRAPHICS_BUILTIN(F_DrawSetAlpha) {
    Draw_SetAlpha(GetArgFloat(args, 0));
}
GRAPHICS_BUILTIN(F_DrawGetAlpha) {
    result = MakeReal(Draw_GetAlpha());
}
// Unmasked: a red above 255 spills into green.
GRAPHICS_BUILTIN(F_MakeColourRGB) {
    // Red sits in the low byte, green in the next and blue in the third: (255, 128, 64) gives 255
    // + 32768 + 4194304 = 4227327. The double factors keep large arguments from overflowing 32-bit
    // arithmetic.
    result = MakeReal(GetArgInt32(args, 0) + GetArgInt32(args, 2) * 65536.0 + GetArgInt32(args, 1) * 256.0);
}
GRAPHICS_BUILTIN(F_MakeColourHSV) {
    // The cast wraps each component to a byte, so 256 becomes 0 and -1 becomes 255. The RGB
    // builder above does not do this.
    const auto byte = [args](int n) { return static_cast<uint8_t>(GetArgInt32(args, n)); };
    result = MakeReal(Colour_MakeHSV({byte(0), byte(1), byte(2)}));
}
// Signed divisions: a negative colour has negative components.
template <int kDivisor>
GRAPHICS_BUILTIN(F_ColourGetChannel) {
    // Dividing drops the lower channels and the remainder drops the higher ones: green of 4227327
    // is 4227327 / 256 = 16512, then 16512 % 256 = 128. Both operations truncate toward zero, so
    // -300 gives -44 for red and -1 for green.
    result = MakeReal(GetArgInt32(args, 0) / kDivisor % 256);
}
template <int kComponent>
GRAPHICS_BUILTIN(F_ColourGetHSV) {
    // The whole HSV triple is worked out on each call and one entry is picked; the table below
    // uses 0 for hue, 1 for saturation and 2 for value.
    result = MakeReal(Colour_GetHSV(GetArgColour(args, 0))[kComponent]);
}
GRAPHICS_BUILTIN(F_MergeColour) {
    result = MakeReal(Colour_Blend(GetArgColour(args, 0), GetArgColour(args, 1), GetArgFloat(args, 2)));
}

GRAPHICS_BUILTIN(F_DrawSetBlendMode) {
    Draw_SetBlendMode(GetArgInt32(args, 0));
}
GRAPHICS_BUILTIN(F_DrawSetBlendModeExt) {
    GR_D3D_SetBlendModeExt(GetArgInt32(args, 0), GetArgInt32(args, 1));
}
GRAPHICS_BUILTIN(F_DrawSetColourWriteEnable) {
    GR_D3D_SetColourWriteEnable(GetArgBool(args, 0), GetArgBool(args, 1), GetArgBool(args, 2),
                                GetArgBool(args, 3));
}
GRAPHICS_BUILTIN(F_DrawSetAlphaTest) {
    GR_D3D_SetAlphaTest(GetArgBool(args, 0));
}
GRAPHICS_BUILTIN(F_DrawGetAlphaTest) {
    result = MakeReal(GR_D3D_GetAlphaTest() ? 1 : 0);
}
GRAPHICS_BUILTIN(F_DrawSetAlphaTestRef) {
    GR_D3D_SetAlphaTestRef(GetArgInt32(args, 0));
}
GRAPHICS_BUILTIN(F_DrawGetAlphaTestRef) {
    result = MakeReal(GR_D3D_GetAlphaTestRef());
}

GRAPHICS_BUILTIN(F_DrawClear) {
    // The top byte is forced to 0xFF whatever the script passed, so this clear is opaque;
    // draw_clear_alpha hands its alpha over separately.
    Draw_Clear(Colour_SetAlphaByte(GetArgColour(args, 0), 0xFF));
}
GRAPHICS_BUILTIN(F_DrawClearAlpha) {
    Draw_ClearAlpha(GetArgColour(args, 0), GetArgFloat(args, 1));
}

GRAPHICS_BUILTIN(F_ShaderEnableCornerId) {
    GR_Texture_SetCornerIds(GetArgBool(args, 0));
}

// The third column is the argument count and has to cover the highest index the handler reads.
// Rows are registered in table order, so inserting one in the middle shifts the function id of
// each builtin after it.
constexpr BuiltinRow kPixelRows[] = {
    {"draw_getpixel", F_DrawGetPixel, 2, false},
    {"draw_getpixel_ext", F_DrawGetPixelExt, 2, false},
};
// The divisors 1, 256 and 65536 match the byte order F_MakeColourRGB packs, so a change to one
// side needs the other. Both make_colour names share one handler, yet each takes its own place in
// the registry.
constexpr BuiltinRow kColourRows[] = {
    {"draw_set_colour", F_DrawSetColour, 1, false},
    {"draw_get_colour", F_DrawGetColour, 0, false},
    {"draw_set_alpha", F_DrawSetAlpha, 1, false},
    {"draw_get_alpha", F_DrawGetAlpha, 0, false},
    {"make_colour_rgb", F_MakeColourRGB, 3, false},
    {"make_colour", F_MakeColourRGB, 3, false},
    {"make_colour_hsv", F_MakeColourHSV, 3, false},
    {"colour_get_red", F_ColourGetChannel<1>, 1, false},
    {"colour_get_green", F_ColourGetChannel<256>, 1, false},
    {"colour_get_blue", F_ColourGetChannel<65536>, 1, false},
    {"colour_get_hue", F_ColourGetHSV<0>, 1, false},
    {"colour_get_saturation", F_ColourGetHSV<1>, 1, false},
    {"colour_get_value", F_ColourGetHSV<2>, 1, false},
    {"merge_colour", F_MergeColour, 3, false},
};
constexpr BuiltinRow kBlendRows[] = {
    {"draw_set_blend_mode", F_DrawSetBlendMode, 1, true},
    {"draw_set_blend_mode_ext", F_DrawSetBlendModeExt, 2, true},
    {"draw_set_colour_write_enable", F_DrawSetColourWriteEnable, 4, true},
    {"draw_set_alpha_test", F_DrawSetAlphaTest, 1, false},
    {"draw_get_alpha_test", F_DrawGetAlphaTest, 0, false},
    {"draw_set_alpha_test_ref_value", F_DrawSetAlphaTestRef, 1, false},
    {"draw_get_alpha_test_ref_value", F_DrawGetAlphaTestRef, 0, false},
};
constexpr BuiltinRow kClearRows[] = {
    {"draw_clear", F_DrawClear, 1, false},
    {"draw_clear_alpha", F_DrawClearAlpha, 2, false},
};
constexpr BuiltinRow kCornerIdRows[] = {
    {"shader_enable_corner_id", F_ShaderEnableCornerId, 1, true},
};
} // namespace

void Graphics_AddPixelFunctions() {
    Function_AddRows(kPixelRows);
}
// The table spells its names with "colour" only; the other spelling is left to this registration
// call.
void Graphics_AddColourFunctions() {
    Function_AddRowsBothSpellings(kColourRows);
}
void Graphics_AddBlendFunctions() {
    Function_AddRowsBothSpellings(kBlendRows);
}
// None of the clear names contains "colour", so the plain registration is enough.
void Graphics_AddClearFunctions() {
    Function_AddRows(kClearRows);
}
void Graphics_AddCornerIdFunctions() {
    Function_AddRows(kCornerIdRows);
}
