// The runner's entry point: the whole life of the process. Each pass of its outer loop runs one game
// (engine initialisation, start-up, the main loop, the end of the game and the shutdown); a game
// switch runs another pass with a new argument vector. Returns the exit code: 0, or -1 when no
// device could be made. A missing game and fatal errors end the process from inside the run.
#pragma once

#include <string>
#include <vector>

// The arguments in order, the program path first.
int WinMain(std::vector<std::string> arguments);
int WinMain(int argc, char** argv);
