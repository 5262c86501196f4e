#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "Files/Base/Console.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Runner/Runner_Game.h"
#include "Win32/SavePrePend.h"

namespace fs = std::filesystem;

namespace {
// The full path of a name: relative names are taken from the current directory; "." and ".." are
// resolved.
fs::path FullPath(const char* name) {
    std::error_code error;
    const fs::path full = fs::absolute(fs::path(name), error);
    return error ? fs::path() : full.lexically_normal();
}

// A folder's path without the empty last component that a trailing separator gives.
fs::path FolderPath(const std::string& folder) {
    fs::path path = fs::path(folder).lexically_normal();
    if (!path.empty() && !path.has_filename()) path = path.parent_path();
    return path;
}

// True when the path lies inside the folder (compared by whole components); `rest` is what follows.
bool IsUnder(const fs::path& full, const std::string& folderText, fs::path& rest) {
    if (folderText.empty() || full.empty()) return false;
    const fs::path folder = FolderPath(folderText);
    auto f = folder.begin();
    auto p = full.begin();
    for (; f != folder.end(); ++f, ++p)
        if (p == full.end() || *p != *f) return false;
    rest.clear();
    for (; p != full.end(); ++p)
        rest /= *p;
    return !rest.empty();
}

std::string CurrentDirectory() {
    std::error_code error;
    const fs::path current = fs::current_path(error);
    return error ? std::string() : current.string();
}

std::string Rooted(const std::string& folder, const fs::path& rest) {
    return (FolderPath(folder) / rest).string();
}

bool FileReadable(const std::string& path) {
    if (path.empty()) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file) std::fclose(file);
    return file != nullptr;
}

// A temporary name in the target's folder, unique to this process.
fs::path TemporaryBeside(const fs::path& target) {
    fs::path temporary = target;
    temporary += ".tmp" + std::to_string(getpid());
    return temporary;
}

bool WriteAll(const fs::path& path, const void* bytes, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    out.close();
    return !out.fail();
}
} // namespace

std::string MapSavePath(const char* name) {
    if (!name) return std::string();
    const std::string& save = GetSavePrePend();
    const fs::path full = FullPath(name);
    fs::path rest;
    // A path already inside the save folder stays, also when the save folder lies inside the
    // current directory.
    if (!save.empty()) {
        if (IsUnder(full, save, rest)) return full.string();
        if (IsUnder(full, CurrentDirectory(), rest)) return Rooted(save, rest);
        if (IsUnder(full, Runner_Game().workingDirectory, rest)) return Rooted(save, rest);
    }
    DebugConsole->Output("Error! not allowing save with filename '%s'\n", full.string().c_str());
    return std::string();
}

std::string MapBundlePath(const char* name) {
    if (!name) return std::string();
    const std::string program = GetGameFileDirectory();
    const fs::path full = FullPath(name);
    fs::path rest;
    if (IsUnder(full, CurrentDirectory(), rest)) {
        fs::path inProgram;
        return program.empty() || IsUnder(full, program, inProgram) ? full.string() : Rooted(program, rest);
    }
    if (!program.empty() && IsUnder(full, Runner_Game().workingDirectory, rest)) return Rooted(program, rest);
    return std::string();
}

bool FileExistsSave(const char* name) {
    return FileReadable(MapSavePath(name));
}

bool FileExistsBundle(const char* name) {
    return FileReadable(MapBundlePath(name));
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteFileReplacing(const std::string& path, const void* bytes, size_t size) {
    if (path.empty()) return false;
    const fs::path target(path);
    std::error_code error;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
    const fs::path temporary = TemporaryBeside(target);
    if (!WriteAll(temporary, bytes, size)) {
        fs::remove(temporary, error);
        return false;
    }
    fs::rename(temporary, target, error);
    if (!error) return true;
    fs::remove(temporary, error);
    return false;
}

bool SaveFile(const char* name, const void* bytes, size_t size) {
    return WriteFileReplacing(MapSavePath(name), bytes, size);
}

const std::string& File_GetTempDirectory() {
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string text = tmp && *tmp ? tmp : "/tmp";
        if (text.back() != '/') text += '/';
        return text;
    }();
    return folder;
}
