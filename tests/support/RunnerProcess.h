// Runs tarn-runner (named by $TARN_RUNNER) as a process with arguments and extra environment
// variables, its standard output and error gathered into one text in the test's folder.
#pragma once

#include <csignal>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace tarn::test {

struct RunnerOutcome {
    int exitCode = -1000; // 1000 + the signal when a signal ended it, 2000 when it ran out of time
    std::string output;   // standard output and standard error together
    long peakMemoryKb = 0; // the runner's largest resident size
    double secondsAfterSignal = -1; // from the interrupt's signal to the runner's end, when it was sent
};

// A signal sent to the runner once its output holds the text.
struct RunnerInterrupt {
    std::string once;
    int signal = SIGTERM;
};

// The runner is stopped (and 2000 given) after `seconds`.
RunnerOutcome RunRunner(const TempFolder& folder, const std::vector<std::string>& arguments,
                        const std::vector<std::string>& environment = {}, int seconds = 60,
                        const RunnerInterrupt* interrupt = nullptr);
// True when $TARN_RUNNER names the runner.
bool RunnerAvailable();

} // namespace tarn::test
