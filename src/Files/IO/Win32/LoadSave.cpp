#include "Files/IO/Win32/LoadSave.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Runner/Runner_Game.h"
#include "Shim/Win32/Win32MessageBox.h"

extern char** environ;

namespace {
// Starts the program with its standard output on the pipe and its input from /dev/null.
bool Start(pid_t& child, const char* program, char** argv, int writeEnd) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    const bool started =
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0) == 0 &&
        posix_spawn_file_actions_adddup2(&actions, writeEnd, STDOUT_FILENO) == 0 &&
        posix_spawnp(&child, program, &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return started;
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            return text;
        }
    }
}

int WaitFor(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

std::optional<std::string> LoadSave_RunDialog(const char* program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
    pid_t child = -1;
    const bool started = Start(child, program, argv.data(), pipeEnds[1]);
    close(pipeEnds[1]);
    const std::string output = started ? ReadAll(pipeEnds[0]) : std::string();
    close(pipeEnds[0]);
    if (!started || WaitFor(child) != 0) return std::nullopt;
    const std::string line = output.substr(0, output.find('\n'));
    if (line.empty()) return std::nullopt;
    return line;
}

std::optional<std::string> ShowOpenFileDialog(const char* filterName, const char* pattern) {
    if (!Win32_HasDisplay()) return std::nullopt;
    const std::string filter = std::string(filterName) + " | " + pattern;
    return LoadSave_RunDialog("zenity", {"--file-selection", "--file-filter=" + filter});
}

std::optional<std::string> ChooseGameFile() {
    return ShowOpenFileDialog("All Files (*.*)", "*");
}

int MessageBoxUTF8(const char* text) {
    if (GR_D3D_State().fullscreen) GR_D3D_ExitFullscreen();
    return MessageBoxW(nullptr, text, Runner_Game().header.displayName.c_str(), MB_OK | MB_TOPMOST);
}
