// Where the runner reaches the audio systems: the SOND and AUDO chunks, the sound hardware and the
// new system's sounds at preparation, the per-frame sound tick, and sound names in constants.
#pragma once

struct RunnerServices;
struct RunServices;

void Audio_InstallServices(RunnerServices& runner, RunServices& run);
