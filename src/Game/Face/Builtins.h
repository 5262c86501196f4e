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
#include "Game/Face/Instance.h"

namespace game::face {

enum class BuiltinIndex : int {
#define GAME_BUILTIN(name, count) name,
#include "Game/Face/Builtins.def"
#undef GAME_BUILTIN
    kCount
};

// One argument, held as the runtime holds a value (a text is a record of its own, a value a
// reference more) until the call returns.
class Arg {
public:
    template <typename T>
        requires kIsOperand<T>
    Arg(const T& v) {
        if constexpr (kIsText<T>) {
            value_ = MakeString(TextOf(v));
        } else if constexpr (kIsPlainNumber<T>) {
            value_ = MakeReal(PlainNumber(v));
        } else if constexpr (std::is_same_v<T, Value>) {
            value_ = RetainValue(v.raw());
        } else {
            Operand o(v);
            value_ = RetainValue(o.get());
        }
    }
    ~Arg() { FreeValue(value_); }
    Arg(const Arg&) = delete;
    Arg& operator=(const Arg&) = delete;
    ScriptValue* get() { return &value_; }

private:
    static const char* TextOf(const char* text) { return text; }
    static const char* TextOf(const std::string& text) { return text.c_str(); }
    ScriptValue value_;
};

// The first argument carries the caller's line.
struct FirstArg {
    template <typename T>
        requires kIsOperand<T>
    FirstArg(const T& v, std::source_location at = std::source_location::current()) : arg(v), line(at.line()) {}
    Arg arg;
    int line;
};

// A watcher of every builtin call the game's code makes (the tests' call log); none in the game.
struct CallObserver {
    void (*onCall)(const char* name, int argc, ScriptValue** args, const ScriptValue& result) = nullptr;
};
inline CallObserver& Observer() {
    static constinit CallObserver observer;
    return observer;
}

// The rare roads of a call, out of line: an extension function, a builtin not linked (only before a
// game is), and the observer.
void CallUnusual(BuiltinIndex builtin, int id, int argc, ScriptValue** args, Value& result);
void Observe(BuiltinIndex builtin, int argc, ScriptValue** args, const Value& result);
// The runner's direct entries for compiled code (keyboard_check and instance_exists), taken where
// they give exactly the registry builtin's result: false leaves the call to the registry.
bool CallDirect(BuiltinIndex builtin, const Context& context, int argc, ScriptValue** args, Value& result);
template <BuiltinIndex I>
inline constexpr bool kHasDirect = I == BuiltinIndex::keyboard_check || I == BuiltinIndex::instance_exists;

// Calls builtin I with the current self and other: the caller's line goes into the innermost game
// frame first, and the call is shown to the observer (if any) after it.
template <BuiltinIndex I>
inline Value CallBuiltin(int line, int argc, ScriptValue** args) {
    Context& context = Current();
    if (context.frame) context.frame->line = line;
    Value result;
    const int id = link::BuiltinId(static_cast<int>(I));
    if constexpr (kHasDirect<I>) {
        if (CallDirect(I, context, argc, args, result)) {
            if (Observer().onCall) [[unlikely]] Observe(I, argc, args, result);
            return result;
        }
    }
    if (id >= 0 && id < kExtensionFunctionBase) [[likely]]
        ::CallBuiltin(context.self, context.other, result.raw(), argc, id, args);
    else
        CallUnusual(I, id, argc, args, result);
    if (Observer().onCall) [[unlikely]] Observe(I, argc, args, result);
    return result;
}

template <BuiltinIndex I, int Count>
struct Builtin {
    // Any number of arguments (Count -1), or exactly Count.
    Value operator()(std::source_location at = std::source_location::current()) const
        requires(Count <= 0)
    {
        return CallBuiltin<I>(static_cast<int>(at.line()), 0, nullptr);
    }
    template <typename... Rest>
        requires(Count < 0 || static_cast<int>(sizeof...(Rest)) + 1 == Count) && (kIsOperand<Rest> && ...)
    Value operator()(FirstArg first, const Rest&... rest) const {
        return Call(first, Arg(rest)...);
    }

private:
    template <typename... Args>
    static Value Call(FirstArg& first, Args&&... rest) {
        ScriptValue* args[] = {first.arg.get(), rest.get()...};
        return CallBuiltin<I>(first.line, static_cast<int>(1 + sizeof...(Args)), args);
    }
};

} // namespace game::face

namespace game::fn {
#define GAME_BUILTIN(name, count) inline constexpr face::Builtin<face::BuiltinIndex::name, count> name{};
#include "Game/Face/Builtins.def"
#undef GAME_BUILTIN
} // namespace game::fn
