/*
 * Turns the option chunk into the one GameOptions record and passes parts of it on to the
 * graphics, error and collision code. A load merges the option bits over those already held, then
 * overwrites the plain values and rebuilds the constants, so a bit that the chunk's form does not
 * supply keeps the value it had before. Reset and load both end in the same hand-over, which keeps
 * the other modules in step with the record. The load takes the format version and the window
 * setting from Runner_Game(), so both must be filled in first.
 */
#include "Files/Option/Option_Main.h"

#include <cstdlib>
#include <cstring>

#include "Files/Code/Code_Error.h"
#include "Files/Collision/Collision_Settings.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Option/Option_Runner.h"
#include "Files/Runner/Runner_Game.h"

namespace {
// Options that a reset leaves as an earlier game set them, and those a reset turns on.
constexpr uint32_t kNotReset = kOptionNewAudio | 0x800000 | 0x1000000 | 0x2000000 |
                               kOptionCollisionCompatibility | kOptionOldBoundingBoxRounding;
// A bit in neither mask is cleared by a reset: with old flags 0x5, bit 0x4 survives through
// kNotReset while the full-screen bit 0x1 goes.
constexpr uint32_t kOnByDefault = kOptionShowCursor | kOptionAltEnterFullScreen | 0x400 | 0x800 | 0x1000 |
                                  0x2000 | 0x4000 | 0x10000 | 0x40000;
// Left out of the given bits in both forms, so a load never changes it.
constexpr uint32_t kNotRead = 0x80000;
constexpr uint32_t kNewerFormatOnly = 0x800000; // read for format versions above 4

// The one-word-per-option form: the bit each word at an offset stands for.
struct WordOption {
    uint32_t offset;
    uint32_t bit;
};
// The offsets missing from this run belong in part to kWordLayout, which reads its values from
// between the option words (20, 32, 40 and so on). A new entry must not reuse one of those.
constexpr WordOption kWordOptions[] = {
    {0, 0x1},       {4, 0x2},        {8, 0x4},        {12, 0x8},       {16, 0x10},      {24, 0x20},
    {28, 0x40},     {36, 0x80},      {52, 0x100},     {60, 0x200},     {64, 0x400},     {68, 0x800},
    {72, 0x1000},   {76, 0x2000},    {80, 0x4000},    {88, 0x8000},    {92, 0x10000},   {108, 0x20000},
    {116, 0x40000}, {124, 0x100000}, {128, 0x200000}, {132, 0x400000}, {136, 0x800000},
};

// Byte offsets inside the chunk. The pair table starts 4 bytes after count, so that field also
// fixes where the constants lie.
struct Layout {
    uint32_t value16, windowColour, colourDepth, resolution, frequency, value36, value40, text, flag56, count;
};
constexpr Layout kFlagWordLayout{16, 20, 24, 28, 32, 36, 40, 52, 56, 60};
constexpr Layout kWordLayout{20, 32, 40, 44, 48, 56, 84, 104, 112, 140};

std::optional<std::string> OptionalText(const GameChunk& chunk, uint64_t at) {
    const char* text = chunk.Text(at);
    return text ? std::optional<std::string>(text) : std::nullopt;
}

// Bits the file gives replace the old ones; the rest keep their values.
void MergeFlags(GameOptions& options, uint32_t read, uint32_t given) {
    // With old flags 0x4000010, read 0x1 and a given mask that lacks 0x4000000, the result is
    // 0x4000001: the 0x10 is cleared because it was given as 0, and the high bit stays.
    options.flags = (options.flags & ~given) | (read & given);
}

uint32_t ReadFlagWord(const GameChunk& chunk) {
    return chunk.U32(8);
}

// The word form's bits; 0x1000000 and 0x2000000 become false, the collision bits are not set.
uint32_t ReadWordFlags(const GameChunk& chunk, int formatVersion) {
    uint32_t flags = 0;
    for (const WordOption& word : kWordOptions) {
        // Option_Load takes the same bit out of its given mask for these versions, so skipping it
        // here means "keep the old value", not "false". The two tests must agree.
        if (word.bit == kNewerFormatOnly && formatVersion <= 4) continue;
        if (chunk.U32(word.offset) != 0) flags |= word.bit;
    }
    return flags;
}

void ReadValues(GameOptions& options, const GameChunk& chunk, const Layout& at) {
    options.value16 = chunk.I32(at.value16);
    options.windowColour = chunk.U32(at.windowColour);
    options.colourDepthCode = chunk.I32(at.colourDepth);
    options.resolutionCode = chunk.I32(at.resolution);
    options.frequencyCode = chunk.I32(at.frequency);
    options.value36 = chunk.I32(at.value36);
    options.value40 = chunk.I32(at.value40);
    options.text = OptionalText(chunk, at.text);
    options.flag56 = chunk.U32(at.flag56) != 0 ? 1 : 0;
}

bool IsNamed(const std::optional<std::string>& name, const char* text) {
    return name && *name == text;
}

// The pairs {name, value}: the two special ones act at once, the others are kept.
void ReadConstants(GameOptions& options, const GameChunk& chunk, uint32_t countAt) {
    const uint32_t count = chunk.U32(countAt);
    // The sums are done in 64 bits because count comes from the file: 0x20000000 pairs times 8
    // would wrap to 0 in 32 bits and slip past the range check below.
    const uint64_t first = uint64_t{countAt} + 4;
    chunk.Bytes(first, uint64_t{count} * 8); // the whole table lies inside the chunk
    options.constants.clear();
    for (uint32_t i = 0; i < count; ++i) {
        // In the flag-word form count lies at 60, so the pairs start at 64 and pair 2 has its name
        // at 80 and its value at 84.
        OptionConstant pair{OptionalText(chunk, first + i * 8ull), OptionalText(chunk, first + i * 8ull + 4)};
        // A missing value must not reach atoi or strtoul as a null pointer; the kept pair still
        // records that it was missing.
        const char* value = pair.value ? pair.value->c_str() : "";
        if (IsNamed(pair.name, "@@SleepMargin")) {
            Option_SetSleepMargin(std::atoi(value));
        } else if (IsNamed(pair.name, "@@DrawColour")) {
            // Base 0 lets the text choose its own notation: a 0x prefix means hexadecimal, a
            // leading 0 octal, anything else decimal.
            options.drawColour = static_cast<uint32_t>(std::strtoul(value, nullptr, 0));
            Draw_SetColourARGB(*options.drawColour);
        } else {
            // The version constants are copied out and also stay in the list. When a chunk lacks
            // one, the number from an earlier load remains until a reset.
            if (IsNamed(pair.name, "VersionMajor")) options.versionMajor = std::atoi(value);
            if (IsNamed(pair.name, "VersionMinor")) options.versionMinor = std::atoi(value);
            options.constants.push_back(std::move(pair));
        }
    }
}

// The options that the window, the window procedure and the error report read.
void HandOver(const GameOptions& options) {
    GraphicsSettings& graphics = GR_Settings();
    graphics.showCursor = options.Has(kOptionShowCursor);
    graphics.altEnterFullscreen = options.Has(kOptionAltEnterFullScreen);
    Error_State().abortOnAllErrors = options.Has(kOptionAbortOnAllErrors);
    Collision_SetOptionFlags(options.flags);
}
} // namespace

