// The engine-wide globals exist before the runner's entry point runs: this constructs them in their
// fixed order. Each lives in its owner's accessor; as static objects they are destroyed in the
// reverse order of construction when the process ends through the C runtime's exit (the entry point
// returning). The fast exit of a fatal error or of running out of memory skips them on purpose (see
// Platform/ProcessExit.h). Globals whose values are constant need no construction.
#pragma once

void EngineGlobals_Construct();
