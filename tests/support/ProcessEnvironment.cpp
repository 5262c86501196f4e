/*
 * Changes and inspects the process around a test through the environment, the file system and
 * /proc.
 */
#include "support/ProcessEnvironment.h"

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/GameFolders.h"

namespace tarn::test {

ScopedEnvironment::ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // The old value is copied because setenv may invalidate the pointer from getenv. The name is
    // kept only as a pointer and must outlive the scope.
    if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
    value ? setenv(name, value, 1) : unsetenv(name);
}

ScopedEnvironment::~ScopedEnvironment() {
    hadOld_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_);
}

std::optional<std::string> AwaitFile(const std::string& path) {
    for (int tries = 0; tries < 500; ++tries) {
        if (std::filesystem::exists(path)) {
            // A file can exist before its writer has finished, so a short pause precedes the read.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return GameFolders::Read(path);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

int Zombies() {
    int zombies = 0;
    DIR* proc = opendir("/proc");
    while (const dirent* entry = proc ? readdir(proc) : nullptr) {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        // The program name stands in parentheses and may itself contain spaces or a closing one,
        // so parsing starts after the last. Entries without a readable stat line are skipped.
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) continue;
        char state = 0;
        int parent = 0;
        std::sscanf(line.c_str() + line.rfind(')') + 1, " %c %d", &state, &parent);
        zombies += state == 'Z' && parent == getpid();
    }
    if (proc) closedir(proc);
    return zombies;
}

} // namespace tarn::test
