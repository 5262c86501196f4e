#include <cstdint>
#include <cstring>
#include <vector>

#include "Files/Base/StringHelpers.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_Various.h"

namespace {
struct Line {
    char* text;
    size_t length;
};

// The lines of the text, each end replaced by a zero byte (a CR LF pair is one end).
std::vector<Line> SplitLines(char* text, size_t length) {
    std::vector<Line> lines;
    size_t start = 0;
    for (size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') continue;
        lines.push_back({text + start, i - start});
        text[i] = '\0';
        if (c == '\r' && i + 1 < length && text[i + 1] == '\n') text[++i] = '\0';
        start = i + 1;
    }
    if (start < length) lines.push_back({text + start, length - start});
    return lines;
}

// Calls cell(column, start, length) for each cell of the line. With unescape set, each cell's text
// is rewritten in place without its quoting (it only shrinks); otherwise the line is left alone.
template <typename Cell>
void ForEachCell(char* line, size_t length, bool unescape, Cell cell) {
    char* const end = line + length;
    char* read = line;
    for (int column = 0;; ++column) {
        char* const start = read;
        char* write = read;
        const bool quoted = read < end && *read == '"';
        if (quoted) ++read;
        while (read < end && (quoted || *read != ',')) {
            if (*read != '"') {
                const char c = *read++;
                if (unescape) *write = c;
                ++write;
                continue;
            }
            const bool last = read + 1 == end;
            if (quoted && (last || read[1] == ',')) { // the quoted part closes
                ++read;
                break;
            }
            if (!last && read[1] == '"') { // two give one
                if (unescape) *write = '"';
                ++write;
                read += 2;
            } else {
                ++read; // a single one is dropped
            }
        }
        cell(column, start, static_cast<size_t>(write - start));
        if (read >= end) return;
        ++read; // the comma
    }
}
} // namespace

int LoadCSV(const char* name) {
    size_t length = 0;
    MemBlock bytes = LoadFileFromSave(name, length);
    if (!bytes) bytes = LoadFileFromBundle(name, length);
    if (!bytes) return -1;
    char* text = reinterpret_cast<char*>(bytes.get());
    const std::vector<Line> lines = SplitLines(text, BoundedLength(text, length));
    int64_t columns = 0;
    if (!lines.empty()) ForEachCell(lines[0].text, lines[0].length, false, [&](int, const char*, size_t) { ++columns; });
    if (columns * static_cast<int64_t>(lines.size()) > INT32_MAX) return -1;
    const int index = DS_NewGrid(static_cast<int>(columns), static_cast<int>(lines.size()));
    CDS_Grid* grid = DS_GetGrid(index);
    if (!grid) return -1;
    for (size_t row = 0; row < lines.size(); ++row) {
        if (lines[row].length == 0) continue; // an empty line: a row without cells
        ForEachCell(lines[row].text, lines[row].length, true, [&](int column, const char* start, size_t size) {
            if (column >= columns) return;
            RefString* record = RefString_Allocate(size);
            std::memcpy(record->text, start, size);
            SetNewStringValue(grid->Cell(column, static_cast<int>(row)), record);
        });
    }
    return index;
}
