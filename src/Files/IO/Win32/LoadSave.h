// The open-file dialog and the message box of the runner's start-up. The dialog is zenity's file
// selection, run with an argument vector (never through a shell), when zenity is installed and a
// display exists; otherwise every dialog counts as cancelled.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Asks for an existing file; the filter is a name and a pattern ("*" is every file). The chosen
// path in UTF-8, or none when cancelled or when no dialog can be shown.
std::optional<std::string> ShowOpenFileDialog(const char* filterName, const char* pattern);
// Runs the dialog program with the arguments and returns the first line it prints when it ends
// with status 0; none when it cannot be started, fails or prints nothing.
std::optional<std::string> LoadSave_RunDialog(const char* program, const std::vector<std::string>& args);

// The game-file dialog of the loader: every file may be chosen.
std::optional<std::string> ChooseGameFile();

// Takes the game window out of full screen, then shows the text in a topmost box captioned with the
// game's display name. Returns the box's result.
int MessageBoxUTF8(const char* text);
