// The keyboard builtins and the input-handling builtins.
#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/Function/Function_InteractionBuiltins.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_State.h"
#include "Shim/Win32/Win32Messages.h"
#include "Win32/PumpMessages.h"

namespace {
constexpr int kNoKey = 0, kAnyKey = 1;

// keyboard_check over one of the step's key states.
uint8_t CheckKey(bool (*state)(int key), int key) {
    if (key == kNoKey || key == kAnyKey) {
        bool any = false;
        for (int k = 0; k < kKeyCount && !any; ++k)
            any = state(k);
        return (key == kAnyKey) == any;
    }
    return key >= 2 && key < kKeyCount && state(key);
}

// A keyboard check on an argument of any kind.
template <bool (*State)(int key)>
[[gnu::noinline]] void AnswerAnyKeyCheck(ScriptValue& result, const ScriptValue* args) {
    result = MakeReal(CheckKey(State, GetArgInt32(args, 0)));
}

// A keyboard check builtin: a key from 2 to 255 given as a plain real reads its flag of the step's
// state straight (what CheckKey answers for it); any other argument goes through CheckKey.
template <bool (*State)(int key), uint8_t (IOKeyboard::*Flags)[kKeyCount]>
void AnswerKeyCheck(ScriptValue& result, const ScriptValue* args) {
    const ScriptValue& key = args[0];
    if (key.kind != VALUE_REAL || !(key.real >= 2 && key.real < kKeyCount)) [[unlikely]]
        return AnswerAnyKeyCheck<State>(result, args);
    const int code = static_cast<int>(key.real);
    result = MakeReal((IO_InputState().keys.*Flags)[code] != 0);
}

bool NumLockOn() {
    return GetKeyState(VK_NUMLOCK) > 0; // on, and the key not held at the moment
}

// A synthesised key goes to the game's own window, never to the rest of the system.
void PostKey(int key, bool down) {
    Win32_PostKeyInput(GR_Window_State().window, key, down);
}
} // namespace

uint8_t Keyboard_Check(int key) {
    return CheckKey(IO_KeyDown, key);
}

void F_KeyboardCheck(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    AnswerKeyCheck<IO_KeyDown, &IOKeyboard::held>(result, args);
}

void F_KeyboardCheckPressed(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    AnswerKeyCheck<IO_KeyPressed, &IOKeyboard::pressed>(result, args);
}

void F_KeyboardCheckReleased(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    AnswerKeyCheck<IO_KeyReleased, &IOKeyboard::released>(result, args);
}

void F_KeyboardCheckDirect(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const int key = GetArgInt32(args, 0);
    result = MakeReal(static_cast<unsigned>(key) < kKeyCount && GetAsyncKeyState(key) < 0);
}

void F_KeyboardKeyPress(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    PostKey(GetArgInt32(args, 0), true);
}

void F_KeyboardKeyRelease(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    PostKey(GetArgInt32(args, 0), false);
}

void F_KeyboardGetNumlock(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(NumLockOn());
}

void F_KeyboardSetNumlock(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    if (GetArgBool(args, 0) == NumLockOn()) return;
    PostKey(VK_NUMLOCK, true);
    PostKey(VK_NUMLOCK, false);
}

void F_KeyboardSetMap(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    IO_SetKeyMap(GetArgInt32(args, 0), GetArgInt32(args, 1));
}

void F_KeyboardGetMap(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(IO_GetKeyMap(GetArgInt32(args, 0)));
}

void F_KeyboardUnsetMap(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {
    for (int k = 0; k < kKeyCount; ++k)
        IO_SetKeyMap(k, k);
}

void F_KeyboardClear(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    const int key = GetArgInt32(args, 0);
    PumpMessages();
    IO_ClearKey(key);
}

void F_KeyboardWait(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {
    IO_SetLastKey(0);
    Interaction_WaitFor([] { return IO_GetPendingLastKey() != 0; });
}

void F_IoClear(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {
    PumpMessages();
    IO_Clear();
}

void F_IoHandle(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {
    PumpMessages();
}
