// Text files by handle. Reads and writes work on the file's bytes in memory; a file open for writing
// reaches the disk when its handle is closed.
#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Files/Base/Console.h"
#include "Files/Base/StringHelpers.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_FileBuiltins.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Support/Win32/Support_FileM.h"

namespace {
constexpr const char* kNotForReading = "File is not opened for reading.";
constexpr const char* kNotForWriting = "File not opened for writing.";
constexpr uint8_t kEndByte = 0xFF;

void SayFailed(const std::string& path, const char* name) {
    ErrorConsole->Output("ERROR!!! :: Failed to open file: %s\n", path.empty() && name ? name : path.c_str());
}

// The open file of a handle in the state asked for; null, with the message raised, otherwise.
LoadSaveFile* FileIn(const ScriptValue* args, int32_t state, const char* message) {
    const int32_t handle = GetArgInt32(args, 0);
    if (handle >= 1 && handle < kFileHandles) {
        TextFileEntry& entry = File_Tables().text[handle];
        if (entry.state == state && entry.file) return entry.file.get();
    }
    ShowRuntimeError(message, false);
    return nullptr;
}

// Takes a handle and opens the file that `open` makes (storing its path) for the state: the handle
// as the result, or -1 with the failure line.
template <typename Opener>
void OpenText(ScriptValue& result, const char* name, int32_t state, Opener open) {
    const int handle = File_TakeTextHandle();
    if (handle < 0) {
        result = MakeReal(-1);
        return;
    }
    TextFileEntry& entry = File_Tables().text[handle];
    LoadSaveFilePtr file = open(entry.name);
    if (!file) {
        SayFailed(entry.name, name);
        result = MakeReal(-1);
        return;
    }
    entry.file = std::move(file);
    entry.state = state;
    result = MakeReal(handle);
}

// The first CR or LF from the position, else the end; `skipped` tells whether a 0xFF byte came
// before it. Sixteen bytes are compared at a time where the processor can.
const uint8_t* FindLineEnd(const uint8_t* at, const uint8_t* end, bool& skipped) {
    skipped = false;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i ff = _mm_set1_epi8(static_cast<char>(kEndByte));
    while (end - at >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf));
        const int hits = _mm_movemask_epi8(_mm_or_si128(ends, _mm_cmpeq_epi8(bytes, ff)));
        if (!hits) {
            at += 16;
            continue;
        }
        at += __builtin_ctz(static_cast<unsigned>(hits));
        if (*at != kEndByte) return at;
        skipped = true;
        ++at;
    }
#endif
    for (; at < end; ++at) {
        if (*at == '\r' || *at == '\n') return at;
        skipped |= *at == kEndByte;
    }
    return end;
}

// The bytes up to the line end (left in the file), 0xFF bytes skipped; at the end the position
// moves one further, as a read of the end byte does.
void ReadLineText(ScriptValue& result, LoadSaveFile& file) {
    const int32_t start = file.Position();
    if (start >= file.Size()) {
        LoadSave_FGetC(file);
        SetStringValue(result, "");
        return;
    }
    const uint8_t* from = file.Bytes() + start;
    bool skipped = false;
    const uint8_t* stop = FindLineEnd(from, file.Bytes() + file.Size(), skipped);
    const auto* text = reinterpret_cast<const char*>(from);
    const auto length = static_cast<size_t>(stop - from);
    if (!skipped) {
        File_ResultBytes(result, text, length);
    } else {
        std::string kept(text, length);
        kept.erase(std::remove(kept.begin(), kept.end(), static_cast<char>(kEndByte)), kept.end());
        File_ResultText(result, kept);
    }
    file.SetPosition(start + static_cast<int32_t>(length));
}

// The results of file_text_readln for the usual line ends: one record each, shared by every result
// (strings never change once made), so that reading line by line makes no text for the line ends.
RefString* SharedLineEnd(const char* bytes, size_t length) {
    static RefString* const crlf = RefString_New("\r\n");
    static RefString* const lf = RefString_New("\n");
    if (length == 2 && bytes[0] == '\r' && bytes[1] == '\n') return crlf;
    if (length == 1 && bytes[0] == '\n') return lf;
    return nullptr;
}

