/*
 * Moves flat files into the folders their names spell out. The name is checked and split first;
 * then the folders are walked by descriptor, each opened relative to the one before, and the file
 * is renamed between two descriptors. No full path is built from the parts, and a link in place of
 * a subfolder makes the walk fail.
 */
#include "Win32/Unflatten.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "Files/Support/Win32/Support_FileM.h"

namespace {
constexpr char kSeparator = '@';

// The parts between separators; empty when any part is empty, "." or "..".
std::vector<std::string> SplitName(const std::string& name) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = name.find(kSeparator, start);
        std::string part = name.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (part.empty() || part == "." || part == "..") return {};
        parts.push_back(std::move(part));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// Holds a folder descriptor.
class Folder {
public:
    explicit Folder(int fd) : fd_(fd) {}
    ~Folder() {
        if (fd_ >= 0) close(fd_);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    Folder(Folder&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Folder& operator=(Folder&& other) noexcept {
        // The old descriptor goes to the temporary on the right and is closed when that one dies.
        std::swap(fd_, other.fd_);
        return *this;
    }
    int Fd() const { return fd_; }
    bool Ok() const { return fd_ >= 0; }
    // The subfolder, made when missing; a link in its place is not followed.
    Folder Enter(const std::string& name) const {
        // An entry that already exists is no failure here; the open that follows refuses it unless
        // it is a real folder.
        if (mkdirat(fd_, name.c_str(), 0755) != 0 && errno != EEXIST) return Folder(-1);
        return Folder(openat(fd_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }

private:
    int fd_;
};

// A regular file, not hidden, that its owner may write (not read-only).
bool IsPlainFile(int folder, const char* name) {
    struct stat info;
    if (name[0] == '.' || fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
    return S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR);
}
} // namespace

bool File_UnflattenName(const std::string& folder, const std::string& name) {
    if (name.find(kSeparator) == std::string::npos) return false;
    const std::vector<std::string> parts = SplitName(name);
    if (parts.empty()) return false;
    const Folder root(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!root.Ok() || !IsPlainFile(root.Fd(), name.c_str())) return false;
    // Root and target each close their own descriptor, so the walk starts from a duplicate.
    Folder target(dup(root.Fd()));
    for (size_t i = 0; i + 1 < parts.size() && target.Ok(); ++i)
        target = target.Enter(parts[i]);
    return target.Ok() && File_RenameWithoutReplacing(root.Fd(), name.c_str(), target.Fd(), parts.back().c_str());
}

void File_UnflattenDirectory(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> names;
    // Names are collected before the first move, since moving files while readdir runs could make
    // it skip or repeat entries.
    while (const dirent* entry = readdir(dir))
        if (std::string(entry->d_name).find(kSeparator) != std::string::npos)
            names.emplace_back(entry->d_name);
    closedir(dir);
    for (const std::string& name : names)
        File_UnflattenName(folder, name);
}
