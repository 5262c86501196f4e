// The typed readers through which builtins read their arguments, and the current builtin that their
// messages name. A reader that meets a kind it does not accept raises
// "%s argument %d incorrect type (%s) expecting ..." and, when errors are caught, returns its fallback.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Numeric.h"
#include "Files/Code/Code_Value.h"

// What a reader of numbers takes a real argument as: NaN and the infinities read as 0.
inline double RealAsArgument(double d) {
    return IsFiniteReal(d) ? d : 0.0;
}

namespace code_arguments_detail {
// The readers for every kind; the inline readers below take a plain real themselves.
double RealArgument(const ScriptValue* args, int n);
float FloatArgument(const ScriptValue* args, int n);
int32_t Int32Argument(const ScriptValue* args, int n);
uint32_t UInt32Argument(const ScriptValue* args, int n);
int64_t Int64Argument(const ScriptValue* args, int n);
bool BoolArgument(const ScriptValue* args, int n);

// A real argument (no marks, NaN and the infinities read as 0) through convert; any other through
// the reader for every kind.
template <auto EveryKind, typename Convert>
inline auto NumberArgument(const ScriptValue* args, int n, Convert convert) {
    const ScriptValue& v = args[n];
    if (v.kind != VALUE_REAL) return EveryKind(args, n);
    return convert(RealAsArgument(v.real));
}
} // namespace code_arguments_detail

inline double GetArgReal(const ScriptValue* args, int n) {
    return code_arguments_detail::NumberArgument<code_arguments_detail::RealArgument>(args, n,
                                                                                       [](double d) { return d; });
}
inline float GetArgFloat(const ScriptValue* args, int n) {
    return code_arguments_detail::NumberArgument<code_arguments_detail::FloatArgument>(
        args, n, [](double d) { return static_cast<float>(d); });
}
// A real strictly inside the range truncates; outside it NaN and the infinities read as 0 and any
// other real as TruncToInt32 gives it, so that the common read makes one test of the number.
inline int32_t GetArgInt32(const ScriptValue* args, int n) {
    const ScriptValue& v = args[n];
    if (v.kind != VALUE_REAL) return code_arguments_detail::Int32Argument(args, n);
    const double d = v.real;
    if (d > -2147483649.0 && d < 2147483648.0) [[likely]]
        return static_cast<int32_t>(d);
    return IsFiniteReal(d) ? INT32_MIN : 0;
}
inline uint32_t GetArgUInt32(const ScriptValue* args, int n) {
    return code_arguments_detail::NumberArgument<code_arguments_detail::UInt32Argument>(
        args, n, [](double d) { return static_cast<uint32_t>(static_cast<uint64_t>(TruncToInt64(d))); });
}
inline int64_t GetArgInt64(const ScriptValue* args, int n) {
    return code_arguments_detail::NumberArgument<code_arguments_detail::Int64Argument>(args, n, TruncToInt64);
}
// A real is true above 0.5.
inline bool GetArgBool(const ScriptValue* args, int n) {
    const ScriptValue& v = args[n];
    return v.kind == VALUE_REAL ? v.real > 0.5 : code_arguments_detail::BoolArgument(args, n);
}
// Pointers are full width; a real reads as a 32-bit number. Fallback -1.
intptr_t GetArgPtrOrNumber(const ScriptValue* args, int n);
// A string argument gives its own text (null for a null record); reals, bools, integers and objects
// give their text in a new memory-manager block that the caller frees (see ArgumentText).
const char* GetArgString(const ScriptValue* args, int n);

// The text of a string argument, freed at the end of the scope when the reader made it.
class ArgumentText {
public:
    ArgumentText(const ScriptValue* args, int n);
    ~ArgumentText();
    ArgumentText(const ArgumentText&) = delete;
    ArgumentText& operator=(const ArgumentText&) = delete;
    const char* Get() const { return text_; }

private:
    const char* text_;
    bool owned_;
};

// The number conversion the readers apply to strings and objects: the script-object runtime's when it
// is installed; otherwise strings read as the standard's string numeric literal (surrounding ASCII
// white space, hexadecimal "0x", "Infinity" forms, decimal; anything else NaN) and objects as NaN.
double Value_ToNumber(const ScriptValue& value);
double StringToNumber(const char* text);

namespace code_arguments_detail {
inline const char* currentBuiltin = nullptr;
} // namespace code_arguments_detail

// The builtin being called: its name, null outside calls.
inline const char* Code_CurrentBuiltinName() {
    return code_arguments_detail::currentBuiltin;
}
// Makes name current for the life of the scope (nested calls name the innermost builtin). Inline:
// every builtin call takes one.
class CurrentBuiltinScope {
public:
    explicit CurrentBuiltinScope(const char* name) : saved_(code_arguments_detail::currentBuiltin) {
        code_arguments_detail::currentBuiltin = name;
    }
    ~CurrentBuiltinScope() { code_arguments_detail::currentBuiltin = saved_; }
    CurrentBuiltinScope(const CurrentBuiltinScope&) = delete;
    CurrentBuiltinScope& operator=(const CurrentBuiltinScope&) = delete;

private:
    const char* saved_;
};
