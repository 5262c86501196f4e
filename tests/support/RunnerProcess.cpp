/*
 * Starts the runner as a child process with its output sent to a file, then polls until it ends or
 * its time is up. RunRunner builds the argument and environment arrays and spawns; Wait watches
 * the child, sends the optional signal and fills the outcome. The log file links the two: Wait
 * searches it while the child still writes, and RunRunner reads it whole at the end.
 */
#include "support/RunnerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

extern char** environ;

namespace tarn::test {

bool RunnerAvailable() {
    return std::getenv("TARN_RUNNER") != nullptr;
}

namespace {
// A file that cannot be opened gives an empty text, so a search in it simply finds nothing.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using Clock = std::chrono::steady_clock;

// Waits for the child (killing it at the deadline), sending the interrupt when its output shows the
// text; fills the exit code, the peak memory and the time after the signal.
void Wait(pid_t child, const std::string& log, int seconds, const RunnerInterrupt* interrupt,
          RunnerOutcome& outcome) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    std::optional<Clock::time_point> signalled;
    int status = 0;
    rusage usage{};
    pid_t done = 0;
    // With WNOHANG, wait4 gives 0 while the child still runs, so done == 0 after the loop means
    // that the deadline passed.
    while ((done = wait4(child, &status, WNOHANG, &usage)) == 0 && Clock::now() < deadline) {
        // The log is read afresh on each round until the text turns up; signalled then keeps the
        // signal from being sent twice.
        if (interrupt && !signalled && ReadAll(log).find(interrupt->once) != std::string::npos) {
            kill(child, interrupt->signal);
            signalled = Clock::now();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (done == 0) {
        // SIGKILL cannot be caught, so the blocking wait4 that follows comes back, reaps the child
        // and fills usage for the peak memory.
        kill(child, SIGKILL);
        wait4(child, &status, 0, &usage);
        outcome.exitCode = 2000;
    } else {
        // An exit with 3 gives 3; an end by SIGKILL (9) gives 1009.
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    }
    outcome.peakMemoryKb = usage.ru_maxrss;
    // The end is noticed by polling, so the time can be about 10 ms too long.
    if (signalled) outcome.secondsAfterSignal = std::chrono::duration<double>(Clock::now() - *signalled).count();
}
} // namespace

RunnerOutcome RunRunner(const TempFolder& folder, const std::vector<std::string>& arguments,
                        const std::vector<std::string>& environment, int seconds,
                        const RunnerInterrupt* interrupt) {
    const char* runner = std::getenv("TARN_RUNNER");
    // The test's variables come before the inherited ones, so a lookup that takes the first match
    // sees the test's value for a name that occurs twice.
    std::vector<std::string> env(environment);
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    // Both arrays point into runner, arguments and env, so none of these may change between here
    // and the spawn.
    std::vector<char*> argv{const_cast<char*>(runner)}, envp;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string log = folder.File("output.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Must follow the open: standard error becomes a duplicate of the file's descriptor, and the
    // shared offset keeps the two streams from overwriting each other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child;
    RunnerOutcome outcome;
    // Without a runner, or when the spawn fails, Wait is skipped and exitCode keeps its -1000.
    if (runner && posix_spawn(&child, runner, &actions, nullptr, argv.data(), envp.data()) == 0)
        Wait(child, log, seconds, interrupt, outcome);
    posix_spawn_file_actions_destroy(&actions);
    outcome.output = ReadAll(log);
    return outcome;
}

} // namespace tarn::test
