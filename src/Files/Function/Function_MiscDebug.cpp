// The game speed and the debugging builtins.
#include <cstring>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/VM_Exec.h"
#include "Files/Debug/Debug_Overlay.h"
#include "Files/Debug/Debug_Remote.h"
#include "Files/Function/Function_Misc.h"
#include "Files/Function/Function_MiscBuiltins.h"
#include "Files/Run/Run_GameClock.h"
#include "Platform/MemoryManager.h"

namespace {
constexpr int kMessageLine = 1024; // a longer text goes out in pieces of kMessagePiece
constexpr int kMessagePiece = 1023;
constexpr double kMicroseconds = 1000000;

// debug_event's commands, matched by their first characters in this order.
struct DebugCommand {
    const char* name;
    size_t compared;
    void (*act)();
};
const DebugCommand kDebugCommands[] = {
    {"DumpMemory", 6, MemoryManager_PrintTotal},
    {"VMTraceOn", 9, [] { VM_Settings().trace = true; }},
    {"VMTraceOff", 10, [] { VM_Settings().trace = false; }},
    {"VMBadRefsIgnore", 15, [] { VM_Settings().badRefsIgnore = true; }},
    {"VMBadRefsCrash", 14, [] { VM_Settings().badRefsIgnore = false; }},
    {"MultithreadGCOn", 15, [] { VM_Settings().threadedCollection = true; }},
    {"MultithreadGCOff", 15, [] { VM_Settings().threadedCollection = false; }},
};

void WriteDebugText(const char* text) {
    const size_t length = std::strlen(text);
    if (length <= kMessageLine) {
        OutputConsole->Output("%s\n", text);
    } else {
        const size_t pieces = (length - 1) / kMessagePiece;
        for (size_t i = 0; i < pieces; ++i)
            OutputConsole->Output("%.*s", kMessagePiece, text + i * kMessagePiece);
        OutputConsole->Output("%s\n", text + pieces * kMessagePiece);
    }
    if (Debug_IsConnected()) Debug_AddTag(kDebugTagUser, "%s", text);
}
} // namespace

void Misc_ShowDebugMessage(const ScriptValue& value) {
    if (const char* text = Value_GetStringText(value)) {
        WriteDebugText(text);
        return;
    }
    if (value.Kind() == VALUE_STRING) {
        WriteDebugText("");
        return;
    }
    char* text = Value_NewText(value, 256);
    WriteDebugText(text ? text : "");
    MemFree(text);
}

MISC_BUILTIN(F_ShowDebugMessage) {
    Misc_ShowDebugMessage(args[0]);
}

MISC_BUILTIN(F_ShowDebugOverlay) {
    if (GetArgBool(args, 0))
        DebugOverlay_Flags() |= kDebugOverlayShown;
    else
        DebugOverlay_Flags() &= ~kDebugOverlayShown;
}

MISC_BUILTIN(F_DebugEvent) {
    const ArgumentText name(args, 0);
    const char* text = name.Get() ? name.Get() : "";
    EventLog_Write("%s", text);
    for (const DebugCommand& command : kDebugCommands) {
        if (std::strncmp(text, command.name, command.compared) != 0) continue;
        command.act();
        break;
    }
    if (Debug_IsConnected()) Debug_AddTag(kDebugTagUser, "%s", text);
}

MISC_BUILTIN(F_GameSetSpeed) {
    const double value = GetArgReal(args, 0);
    if (value < 0) {
        ShowError("game_set_speed() - game time can't run backwards", false);
        return;
    }
    CGameClock& clock = Run_GameClock();
    const int32_t kind = GetArgInt32(args, 1);
    if (value == 0)
        clock.SetFps(0);
    else if (kind == 0)
        clock.SetFps(value);
    else if (kind == 1)
        clock.SetFps(kMicroseconds / value);
}

MISC_BUILTIN(F_GameGetSpeed) {
    const CGameClock& clock = Run_GameClock();
    if (clock.Fps() <= 0) {
        result = MakeReal(0);
        return;
    }
    const double fps = clock.GetFps();
    result = MakeReal(GetArgInt32(args, 0) == 0 ? fps : kMicroseconds / fps);
}
