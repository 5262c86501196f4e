/*
 * Keeps one list of paths for reading and one for writing, both living as long as the process, and
 * tells whether a list covers a path. Entries become full, normalised paths when added, but a
 * queried path is compared as given, so it matches only if it already has that form.
 */
#include <cstring>
#include <filesystem>
#include <system_error>

#include "Files/IO/Win32/LoadSave.h"

namespace {
// An entry's text as a full path, as the mappings compare them.
std::string FullEntryPath(const char* path) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    // When no full path can be made, the entry keeps its raw text.
    return error ? std::string(path) : full.lexically_normal().string();
}

// The prefix's characters begin the path and end at a component boundary of it.
bool BeginsByComponents(const std::string& prefix, const char* path) {
    const size_t length = prefix.size();
    if (length == 0 || std::strncmp(prefix.c_str(), path, length) != 0) return false;
    // "/saves" covers "/saves" and "/saves/a" but not "/saves2". Reading path[length] stays inside
    // the text, because all the characters before it matched.
    return prefix.back() == '/' || path[length] == '\0' || path[length] == '/';
}

bool Contains(const UserFileList& list, const char* path, bool prefixesOnly) {
    if (!path) return false;
    for (auto entry = list.entries.rbegin(); entry != list.entries.rend(); ++entry) {
        if (entry->isPrefix ? BeginsByComponents(entry->path, path)
                            : !prefixesOnly && entry->path == path)
            return true;
    }
    return false;
}
} // namespace

UserFileList& UserFileList_Read() {
    static UserFileList list;
    return list;
}

UserFileList& UserFileList_Write() {
    static UserFileList list;
    return list;
}

void UserFileList_Add(UserFileList& list, const char* path, bool isPrefix) {
    if (path && *path) list.entries.push_back({FullEntryPath(path), isPrefix});
}

bool UserFileList_Contains(const UserFileList& list, const char* path) {
    return Contains(list, path, false);
}

bool UserFileList_ContainsPrefix(const UserFileList& list, const char* path) {
    return Contains(list, path, true);
}
