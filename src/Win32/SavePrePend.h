// Where the game's files go, and where the program and the game file lie.
#pragma once

#include <string>

// The save prefix: the folder for the game's files, ending with '/'. $XDG_DATA_HOME (default
// ~/.local/share), or $XDG_CONFIG_HOME (default ~/.config) when bit 0x2000 of the game's
// general-information flags asks for the roaming folder, then the game's name. Computed once and
// kept until a game switch; empty while the game has no name, without a base folder, or when the
// name is not a single folder name. The folder is not created here.
const std::string& GetSavePrePend();
// Forgets the kept prefix (the next call computes it again) or sets the one a game switch gives.
void Win32_SetSavePrePend(const std::string& prefix);
// The game file's folder, ending with '/'; empty without a game file.
std::string GetGameFileDirectory();
// The program's own path (cached).
const std::string& GetExecutablePath();
// The program's folder, ending with '/'.
std::string Win32_ProgramFolder();
