#include "Files/IO/IO_Record.h"

#include <cstdio>
#include <cstring>

#include "Files/IO/IO_State.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Win32/CommandLine.h"

namespace {
struct RecordFile {
    FilePtr file;
    bool playback = false;
} g_record;

// The 17 fields of a frame in their order, each handed to io(field, size) in place; the machine is
// little-endian, so the fields' bytes are the file's.
template <typename Io>
void Frame(IOState& s, Io&& io) {
    IOKeyboard& keys = s.keys;
    io(&keys.lastChar, sizeof keys.lastChar);
    io(keys.text, sizeof keys.text);
    io(&keys.lastKey, sizeof keys.lastKey);
    io(&keys.currentKey, sizeof keys.currentKey);
    io(keys.held, sizeof keys.held);
    io(keys.released, sizeof keys.released);
    io(keys.pressed, sizeof keys.pressed);
    for (IOMouseDevice& d : s.mouse)
        io(&d.lastButton, sizeof d.lastButton);
    for (IOMouseDevice& d : s.mouse)
        io(&d.button, sizeof d.button);
    for (IOMouseDevice& d : s.mouse)
        io(d.held, sizeof d.held);
    for (IOMouseDevice& d : s.mouse)
        io(d.released, sizeof d.released);
    for (IOMouseDevice& d : s.mouse)
        io(d.pressed, sizeof d.pressed);
    for (IOMouseDevice& d : s.mouse)
        io(&d.wheelUp, sizeof d.wheelUp);
    for (IOMouseDevice& d : s.mouse)
        io(&d.wheelDown, sizeof d.wheelDown);
    io(&s.cursorScreenX, sizeof s.cursorScreenX);
    io(&s.cursorScreenY, sizeof s.cursorScreenY);
    io(&s.recordedMouseX, sizeof s.recordedMouseX);
    io(&s.recordedMouseY, sizeof s.recordedMouseY);
}
} // namespace

void IO_WriteFrame(unsigned char* frame) {
    Frame(IO_InputState(), [&frame](const void* field, size_t size) {
        std::memcpy(frame, field, size);
        frame += size;
    });
}

void IO_ReadFrame(const unsigned char* frame) {
    IOState& s = IO_InputState();
    Frame(s, [&frame](void* field, size_t size) {
        std::memcpy(field, frame, size);
        frame += size;
    });
    s.keys.text[kKeyboardTextUnits - 1] = 0; // the string always ends inside its buffer
    // The frame carries device 0's position: the played run's mouse follows the recorded one.
    s.mouse[0].x = s.pointers[0].x = s.recordedMouseX;
    s.mouse[0].y = s.pointers[0].y = s.recordedMouseY;
}

void IO_OpenRecordFile() {
    const CommandLineOptions& options = CommandLine();
    IO_CloseRecordFile();
    if ((!options.record && !options.playback) || options.inputFile.empty()) return;
    g_record.playback = options.playback;
    g_record.file = OpenFileUTF8(options.inputFile.c_str(), g_record.playback ? "rb" : "w+b");
    if (g_record.file) std::setvbuf(g_record.file.get(), nullptr, _IONBF, 0);
}

void IO_CloseRecordFile() {
    g_record = RecordFile{};
}

bool IO_Recording() {
    return g_record.file && !g_record.playback;
}

bool IO_PlayingBack() {
    return g_record.playback;
}

void IO_RecordFrame() {
    if (!IO_Recording()) return;
    unsigned char frame[kRecordFrameSize];
    IO_WriteFrame(frame);
    std::fwrite(frame, 1, sizeof frame, g_record.file.get());
    std::fflush(g_record.file.get());
}

bool IO_PlaybackFrame() {
    if (!g_record.playback) return false;
    unsigned char frame[kRecordFrameSize];
    if (g_record.file && std::fread(frame, 1, sizeof frame, g_record.file.get()) == sizeof frame)
        IO_ReadFrame(frame);
    return true;
}