// Before the first Option_Reset the flags are 0; the options that are on by default come from the
// reset, not from the member initialisers.
GameOptions& Option_Game() {
    static GameOptions options;
    return options;
}

void Option_Reset() {
    GameOptions& options = Option_Game();
    GameOptions defaults;
    defaults.flags = (options.flags & kNotReset) | kOnByDefault;
    // The text has to be moved out before the assignment below replaces the whole record.
    defaults.text = std::move(options.text);
    options = std::move(defaults);
    HandOver(options);
}

bool Option_Load(const GameChunk& chunk) {
    GameOptions& options = Option_Game();
    const int formatVersion = Runner_Game().header.formatVersion;
    uint32_t given = ~(kNotRead | kOptionCollisionCompatibility | kOptionOldBoundingBoxRounding);
    if (formatVersion <= 4) given &= ~kNewerFormatOnly;
    // The sign of the first word tells the forms apart. In the word form that word is itself an
    // option (bit 0x1), so it must not be negative there.
    if (chunk.I32(0) < 0) {
        // This return comes before the first change, which is what leaves the options untouched on
        // a refusal.
        if (chunk.I32(4) != 2) return false;
        // Only the flag-word form stores the two collision bits, so they join the given mask here;
        // the word form leaves them as they were.
        MergeFlags(options, ReadFlagWord(chunk),
                   given | kOptionCollisionCompatibility | kOptionOldBoundingBoxRounding);
        ReadValues(options, chunk, kFlagWordLayout);
        ReadConstants(options, chunk, kFlagWordLayout.count);
    } else {
        MergeFlags(options, ReadWordFlags(chunk, formatVersion), given);
        ReadValues(options, chunk, kWordLayout);
        ReadConstants(options, chunk, kWordLayout.count);
    }
    // The window setting overrides the file, so this must follow the merge, and it must precede
    // HandOver, which passes on the whole flag word.
    if (Runner_Game().settings.inAWindow) options.flags &= ~kOptionFullScreen;
    GR_Window_SetColour(options.windowColour);
    HandOver(options);
    return true;
}
