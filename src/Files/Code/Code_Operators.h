// The arithmetic operators that compiled code applies to values: four compound assignments that
// change the left value in place, and the two-operand forms built on them. A failed operation raises
// a runtime error and leaves the left value unchanged.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Value.h"

// The right operand is only read (an array operand converts through its element 0).
void Value_AddAssign(ScriptValue& left, ScriptValue& right); // "+=", also string concatenation
void Value_SubAssign(ScriptValue& left, ScriptValue& right); // "-="
void Value_MulAssign(ScriptValue& left, ScriptValue& right); // "*="
void Value_DivAssign(ScriptValue& left, ScriptValue& right); // "/="; an integer division by zero raises

// "invalid type for %s lhs=%s (type=%d), rhs=%s (type=%d)".
void Value_ReportBadOperands(const char* operatorText, const ScriptValue& left, const ScriptValue& right);

// Two-operand forms: the result is a new value written into dest (whose old content is released);
// dest may be one of the operands.
void Value_Add(ScriptValue& dest, const ScriptValue& left, ScriptValue& right);
void Value_Sub(ScriptValue& dest, const ScriptValue& left, ScriptValue& right);
void Value_Mul(ScriptValue& dest, const ScriptValue& left, ScriptValue& right);
void Value_Div(ScriptValue& dest, const ScriptValue& left, ScriptValue& right);
// A plain number on the right takes part as a real value.
void Value_SubInt(ScriptValue& dest, const ScriptValue& left, int32_t right);
void Value_SubReal(ScriptValue& dest, const ScriptValue& left, double right);
void Value_MulInt(ScriptValue& dest, const ScriptValue& left, int32_t right);
void Value_MulReal(ScriptValue& dest, const ScriptValue& left, double right);
void Value_DivReal(ScriptValue& dest, const ScriptValue& left, double right);
// A plain number on the left starts as a real value, so the result is real.
void Value_IntAdd(ScriptValue& dest, int32_t left, ScriptValue& right);
void Value_IntSub(ScriptValue& dest, int32_t left, ScriptValue& right);
void Value_IntMul(ScriptValue& dest, int32_t left, ScriptValue& right);
void Value_RealDiv(ScriptValue& dest, double left, ScriptValue& right);
// Adding a plain number keeps the left kind: integers stay integers (a real truncated toward zero),
// a string raises "unable to add a number to string", any other kind is copied unchanged.
void Value_AddInt(ScriptValue& dest, const ScriptValue& left, int32_t right);
void Value_AddReal(ScriptValue& dest, const ScriptValue& left, double right);
void Value_AddFloat(ScriptValue& dest, const ScriptValue& left, float right);
