// The operators of the game's code where a runtime value takes part (a `Value` or a variable of an
// instance, the global object or a builtin): comparisons, the four arithmetic operators and truth.
// Each takes the fast path when a real meets a number and the runtime's own operation otherwise,
// with the same results and the same errors: CompareValues within the epsilon for every comparison,
// the operator forms of the runtime for arithmetic (a plain integer on the right adds as an
// integer, a plain real as a real, a value as a value).
#pragma once

#include <concepts>
#include <string>
#include <type_traits>

#include "Game/Face/Value.h"

namespace game {
namespace face {

// Every reference to a variable derives from this (Vars.h, BuiltinVars.h): it loads its value into
// an operand (LoadInto) and stores one (Store).
struct RefBase {};

template <typename T>
inline constexpr bool kIsGameValue = std::is_same_v<T, Value> || std::is_base_of_v<RefBase, T>;
template <typename T>
inline constexpr bool kIsText = std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*> ||
                                std::is_same_v<T, std::string>;
// An instance handle takes part as its id.
template <typename T>
concept HasId = requires(const T& t) {
    { t.Id() } -> std::convertible_to<int>;
};
template <typename T>
inline constexpr bool kIsPlainNumber = std::is_arithmetic_v<T> || std::is_same_v<T, Real> || kIsAssetId<T> || HasId<T>;
template <typename T>
inline constexpr bool kIsOperand = kIsGameValue<T> || kIsPlainNumber<T> || kIsText<T>;
template <typename L, typename R>
concept Mixed = (kIsGameValue<L> || kIsGameValue<R>) && kIsOperand<L> && kIsOperand<R>;

template <typename T>
constexpr double PlainNumber(const T& n) {
    if constexpr (std::is_same_v<T, Real>)
        return n.raw();
    else if constexpr (kIsAssetId<T>)
        return n.index;
    else if constexpr (HasId<T>)
        return n.Id();
    else
        return static_cast<double>(n);
}

// One side of an operation as a runtime value: a number or a text made in place (a text is lent,
// never kept, so no record is made for it), a value or a variable's cell seen where it is, or a
// variable read through its accessor into a value of the operand's own.
class Operand {
public:
    template <typename T>
        requires kIsPlainNumber<T>
    Operand(const T& n) : own_(MakeReal(PlainNumber(n))) {}
    Operand(const char* text) { Lend(text, std::strlen(text)); }
    Operand(const std::string& text) { Lend(text.c_str(), text.size()); }
    Operand(const Value& v) : at_(&const_cast<ScriptValue&>(v.raw())) {}
    template <typename R>
        requires std::is_base_of_v<RefBase, R>
    Operand(const R& ref) {
        ref.LoadInto(*this);
    }
    ~Operand() {
        if (owned_) FreeValue(own_);
    }
    Operand(const Operand&) = delete;
    Operand& operator=(const Operand&) = delete;

    ScriptValue& get() { return *at_; }
    // For the references: a cell seen where it is (none reads as undefined), or a value of the
    // operand's own that the reference fills.
    void See(ScriptValue* cell) { at_ = cell ? cell : &own_; }
    ScriptValue& Own() {
        owned_ = true;
        at_ = &own_;
        return own_;
    }

private:
    void Lend(const char* text, size_t length) {
        lent_ = RefString{const_cast<char*>(text), 1, static_cast<int32_t>(length)};
        own_.str = &lent_;
        own_.flags = 0;
        own_.kind = VALUE_STRING;
    }

