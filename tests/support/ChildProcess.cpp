/*
 * Starts a program with fork and execve and follows it with waitpid until it has ended. The
 * constructor prepares path, arguments and environment, and the child only redirects its
 * descriptors and becomes the program. AwaitStop and End both poll with WNOHANG and share ended_,
 * which is set once the program has been reaped, so that neither waits for or signals that pid
 * again.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

extern char** environ;

namespace tarn::test {

namespace {

// The test's environment with the options' entries set over it.
std::vector<std::string> Environment(const std::vector<std::string>& overrides) {
    std::vector<std::string> env(overrides);
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // The name keeps its equals sign, so an override "PATH=/x" replaces "PATH=/bin" but leaves
        // "PATHEXT=a" alone.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool overridden = false;
        for (const std::string& o : overrides) overridden = overridden || o.rfind(name, 0) == 0;
        if (!overridden) env.push_back(entry);
    }
    return env;
}

// The pointers lead into the strings of texts, which must outlive them unchanged. The closing null
// is the end mark execve needs.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& t : texts) pointers.push_back(t.data());
    pointers.push_back(nullptr);
    return pointers;
}

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void Become(const char* path, char* const* argv, char* const* envp, const ChildOptions& options,
                         pid_t parent) {
    // The order matters: the signal is requested first and the parent checked afterwards. A parent
    // that died before the request would never trigger it, and the changed parent pid reveals that
    // case.
    prctl(PR_SET_PDEATHSIG, options.endSignal);
    if (getppid() != parent) _exit(127); // the test is already gone
    // The descriptor itself closes on exec, while its dup2 copies stay open. If the file cannot be
    // opened, the program keeps the test's own output streams.
    const int out = open(options.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out >= 0) {
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
    }
    // dup2 onto the same number does nothing and would leave a close-on-exec flag set, so
    // descriptor 3 has its flag cleared instead.
    if (options.passFd == 3)
        fcntl(3, F_SETFD, 0);
    else if (options.passFd >= 0)
        dup2(options.passFd, 3);
    execve(path, argv, envp);
    _exit(127);
}

} // namespace

std::string FindProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        // An empty PATH element means the current folder, so "/bin::/usr/bin" also tries "./name".
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           ChildOptions options)
    : endSignal_(options.endSignal) {
    const std::string path = FindProgram(program);
    if (path.empty()) return;
    std::vector<std::string> args{path};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env = Environment(options.environment);
    // Everything that allocates is done before the fork, since another thread may hold the
    // allocator's lock at that moment. A failed fork leaves pid_ at -1, and Started() is then
    // false.
    const std::vector<char*> argv = Pointers(args), envp = Pointers(env);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) Become(path.c_str(), argv.data(), envp.data(), options, parent);
}

ChildProcess::~ChildProcess() {
    End();
}

bool ChildProcess::AwaitStop(double seconds) {
    if (!Started() || ended_) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // WUNTRACED makes waitpid report a stop as well as an end. An end seen here reaps the
        // program, so its status must be stored now.
        const pid_t done = waitpid(pid_, &status, WNOHANG | WUNTRACED);
        if (done == pid_ && WIFSTOPPED(status)) return true;
        if (done == pid_ || done < 0) {
            ended_ = true;
            status_ = status;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

void ChildProcess::End() {
    if (!Started() || ended_) return;
    kill(pid_, endSignal_);
    kill(pid_, SIGCONT); // a stopped program takes its signal once it runs again
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!ended_ && std::chrono::steady_clock::now() < deadline) {
        const pid_t done = waitpid(pid_, &status_, WNOHANG);
        // A waitpid error also counts as ended, as there is nothing left to wait for.
        ended_ = done == pid_ || done < 0;
        if (!ended_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (ended_) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
    ended_ = true;
}

} // namespace tarn::test
