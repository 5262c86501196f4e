/*
 * Wraps POSIX file calls and reports their failures through return values. Tree deletion
 * alternates between two helpers, one opening a folder and one emptying it, and works relative to
 * open descriptors instead of rebuilt paths. Tree creation recurses towards the root and makes
 * folders on the way back. The temporary folder is the only state kept between calls.
 */
#include "Files/Support/Win32/Support_FileM.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {
std::string& TempDirectory() {
    static std::string folder;
    return folder;
}

bool StatIs(const char* path, mode_t type) {
    struct stat info;
    return path && *path && stat(path, &info) == 0 && (info.st_mode & S_IFMT) == type;
}

// Holds a descriptor.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        // A failed open leaves a negative number, which is not closed. Copying is disabled because
        // two holders would close the same descriptor twice.
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

bool DeleteTreeAt(int parent, const char* name);

// Removes every entry of the open folder; folders depth first, links and files unlinked.
bool DeleteEntries(int folder) {
    // closedir also closes the descriptor given to fdopendir, so the listing gets a duplicate and
    // the caller's `folder` stays open for the calls below.
    const int listed = dup(folder);
    DIR* dir = listed >= 0 ? fdopendir(listed) : nullptr;
    if (!dir) {
        if (listed >= 0) close(listed);
        return false;
    }
    bool ok = true;
    while (ok) {
        // readdir returns null both at the end and on an error; only errno, cleared before each
        // call, tells them apart.
        errno = 0;
        const dirent* entry = readdir(dir);
        if (!entry) {
            ok = errno == 0;
            break;
        }
        if (File_IsDotEntry(entry->d_name)) continue;
        struct stat info;
        // Without AT_SYMLINK_NOFOLLOW a link to a folder would look like a folder instead of being
        // unlinked.
        if (fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            ok = false;
        else if (S_ISDIR(info.st_mode))
            ok = DeleteTreeAt(folder, entry->d_name);
        else
            ok = unlinkat(folder, entry->d_name, 0) == 0;
    }
    closedir(dir);
    return ok;
}

// Deletes the folder `name` inside `parent` with its contents; a link in its place is not followed.
bool DeleteTreeAt(int parent, const char* name) {
    const Descriptor folder(openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.Fd() < 0) return false;
    struct stat info;
    // Removing entries needs write and search permission on the folder itself: mode 0555 becomes
    // 0755. The result is not checked, since a failure shows up when an entry cannot be removed.
    if (fstat(folder.Fd(), &info) == 0 && !(info.st_mode & S_IWUSR))
        fchmod(folder.Fd(), (info.st_mode & 07777) | S_IWUSR | S_IXUSR);
    // The folder goes last, because AT_REMOVEDIR succeeds only on an empty one.
    return DeleteEntries(folder.Fd()) && unlinkat(parent, name, AT_REMOVEDIR) == 0;
}
} // namespace

void File_InitTempDirectory() {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = tmp && *tmp ? tmp : "/tmp/";
    if (folder.back() != '/') folder += '/';
    TempDirectory() = folder;
}

void File_Init() {
    File_InitTempDirectory();
}

const std::string& File_GetTempDirectory() {
    if (TempDirectory().empty()) File_InitTempDirectory();
    return TempDirectory();
}

bool File_Exists(const char* path) {
    return StatIs(path, S_IFREG);
}

bool File_DirectoryExists(const char* path) {
    return StatIs(path, S_IFDIR);
}

std::string File_GetCurrentDirectory() {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::string() : current.string();
}

bool File_CreateDirectory(const char* path) {
    if (!path || !*path) return false;
    return mkdir(path, 0777) == 0 || (errno == EEXIST && File_DirectoryExists(path));
}

bool File_CreateDirectoryTree(std::string path) {
    if (path.empty()) return false;
    File_StripTrailingBackslash(path);
    if (path.size() <= 2 || File_DirectoryExists(path.c_str())) return true;
    const std::string parent = File_GetPath(path.c_str());
    if (parent == path) return true;
    return File_CreateDirectoryTree(parent) && File_CreateDirectory(path.c_str());
}

void File_CreateDirectoryFor(const char* path) {
    const std::string folder = File_GetPath(path);
    if (!folder.empty()) File_CreateDirectoryTree(folder);
}

bool File_DeleteDirectoryTree(const char* path) {
    if (!path || !*path) return false;
    // AT_FDCWD makes a relative path start at the current directory; an absolute path ignores it.
    return DeleteTreeAt(AT_FDCWD, path);
}

void File_DeleteDirectory(const char* path) {
    File_DeleteDirectoryTree(path);
}

bool File_RenameWithoutReplacing(int fromFolder, const char* from, int toFolder, const char* to) {
    if (renameat2(fromFolder, from, toFolder, to, RENAME_NOREPLACE) == 0) return true;
    // These two errors can mean that the file system lacks the flag or the kernel lacks the call.
    // Others, such as EEXIST for a taken target, are final.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // linkat fails on an existing target by itself. If the unlink then fails, the file keeps both
    // names and the result is false.
    if (linkat(fromFolder, from, toFolder, to, 0) != 0) return false;
    return unlinkat(fromFolder, from, 0) == 0;
}
