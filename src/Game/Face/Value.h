// The game's values as its code holds them. `Real` is a number of the game: plain arithmetic,
// comparisons within the runtime's epsilon, true above 0.5. `Value` is any value of the runtime (a
// real, a text, an array, undefined ...), owned, with the runtime's own rules: a fast path where a
// real meets a number, the runtime's general operation (CompareValues, Value_Add, ValueToReal,
// ValueToBool ...) otherwise, errors included. Never compare two game values with C++'s double
// operators: the game's step counts depend on these rules.
#pragma once

#include <cmath>
#include <compare>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "Files/Code/Code_Compare.h"
#include "Files/Code/Code_Numeric.h"
#include "Files/Code/Code_Operators.h"
#include "Files/Code/Code_Value.h"
#include "Game/Face/Assets.h"

namespace game {

// The tolerance of every comparison: the runtime's math epsilon (1e-10 unless the game changes it).
inline double Epsilon() {
    return Math_GetEpsilon();
}

namespace face {
// CompareValues' rule for two reals: 0 within the tolerance, else the sign of the difference (a NaN
// difference counts as greater).
inline int CompareReals(double a, double b) {
    const double d = a - b;
    if (Math_GetEpsilon() >= std::fabs(d)) return 0;
    return d < 0 ? -1 : 1;
}
inline std::weak_ordering Ordering(int order) {
    return order < 0 ? std::weak_ordering::less
                     : order > 0 ? std::weak_ordering::greater : std::weak_ordering::equivalent;
}
inline bool IsNumberKind(const ScriptValue& v) {
    return v.Kind() == VALUE_REAL || v.Kind() == VALUE_BOOL;
}
} // namespace face

// A number of the game.
class Real {
public:
    constexpr Real() = default;
    constexpr Real(double d) : d_(d) {}
    constexpr double raw() const { return d_; }
    explicit constexpr operator bool() const { return d_ > 0.5; }

    friend constexpr Real operator+(Real a, Real b) { return a.d_ + b.d_; }
    friend constexpr Real operator-(Real a, Real b) { return a.d_ - b.d_; }
    friend constexpr Real operator*(Real a, Real b) { return a.d_ * b.d_; }
    friend constexpr Real operator/(Real a, Real b) { return a.d_ / b.d_; }
    friend constexpr Real operator-(Real a) { return -a.d_; }
    Real& operator+=(Real b) { return d_ += b.d_, *this; }
    Real& operator-=(Real b) { return d_ -= b.d_, *this; }
    Real& operator*=(Real b) { return d_ *= b.d_, *this; }
    Real& operator/=(Real b) { return d_ /= b.d_, *this; }

    friend bool operator==(Real a, Real b) { return face::CompareReals(a.d_, b.d_) == 0; }
    friend std::weak_ordering operator<=>(Real a, Real b) { return face::Ordering(face::CompareReals(a.d_, b.d_)); }

private:
    double d_ = 0;
};

// Any value of the runtime, owned: copies share a text or an array as the runtime's copies do.
class Value {
public:
    Value() : v_(MakeUndefined()) {}
    Value(double d) : v_(MakeReal(d)) {}
    Value(int n) : v_(MakeReal(n)) {}
    Value(bool b) : v_(MakeReal(b ? 1 : 0)) {} // the game's true and false are the reals 1 and 0
    Value(Real r) : v_(MakeReal(r.raw())) {}
    Value(const char* text) : v_(MakeString(text)) {}
    Value(const std::string& text) : v_(MakeString(text.c_str())) {}
    template <typename Tag>
    Value(AssetId<Tag> asset) : v_(MakeReal(asset.index)) {}
    // Holds a copy of the value (a reference more to its text or array).
    explicit Value(const ScriptValue& v) : v_(MakeUndefined()) { CopyValue(v_, v); }
    // Takes over what the value holds; the source is left undefined.
    static Value Adopt(ScriptValue& v) {
        Value out;
        MoveValue(out.v_, v);
        return out;
    }
    Value(const Value& o) : v_(MakeUndefined()) { CopyValue(v_, o.v_); }
    Value(Value&& o) noexcept : v_(MakeUndefined()) { MoveValue(v_, o.v_); }
    Value& operator=(const Value& o) {
        AssignValue(v_, o.v_);
        return *this;
    }
    Value& operator=(Value&& o) noexcept {
        if (this != &o) MoveValue(v_, o.v_);
        return *this;
    }
    ~Value() { FreeValue(v_); }

    const ScriptValue& raw() const { return v_; }
    ScriptValue& raw() { return v_; }
    ValueKind Kind() const { return v_.Kind(); }
    bool IsReal() const { return face::IsNumberKind(v_); }
    bool IsText() const { return v_.Kind() == VALUE_STRING; }
    bool IsArray() const { return v_.Kind() == VALUE_ARRAY; }
    bool IsUndefined() const { return v_.Kind() == VALUE_UNDEFINED; }
    // A variable never written (used as a number it is the error "REAL argument is unset").
    bool IsUnset() const { return v_.Kind() == VALUE_UNSET; }
    // The text of a text value; null for any other kind.
    const char* Text() const { return Value_GetStringText(v_); }
    // The value used as a number (ValueToReal: a text reads as its decimal number, undefined as 0,
    // an unset value is the error "REAL argument is unset").
    Real AsReal() const { return IsReal() ? Real(v_.real) : Real(ValueToReal(Mutable())); }
    // A value as a condition: true above 0.5 (ValueToBool for the other kinds).
    explicit operator bool() const { return IsReal() ? v_.real > 0.5 : ValueToBool(Mutable()); }

private:
    // The runtime's conversions read arrays through their element 0, which they may create.
    ScriptValue& Mutable() const { return const_cast<ScriptValue&>(v_); }
    ScriptValue v_;
};

// The integer part of a value as the runtime takes it (ValueToInt32: toward zero, the smallest
// integer for values out of range).
int32_t Trunc(const Value& v);
inline int32_t Trunc(Real r) {
    return TruncToInt32(r.raw());
}
inline int32_t Trunc(double d) {
    return TruncToInt32(d);
}

// The game's `mod` on reals: the remainder of a / b with the sign of a (5.25 mod 4 is 1.25).
inline Real Mod(Real a, Real b) {
    return std::fmod(a.raw(), b.raw());
}

} // namespace game
