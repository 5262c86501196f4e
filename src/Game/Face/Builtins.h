// The builtins as typed callables: fn::audio_play_sound(snd::xCoin, 0, false) calls the registry
// entry whose id the runner gave the name when it linked the game (no lookup by name at run time;
// wrappers such as the -noaudio guard still apply), with the current self and other, and records
// the caller's line in the innermost game frame for the error report. An extension function is
// called the same way. Arguments are numbers, texts, values, variables, instances and assets; the
// result is a Value.
#pragma once

#include <source_location>
#include <string>
#include <type_traits>

#include "Files/Extension/Extension_Main.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/Function/Function_Motion.h"
#include "Game/Face/Instance.h"

namespace game::face {

enum class BuiltinIndex : int {
#define GAME_BUILTIN(name, count) name,
#include "Game/Face/Builtins.def"
#undef GAME_BUILTIN
    kCount
};

struct FirstArg;

// One argument, held as the runtime holds a value (a text is a record of its own, a value a
// reference more) until the call returns. The builtin gets a bit-for-bit copy of it, as the
// registry gives its builtins; a plain number's is made in place and nothing is released for it.
class Arg {
public:
    template <typename T>
        requires kIsOperand<T>
    Arg(const T& v) : value_(Hold(v)) {}
    // The first argument, held when the call begins.
    explicit Arg(const FirstArg& first);
    // Released through a copy: the held value's address never leaves the call, so that for a plain
    // number the compiler sees that nothing is to be done.
    ~Arg() {
        ScriptValue held = Copy();
        FreeValue(held);
    }
    Arg(const Arg&) = delete;
    Arg& operator=(const Arg&) = delete;
    // The held value's bits, without a reference of their own.
    ScriptValue Copy() const {
        ScriptValue copy;
        copy.i64 = value_.i64;
        copy.flags = value_.flags;
        copy.kind = value_.kind;
        return copy;
    }
    // The value held for an operand, given as its address.
    template <typename T>
    static ScriptValue HoldAt(const void* operand) {
        return Hold(*static_cast<const T*>(operand));
    }

private:
    template <typename T>
    static ScriptValue Hold(const T& v) {
        if constexpr (kIsText<T>) {
            return MakeString(TextOf(v));
        } else if constexpr (kIsPlainNumber<T>) {
            return MakeReal(PlainNumber(v));
        } else if constexpr (std::is_same_v<T, Value>) {
            return RetainValue(v.raw());
        } else {
            Operand o(v);
            return RetainValue(o.get());
        }
    }
    static const char* TextOf(const char* text) { return text; }
    static const char* TextOf(const std::string& text) { return text.c_str(); }
    ScriptValue value_;
};

// A plain number's argument: its real, with nothing to release.
class PlainArg {
public:
    template <typename T>
        requires kIsPlainNumber<T>
    PlainArg(const T& v) : value_(MakeReal(PlainNumber(v))) {}
    ScriptValue Copy() const { return value_; }

private:
    ScriptValue value_;
};
// How an argument of type T is held.
template <typename T>
using HeldArg = std::conditional_t<kIsPlainNumber<T>, PlainArg, Arg>;

// The first argument carries the caller's line. It keeps the caller's operand (which lives until
// the caller's expression ends) and how to hold it: the call holds it, as it holds the others, so
// that nothing of it outlives the call.
struct FirstArg {
    template <typename T>
        requires kIsOperand<T>
    FirstArg(const T& v, std::source_location at = std::source_location::current())
        : operand(&v), hold(&Arg::HoldAt<T>), line(at.line()), plain(kIsPlainNumber<T>) {}
    const void* operand;
    ScriptValue (*hold)(const void* operand);
    int line;
    bool plain; // a plain number, held as its real
};
inline Arg::Arg(const FirstArg& first) : value_(first.hold(first.operand)) {}

// A watcher of the builtin calls the game's code makes (the tests' call log); none in the game. It
// is shown every call, or with a table by BuiltinIndex only the builtins marked in it.
struct CallObserver {
    void (*onCall)(const char* name, int argc, ScriptValue** args, const ScriptValue& result) = nullptr;
    const bool* shown = nullptr;
};
inline CallObserver& Observer() {
    static constinit CallObserver observer;
    return observer;
}
template <BuiltinIndex I>
inline bool Observed() {
    const CallObserver& observer = Observer();
    return observer.onCall && (!observer.shown || observer.shown[static_cast<int>(I)]);
}

// The rare roads of a call, out of line: an extension function, a builtin not linked (only before a
// game is), and the observer (shown the arguments as the call held them).
void CallUnusual(BuiltinIndex builtin, int id, int argc, ScriptValue* copies, Value& result);
void Observe(BuiltinIndex builtin, int argc, ScriptValue** args, const Value& result);
// The held values' copies go by value: what the call holds never leaves it, so that nothing is
// released for a plain number.
template <typename... Copies>
[[gnu::noinline]] void ObserveHeld(BuiltinIndex builtin, const Value& result, Copies... copies) {
    constexpr size_t count = sizeof...(Copies);
    ScriptValue seen[count + 1] = {copies...};
    ScriptValue* args[count + 1] = {};
    for (size_t i = 0; i < count; ++i)
        args[i] = &seen[i];
    Observe(builtin, static_cast<int>(count), count ? args : nullptr, result);
}

// The runner's direct entries for compiled code (keyboard_check and instance_exists), taken where
// they give exactly the registry builtin's result: one argument that the builtin's int reader takes
// as a real or a bool (no error can arise). False leaves the call to the registry, which reads (and
// reports) any other kind itself.
template <BuiltinIndex I>
inline constexpr bool kHasDirect = I == BuiltinIndex::keyboard_check || I == BuiltinIndex::instance_exists;
template <BuiltinIndex I>
inline bool CallDirect(const Context& context, int argc, const ScriptValue* args, Value& result) {
    if constexpr (!kHasDirect<I>) {
        return false;
    } else {
        if (argc != 1 || !IsNumberKind(args[0])) return false;
        const int32_t n = IsFiniteReal(args[0].real) ? TruncToInt32(args[0].real) : 0;
        // The result is still undefined here.
        if constexpr (I == BuiltinIndex::keyboard_check)
            result.raw() = MakeReal(Keyboard_Check(n));
        else
            result.raw() = MakeReal(Instance_Exists(context.self, context.other, n) ? 1 : 0);
        return true;
    }
}

// Calls builtin I with the current self and other: the caller's line goes into the innermost game
// frame first, and the call is shown to the observer (if it watches I) after it. Inline at every
// call: the arguments' copies are made in place and nothing is released for a plain number.
template <BuiltinIndex I, typename... Held>
[[gnu::always_inline]] inline Value CallBuiltin(int line, const Held&... held) {
    constexpr int argc = static_cast<int>(sizeof...(Held));
    Context& context = Current();
    if (context.frame) context.frame->line = line;
    ScriptValue copies[argc > 0 ? argc : 1] = {held.Copy()...};
    Value result;
    const int id = link::BuiltinId(static_cast<int>(I));
    if (!CallDirect<I>(context, argc, copies, result)) {
        if (id >= 0 && id < kExtensionFunctionBase) [[likely]]
            ::CallBuiltinOnCopies<true>(context.self, context.other, result.raw(), argc, id, copies);
        else
            CallUnusual(I, id, argc, copies, result);
    }
    if (Observed<I>()) [[unlikely]] ObserveHeld(I, result, held.Copy()...);
    return result;
}

// A call whose arguments are all plain numbers: a builtin that has a function on reals (see
// Function_SetReal) is given the reals as its readers take them, with the same result, and the line
// and the observer as every call has them. The profiler's measured calls, extension functions and
// builtins without one (a null function here) go the way of every call.
template <BuiltinIndex I, int Argc>
[[gnu::always_inline]] inline TRealRoutineAny RealFunctionOf() {
    const int id = link::BuiltinId(static_cast<int>(I));
    if (id < 0 || id >= kExtensionFunctionBase || Profiler_FrameActive()) [[unlikely]]
        return nullptr;
    const BuiltinFunction& entry = function_builtin_detail::registry.entries[id];
    return entry.realArity == Argc ? entry.realFunction : nullptr;
}
template <BuiltinIndex I, typename... Reals>
    requires(std::is_same_v<Reals, double> && ...)
[[gnu::always_inline]] inline Value CallOnReals(TRealRoutineAny routine, int line, Reals... reals) {
    Context& context = Current();
    if (context.frame) context.frame->line = line;
    const auto function = reinterpret_cast<double (*)(Reals...)>(routine);
    Value result(function(RealAsArgument(reals)...));
    if (Observed<I>()) [[unlikely]] ObserveHeld(I, result, MakeReal(reals)...);
    return result;
}

template <BuiltinIndex I, int Count>
struct Builtin {
    // Any number of arguments (Count -1), or exactly Count.
    Value operator()(std::source_location at = std::source_location::current()) const
        requires(Count <= 0)
    {
        return CallBuiltin<I>(static_cast<int>(at.line()));
    }
    template <typename... Rest>
        requires(Count < 0 || static_cast<int>(sizeof...(Rest)) + 1 == Count) && (kIsOperand<Rest> && ...)
    Value operator()(FirstArg first, const Rest&... rest) const {
        if constexpr (!kHasDirect<I> && (kIsPlainNumber<Rest> && ...)) {
            if (first.plain) {
                if (const TRealRoutineAny routine = RealFunctionOf<I, 1 + static_cast<int>(sizeof...(Rest))>())
                    return CallOnReals<I>(routine, first.line, first.hold(first.operand).real,
                                          PlainNumber(rest)...);
            }
        }
        return CallBuiltin<I>(first.line, Arg(first), HeldArg<Rest>(rest)...);
    }
};

} // namespace game::face

namespace game::fn {
#define GAME_BUILTIN(name, count) inline constexpr face::Builtin<face::BuiltinIndex::name, count> name{};
#include "Game/Face/Builtins.def"
#undef GAME_BUILTIN
} // namespace game::fn
