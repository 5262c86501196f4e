// The game switch: after the shutdown of one game, the next pass of the outer loop runs the game
// that the finished one asked for (with that game as its return target), or returns to the game
// that started this one. The next pass gets an argument vector, never a command-line text, so no
// name can add options of its own.
#pragma once

#include <string>
#include <vector>

// True when the runner runs another game; `arguments` is then the next pass's argument vector.
bool GameSwitch(std::vector<std::string>& arguments);
// The command line that the arguments stand for, with the file names in double quotes (printed
// when a switch starts).
std::string GameSwitch_Describe(const std::vector<std::string>& arguments);
