// The game's compiled functions, defined under the names the data file's code indices give them:
//
//     GAME_EVENT(oCheckPoint, Step_0) { ... }        tsl_Object_oCheckPoint_Step_0
//     GAME_ROOM_CREATE(room_intro) { ... }           tsl_Room_room_intro_Create
//     Value scr_death() { GAME_SCRIPT_FRAME(scr_death); ... }
//     GAME_SCRIPT_ENTRY(scr_death)                   tsl_Script_scr_death, for the runner
//
// Each runs with its frame on the runtime's call stack (a runtime error then reads "called from -
// tsl_Object_oCheckPoint_Step_0 (line 41)", the line of the last builtin call) and the event's self
// and other current. They are written inside `namespace game`; a misspelt name is a compile error.
// Scripts are plain C++ functions that other game code calls directly; GAME_SCRIPT_ENTRY gives the
// runner the compiled function of the script's code index, which converts the arguments as the
// runtime does (a missing one is undefined) and gives real 0 for a script without a result.
#pragma once

#include <type_traits>
#include <utility>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Record.h"
#include "Game/Face/Instance.h"
#include "GameCodeIndex.h"

namespace game {

// Every compiled function of the data file's code, by its given name.
namespace compiled {
#define TARN_GAME_DECLARE(index, name) \
    void name(CInstance* self, CInstance* other, ScriptValue& result, int argc, ScriptValue** args);
TARN_GAME_CODE(TARN_GAME_DECLARE)
#undef TARN_GAME_DECLARE
} // namespace compiled

namespace face {
// The frame and the current self and other of one run of game code; both restored at its end.
class CodeScope {
public:
    CodeScope(const char* name, CInstance* self, CInstance* other) : saved_(Current()), frame_{nullptr, name, -1} {
        CallStack_Push(frame_);
        Current() = Context{self, other, &frame_};
    }
    ~CodeScope() {
        Current() = saved_;
        CallStack_Pop(frame_);
    }
    CodeScope(const CodeScope&) = delete;
    CodeScope& operator=(const CodeScope&) = delete;

private:
    Context saved_;
    ScriptCallFrame frame_;
};

// A script called by other game code: its own frame; self and other stay the caller's.
class ScriptFrame {
public:
    explicit ScriptFrame(const char* name) : saved_(Current().frame), frame_{nullptr, name, -1} {
        CallStack_Push(frame_);
        Current().frame = &frame_;
    }
    ~ScriptFrame() {
        Current().frame = saved_;
        CallStack_Pop(frame_);
    }
    ScriptFrame(const ScriptFrame&) = delete;
    ScriptFrame& operator=(const ScriptFrame&) = delete;

private:
    ScriptCallFrame* saved_;
    ScriptCallFrame frame_;
};

// Self and other for the runner's call of a script; the script pushes its own frame.
class ContextScope {
public:
    ContextScope(CInstance* self, CInstance* other) : saved_(Current()) {
        Current().self = self;
        Current().other = other;
    }
    ~ContextScope() { Current() = saved_; }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    Context saved_;
};

// Argument n of the runner's call: undefined when it was not given.
template <typename Param>
std::decay_t<Param> ScriptArgument(int n, int argc, ScriptValue** args) {
    const Value v = n < argc && args && args[n] ? Value(*args[n]) : Value();
    if constexpr (std::is_same_v<std::decay_t<Param>, Real>)
        return v.AsReal();
    else
        return v;
}

template <typename Result, typename... Params, size_t... N>
void RunScript(Result (*script)(Params...), ScriptValue& result, int argc, ScriptValue** args,
               std::index_sequence<N...>) {
    if constexpr (std::is_void_v<Result>) {
        script(ScriptArgument<Params>(static_cast<int>(N), argc, args)...);
        AssignValue(result, MakeReal(0));
    } else {
        const Value out(script(ScriptArgument<Params>(static_cast<int>(N), argc, args)...));
        AssignValue(result, out.raw());
    }
}

template <typename Result, typename... Params>
void RunScriptEntry(Result (*script)(Params...), CInstance* self, CInstance* other, ScriptValue& result, int argc,
                    ScriptValue** args) {
    const ContextScope context(self, other);
    RunScript(script, result, argc, args, std::index_sequence_for<Params...>{});
}
} // namespace face
} // namespace game

#define GAME_CODE_BODY(name) name##_Body

// A compiled function of namespace `space` (declared there first): GAME_EVENT and GAME_ROOM_CREATE
// define the game's own in `compiled`; tests define functions of their own small games elsewhere.
#define GAME_CODE_FUNCTION_IN(space, name)                                                                     \
    static void GAME_CODE_BODY(name)(::game::Inst self, ::game::Inst other);                                  \
    void space::name(CInstance* self, CInstance* other, ScriptValue&, int, ScriptValue**) {                   \
        const ::game::face::CodeScope scope(#name, self, other);                                               \
        GAME_CODE_BODY(name)(::game::Inst(self), ::game::Inst(other));                                        \
    }                                                                                                          \
    static void GAME_CODE_BODY(name)([[maybe_unused]] ::game::Inst self, [[maybe_unused]] ::game::Inst other)

#define GAME_EVENT(object, event) GAME_CODE_FUNCTION_IN(compiled, tsl_Object_##object##_##event)
#define GAME_ROOM_CREATE(room) GAME_CODE_FUNCTION_IN(compiled, tsl_Room_##room##_Create)
#define GAME_SCRIPT_FRAME(script) const ::game::face::ScriptFrame script_frame_("tsl_Script_" #script)
#define GAME_SCRIPT_ENTRY_IN(space, script)                                                                    \
    void space::tsl_Script_##script(CInstance* self, CInstance* other, ScriptValue& result, int argc,          \
                                    ScriptValue** args) {                                                      \
        ::game::face::RunScriptEntry(&script, self, other, result, argc, args);                                \
    }
#define GAME_SCRIPT_ENTRY(script) GAME_SCRIPT_ENTRY_IN(compiled, script)
