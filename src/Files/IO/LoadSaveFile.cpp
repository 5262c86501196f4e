/*
 * Implements file operations on a memory buffer that holds the whole content. Opening fills the
 * buffer from the save folder or the bundle, and reading, writing and seeking move one shared
 * position in it. Closing saves the buffer if the mode allowed writing, so changes to a file that
 * is not closed through LoadSave_FClose are not stored.
 */
#include "Files/IO/LoadSaveFile.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "Files/IO/Win32/LoadSave.h"

namespace {
struct ModeLetters {
    bool text, reads, writes, appends;
};

ModeLetters ParseMode(const char* mode) {
    const auto has = [mode](char letter) { return mode && std::strchr(mode, letter) != nullptr; };
    // "r+" reads and writes, "a" does both and starts at the end, and "w" only writes, so old
    // content is not loaded.
    return {has('t'), has('r') || has('a'), has('w') || has('a') || has('+'), has('a')};
}

bool StartsWithSignature(const uint8_t* bytes, size_t length) {
    return length > 2 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF;
}

// A character that strtod may take as part of a number: digits, signs, the point, the letters of
// exponents, hexadecimal digits, "inf" and "nan", and the parentheses and '_' of "nan(...)".
bool MayBeInNumber(uint8_t c) {
    // May accept too much, since strtod makes the final choice: of "12xyz" all five characters
    // pass and strtod takes two.
    return std::isalnum(c) || c == '+' || c == '-' || c == '.' || c == '(' || c == ')' || c == '_';
}

// Writes the text, each LF that `expands` chooses written as CR LF.
template <typename Expands>
size_t WriteExpanding(LoadSaveFile& file, const char* text, Expands expands) {
    if (!text) return 0;
    size_t written = 0;
    // Start of the text not yet written; everything up to a chosen LF goes out in one write.
    const char* run = text;
    for (const char* at = text; *at; ++at) {
        if (*at != '\n' || !expands(text, at)) continue;
        const size_t length = static_cast<size_t>(at - run);
        // A line counts only if its text and its line end were both written in full. For "a", LF,
        // "b" the result is 1 + 2 + 1 = 4.
        if (file.buffer.WriteBytes(run, 1, length) == length && file.buffer.WriteBytes("\r\n", 1, 2) == 2)
            written += length + 2;
        run = at + 1;
    }
    const size_t rest = std::strlen(run);
    written += file.buffer.WriteBytes(run, 1, rest);
    return written;
}
} // namespace

LoadSaveFilePtr LoadSave_FOpen(const char* name, const char* mode) {
    if (!name || !*name) return nullptr;
    const ModeLetters letters = ParseMode(mode);
    // A refused name fails here, before anything is read, and not when the file is closed.
    if (letters.writes && MapSavePath(name).empty()) return nullptr;
    size_t length = 0;
    MemBlock bytes;
    if (letters.reads) {
        bytes = LoadFileFromSave(name, length);
        if (!bytes) bytes = LoadFileFromBundle(name, length);
    }
    // A missing file ends a pure reading mode, while "a" and "r+" go on with an empty buffer.
    if (!bytes && !letters.writes) return nullptr;
    if (length > static_cast<size_t>(kBufferMaxSize)) return nullptr;
    LoadSaveFilePtr file = MakeMem<LoadSaveFile>();
    file->textMode = letters.text;
    if (bytes) {
        // Tested before release() below hands the block to the buffer and leaves the pointer
        // empty.
        const bool signature = letters.text && StartsWithSignature(bytes.get(), length);
        file->buffer.InitFromMemory(bytes.release(), static_cast<int32_t>(length), kBufferGrow, 1, true);
        // The signature is stepped over but stays in the buffer, so it is saved again on closing.
        // Appending then overrides this position.
        if (signature) file->SetPosition(3);
        if (letters.appends) file->SetPosition(file->Size());
    }
    if (letters.writes) {
        file->name = name;
        file->writeBack = true;
    }
    return file;
}

LoadSaveFilePtr LoadSave_FOpenBytes(const void* bytes, size_t size) {
    if (size > static_cast<size_t>(kBufferMaxSize)) return nullptr;
    LoadSaveFilePtr file = MakeMem<LoadSaveFile>();
    file->buffer.WriteBytes(bytes, 1, size);
    // Writing the copy moved the position to its end; reading has to begin at the start.
    file->SetPosition(0);
    return file;
}

