// The controller mapping database: how a controller's raw buttons, axes and hats form the standard
// layout, in the text format of the SDL game-controller database (one device per line:
// GUID,name,key:value,...). Newest first; it lives for the whole run and only grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr int kMappingElements = 21;

// Element positions: 0 "a" to 15 "dpright", 16 "leftx" to 19 "righty", 20 "back".
enum GamepadMappingElement : int {
    kMappingA = 0,
    kMappingDpRight = 15,
    kMappingLeftX = 16,
    kMappingRightY = 19,
    kMappingBack = 20,
};

struct GamepadMappingInput {
    enum Kind : int32_t { kNone = 0, kAxis = 1, kButton = 2, kHat = 3 };
    int32_t kind = kNone;
    int32_t index = -1;
    int32_t hatMask = -1;
};

struct GamepadMapping {
    GamepadMapping* next = nullptr;
    std::string guid; // as written; compared ignoring case
    std::string name;
    int32_t platform = -1; // -1 without a "platform" key; 0 Windows, 1 Mac OS X, 6 Linux
    GamepadMappingInput elements[kMappingElements];
};

// Parses one line into a new record at the head of the list; null (nothing added) without a first
// and a second comma.
GamepadMapping* GamepadMapping_Parse(const char* line);
// Every line that does not begin with "#"; the number added. Failures are logged.
int GamepadMapping_AddFromText(const char* text, size_t length);
// The file from the save area, else the program folder; 0 when neither has it.
int GamepadMapping_AddFromFile(const char* name);
// The newest record for this platform whose GUID is the 16 bytes' lowercase hex digits.
const GamepadMapping* GamepadMapping_Find(const uint8_t guid[16]);
// The whole database as text, one line per record from the newest.
std::string GamepadMapping_Dump();
// The runner's own database text.
const char* GamepadMapping_BuiltInText();
// Empties the database (shutdown of a run, tests).
void GamepadMapping_FreeAll();
