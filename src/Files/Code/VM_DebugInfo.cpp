/*
 * Builds, for a code entry, a table that ties bytecode offsets to positions in its source text,
 * and answers which line an offset belongs to. VM_MakeLineBuffer reads the table from the game's
 * debug symbols. A lookup then takes two steps: VMDebugInfo_FindEntry picks the entry for an
 * offset, and Debug_LineAtOffset or Debug_SourceLineOf turns that entry's position into a number
 * or a text. Line numbers are not stored but counted from the text.
 */
#include "Files/Code/VM_DebugInfo.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Files/Base/Console.h"
#include "Files/Code/VM_Buffer.h"
#include "Files/Runner/Runner_Game.h"
#include "Platform/MemoryManager.h"

namespace {
constexpr char kDirective[] = "#line ";
constexpr size_t kDirectiveLength = sizeof kDirective - 1;
constexpr size_t kSourceLineSize = 256;

// UTF-8 bytes of the form 10xxxxxx continue a character.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The number of a directive "#line <name> <number>" at text; false when it is none.
bool ReadDirective(const char* text, int32_t& number, char** outName) {
    if (std::strncmp(text, kDirective, kDirectiveLength) != 0) return false;
    const char* name = text + kDirectiveLength;
    const char* end = name;
    while (*end && *end != ' ' && *end != '\t' && *end != '\n' && *end != '\r')
        ++end;
    const char* digits = end;
    while (*digits == ' ' || *digits == '\t')
        ++digits;
    if (*digits < '0' || *digits > '9') return false;
    number = static_cast<int32_t>(std::strtol(digits, nullptr, 10));
    // Written only once the directive is known to be valid; the name is allocated with malloc and
    // becomes the caller's to free. It is null if the allocation fails, though the number still
    // counts.
    if (outName) {
        const auto length = static_cast<size_t>(end - name);
        *outName = static_cast<char*>(std::malloc(length + 1));
        if (*outName) {
            std::memcpy(*outName, name, length);
            (*outName)[length] = '\0';
        }
    }
    return true;
}

// The line table of one record of the chunk, copied (sorted by offset) into a new line buffer.
VMCodeBuffer* ReadLines(const GameChunk& chunk, uint32_t index) {
    if (index >= chunk.ListCount(0)) return nullptr;
    const uint32_t offset = chunk.ListEntry(0, index);
    if (offset == 0) return nullptr;
    const DataRecord record = chunk.At(offset);
    // A record holds its text at 0, the entry count at 4 and the entries from 8.
    const char* text = record.Text(0);
    const uint32_t count = record.U32(4);
    const uint8_t* bytes = record.Bytes(8, uint64_t{count} * sizeof(VMLineEntry));
    // The extra byte keeps the request above zero for an empty table.
    auto* lines =
        static_cast<VMLineEntry*>(MemAllocOrDie(count * sizeof(VMLineEntry) + 1, __FILE__, __LINE__, false));
    std::memcpy(lines, bytes, count * sizeof(VMLineEntry));
    // Lookups stop at the first larger offset, so they need this order.
    std::stable_sort(lines, lines + count,
                     [](const VMLineEntry& a, const VMLineEntry& b) { return a.offset < b.offset; });
    VMCodeBuffer* buffer = VMBuffer_MakeLines(lines, static_cast<int32_t>(count), text);
    buffer->ownsCode = true;
    return buffer;
}
} // namespace

// Finds the last entry at or before the offset: with entries at 0, 8 and 20, offset 12 gives the
// one at 8.
const VMLineEntry* VMDebugInfo_FindEntry(const VMCodeBuffer* lines, int32_t offset) {
    if (!lines || !lines->lines || lines->lineCount <= 0 || lines->lines[0].offset > offset) return nullptr;
    const VMLineEntry* found = lines->lines;
    for (int32_t i = 0; i < lines->lineCount && lines->lines[i].offset <= offset; ++i)
        found = &lines->lines[i];
    return found;
}

int32_t Debug_LineAtOffset(const VMLineEntry* entry, const char* text, char** outName) {
    if (!entry || !text) return -1;
    int64_t at = entry->position;
    const auto length = static_cast<int64_t>(std::strlen(text));
    // A position past the end counts as the last character; an empty text then yields -1.
    if (at >= length) at = length - 1;
    if (at < 0) return -1;
    int32_t newlines = 0;
    while (at > 0) {
        --at;
        while (at > 0 && IsContinuation(text[at]))
            --at;
        if (text[at] != '\n') continue;
        int32_t number = 0;
        // The newline ending the directive is already counted, hence the minus one: two lines
        // below "#line f 10", newlines is 2 and the result is 11.
        if (ReadDirective(text + at + 1, number, outName)) return number + newlines - 1;
        ++newlines;
    }
    return newlines + 1;
}

const char* Debug_SourceLineOf(const VMLineEntry* entry, const char* text) {
    // Shared by all calls, so a result lasts until the next one; longer lines are cut to 255
    // bytes.
    static char line[kSourceLineSize];
    if (!entry || !text) return "<unknown source line>";
    const auto length = static_cast<int64_t>(std::strlen(text));
    int64_t end = entry->position;
    if (end >= length) end = length - 1;
    int64_t start = 0;
    for (int64_t i = 0; i < end; ++i)
        if (text[i] == '\n') start = i + 1;
    size_t n = 0;
    for (int64_t i = start; i < length && text[i] != '\n' && n < kSourceLineSize - 1; ++i)
        line[n++] = text[i];
    line[n] = '\0';
    return line;
}

VMCodeBuffer* VM_MakeLineBuffer(int codeIndex) {
    const DebugSymbols& debug = Runner_Game().debug;
    if (!debug.info || codeIndex < 0) return nullptr;
    try {
        const FormReader form(debug.data.get(), debug.size);
        // The reader spans the whole data block, so the chunk's start is given relative to it.
        const auto start = static_cast<uint64_t>(debug.info - debug.data.get());
        const GameChunk chunk(form, "DBGI", start, start + debug.infoSize);
        return ReadLines(chunk, static_cast<uint32_t>(codeIndex));
    } catch (const DataFileError& error) {
        // Damaged symbols cost only the line information: the error is printed and the caller gets
        // null.
        ErrorConsole->Output("Debug symbols ignored: %s\n", error.what());
        return nullptr;
    }
}
