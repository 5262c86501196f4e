// Calls a registered builtin by name the way compiled code calls it: the arguments as values, the
// result released first. The caller owns the result (FreeValue for a string), or a HeldValue owns it:
//
//     HeldValue a = CallNamed("array_create", {3});
//     CallNamed("array_set", {a, 10, "x"});        // a sees the store
//     EXPECT_EQ(CallNamed("string_copy", {"hello", 2, 3}).Text(), "ell");
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "Files/Code/Code_Value.h"

class CInstance;

namespace tarn::test {

ScriptValue CallBuiltinNamed(const char* name, std::vector<ScriptValue> arguments, CInstance* self = nullptr,
                             CInstance* other = nullptr);
// Real arguments.
ScriptValue CallBuiltinReals(const char* name, std::initializer_list<double> arguments = {},
                             CInstance* self = nullptr);

// A value that holds its own reference to a string or array and releases it when it goes.
class HeldValue {
public:
    HeldValue() : value_(MakeUndefined()) {}
    HeldValue(double real) : value_(MakeReal(real)) {}
    HeldValue(int real) : value_(MakeReal(real)) {}
    HeldValue(const char* text) : value_(MakeString(text)) {}
    // Takes a counted copy.
    HeldValue(const ScriptValue& value) : value_(RetainValue(value)) {}
    HeldValue(const HeldValue& other) : HeldValue(other.value_) {}
    HeldValue& operator=(const HeldValue& other);
    // Strings and arrays are released by the low 24 bits of the kind word, as RetainValue counted
    // them, also when a test set mark bits.
    ~HeldValue() {
        if (Kind() == VALUE_STRING || Kind() == VALUE_ARRAY) FreeValuePayload(value_);
    }

    ScriptValue& operator*() { return value_; }
    const ScriptValue& operator*() const { return value_; }
    const ScriptValue* operator->() const { return &value_; }
    ValueKind Kind() const { return value_.Kind(); }
    // The payload of a real or bool.
    double Real() const { return value_.real; }
    // A string's text, "" for a string without one (and for other kinds).
    std::string Text() const;

private:
    ScriptValue value_;
};

// CallBuiltinNamed with values the test holds (passed as bitwise copies, as compiled code passes
// them), the result held.
HeldValue CallNamed(const char* name, const std::vector<HeldValue>& arguments, CInstance* self = nullptr,
                    CInstance* other = nullptr);

// Arguments that are numbers, texts, or nullptr for a string without text; the result as text: a
// string's own text ("(no text)" for a string without one), a real or an integer by "%g", a
// boolean as "true" or "false", "undefined" for anything else (the value is released).
using BuiltinArgument = std::variant<double, std::string, std::nullptr_t>;
std::string CallBuiltinByName(const char* name, std::initializer_list<BuiltinArgument> arguments = {},
                              CInstance* self = nullptr);
std::string CallBuiltinByName(const char* name, const std::vector<BuiltinArgument>& arguments,
                              CInstance* self = nullptr);

// Real arguments and a real result: its number, NaN when the result is not a real.
double CallReal(const char* name, std::initializer_list<double> arguments = {});

// A real with a mark above its kind: the argument readers take it as the real, the way they read any
// kind, so beside the plain real it shows that a builtin's own read of plain reals agrees with them.
inline ScriptValue MarkedReal(double real) {
    ScriptValue value = MakeReal(real);
    value.kind |= kValueMarkList;
    return value;
}

} // namespace tarn::test
