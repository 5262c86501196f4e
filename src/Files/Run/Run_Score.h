// The highscore table: ten entries in rank order, kept in "hiscore.dat" in the save folder
// (little-endian: "HISC", the file's total size, then per entry the name's length, its bytes padded
// with 0xF0 to a multiple of 4, and the score). Initialised at engine start, loaded when the
// builtins are registered, written at shutdown when it changed. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "Files/Runner/Runner_Text.h"

inline constexpr int kHighscoreEntries = 10;
inline constexpr uint32_t kHighscoreMaxName = 256; // a longer name in the file ends the read
inline constexpr const char* kHighscoreFile = "hiscore.dat";

struct HighscoreEntry {
    MemText name; // none for an entry read without a name
    int32_t score = 0;
};

struct HighscoreTable {
    HighscoreEntry entries[kHighscoreEntries]; // rank 1 first
    bool changed = false;                      // set by adds and clears
};
HighscoreTable& Highscore_Table();

// The three texts of highscore_set_strings; only nobody is used (clearing names every entry so).
struct HighscoreStrings {
    MemText caption = Text_Copy("Top Ten Players");
    MemText nobody = Text_Copy("<nobody>");
    MemText escape = Text_Copy("press <Escape> to close");
};
HighscoreStrings& Highscore_Strings();

// What the old highscore window's builtins store; nothing reads it.
struct HighscoreDisplay {
    int32_t background = 0;
    bool border = false;
    int32_t colours[3] = {};
    MemText fontName = Text_Copy("Times New Roman");
    int32_t fontSize = 0;
};
HighscoreDisplay& Highscore_Display();

// Every entry {nobody, 0}. Init leaves the changed flag alone; Clear sets it, so that a clear is
// saved like any other change.
void Highscore_Init();
void Highscore_Clear();
// Index 1..10; a null name stores the empty text.
void Highscore_Set(int index, const char* name, int32_t score);
// Outside 1..10: 0 and null.
int32_t Highscore_GetValue(int index);
const char* Highscore_GetName(int index);
// Enters the score at the first rank whose score is strictly lower (ties go below); the tenth
// entry falls off. A score no higher than the tenth changes nothing.
void Highscore_Add(const char* name, int32_t score);

// The file's bytes, and reading them into the table: false (the table untouched) for a wrong magic
// or a file shorter than its stored size; otherwise the entries in order until one runs past the
// bytes or names more than 256 bytes, which ends the read. Reading clears the changed flag.
std::vector<uint8_t> Highscore_Serialise();
bool Highscore_ReadBytes(const uint8_t* bytes, size_t size);
// Writes the file when the table changed; a failed write keeps the flag (SaveFile says so on the
// error console).
void Highscore_Save();
// Reads the file when it exists.
void Highscore_Load();
// The old highscore window: shows nothing.
void Highscore_Show();

// The text drawing draw_highscore uses (separation and width -1: the font's line height, no
// wrapping): the text layer's, which the runner installs at start-up; nothing is drawn without them.
struct HighscoreTextHooks {
    void (*draw)(float x, float y, const char* text, int separation, int width) = nullptr;
    float (*width)(const char* text, int separation, int width) = nullptr;
};
HighscoreTextHooks& Highscore_TextHooks();
// draw_highscore: names at x1 and scores ending at x2, one rank every (y2 - y1) / 10 from y1.
void Highscore_Draw(int x1, int y1, int x2, int y2);
