// One search at a time over the folder of a mask, first in the save folder, then in the program
// folder. Names match as the Windows find functions match them: letter case ignored, '*' and '?'
// as wildcards, and a mask ending in ".*" also matching names without an extension (so "*.*"
// matches every name).
#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>

#include <algorithm>

#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_FileBuiltins.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Support/Win32/Support_FileM.h"

namespace {
constexpr int32_t kAttributeFolder = 16;

bool MatchesMask(const std::string& mask, const char* name) {
    if (fnmatch(mask.c_str(), name, FNM_CASEFOLD) == 0) return true;
    const size_t length = mask.size();
    return length >= 2 && mask.compare(length - 2, 2, ".*") == 0 &&
           fnmatch(mask.substr(0, length - 2).c_str(), name, FNM_CASEFOLD) == 0;
}

bool PassesAttributes(int32_t bits, int32_t wanted) {
    if (bits & kAttributeFolder) return (wanted & kAttributeFolder) != 0;
    return (wanted & ~kAttributeFolder) == 0 || (wanted & bits) != 0;
}

// Adds the names in the mask's folder that match it and pass the attribute test, sorted as the
// Windows find functions list them, each name once.
void AddMatches(const std::string& mappedMask, int32_t wanted, std::vector<std::string>& names) {
    if (mappedMask.empty()) return;
    const std::string folder = File_GetPath(mappedMask.c_str());
    const std::string mask = File_GetName(mappedMask.c_str());
    DIR* dir = opendir(folder.empty() ? "/" : folder.c_str());
    if (!dir) return;
    std::vector<std::string> found;
    while (const dirent* entry = readdir(dir)) {
        if (File_IsDotEntry(entry->d_name) || !MatchesMask(mask, entry->d_name)) continue;
        if (PassesAttributes(File_AttributeBits(folder + "/" + entry->d_name), wanted))
            found.emplace_back(entry->d_name);
    }
    closedir(dir);
    std::sort(found.begin(), found.end(),
              [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
    for (std::string& name : found)
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
}
} // namespace

void F_FileFindFirst(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    FileSearch& search = File_Tables().search;
    search = FileSearch{};
    const ArgumentText mask(args, 0);
    const int32_t wanted = GetArgInt32(args, 1);
    AddMatches(MapSavePath(mask.Get()), wanted, search.names);
    AddMatches(MapBundlePath(mask.Get()), wanted, search.names);
    search.active = !search.names.empty();
    File_ResultText(result, search.active ? search.names.front() : std::string());
}

void F_FileFindNext(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    FileSearch& search = File_Tables().search;
    const auto count = static_cast<int32_t>(search.names.size());
    if (search.active && search.index < count) ++search.index;
    File_ResultText(result, search.active && search.index < count ? search.names[static_cast<size_t>(search.index)]
                                                                  : std::string());
}

void F_FileFindClose(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {
    File_Tables().search = FileSearch{};
}