// Takes the pointer by value, so the file is freed on return whether or not the save succeeds.
// Null and files opened only for reading give true.
bool LoadSave_FClose(LoadSaveFilePtr file) {
    if (!file || !file->writeBack || file->name.empty()) return true;
    return SaveFile(file->name.c_str(), file->Bytes(), static_cast<size_t>(file->Size()));
}

int32_t LoadSave_FTell(const LoadSaveFile& file) {
    return file.Position();
}

int32_t LoadSave_FSeek(LoadSaveFile& file, int32_t offset, int base) {
    switch (base) {
    case 0:
        file.SetPosition(std::max(offset, 0));
        break;
    case 1:
        // Added in 64 bits, so a large offset cannot overflow before the clamp.
        file.SetPosition(static_cast<int32_t>(std::clamp<int64_t>(int64_t{file.Position()} + offset, 0, INT32_MAX)));
        break;
    case 2:
        // The offset counts backwards: with size 100, 30 gives 70, 200 gives 0 and a negative
        // offset gives the end.
        file.SetPosition(file.Size() - std::min(file.Size(), std::max(offset, 0)));
        break;
    default:
        break;
    }
    return file.Position();
}

bool LoadSave_FEof(const LoadSaveFile& file) {
    return file.Position() >= file.Size();
}

bool LoadSave_FEoln(const LoadSaveFile& file) {
    // Must come first, because the byte below exists only before the end.
    if (LoadSave_FEof(file)) return true;
    const uint8_t c = file.Bytes()[file.Position()];
    return c == '\r' || c == '\n';
}

int LoadSave_FGetC(LoadSaveFile& file) {
    const int32_t position = file.Position();
    if (position < INT32_MAX) file.SetPosition(position + 1);
    // A stored byte 0xFF looks the same as the end; LoadSave_FEof called beforehand tells them
    // apart.
    return position >= file.Size() ? 0xFF : file.Bytes()[position];
}

int LoadSave_FReadReal(LoadSaveFile& file, double& value) {
    value = 0;
    const uint8_t* bytes = file.Bytes();
    int32_t at = file.Position();
    const int32_t end = file.Size();
    while (at < end && std::isspace(bytes[at]))
        ++at;
    // For two spaces followed by "3.5;", at is 2 and stop is 5, strtod takes 3 characters and the
    // position ends at 5, on the semicolon.
    int32_t stop = at;
    while (stop < end && MayBeInNumber(bytes[stop]))
        ++stop;
    // strtod needs a terminated text: the candidate characters, copied.
    const std::string candidate(reinterpret_cast<const char*>(bytes) + std::min(at, end),
                                static_cast<size_t>(std::max(stop - at, 0)));
    char* used = nullptr;
    const double number = std::strtod(candidate.c_str(), &used);
    const int count = static_cast<int>(used - candidate.c_str());
    if (count > 0) value = number;
    // White space stays skipped even when no number follows.
    file.SetPosition(at + count);
    return count;
}

size_t LoadSave_FRead(void* destination, size_t elementSize, size_t count, LoadSaveFile& file) {
    const int64_t left = int64_t{file.Size()} - file.Position();
    if (left <= 0 || elementSize == 0) return 0;
    // Counted in bytes, so a read may end inside an element: 10 elements of 4 with 25 bytes left
    // give 25.
    const size_t wanted = std::min(elementSize * count, static_cast<size_t>(left));
    return file.buffer.ReadBytes(destination, 1, wanted);
}

size_t LoadSave_FWrite(const void* source, size_t elementSize, size_t count, LoadSaveFile& file) {
    return file.buffer.WriteBytes(source, elementSize, count);
}

size_t LoadSave_FWriteText(LoadSaveFile& file, const char* text) {
    // The test for the start comes first, so the byte before the text is not read. A CR written by
    // an earlier call is not seen.
    return WriteExpanding(file, text, [](const char* start, const char* lf) { return lf == start || lf[-1] != '\r'; });
}

size_t LoadSave_FWriteTextCMode(LoadSaveFile& file, const char* text) {
    // An LF that already follows a CR is expanded too, giving CR CR LF.
    return WriteExpanding(file, text, [](const char*, const char*) { return true; });
}
