#include "Files/IO/Win32/LoadSave.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Support/Win32/Support_FileM.h"
#include "Shim/Win32/Win32MessageBox.h"

namespace {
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
} // namespace

std::optional<std::string> LoadSave_RunDialog(const char* program, const std::vector<std::string>& args) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
    pid_t child = -1;
    const bool started = Process_Spawn(child, argv, nullptr, pipeEnds[1]);
    close(pipeEnds[1]);
    const std::string output = started ? ReadAll(pipeEnds[0]) : std::string();
    close(pipeEnds[0]);
    if (!started || Process_Wait(child) != 0) return std::nullopt;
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
