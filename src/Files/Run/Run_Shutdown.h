// The end of one game and the shutdown of the engine, in their order.
#pragma once

// The room end (game ending), the kept rooms, the cursor and the render states.
void Run_EndGame();
// Stops input recording and playback, the sound hardware and the profiler.
void EngineStop();
// Frees every manager, the device and the window.
void EngineShutdown();
// Frees the run's strings and puts the run values back to their initial state.
void FreeGlobalStrings();
