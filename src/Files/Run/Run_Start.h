// Engine initialisation and the start-up sequence of one game: the banner, loading the data file,
// the first chunk pass, the window, the device, input, the splash, and the preparation of the game
// ending in its first room. Progress texts go to the debug console.
#pragma once

// Initialises the managers in their order; true.
bool EngineInit();
// The start-up sequence; a failed step leaves the run state 0 (a missing device also sets the exit
// code -1), so the main loop does not run.
void StartGame();
// Registers the builtin-function groups in their order (the first chunk pass calls this).
void InitTSLFunctions();
// The optional display-mode change, the device and the managers' textures; false without a device.
bool Graphics_Start();
// Seeds the C library's generator, runs the full chunk pass, prepares the resources and starts the
// first room.
void PrepareGame();
// The preparation steps in their order; the first failure shows its message and answers false.
bool Resources_PrepareAll();
// Starts the game (when it is not running yet) and the main loop's clocks.
void Run_Start();
// Resets the frame clocks, pumps the messages and logs the main-loop banner.
void Run_EnterMainLoop();

// The banner's text and version numbers.
inline constexpr const char* kRunnerBanner = "\n***************************************\n"
                                             "*     Tarn Runner v%d.%d(%d)[r%d]    *\n"
                                             "***************************************\t \n";
