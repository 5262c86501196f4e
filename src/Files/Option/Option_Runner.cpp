/*
 * Holds the options ini for the runner and applies its debug and trace keys to the RunnerOptions
 * record.
 */
#include "Files/Option/Option_Runner.h"

#include <cstdlib>

#include "Files/Base/IniFile.h"
#include "Files/Debug/Debug_Overlay.h"
#include "Files/Physics/Physics_Main.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Support/Support_Timing.h"

namespace {
std::unique_ptr<IniFile>& HeldIni() {
    static std::unique_ptr<IniFile> ini;
    return ini;
}
} // namespace

void Option_SetSleepMargin(int milliseconds) {
    Timing_SetSleepMargin(milliseconds > 0 ? milliseconds : 0);
}

void Option_SetDebug(bool on) {
    RunnerOptions& options = Option_Runner();
    options.debug = on;
    // This is an assignment, so switching debug on drops the other debug flags; switching it off
    // leaves the flags as they are.
    if (on) options.debugFlags = kDebugOverlayShown;
}

void ReadRunnerIniDefaults(const IniFile* ini) {
    // The assert handler and ReadRunnerOptions come before the null test, so they also run when
    // there is no ini.
    Physics_InstallAssertHandler();
    ReadRunnerOptions(ini);
    if (!ini) return;
    if (const IniKey* key = ini->FindKey("DEFAULT", "Debug"))
        Option_SetDebug(std::atoi(key->value.c_str()) != 0);
    if (const IniKey* key = ini->FindKey("DEFAULT", "Trace"))
        Option_Runner().trace = std::atoi(key->value.c_str()) != 0;
}

void Option_LoadIni(const char* path) {
    std::unique_ptr<IniFile>& held = HeldIni();
    // The held file is reused only when one exists and a return game is set; otherwise it is read
    // afresh. Its keys are applied again in both cases.
    if (!held || !Runner_Game().settings.returnGame) {
        held = std::make_unique<IniFile>();
        held->LoadFromPath(path ? path : "");
    }
    ReadRunnerIniDefaults(held.get());
}

const IniFile* Option_Ini() {
    return HeldIni().get();
}

void Option_FreeIni() {
    HeldIni().reset();
}
