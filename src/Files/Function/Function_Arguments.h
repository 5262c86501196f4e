// Short forms of the argument readers, for builtins that hand many positional arguments straight on:
//
//     using namespace builtin_args;
//     Draw_Line(F(args, 0), F(args, 1), F(args, 2), F(args, 3));
//
// Each is the reader of Code_Arguments.h it names, with that reader's conversions and errors.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Arguments.h"
#include "Files/Graphics_API/Graphics_Matrix.h"

// A game colour (blue in the third byte; bits above 24 kept): the low 32 bits of the 32-bit int, as
// the graphics, 3D and particle builtins read colours.
inline uint32_t GetArgColour(const ScriptValue* args, int n) {
    return static_cast<uint32_t>(GetArgInt32(args, n));
}

namespace builtin_args {
inline float F(const ScriptValue* args, int n) {
    return GetArgFloat(args, n);
}
inline int32_t I(const ScriptValue* args, int n) {
    return GetArgInt32(args, n);
}
inline bool B(const ScriptValue* args, int n) {
    return GetArgBool(args, n);
}
inline uint32_t C(const ScriptValue* args, int n) {
    return GetArgColour(args, n);
}
// Three floats from argument `first` on.
inline Vec3 V(const ScriptValue* args, int first) {
    return {F(args, first), F(args, first + 1), F(args, first + 2)};
}
} // namespace builtin_args
