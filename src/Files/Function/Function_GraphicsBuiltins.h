// What the files of the graphics and 3D groups share: the builtin signature, the parts of the
// registration each file adds, and the helpers for reals and matrices in script arrays.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_Arguments.h"
#include "Files/Function/Function_Builtin.h"

struct Matrix4;

#define GRAPHICS_BUILTIN(name)                                                                               \
    void name([[maybe_unused]] ScriptValue& result, [[maybe_unused]] CInstance* self,                        \
              [[maybe_unused]] CInstance* other, [[maybe_unused]] int argc,                                  \
              [[maybe_unused]] ScriptValue* args)

// Builtins with a constant answer (0 or 1) and one that does nothing.
GRAPHICS_BUILTIN(F_Zero);
GRAPHICS_BUILTIN(F_One);
GRAPHICS_BUILTIN(F_Nothing);

// The parts of the graphics group, in registration order.
void Graphics_AddDisplayFunctions();
void Graphics_AddWindowFunctions();
void Graphics_AddScreenFunctions();
void Graphics_AddPixelFunctions();
void Graphics_AddColourFunctions();
void Graphics_AddBlendFunctions();
void Graphics_AddClearFunctions();
void Graphics_AddShapeFunctions();
void Graphics_AddPrimitiveFunctions();
void Graphics_AddTextureFunctions();
void Graphics_AddTextFunctions();
void Graphics_AddSpriteFunctions();
void Graphics_AddBackgroundFunctions();
void Graphics_AddCornerIdFunctions();
void Graphics_AddTileFunctions();
void Graphics_AddSurfaceFunctions();
void Graphics_AddSkeletonFunctions();
void Graphics_AddSwfFunctions();
// The parts of the 3D group.
void D3D_AddMatrixFunctions(bool layerMode);
void D3D_AddDrawFunctions(bool layerMode);
void D3D_AddModelFunctions();
void D3D_AddGpuFunctions();

// Row 0's length of an array value; -1 for anything else.
int Array_RowLength(const ScriptValue& value);
// The 16 elements of row 0 as a matrix (each converted to a real, then narrowed); false unless the
// value is an array whose row 0 holds exactly 16.
bool Array_ToMatrix(const ScriptValue& value, Matrix4& out);
void Array_FromMatrix(ScriptValue& result, const Matrix4& matrix);
// Layer-mode games whose data keeps debugging on tell the debugger what the graphics builtins did.
void Graphics_DebugTag(const char* text);
// A 32-bit number that reads back unsigned.
inline double UnsignedReal(uint32_t value) {
    return static_cast<double>(value);
}
