// The Steam glue: the client library loaded at run time when the game data names a Steam app id,
// its callbacks run once a step, and the steam_* builtins. Main thread only.
#pragma once

#include <string>

// Steam_Init, then the 82 steam_* builtins in their fixed order.
void InitSteamFunctions();
// The start: a positive app id writes "steam_appid.txt" into the program folder, loads the library,
// starts it and acquires its interfaces. A failed start is not tried again during the process.
void Steam_Init();
bool Steam_IsInitialised();
// The library's callbacks, then the stats store (the step, after the network poll).
void Steam_Tick();
// The modules' shutdowns, the library's, and its unloading (the end of the run).
void Steam_Shutdown();

// Where the glue looks: the library first in `libraryFolder` (the program folder until set), then
// through the system search path when `searchPath` is on; "steam_appid.txt" goes into
// `programFolder`. Empty folders stand for the program folder.
struct SteamLocations {
    std::string libraryFolder;
    bool searchPath = true;
    std::string programFolder;
};
SteamLocations& Steam_Locations();
