// A program a test starts and always ends: the object kills it and waits for it when it goes, and
// the program is sent its end signal should the test's own process die first, so that no test
// leaves a process behind.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace tarn::test {

struct ChildOptions {
    std::vector<std::string> environment = {}; // NAME=value entries set over the test's own
    std::string output = "/dev/null";           // standard output and error go to this file
    int passFd = -1;                            // a descriptor the program gets as descriptor 3
    int endSignal = 9;                          // SIGKILL; a server that cleans up after itself takes SIGTERM
};

class ChildProcess {
public:
    // `program` is looked up in $PATH unless it holds a slash.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments, ChildOptions options = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    // Waits up to `seconds` for the program to stop itself (SIGSTOP): true when it did; false when it
    // ended (Ended() then holds) or the time ran out.
    bool AwaitStop(double seconds);
    // Whether it has ended, and its status as waitpid gives it.
    bool Ended() const { return ended_; }
    int Status() const { return status_; }
    // Sends the end signal, then SIGKILL after 5 s, and waits for the program.
    void End();

private:
    pid_t pid_ = -1;
    int endSignal_;
    bool ended_ = false;
    int status_ = 0;
};

// The program's path by $PATH (as the shell finds it); empty when there is none.
std::string FindProgram(const std::string& name);

} // namespace tarn::test
