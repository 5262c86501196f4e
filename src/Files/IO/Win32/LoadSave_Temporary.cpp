/*
 * Names each temporary after its target and the creating process, so a later sweep can tell from
 * the name alone whose file it is and whether that process still runs. Both sweeps walk folder
 * entries and hand them to one check, which parses the name, may compare the target, and probes
 * the process before deleting. Errors met while walking or deleting end or skip that work
 * silently; creating a temporary is the one call that reports failure.
 */
#include "Files/IO/Win32/LoadSave_Temporary.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <system_error>

namespace fs = std::filesystem;

namespace {
constexpr char kSuffix[] = ".tmp";
constexpr size_t kSuffixLength = sizeof kSuffix - 1;
constexpr int kStartScanLimit = 100000; // entries looked at, at most, in the save folder

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The target's name and the writer's process of a temporary's file name; false for any other name.
bool ParseTemporary(std::string_view file, std::string_view& target, pid_t& pid) {
    // The size test must come first, because the subtraction below would wrap for a shorter name:
    // ".tmp" alone has 4 characters, under the 5 needed.
    if (file.size() < 1 + kSuffixLength || file.front() != '.' || !file.ends_with(kSuffix)) return false;
    file = file.substr(1, file.size() - 1 - kSuffixLength); // "<name>.<pid>-<n>"
    // The last dot splits the name, as the target may hold dots itself: ".save.dat.412-3.tmp"
    // gives target "save.dat" and process 412.
    const size_t dot = file.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    const std::string_view tag = file.substr(dot + 1);
    const size_t dash = tag.find('-');
    if (dash == std::string_view::npos || !AllDigits(tag.substr(0, dash)) || !AllDigits(tag.substr(dash + 1)))
        return false;
    int64_t number = 0;
    const auto [end, error] = std::from_chars(tag.data(), tag.data() + dash, number);
    // A long run of digits overflows into error, and 0 is refused because kill reads it as the
    // caller's process group.
    if (error != std::errc() || number <= 0 || number > INT32_MAX) return false;
    target = file.substr(0, dot);
    pid = static_cast<pid_t>(number);
    return true;
}

bool ProcessGone(pid_t pid) {
    // Signal 0 only probes. A process of another user fails with EPERM instead, so its file is
    // kept.
    return pid != getpid() && kill(pid, 0) == -1 && errno == ESRCH;
}

// Removes the file when it is a stale temporary (of the target, when one is named).
void RemoveIfStale(const fs::directory_entry& entry, std::string_view onlyTarget) {
    std::error_code error;
    if (!entry.is_regular_file(error)) return;
    // The parsed target is a view into this string, which therefore has to outlive the comparison.
    const std::string name = entry.path().filename().string();
    std::string_view target;
    pid_t pid = 0;
    if (!ParseTemporary(name, target, pid)) return;
    if (!onlyTarget.empty() && target != onlyTarget) return;
    if (ProcessGone(pid)) fs::remove(entry.path(), error);
}
} // namespace

int Temporary_CreateBeside(const fs::path& target, fs::path& temporary) {
    static unsigned made = 0;
    for (int attempt = 0; attempt < 64; ++attempt) {
        temporary = target.parent_path() / ("." + target.filename().string() + "." + std::to_string(getpid()) +
                                            "-" + std::to_string(++made) + kSuffix);
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // A taken name is retried under the next number; another error would only repeat, so it
        // goes back at once as -1.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void Temporary_RemoveStaleOf(const fs::path& target) {
    const std::string name = target.filename().string();
    // An empty name would match the temporaries of every target in the check.
    if (name.empty()) return;
    std::error_code error;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        RemoveIfStale(*it, name);
}

void Temporary_RemoveStaleIn(const std::string& folder) {
    if (folder.empty()) return;
    std::error_code error;
    int looked = 0;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end && ++looked <= kStartScanLimit; it.increment(error))
        RemoveIfStale(*it, {});
}

void Temporary_SyncFolder(const fs::path& folder) {
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd); // some file systems cannot sync a folder: the rename stands all the same
    close(fd);
}
