// The model text: written to files and buffers, read back from either.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Files/Base/Console.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Graphics_API/Model3D.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Support/Win32/Support_FileM.h"

namespace {
constexpr const char* kVersion = "100";

// A slot as the text writes it: integers as the number they hold.
double SlotValue(const ModelCommand& command, int slot) {
    return Model3D_IsIntegerSlot(command.kind, slot) ? command.values[slot].i : command.values[slot].f;
}

// One line; a slot of any size fits (a float may print 45 characters).
void AppendCommand(std::string& text, const ModelCommand& command, bool bufferForm) {
    text += std::to_string(command.kind);
    for (int slot = 0; slot < 10; ++slot) {
        char field[64];
        const int length =
            std::snprintf(field, sizeof field, bufferForm ? " %.4f" : " %10.4f", SlotValue(command, slot));
        text.append(field, static_cast<size_t>(std::clamp(length, 0, static_cast<int>(sizeof field) - 1)));
    }
    text.push_back('\n');
}

// An integer slot holds what a float truncates to, when that is a 32-bit integer.
bool FitsInteger(float v) {
    return v > -2147483649.0 && v < 2147483648.0;
}

// One command line: the kind, then up to ten slots, read until the first field that is no number
// (the rest stay 0). False for a kind or an integer slot that no 32-bit integer holds: the text is
// damaged.
bool ParseCommand(const char* line, ModelCommand& command) {
    command = ModelCommand{};
    char* end = nullptr;
    errno = 0;
    const long long kind = std::strtoll(line, &end, 10);
    if (end == line) return true;
    if (errno == ERANGE || kind < INT32_MIN || kind > INT32_MAX) return false;
    command.kind = static_cast<int32_t>(kind);
    float v[10] = {};
    for (int slot = 0; slot < 10; ++slot) {
        const char* at = end;
        v[slot] = std::strtof(at, &end);
        if (end == at) break;
    }
    for (int slot = 0; slot < 10; ++slot) {
        if (!Model3D_IsIntegerSlot(command.kind, slot)) {
            command.values[slot].f = v[slot];
        } else if (FitsInteger(v[slot])) {
            command.values[slot].i = static_cast<int32_t>(v[slot]);
        } else {
            return false;
        }
    }
    return true;
}

// The non-empty lines of a text; CR, LF and NUL all end a line.
class Lines {
public:
    Lines(const char* text, size_t length) : at_(text), end_(text + length) {}
    bool Next(std::string& line) {
        while (at_ < end_ && IsBreak(*at_))
            ++at_;
        if (at_ == end_) return false;
        const char* start = at_;
        while (at_ < end_ && !IsBreak(*at_))
            ++at_;
        line.assign(start, at_);
        return true;
    }

private:
    static bool IsBreak(char c) { return c == '\r' || c == '\n' || c == '\0'; }
    const char* at_;
    const char* end_;
};
} // namespace

std::string Model3D_Text(int id, bool bufferForm) {
    const std::vector<ModelCommand>* commands = Model3D_Commands(id);
    if (!commands) return {};
    std::string text = std::string(kVersion) + "\n" + std::to_string(commands->size()) + "\n";
    for (const ModelCommand& command : *commands)
        AppendCommand(text, command, bufferForm);
    return text;
}

bool Model3D_ReadText(int id, const char* text, size_t length) {
    if (!Model3D_Exists(id)) return false;
    Model3D_Clear(id);
    Lines lines(text, length);
    std::string line;
    if (!lines.Next(line) || line != kVersion || !lines.Next(line)) return true;
    const long count = std::strtol(line.c_str(), nullptr, 10);
    std::vector<ModelCommand> commands;
    for (long n = 0; n < count && lines.Next(line); ++n) {
        ModelCommand command;
        if (!ParseCommand(line.c_str(), command)) {
            ErrorConsole->Output("3D model refused as damaged: command %ld holds a value out of range\n", n + 1);
            return false;
        }
        commands.push_back(command);
    }
    for (const ModelCommand& command : commands)
        Model3D_Add(id, command);
    return true;
}

bool Model3D_Load(int id, const std::string& path) {
    if (!Model3D_Exists(id)) return false;
    size_t length = 0;
    const MemBlock bytes = ReadWholeFile(path, length);
    if (!bytes) return false;
    return Model3D_ReadText(id, reinterpret_cast<const char*>(bytes.get()), length);
}

bool Model3D_Save(int id, const std::string& path) {
    if (!Model3D_Exists(id)) return false;
    const std::string text = Model3D_Text(id, false);
    File_CreateDirectoryFor(path.c_str());
    if (WriteFileReplacing(path, text.data(), text.size())) return true;
    ErrorConsole->Output("d3d_model_save - unable to write file %s\n", path.c_str());
    return false;
}

bool Model3D_LoadBuffer(int id, int buffer) {
    const IBuffer* b = Buffer_Get(buffer);
    if (!Model3D_Exists(id)) return false;
    if (!b) {
        Model3D_Clear(id);
        return false;
    }
    return Model3D_ReadText(id, reinterpret_cast<const char*>(b->Data()), static_cast<size_t>(b->UsedSize()));
}

bool Model3D_SaveBuffer(int id, int buffer) {
    IBuffer* b = Buffer_Get(buffer);
    if (!b || !Model3D_Exists(id)) return false;
    const std::string text = Model3D_Text(id, true);
    Lines lines(text.data(), text.size());
    std::string line;
    while (lines.Next(line))
        b->WriteString((line + "\n").c_str());
    b->Seek(0, 0);
    return true;
}
