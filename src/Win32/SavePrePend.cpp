/*
 * Finds the save folder, the game file's folder and the program's folder as texts. The save prefix
 * is one static string: a game switch sets or empties it, and the next request fills it from the
 * game's header when it is empty. The program's path is read once through /proc/self/exe and kept
 * for the process.
 */
#include "Win32/SavePrePend.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "Files/Base/Console.h"
#include "Files/Runner/Runner_Game.h"

namespace {
constexpr uint32_t kRoamingSaveFolder = 0x2000;

std::string& SavePrefix() {
    static std::string prefix;
    return prefix;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    // An unset, empty or relative HOME falls back to the home folder in the user database.
    if (home && *home == '/') return home;
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir && *user->pw_dir == '/' ? user->pw_dir : "";
}

// The variable when it holds an absolute path (a relative one is ignored, as the base-directory
// rules say), else the default below the home folder; empty when neither exists.
std::string BaseFolder(bool roaming) {
    const char* value = std::getenv(roaming ? "XDG_CONFIG_HOME" : "XDG_DATA_HOME");
    if (value && *value == '/') return value;
    const std::string home = HomeFolder();
    if (home.empty()) return {};
    return home + (roaming ? "/.config" : "/.local/share");
}

// One path component that leads nowhere else.
bool IsFolderName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}
} // namespace

const std::string& GetSavePrePend() {
    std::string& prefix = SavePrefix();
    // Only a filled prefix counts as computed, so after a failure each call tries again.
    if (!prefix.empty()) return prefix;
    const GameHeader& header = Runner_Game().header;
    if (header.gameName.empty()) return prefix;
    if (!IsFolderName(header.gameName)) {
        ErrorConsole->Output("The game name %s is not a folder name: no save folder\n",
                             header.gameName.c_str());
        return prefix;
    }
    std::string base = BaseFolder((header.flags & kRoamingSaveFolder) != 0);
    if (base.empty()) return prefix;
    // With "/data//" and the name "Foo" the prefix becomes "/data/Foo/".
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    prefix = base + "/" + header.gameName + "/";
    DebugConsole->Output("SavePrePend = %s\n", prefix.c_str());
    return prefix;
}

void Win32_SetSavePrePend(const std::string& prefix) {
    SavePrefix() = prefix;
}

std::string GetGameFileDirectory() {
    return Runner_Game().folder;
}

const std::string& GetExecutablePath() {
    static const std::string path = [] {
        std::vector<char> buffer(4096);
        // readlink writes no end mark, so the returned length alone says where the path ends; 0 or
        // -1 gives an empty path.
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
        return length > 0 ? std::string(buffer.data(), static_cast<size_t>(length)) : std::string();
    }();
    return path;
}

std::string Win32_ProgramFolder() {
    const std::string& path = GetExecutablePath();
    const size_t slash = path.rfind('/');
    // The slash is kept: "/opt/foo/run" gives "/opt/foo/".
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}
