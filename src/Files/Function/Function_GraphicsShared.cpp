// What the graphics and 3D groups share: the constant builtins, reals and matrices in script arrays.
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Value.h"
#include "Files/Function/Function_GraphicsBuiltins.h"
#include "Files/Graphics_API/Graphics_Matrix.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Runner/Runner_Game.h"

void Graphics_DebugTag(const char* text) {
    constexpr int kGraphicsTag = 4;
    const GameHeader& header = Runner_Game().header;
    // The hook is tested first because it may be unset; the call below goes through that pointer.
    if (GR_Settings().debugTag && header.layerMode && !header.debugOff)
        GR_Settings().debugTag(kGraphicsTag, text);
}

int Array_RowLength(const ScriptValue& value) {
    if (value.Kind() != VALUE_ARRAY || !value.arr) return -1;
    // An array without rows gives 0 rather than -1, and rows[0] is read only when a row exists.
    return value.arr->rowCount > 0 ? value.arr->rows[0].length : 0;
}

bool Array_ToMatrix(const ScriptValue& value, Matrix4& out) {
    // A length of 16 also proves that the array and its row 0 exist. On failure out is left
    // untouched.
    if (Array_RowLength(value) != 16) return false;
    ScriptValue* items = value.arr->rows[0].items;
    for (int n = 0; n < 16; ++n) {
        // Elements run row by row: number 6 lands in m[1][2].
        out.m[n / 4][n % 4] = static_cast<float>(GetArgReal(items, n));
    }
    return true;
}

void Array_FromMatrix(ScriptValue& result, const Matrix4& matrix) {
    double values[16];
    // Same row-by-row order as Array_ToMatrix, so a matrix survives the round trip.
    for (int n = 0; n < 16; ++n)
        values[n] = matrix.m[n / 4][n % 4];
    Array_FromReals(result, values, 16);
}

GRAPHICS_BUILTIN(F_Zero) {
    result = MakeReal(0);
}

GRAPHICS_BUILTIN(F_One) {
    result = MakeReal(1);
}

GRAPHICS_BUILTIN(F_Nothing) {}
