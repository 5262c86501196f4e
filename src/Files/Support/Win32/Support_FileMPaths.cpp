#include <cstring>

#include "Files/Base/Utf8.h"
#include "Files/Support/Win32/Support_FileM.h"

namespace {
const char* LastSeparator(const char* path) {
    return Utf8_FindLastOfTwo(path, '\\', '/');
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}
} // namespace

bool File_IsDotEntry(const char* name) {
    return name && (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0);
}

std::string File_GetPath(const char* path) {
    const char* separator = LastSeparator(path);
    if (!separator || separator == path) return {};
    return std::string(path, separator);
}

std::string File_GetDrive(const char* path) {
    if (!path || !path[0] || path[1] != ':') return {};
    return std::string(path, 2);
}

std::string File_GetName(const char* path) {
    if (!path) return {};
    const char* separator = LastSeparator(path);
    return separator ? std::string(separator + 1) : std::string(path);
}

std::string File_GetExtension(const char* path) {
    const char* dot = path ? std::strrchr(path, '.') : nullptr;
    return dot ? std::string(dot) : std::string();
}

void File_StripTrailingBackslash(std::string& path) {
    if (path.size() >= 2 && IsSeparator(path.back())) path.pop_back();
}
