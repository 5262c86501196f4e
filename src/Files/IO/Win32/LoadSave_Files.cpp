/*
 * Decides which path a file name from game code may reach, and reads, writes and deletes whole
 * files there. A name is made a full normalised path, compared by components with the current,
 * working, save and program folders, and comes out as a mapped path or as empty text. The load,
 * save and existence functions map first and then work on the plain path, where empty text counts
 * as failure or no file. The outcome depends on the current directory, the folders and the user
 * file lists at the time of the call.
 */
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "Files/Base/Console.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/IO/Win32/LoadSave_Temporary.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Support/Win32/Support_FileM.h"
#include "Platform/MemoryBudget.h"
#include "Win32/SavePrePend.h"

namespace fs = std::filesystem;

namespace {
// The name as a path of this platform: '\' becomes '/'; none for a drive letter or a "\\server"
// name, which belong to another machine's file system.
std::optional<std::string> LocalName(const char* name) {
    std::string local = name;
    for (char& c : local)
        if (c == '\\') c = '/';
    // The colon counts only after a letter, so "C:\a" and "c:a" are refused while "1:a" passes as
    // an ordinary name.
    const bool drive = local.size() >= 2 && local[1] == ':' &&
                       ((local[0] >= 'A' && local[0] <= 'Z') || (local[0] >= 'a' && local[0] <= 'z'));
    if (drive || local.rfind("//", 0) == 0) return std::nullopt;
    return local;
}

// What the mappings compare a name with: its full path (relative names taken from the current
// directory, "." and ".." resolved) and the current directory itself.
struct NamePaths {
    fs::path full;
    fs::path current;
    bool absolute;
};

std::optional<NamePaths> PathsOf(const char* name) {
    const std::optional<std::string> local = LocalName(name);
    if (!local) return std::nullopt;
    std::error_code error;
    const fs::path given(*local);
    NamePaths paths{{}, fs::current_path(error), given.is_absolute()};
    if (error) paths.current.clear();
    // Without a current directory only absolute names can still be resolved.
    if (given.is_relative() && paths.current.empty()) return std::nullopt;
    // The normalising is purely textual: the file need not exist, and symbolic links are not
    // followed. With the current directory /g, "a/../../x" becomes /x and so no longer counts as
    // inside /g.
    paths.full = (given.is_absolute() ? given : paths.current / given).lexically_normal();
    return paths;
}

// A folder's full path without the empty last component that a trailing separator gives.
fs::path FolderPath(const fs::path& folder) {
    if (folder.empty()) return {};
    std::error_code error;
    fs::path path = fs::absolute(folder, error).lexically_normal();
    if (error) return {};
    // A trailing separator survives normalising as an empty last component, which would match
    // nothing inside the folder. The second test spares the root "/", which has no name to fall
    // back from.
    if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
    return path;
}

// The number of components of the folder when the path lies inside it (0 when it does not, or is
// the folder itself); `rest` is what follows.
size_t Inside(const fs::path& full, const fs::path& folderText, fs::path& rest) {
    const fs::path folder = FolderPath(folderText);
    if (folder.empty() || full.empty()) return 0;
    // For /g/save/a/b.txt and the folder /g/save, the components "/", "g" and "save" match, so the
    // depth is 3 and rest is a/b.txt. /g/save2/b.txt fails at the third component, where a plain
    // text prefix would have matched.
    size_t depth = 0;
    auto p = full.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p, ++depth)
        if (p == full.end() || *p != *f) return 0;
    fs::path after;
    for (; p != full.end(); ++p)
        after /= *p;
    if (after.empty()) return 0;
    rest = after;
    return depth;
}

std::string Rooted(const std::string& folder, const fs::path& rest) {
    return (FolderPath(folder) / rest).string();
}

// The save-folder path for a name inside the current directory or the working directory, re-rooted
// from the innermost of the two; empty when it is in neither.
std::string ReRootedIntoSave(const NamePaths& paths, const std::string& save) {
    fs::path fromCurrent, fromWorking;
    // The depths decide which folder is the inner one. With the current directory /g/data (depth
    // 3) and the working directory /g (depth 2), /g/data/a.txt becomes a.txt in the save folder,
    // not data/a.txt.
    const size_t current = Inside(paths.full, paths.current, fromCurrent);
    const size_t working = Inside(paths.full, Runner_Game().workingDirectory, fromWorking);
    if (!current && !working) return {};
    return Rooted(save, working > current ? fromWorking : fromCurrent);
}

void SayRedirected(const std::string& path) {
    DebugConsole->Output("Warning! Save location - redirected to: '%s'\n", path.c_str());
}

void SayRefused(const char* path) {
    DebugConsole->Output("Error! not allowing save with filename '%s'\n", path);
}

