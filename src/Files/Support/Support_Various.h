// Small platform helpers: environment variables, the old-style '#' line breaks, byte order.
#pragma once

// The variable's value as a new text from the memory manager (the caller frees it with MemFree), or
// null when the variable is not set.
char* Env_GetVariable(const char* name);

// Game data of the newer format keeps '#' as it is; the data-file loader sets this from the
// general-information chunk.
void String_SetNewerFormat(bool newer);
bool String_GetNewerFormat();

// Turns every '#' of a UTF-8 text into a carriage return, in place; "\#" becomes a plain '#'. With
// the newer format the text is left alone. Returns the number of characters of the resulting text.
int String_HashToNewline(char* text);

// The platform code the game sees: 0, Windows, as os_type answers (the game's behaviour depends on
// it); the controller mappings compare it. Tests of other platforms' branches set another code
// (OS_SetType) for the run of their game; nothing in the runner changes it.
inline constexpr int kOsWindows = 0;
inline int& OS_TypeCode() {
    static constinit int type = kOsWindows;
    return type;
}
inline int OS_GetType() {
    return OS_TypeCode();
}
inline void OS_SetType(int type) {
    OS_TypeCode() = type;
}

// The device code the game sees: -1, no particular device (os_device and Tarn_GetDevice).
constexpr int OS_GetDevice() {
    return -1;
}

// This runner only runs on little-endian machines.
constexpr bool Platform_IsBigEndian() {
    return false;
}

// Reads a comma-separated file (the save folder first, else the program folder; its text ends at
// its length or first zero byte) into a new grid of strings; its index, or -1 when the file is in
// neither or the grid would hold more cells than a grid can. A CR ends a line, an LF one too unless
// it follows a CR; the first line's cells give the columns. A quoted part opens with a double quote
// at the start of a cell and closes at a double quote followed by a comma or the line's end; within
// a cell two double quotes give one and a single one is dropped. Cells past the columns are dropped;
// an empty line is a row without cells; cells not given keep the grid's real 0.
int LoadCSV(const char* name);
