// Command_UnzipFile over libzip. Every entry lands inside "folder" in the save folder: names that
// climb out of it (a ".." component or a leading separator) are refused, and a path that does not
// fit is reported instead of being cut into another name.
#include <zip.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/Console.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Run/Run_Command.h"
#include "Files/Support/Win32/Support_FileM.h"
#include "Win32/SavePrePend.h"

namespace {
constexpr size_t kLongestPath = 1023;

// True when the relative name stays below the folder it is joined to.
bool StaysInside(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

// The archive: a relative name in the save folder, else beside the program.
std::string ArchivePath(const char* archive) {
    const std::string name = archive ? archive : "";
    if (!StaysInside(name)) return {};
    const std::string saved = GetSavePrePend() + name;
    if (File_Exists(saved.c_str())) return saved;
    return Win32_ProgramFolder() + name;
}

// Reads the whole entry; a short read is logged and reading goes on. False when the entry ends
// before its size.
bool ReadEntry(zip_t* zip, zip_uint64_t index, std::vector<uint8_t>& bytes) {
    zip_file_t* entry = zip_fopen_index(zip, index, 0);
    if (!entry) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const zip_int64_t got = zip_fread(entry, bytes.data() + done, bytes.size() - done);
        if (got <= 0) break;
        done += static_cast<size_t>(got);
        if (done < bytes.size()) ErrorConsole->Output("read underflow detected");
    }
    zip_fclose(entry);
    return done == bytes.size();
}

// The "folder/name" text into its slot of the name list; a text that does not fit is cut and said.
void WriteSlot(char* nameList, int index, int slotSize, const std::string& text) {
    if (!nameList || slotSize <= 0) return;
    char* slot = nameList + static_cast<size_t>(index) * static_cast<size_t>(slotSize);
    const size_t room = static_cast<size_t>(slotSize) - 1;
    if (text.size() > room)
        ErrorConsole->Output("UNZIP: name cut to %zu bytes to fit its slot: %s\n", room, text.c_str());
    const size_t length = text.size() < room ? text.size() : room;
    std::memcpy(slot, text.data(), length);
    slot[length] = '\0';
}

void ExtractEntry(zip_t* zip, zip_uint64_t index, const std::string& folder, const std::string& name) {
    if (!StaysInside(name)) {
        ErrorConsole->Output("UNZIP: refused entry that leaves its folder: %s\n", name.c_str());
        return;
    }
    zip_stat_t stat;
    if (zip_stat_index(zip, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) || stat.size == 0) return;
    const std::string path = GetSavePrePend() + folder + "/" + name;
    if (path.size() > kLongestPath) {
        ErrorConsole->Output("UNZIP: path longer than %zu bytes, entry not written: %s\n", kLongestPath,
                             name.c_str());
        return;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(stat.size));
    if (!ReadEntry(zip, index, bytes)) {
        ErrorConsole->Output("UNZIP: entry is damaged or truncated, not written: %s\n", name.c_str());
        return;
    }
    File_CreateDirectoryFor(path.c_str());
    if (!WriteFileReplacing(path, bytes.data(), bytes.size()))
        ErrorConsole->Output("UNZIP: Failed to write compressed file entry :o");
}
} // namespace

int Command_UnzipFile(const char* archive, const char* folder, char* nameList, int listLength, int slotSize) {
    return Command_UnzipArchive(archive, ArchivePath(archive), folder, nameList, listLength, slotSize);
}

int Command_UnzipArchive(const char* archive, const std::string& path, const char* folder, char* nameList,
                         int listLength, int slotSize) {
    const std::string target = folder ? folder : "";
    int error = 0;
    zip_t* zip = path.empty() || (!target.empty() && !StaysInside(target))
                     ? nullptr
                     : zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!zip) {
        ErrorConsole->Output("Unable to open %s for decompression\n", archive ? archive : "");
        return 0;
    }
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entryName = zip_get_name(zip, static_cast<zip_uint64_t>(i), 0);
        const std::string name = entryName ? entryName : "";
        if (i < listLength) WriteSlot(nameList, static_cast<int>(i), slotSize, target + "/" + name);
        ExtractEntry(zip, static_cast<zip_uint64_t>(i), target, name);
    }
    zip_close(zip);
    return static_cast<int>(count);
}