// The rest of the line with its line end; "" at the end.
void ReadRestOfLine(ScriptValue& result, LoadSaveFile& file) {
    const int32_t start = file.Position();
    const int32_t end = file.Size();
    if (start >= end) {
        SetStringValue(result, "");
        return;
    }
    const auto* bytes = reinterpret_cast<const char*>(file.Bytes());
    int32_t stop = start + 2; // most often the line end itself is what is left of the line
    if (end - start < 2 || bytes[start] != '\r' || bytes[start + 1] != '\n') {
        const void* lf = std::memchr(bytes + start, '\n', static_cast<size_t>(end - start));
        stop = lf ? static_cast<int32_t>(static_cast<const char*>(lf) - bytes) + 1 : end;
    }
    const auto length = static_cast<size_t>(stop - start);
    if (RefString* shared = SharedLineEnd(bytes + start, length))
        SetRefStringValue(result, shared);
    else
        File_ResultBytes(result, bytes + start, length);
    file.SetPosition(stop);
}
} // namespace

void F_FileTextOpenRead(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText name(args, 0);
    OpenText(result, name.Get(), 1, [&name](std::string& path) {
        path = MapExistingPath(name.Get());
        return path.empty() ? nullptr : LoadSave_FOpen(path.c_str(), "rt");
    });
}

void F_FileTextOpenWrite(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText name(args, 0);
    OpenText(result, name.Get(), 2, [&name](std::string& path) {
        path = MapSavePath(name.Get());
        File_CreateDirectoryFor(path.c_str());
        return LoadSave_FOpen(path.c_str(), "w");
    });
}

void F_FileTextOpenAppend(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText name(args, 0);
    OpenText(result, name.Get(), 2, [&name](std::string& path) {
        path = MapSavePath(name.Get());
        return File_OpenForAppend(name.Get(), path, "a+");
    });
}

void F_FileTextOpenFromString(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const int handle = File_TakeTextHandle();
    if (handle < 0) {
        result = MakeReal(-1);
        return;
    }
    if (args[0].Kind() != VALUE_STRING) {
        ErrorConsole->Output("ERROR!!! :: wrong type for filename\n");
        result = MakeReal(-1);
        return;
    }
    const char* text = Value_GetStringText(args[0]);
    TextFileEntry& entry = File_Tables().text[handle];
    entry.name = "FileFromString";
    entry.file = LoadSave_FOpenBytes(text, text ? static_cast<size_t>(args[0].str->length) : 0);
    entry.state = 1;
    result = MakeReal(handle);
}

void F_FileTextClose(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    const int32_t handle = GetArgInt32(args, 0);
    if (handle < 1 || handle >= kFileHandles) {
        ShowRuntimeError("Trying to close text file that has not been opened.", false);
        return;
    }
    TextFileEntry& entry = File_Tables().text[handle];
    if (entry.state == 0) return;
    LoadSave_FClose(std::move(entry.file));
    entry = TextFileEntry{};
}

void F_FileTextEof(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    if (const LoadSaveFile* file = FileIn(args, 1, kNotForReading)) result = MakeReal(LoadSave_FEof(*file));
}

void F_FileTextEoln(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    if (const LoadSaveFile* file = FileIn(args, 1, kNotForReading)) result = MakeReal(LoadSave_FEoln(*file));
}

void F_FileTextReadString(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    if (LoadSaveFile* file = FileIn(args, 1, kNotForReading)) ReadLineText(result, *file);
}

void F_FileTextReadReal(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    LoadSaveFile* file = FileIn(args, 1, kNotForReading);
    if (!file) return;
    double value = 0;
    LoadSave_FReadReal(*file, value);
    result = MakeReal(value);
}

void F_FileTextReadln(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    if (LoadSaveFile* file = FileIn(args, 1, kNotForReading)) ReadRestOfLine(result, *file);
}

void F_FileTextWriteString(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    LoadSaveFile* file = FileIn(args, 2, kNotForWriting);
    if (!file) return;
    const ArgumentText text(args, 1);
    LoadSave_FWriteText(*file, text.Get());
}

void F_FileTextWriteReal(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    LoadSaveFile* file = FileIn(args, 2, kNotForWriting);
    if (!file) return;
    RealText number = Text_FormatReal(GetArgReal(args, 1), 'g', 6);
    number.text[number.length] = ' ';
    LoadSave_FWrite(number.text, 1, number.length + 1, *file);
}

void F_FileTextWriteln(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    if (LoadSaveFile* file = FileIn(args, 2, kNotForWriting)) LoadSave_FWriteText(*file, "\n");
}
