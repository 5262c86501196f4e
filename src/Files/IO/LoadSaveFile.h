// The file back end of the text and binary file builtins: an open file is its whole content in a
// grow buffer, and no operating-system file stays open. Opening reads the file (the save folder
// first, then the program folder); every operation works on the buffer; closing a file opened for
// writing writes the buffer into the save folder in one piece (nothing reaches the disk before).
// The file's end is the end of what was read or written (the buffer's used size). Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Files/Buffer/IBuffer.h"
#include "Platform/MemoryManager.h"

class LoadSaveFile {
public:
    Buffer_Standard buffer{0, kBufferGrow, 1};
    std::string name; // where the buffer is written back (files opened for writing only)
    bool textMode = false;
    bool writeBack = false;

    const uint8_t* Bytes() const { return buffer.Data(); }
    int32_t Size() const { return buffer.UsedSize(); }
    int32_t Position() const { return buffer.Position(); }
    void SetPosition(int32_t position) { buffer.Seek(0, position); }
};
using LoadSaveFilePtr = MemPtr<LoadSaveFile>;

// Mode letters, each looked for anywhere in the text: 't' text (a UTF-8 signature at the start is
// stepped over), 'r' read, 'w' write, 'a' append (read and write, starting at the end), '+' write.
// A writing mode starts empty unless it also reads; a reading mode that finds no file, and a writing
// mode whose name the save folder refuses, give null.
LoadSaveFilePtr LoadSave_FOpen(const char* name, const char* mode);
// A file for reading over a copy of the bytes, with no name: never written anywhere.
LoadSaveFilePtr LoadSave_FOpenBytes(const void* bytes, size_t size);
// Writes the buffer back when the file was opened for writing (false when that failed, with the
// line SaveFile writes), then frees the file.
bool LoadSave_FClose(LoadSaveFilePtr file);

int32_t LoadSave_FTell(const LoadSaveFile& file);
// Base 0 start, 1 relative, 2 back from the end; another base changes nothing. The new position.
int32_t LoadSave_FSeek(LoadSaveFile& file, int32_t offset, int base);
bool LoadSave_FEof(const LoadSaveFile& file);
// At the end, or at a CR or LF (the position does not move).
bool LoadSave_FEoln(const LoadSaveFile& file);
// The byte at the position; at the end the byte 0xFF, the position still moving on by one.
int LoadSave_FGetC(LoadSaveFile& file);
// Skips white space, then converts the number there as strtod does (never reading past the end),
// moving past it; returns the number of characters it took, 0 (with 0 stored) when none.
int LoadSave_FReadReal(LoadSaveFile& file, double& value);
size_t LoadSave_FRead(void* destination, size_t elementSize, size_t count, LoadSaveFile& file);
size_t LoadSave_FWrite(const void* source, size_t elementSize, size_t count, LoadSaveFile& file);
// Writes the text with each LF that does not follow a CR written as CR LF; returns the bytes
// written.
size_t LoadSave_FWriteText(LoadSaveFile& file, const char* text);
// Writes the text as the C library's text mode does: every LF as CR LF.
size_t LoadSave_FWriteTextCMode(LoadSaveFile& file, const char* text);
