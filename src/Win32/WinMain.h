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

// WinMain's three steps, for a caller that runs the frames itself (WinMain loops over them):
// begin one pass of a game, run one pass of the main loop, end the pass. The arguments are kept
// for the whole life of the process: a game switch rewrites them.
class WinMainRun {
public:
    explicit WinMainRun(std::vector<std::string> arguments);
    // Initialises the engine and starts the game named by the arguments; false when no game runs
    // (the run state stays 0).
    bool Begin();
    // One pass of the main loop: the pointer table, one frame, the messages; false once the run
    // state has dropped to 0 (the game ended or asked to quit) and the pass must end.
    bool Frame();
    // Ends the game and shuts the engine down; true when a game switch asks for another pass.
    bool End();
    // What the process returns.
    int ExitCode() const;

private:
    std::vector<std::string> arguments_;
};