    ScriptValue own_ = MakeUndefined();
    RefString lent_{};
    ScriptValue* at_ = &own_;
    bool owned_ = false;
};

template <typename L, typename R>
int Compare(const L& l, const R& r) {
    Operand a(l), b(r);
    const ScriptValue& x = a.get();
    const ScriptValue& y = b.get();
    if (IsNumberKind(x) && IsNumberKind(y)) return CompareReals(x.real, y.real);
    return CompareValues(x, y, Math_GetEpsilon());
}

// A plain integer on the right of + or -: within 32 bits it takes part as an integer.
template <typename R>
inline constexpr bool kIsPlainInteger = std::is_integral_v<R> && !std::is_same_v<R, bool> && sizeof(R) <= 4;

enum class Arith { Add, Sub, Mul, Div };

template <Arith op>
double Apply(double a, double b) {
    if constexpr (op == Arith::Add) return a + b;
    if constexpr (op == Arith::Sub) return a - b;
    if constexpr (op == Arith::Mul) return a * b;
    return a / b;
}

// value op plain integer, value op plain real, plain integer op value, value op value.
template <Arith op>
void ValueWithInt(ScriptValue& out, const ScriptValue& x, int32_t n) {
    if constexpr (op == Arith::Add) Value_AddInt(out, x, n);
    if constexpr (op == Arith::Sub) Value_SubInt(out, x, n);
    if constexpr (op == Arith::Mul) Value_MulInt(out, x, n);
    if constexpr (op == Arith::Div) Value_DivReal(out, x, n);
}
template <Arith op>
void ValueWithReal(ScriptValue& out, const ScriptValue& x, double d) {
    if constexpr (op == Arith::Add) Value_AddReal(out, x, d);
    if constexpr (op == Arith::Sub) Value_SubReal(out, x, d);
    if constexpr (op == Arith::Mul) Value_MulReal(out, x, d);
    if constexpr (op == Arith::Div) Value_DivReal(out, x, d);
}
template <Arith op>
void IntWithValue(ScriptValue& out, int32_t n, ScriptValue& y) {
    if constexpr (op == Arith::Add) Value_IntAdd(out, n, y);
    if constexpr (op == Arith::Sub) Value_IntSub(out, n, y);
    if constexpr (op == Arith::Mul) Value_IntMul(out, n, y);
    if constexpr (op == Arith::Div) Value_RealDiv(out, n, y);
}
template <Arith op>
void ValueWithValue(ScriptValue& out, const ScriptValue& x, ScriptValue& y) {
    if constexpr (op == Arith::Add) Value_Add(out, x, y);
    if constexpr (op == Arith::Sub) Value_Sub(out, x, y);
    if constexpr (op == Arith::Mul) Value_Mul(out, x, y);
    if constexpr (op == Arith::Div) Value_Div(out, x, y);
}

template <Arith op, typename L, typename R>
Value Arithmetic(const L& l, const R& r) {
    Operand a(l), b(r);
    ScriptValue& x = a.get();
    ScriptValue& y = b.get();
    if (x.Kind() == VALUE_REAL && IsNumberKind(y)) return Value(Apply<op>(x.real, y.real));
    Value out;
    if constexpr (kIsPlainInteger<R> && kIsGameValue<L>)
        ValueWithInt<op>(out.raw(), x, static_cast<int32_t>(r));
    else if constexpr (kIsPlainNumber<R> && kIsGameValue<L>)
        ValueWithReal<op>(out.raw(), x, PlainNumber(r));
    else if constexpr (kIsPlainInteger<L>)
        IntWithValue<op>(out.raw(), static_cast<int32_t>(l), y);
    else
        ValueWithValue<op>(out.raw(), x, y);
    return out;
}

// "+=" and the other compound assignments on a value in place; the right side is only read.
template <Arith op, typename R>
void AssignInPlace(ScriptValue& left, const R& r) {
    Operand b(r);
    ScriptValue& y = b.get();
    if (left.Kind() == VALUE_REAL && IsNumberKind(y)) {
        left.real = Apply<op>(left.real, y.real);
        return;
    }
    if constexpr (op == Arith::Add) Value_AddAssign(left, y);
    if constexpr (op == Arith::Sub) Value_SubAssign(left, y);
    if constexpr (op == Arith::Mul) Value_MulAssign(left, y);
    if constexpr (op == Arith::Div) Value_DivAssign(left, y);
}

// A value as a condition: true above 0.5; the other kinds as ValueToBool takes them.
inline bool Truth(ScriptValue& v) {
    return IsNumberKind(v) ? v.real > 0.5 : ValueToBool(v);
}

} // namespace face

template <typename L, typename R>
    requires face::Mixed<L, R>
bool operator==(const L& l, const R& r) {
    return face::Compare(l, r) == 0;
}
template <typename L, typename R>
    requires face::Mixed<L, R>
std::weak_ordering operator<=>(const L& l, const R& r) {
    return face::Ordering(face::Compare(l, r));
}
template <typename L, typename R>
    requires face::Mixed<L, R>
Value operator+(const L& l, const R& r) {
    return face::Arithmetic<face::Arith::Add>(l, r);
}
template <typename L, typename R>
    requires face::Mixed<L, R>
Value operator-(const L& l, const R& r) {
    return face::Arithmetic<face::Arith::Sub>(l, r);
}
template <typename L, typename R>
    requires face::Mixed<L, R>
Value operator*(const L& l, const R& r) {
    return face::Arithmetic<face::Arith::Mul>(l, r);
}
template <typename L, typename R>
    requires face::Mixed<L, R>
Value operator/(const L& l, const R& r) {
    return face::Arithmetic<face::Arith::Div>(l, r);
}
// Negation: a real changes sign; any other value is multiplied by -1 as the runtime does it.
template <typename T>
    requires face::kIsGameValue<T>
Value operator-(const T& v) {
    return face::Arithmetic<face::Arith::Mul>(v, -1);
}

} // namespace game
