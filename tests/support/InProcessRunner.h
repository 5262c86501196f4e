// The run-wide state of a whole runner started in-process (WinMain under the offscreen driver) made
// fresh for a test and put back afterwards: the runner's, the step's and the graphics services, the
// run state, the loaded game, the command line, the window, the error hooks, the message queue,
// the input state and the sleep margin. A fake clock that moves on every read lets the frame waits
// end while the runner pumps its own messages.
#pragma once

#include "Files/Code/Code_Error.h"
#include "support/CapturingConsole.h"
#include "support/FakeClock.h"
#include "support/TempFolder.h"

namespace tarn::test {

class InProcessRunner {
public:
    InProcessRunner();
    ~InProcessRunner();
    InProcessRunner(const InProcessRunner&) = delete;
    InProcessRunner& operator=(const InProcessRunner&) = delete;

    // The system clock instead of the fake one, for a test whose worker threads keep real time
    // beside the game (the audio mixer and its stream workers).
    void UseRealClock();

    CapturedConsoles console;
    TempFolder folder;
    FakeClock clock;

private:
    RuntimeErrorHooks savedHooks_;
};

} // namespace tarn::test