// An empty path, which is what a refused name maps to, counts as no file. stat follows symbolic
// links, so a link to a regular file is accepted.
bool IsReadableFile(const std::string& path) {
    struct stat info;
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), R_OK) == 0;
}

// A large block that a read fills at once is faulted in 2 MB pages where the system allows it: with
// 4 KB pages the faults cost as much as the read itself.
void PreferLargePages(uint8_t* block, size_t length) {
    constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
    if (length < 2 * kLargePage) return;
    // The start is rounded up and the end down, so the advice covers only whole large pages inside
    // the block. For a 5 MB block that begins 1 MB past a 2 MB boundary, that is the 4 MB from 2
    // MB to 6 MB past it.
    const uintptr_t start = (reinterpret_cast<uintptr_t>(block) + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + length) & ~(kLargePage - 1);
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

// Closes the file on each return path of its user. A failed open is held as a negative number and
// left alone.
struct Descriptor {
    explicit Descriptor(int opened) : fd(opened) {}
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    const int fd;
};

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

std::string Unreadable(int error) {
    return std::string("unreadable: ") + std::strerror(error);
}

// Reads until the block is full; false on an error or an early end.
bool ReadFully(int fd, uint8_t* block, size_t length) {
    size_t done = 0;
    while (done < length) {
        // read may deliver less than asked, so the loop goes on from where it stopped, and an
        // interrupting signal only causes another try. A file that has shrunk since its size was
        // taken gives 0 here and counts as a failure.
        const ssize_t got = read(fd, block + done, length - done);
        if (got > 0)
            done += static_cast<size_t>(got);
        else if (got == 0 || errno != EINTR)
            return false;
    }
    return true;
}

// Short writes are continued and interrupted ones repeated. A length of 0 succeeds without
// touching bytes.
bool WriteFully(int fd, const uint8_t* bytes, size_t length) {
    size_t done = 0;
    while (done < length) {
        const ssize_t put = write(fd, bytes + done, length - done);
        if (put > 0)
            done += static_cast<size_t>(put);
        else if (put == 0 || errno != EINTR)
            return false;
    }
    return true;
}

} // namespace

std::string MapSavePath(const char* name) {
    if (!name) return {};
    const std::optional<NamePaths> paths = PathsOf(name);
    if (!paths) {
        SayRefused(name);
        return {};
    }
    const std::string full = paths->full.string();
    const bool user = UserFileList_Contains(UserFileList_Write(), full.c_str());
    const std::string& save = GetSavePrePend();
    std::string mapped;
    if (!save.empty()) {
        fs::path rest;
        const bool inSave = Inside(paths->full, save, rest) != 0;
        // Take the save folder /s, the current directory /s/sub and a working directory elsewhere.
        // The absolute /s/sub/a.txt stays, but the relative a.txt is re-rooted to /s/a.txt. The
        // relative ../b.txt lies in neither of the re-rooting folders, so the next line keeps it
        // as /s/b.txt.
        mapped = paths->absolute && inSave ? full : ReRootedIntoSave(*paths, save);
        if (mapped.empty() && inSave) mapped = full;
    }
    // The folder rules win over the write list, which decides only when they have produced no
    // path.
    if (!mapped.empty()) {
        if (user) SayRedirected(mapped);
        return mapped;
    }
    if (user) return full;
    SayRefused(full.c_str());
    return {};
}

bool PathInsideSaveFolder(const char* name) {
    const std::optional<NamePaths> paths = name ? PathsOf(name) : std::nullopt;
    const std::string& save = GetSavePrePend();
    fs::path rest;
    return paths && !save.empty() && Inside(paths->full, save, rest) != 0;
}

std::string MapBundlePath(const char* name) {
    if (!name) return {};
    const std::optional<NamePaths> paths = PathsOf(name);
    if (!paths) return {};
    const std::string program = GetGameFileDirectory();
    fs::path rest, inProgram;
    // With the program folder /g and the current directory /tmp/x, the name a.txt is read from
    // /g/a.txt. With the current directory /g/data it stays /g/data/a.txt, because that already
    // lies in the program folder.
    if (Inside(paths->full, paths->current, rest))
        return program.empty() || Inside(paths->full, program, inProgram) ? paths->full.string()
                                                                          : Rooted(program, rest);
    if (!program.empty() && Inside(paths->full, Runner_Game().workingDirectory, rest))
        return Rooted(program, rest);
    const std::string full = paths->full.string();
    // The last chance for a path outside the folders. Unlike a refused write, a refused read
    // prints nothing.
    if (UserFileList_Contains(UserFileList_Read(), full.c_str())) return full;
    return {};
}

