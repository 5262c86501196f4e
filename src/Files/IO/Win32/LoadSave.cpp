/*
 * Runs an external dialog program as a child process and hands back the first line it prints as
 * the user's choice. DialogProcess starts the child with a pipe for its output, and each Poll
 * empties that pipe and looks for the exit without blocking. LoadSave_RunDialog waits for the end
 * and accepts the line only with exit status 0; the file dialogs build on it.
 */
#include "Files/IO/Win32/LoadSave.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "Files/Debug/InputQuery.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Support/Win32/Support_FileM.h"
#include "Shim/Win32/Win32MessageBox.h"

DialogProcess::~DialogProcess() {
    if (output_fd_ >= 0) close(output_fd_);
    if (child_ > 0 && !ended_) Process_ReapLater(child_);
}

bool DialogProcess::Start(const char* program, const std::vector<std::string>& args) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
    const bool started = Process_Spawn(child_, argv, nullptr, pipeEnds[1]);
    // The parent's copy of the write end has to go, or read would never report the end of the
    // output after the child has exited.
    close(pipeEnds[1]);
    if (!started) {
        close(pipeEnds[0]);
        child_ = -1;
        return false;
    }
    output_fd_ = pipeEnds[0];
    // Without O_NONBLOCK the read in Drain would hold up the caller until the program prints
    // something.
    fcntl(output_fd_, F_SETFL, fcntl(output_fd_, F_GETFL) | O_NONBLOCK);
    return true;
}

void DialogProcess::Drain() {
    char buffer[4096];
    while (output_fd_ >= 0) {
        const ssize_t got = read(output_fd_, buffer, sizeof buffer);
        if (got > 0) {
            output_.append(buffer, static_cast<size_t>(got));
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            if (got == 0) { // the program closed its output
                close(output_fd_);
                output_fd_ = -1;
            }
            return;
        }
    }
}

bool DialogProcess::Poll() {
    if (child_ <= 0) return true;
    if (ended_) return true;
    // Emptying the pipe on each poll also keeps the child going: with a full pipe it would block
    // in its write and never exit.
    Drain();
    int status = 0;
    if (waitpid(child_, &status, WNOHANG) != child_) return false;
    Drain(); // what it wrote before it ended
    ended_ = true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

void DialogProcess::Wait(void (*between)()) {
    while (!Poll()) {
        if (between) between();
        usleep(20000);
    }
}

std::optional<std::string> LoadSave_RunDialog(const char* program, const std::vector<std::string>& args) {
    DialogProcess dialog;
    if (!dialog.Start(program, args)) return std::nullopt;
    dialog.Wait(nullptr);
    std::string line = dialog.FirstLine();
    if (dialog.Status() != 0 || line.empty()) return std::nullopt;
    return line;
}

std::optional<std::string> ShowOpenFileDialog(const char* filterName, const char* pattern) {
    if (!Win32_HasDisplay()) return std::nullopt;
    // zenity takes a name and a pattern with a bar between them; ChooseGameFile gives "All Files
    // (*.*) | *".
    const std::string filter = std::string(filterName) + " | " + pattern;
    return LoadSave_RunDialog("zenity", {"--file-selection", "--file-filter=" + filter});
}

std::optional<std::string> ChooseGameFile() {
    return ShowOpenFileDialog("All Files (*.*)", "*");
}

int MessageBoxUTF8(const char* text) {
    Dialog_ShowMessage(Runner_Game().header.displayName.c_str(), text);
    return IDOK;
}
