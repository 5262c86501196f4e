// The runner's own settings, taken from the command line and from "options.ini" beside the game
// (the game's options come from its option chunk, Option_Main.h). The device-layer switches of the
// same sources live in GR_Settings().
#pragma once

#include <cstdint>
#include <memory>

class IniFile;

struct RunnerOptions {
    bool sleepMarginGiven = false;       // "-sleepmargin": the ini key is then ignored
    bool createTexturesOnDemand = false; // key "CreateTexturesOnDemand"
    bool debug = false;                  // "-debug", key "Debug" of section "DEFAULT"
    int32_t debugFlags = 0;              // 2 the debug overlay, 0x10 audio debugging
    bool trace = false;                  // "-trace", key "Trace" of section "DEFAULT"
};
// Inline: the interpreter reads the trace switch on every script call.
inline RunnerOptions& Option_Runner() {
    static constinit RunnerOptions options;
    return options;
}

// The sleep margin of the frame wait in milliseconds, from whichever source sets it. A negative
// number becomes 0: the timer sleep must end before the wait does.
void Option_SetSleepMargin(int milliseconds);
// The debug setting; on, it also selects the debug overlay.
void Option_SetDebug(bool on);

// Section "Windows" (ReadRunnerOptions), then section "DEFAULT": "Debug" and "Trace". A missing
// key changes nothing; nothing happens without an ini.
void ReadRunnerIniDefaults(const IniFile* ini);

// Loads "options.ini" and makes it the runner's options ini (after a game switch with a return
// game an ini already held stays in use), then reads its sections. The loader calls this when the
// file exists beside the game.
void Option_LoadIni(const char* path);
// The runner's options ini; none until one was loaded.
const IniFile* Option_Ini();
void Option_FreeIni();