MemBlock ReadWholeFile(const std::string& path, size_t& length) {
    std::string reason;
    return ReadWholeFileChecked(path, length, reason, nullptr);
}

MemBlock ReadWholeFileChecked(const std::string& path, size_t& length, std::string& reason, WholeFileCheck check) {
    length = 0;
    reason.clear();
    if (path.empty()) return nullptr;
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)); // a FIFO must not block
    if (file.fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) reason = Unreadable(errno);
        return nullptr;
    }
    struct stat info {};
    // Asks about the open descriptor and not the path, so kind and size belong to the very file
    // that is read, even if the path is replaced in the meantime.
    if (fstat(file.fd, &info) != 0) {
        reason = Unreadable(errno);
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = std::string("not a regular file (") + KindOf(info.st_mode) + ")";
        return nullptr;
    }
    const auto size = static_cast<uint64_t>(info.st_size);
    if (size > kMemLargestBlock) {
        reason = "too large: " + std::to_string(size) + " bytes, more than one block holds (" +
                 std::to_string(kMemLargestBlock) + ")";
        return nullptr;
    }
    // Cleared so that a check that fails without setting errno is reported as EIO, not with a
    // value left by an earlier call.
    errno = 0;
    if (check && !check(file.fd, size)) {
        reason = Unreadable(errno ? errno : EIO);
        return nullptr;
    }
    // An empty file still gets a block of one byte, because a null result stands for failure.
    MemBlock block(static_cast<uint8_t*>(MEM_ALLOC(size ? size : 1, size == 0)));
    if (!block) return nullptr;
    PreferLargePages(block.get(), size);
    if (!ReadFully(file.fd, block.get(), size)) {
        reason = Unreadable(errno ? errno : EIO);
        return nullptr;
    }
    // Set only once the block is full; on each failing path the caller sees the 0 from the start.
    length = size;
    return block;
}

bool FileExistsUTF8(const std::string& path) {
    return IsReadableFile(path);
}

FilePtr OpenFileUTF8(const char* path, const char* mode) {
    return FilePtr(path && mode ? std::fopen(path, mode) : nullptr);
}

// The name goes through the mapping for writing, so a refused one prints its refusal line here
// too, although nothing is being saved.
MemBlock LoadFileFromSave(const char* name, size_t& length) {
    return ReadWholeFile(MapSavePath(name), length);
}

MemBlock LoadFileFromBundle(const char* name, size_t& length) {
    return ReadWholeFile(MapBundlePath(name), length);
}

bool FileExistsSave(const char* name) {
    return FileExistsUTF8(MapSavePath(name));
}

bool FileExistsBundle(const char* name) {
    return FileExistsUTF8(MapBundlePath(name));
}

std::string MapExistingPath(const char* name) {
    // The save folder is asked first, so a saved copy hides a file of the same name in the program
    // folder.
    if (FileExistsSave(name)) return MapSavePath(name);
    if (FileExistsBundle(name)) return MapBundlePath(name);
    return {};
}

bool WriteFileReplacing(const std::string& path, const void* bytes, size_t size) {
    if (path.empty()) return false;
    const fs::path target(path);
    Temporary_RemoveStaleOf(target);
    fs::path temporary;
    // The temporary has to share the target's folder, because rename cannot move a file from one
    // file system to another.
    const int fd = Temporary_CreateBeside(target, temporary);
    if (fd < 0) return false;
    // The bytes must be on the disk before the rename, or a power loss could leave the target's
    // name on a file whose contents were never stored.
    bool written = WriteFully(fd, static_cast<const uint8_t*>(bytes), size) && fdatasync(fd) == 0;
    // close stands on the left so that it runs after a failed write as well; an error from close
    // itself also prevents the rename.
    written = close(fd) == 0 && written;
    if (written && rename(temporary.c_str(), target.c_str()) == 0) {
        Temporary_SyncFolder(target.parent_path());
        return true;
    }
    unlink(temporary.c_str());
    return false;
}

bool SaveFile(const char* name, const void* bytes, size_t size) {
    const std::string path = MapSavePath(name);
    if (path.empty()) return false;
    // WriteFileReplacing creates no folders, so the missing ones are made before it runs.
    File_CreateDirectoryFor(path.c_str());
    if (WriteFileReplacing(path, bytes, size)) return true;
    ErrorConsole->Output("Error! could not write file '%s': the old file is kept\n", path.c_str());
    return false;
}

// False covers a refused name, a missing file and a failed removal alike; the caller cannot tell
// them apart from the result.
bool DeleteSaveFile(const char* name) {
    const std::string path = MapSavePath(name);
    return !path.empty() && unlink(path.c_str()) == 0;
}
