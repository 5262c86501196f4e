// Other programs are started with an argument vector through posix_spawnp: no shell reads the
// texts, so blanks, quotes and shell characters in them reach the program as they are.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "Files/Support/Win32/Support_FileM.h"
#include "Win32/CommandLine.h"
#include "Win32/PumpMessages.h"

extern char** environ;

namespace {
constexpr long kWaitPollNanoseconds = 50'000'000;

// Holds a spawn's file actions.
class SpawnActions {
public:
    SpawnActions() { ok_ = posix_spawn_file_actions_init(&actions_) == 0; }
    ~SpawnActions() {
        if (ok_) posix_spawn_file_actions_destroy(&actions_);
    }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    bool Add(int result) { return ok_ = ok_ && result == 0; }
    posix_spawn_file_actions_t* Get() { return &actions_; }
    bool Ok() const { return ok_; }

private:
    posix_spawn_file_actions_t actions_;
    bool ok_;
};

// True once the child has ended (reaped), or when it is not ours to wait for.
bool Ended(pid_t child) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    return done == child || (done < 0 && errno != EINTR);
}

void SleepPoll() {
    const timespec pause{0, kWaitPollNanoseconds};
    nanosleep(&pause, nullptr);
}
} // namespace

bool Process_Spawn(pid_t& child, const std::vector<std::string>& argv, const char* folder, int output) {
    if (argv.empty() || argv[0].empty()) return false;
    std::vector<char*> pointers;
    for (const std::string& arg : argv)
        pointers.push_back(const_cast<char*>(arg.c_str()));
    pointers.push_back(nullptr);
    SpawnActions actions;
    actions.Add(posix_spawn_file_actions_addopen(actions.Get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0));
    if (output >= 0) actions.Add(posix_spawn_file_actions_adddup2(actions.Get(), output, STDOUT_FILENO));
    if (folder && *folder) actions.Add(posix_spawn_file_actions_addchdir_np(actions.Get(), folder));
    return actions.Ok() && posix_spawnp(&child, argv[0].c_str(), actions.Get(), nullptr, pointers.data(), environ) == 0;
}

int Process_Wait(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Process_ReapLater(pid_t child) {
    std::thread([child] { Process_Wait(child); }).detach();
}

bool File_ExecuteProgram(const char* program, const char* arguments, const char* folder, bool wait) {
    if (!program || !*program) return false;
    std::vector<std::string> argv{program};
    for (std::string& token : CommandLine_Split(arguments ? arguments : ""))
        argv.push_back(std::move(token));
    pid_t child = -1;
    if (!Process_Spawn(child, argv, folder, -1)) return false;
    if (!wait) {
        Process_ReapLater(child);
        return true;
    }
    while (!Ended(child)) {
        PumpMessages();
        SleepPoll();
    }
    return true;
}

bool File_ShellExecute(const char* file, const char*, const char* folder) {
    if (!file || !*file) return false;
    pid_t child = -1;
    if (!Process_Spawn(child, {"xdg-open", file}, folder, -1)) return false;
    Process_ReapLater(child);
    return true;
}
