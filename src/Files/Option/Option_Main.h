// The game's options: the option chunk ("OPTN") of the game data file in either of its two forms,
// the defaults every option takes before the chunk is read, and the name-value constants that the
// chunk carries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Files/Runner/Runner_Form.h"

// The option bits, as the flag-word form holds them. The options without a name here are stored
// only; bit 0x80000 is not read at all.
inline constexpr uint32_t kOptionFullScreen = 0x1;
inline constexpr uint32_t kOptionNewAudio = 0x4;
inline constexpr uint32_t kOptionShowCursor = 0x10;
inline constexpr uint32_t kOptionChangeDisplayMode = 0x80;
inline constexpr uint32_t kOptionAltEnterFullScreen = 0x200;
inline constexpr uint32_t kOptionFreezeWhenInactive = 0x8000;
inline constexpr uint32_t kOptionAbortOnAllErrors = 0x200000;
inline constexpr uint32_t kOptionCollisionCompatibility = 0x4000000;
inline constexpr uint32_t kOptionOldBoundingBoxRounding = 0x8000000;

struct OptionConstant {
    std::optional<std::string> name;
    std::optional<std::string> value; // a missing value stays missing
};

struct GameOptions {
    uint32_t flags = 0;
    int32_t value16 = 100;
    uint32_t windowColour = 0xFFFFFF;
    int32_t colourDepthCode = 0; // 1 = 16 bits, 2 = 32 bits
    int32_t resolutionCode = 0;  // 1 = 320x240 ... 6 = 1600x1200
    int32_t frequencyCode = 0;   // 1 = 60 Hz ... 5 = 120 Hz
    int32_t value36 = 0;
    int32_t value40 = 0;
    std::optional<std::string> text; // kept across games when a later file lacks it
    uint8_t flag56 = 1;
    bool displayErrors = true;             // not in the chunk: "-noerrors" clears it until the reset
    std::vector<OptionConstant> constants; // every pair but the two special ones
    int32_t versionMajor = 0;              // the constants "VersionMajor" and "VersionMinor"
    int32_t versionMinor = 0;
    std::optional<uint32_t> drawColour; // "@@DrawColour" (ARGB): restored at every game start in layer mode

    bool Has(uint32_t bit) const { return (flags & bit) != 0; }
};
GameOptions& Option_Game();

// The defaults: every option of the table but the new audio system, bits 0x800000 to 0x8000000 and
// the option text; no constants; display errors on.
void Option_Reset();
// Reads the chunk. False, with the options left as they were, when the flag-word form has a form
// version other than 2. A field outside the chunk throws DataFileError (the walk refuses the file).
// "@@SleepMargin" sets the sleep margin (over the ini and the command line) and "@@DrawColour" the
// draw colour; neither is kept as a constant.
bool Option_Load(const GameChunk& chunk);
