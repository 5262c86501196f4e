// Script values a test owns, and calls of registered builtins by name as compiled code makes them
// (by id through CallBuiltin, the arguments as bitwise copies of the test's values).
//
//     InitMathFunctions();
//     HeldValue a = CallNamed("array_create", {3});
//     CallNamed("array_set", {a, 10, "x"});        // a sees the store
//     EXPECT_EQ(CallNamed("string_copy", {"hello", 2, 3}).Text(), "ell");
#pragma once

#include <string>
#include <vector>

#include "Files/Code/Code_Value.h"

class CInstance;

namespace tarn::test {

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

// The builtin registered under the name, called with the values; the test fails when the name is
// not registered.
HeldValue CallNamed(const char* name, const std::vector<HeldValue>& arguments, CInstance* self = nullptr,
                    CInstance* other = nullptr);

} // namespace tarn::test
