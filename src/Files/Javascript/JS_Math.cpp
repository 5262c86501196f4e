// The Math object: eight constants and eighteen functions over the C library's mathematics.
// Arguments go through ToNumber; one that gives no number throws the TypeError "NoMessage".
#include <cmath>
#include <iterator>

#include "Files/Base/Random15.h"
#include "Files/Javascript/JS_Builtins.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Exception.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Init.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Variable/Variable_Global.h"

namespace {
// Argument n as a number; false after the TypeError. A pending exception leaves the number as the
// conversion left it, and the caller goes on.
bool Read(const ScriptValue* args, int n, double& out) {
    ScriptValue number = MakeReal(kJSNaN);
    if (JS_ToNumber(number, args[n]) == 1) {
        JS_ThrowTypeError("NoMessage");
        return false;
    }
    out = number.Kind() == VALUE_REAL ? number.real : kJSNaN;
    return true;
}

template <double (*Compute)(double)>
void Unary(ScriptValue& result, CInstance*, CInstance*, int argc, ScriptValue* args) {
    result = MakeReal(kJSNaN);
    double x = kJSNaN;
    if (argc > 0 && Read(args, 0, x)) result.real = Compute(x);
}

template <double (*Compute)(double, double), bool kSecondFirst>
void Binary(ScriptValue& result, CInstance*, CInstance*, int argc, ScriptValue* args) {
    result = MakeReal(kJSNaN);
    double a = kJSNaN;
    double b = kJSNaN;
    if (argc < 2) return;
    if (kSecondFirst ? !Read(args, 1, b) || !Read(args, 0, a) : !Read(args, 0, a) || !Read(args, 1, b)) return;
    result.real = Compute(a, b);
}

// ES5's pow: the C library's, but for a NaN or zero exponent and a base of magnitude 1 with an
// infinite exponent, where the two differ.
double Power(double x, double y) {
    if (std::isnan(y)) return kJSNaN;
    if (y == 0) return 1;
    if (std::fabs(x) == 1 && std::isinf(y)) return kJSNaN;
    return std::pow(x, y);
}

// Halves to the even neighbour on the double itself; NaN and the infinities unchanged; a zero
// answer is +0.
double Round(double x) {
    const double rounded = std::nearbyint(x);
    return rounded == 0 ? 0.0 : rounded;
}

template <bool kMax>
void Extreme(ScriptValue& result, CInstance*, CInstance*, int argc, ScriptValue* args) {
    result = MakeReal(kMax ? -HUGE_VAL : HUGE_VAL);
    for (int i = 0; i < argc; ++i) {
        double x = kJSNaN;
        if (!Read(args, i, x)) return;
        if (std::isnan(result.real)) continue;
        if (std::isnan(x) || (kMax ? x > result.real : x < result.real)) result.real = x;
    }
}

// [0, 1) in steps of 1/32768 from the runner's 15-bit generator.
void RandomValue(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(Random15_Next() / 32768.0);
}

struct Constant {
    const char* name;
    double value;
};
constexpr Constant kConstants[] = {
    {"E", 2.718281828459045},      {"LN10", 2.302585092994046},    {"LN2", 0.6931471805599453},
    {"LOG2E", 1.4426950408889634}, {"LOG10E", 0.4342944819032518}, {"PI", 3.141592653589793},
    {"SQRT1_2", 0.7071067811865476}, {"SQRT2", 1.4142135623730951},
};

struct Function {
    const char* name;
    TRoutine native;
};
constexpr Function kFunctions[] = {
    {"abs", Unary<+[](double x) { return std::fabs(x); }>},
    {"acos", Unary<+[](double x) { return std::acos(x); }>},
    {"asin", Unary<+[](double x) { return std::asin(x); }>},
    {"atan", Unary<+[](double x) { return std::atan(x); }>},
    {"atan2", Binary<+[](double y, double x) { return std::atan2(y, x); }, false>},
    {"ceil", Unary<+[](double x) { return std::ceil(x); }>},
    {"cos", Unary<+[](double x) { return std::cos(x); }>},
    {"exp", Unary<+[](double x) { return std::exp(x); }>},
    {"floor", Unary<+[](double x) { return std::floor(x); }>},
    {"log", Unary<+[](double x) { return std::log(x); }>},
    {"max", Extreme<true>},
    {"min", Extreme<false>},
    {"pow", Binary<Power, true>},
    {"random", RandomValue},
    {"round", Unary<Round>},
    {"sin", Unary<+[](double x) { return std::sin(x); }>},
    {"sqrt", Unary<+[](double x) { return std::sqrt(x); }>},
    {"tan", Unary<+[](double x) { return std::tan(x); }>},
};
static_assert(std::size(kFunctions) == 18);
} // namespace

void JS_InitMath() {
    ScriptValue made;
    TNObjectBase* math = JS_NewStandardObject(made);
    math->className = "Math";
    for (const Constant& constant : kConstants)
        math->AddReal(constant.name, constant.value, 0);
    for (const Function& function : kFunctions)
        math->AddObject(function.name, JS_CreateBuiltinFunction(function.native, 0, false), 0);
    if (TNObjectBase* global = Variable_GlobalObject()) global->AddObject("Math", math, 0);
}
