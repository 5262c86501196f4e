// The little-endian field stream of the saved game (and the saved form of a value inside it): a
// buffer written and read through the buffer's own typed access, so that a saved game lands in a
// game's buffer exactly as its values would. Typed values and texts are aligned as a buffer aligns
// them: each starts where the stream's origin plus its position is a multiple of the alignment (1
// by default: no gaps); raw bytes are never aligned.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Files/Buffer/IBuffer.h"

class CodeByteStream {
public:
    // An empty stream for writing; the origin is where position 0 lies in the aligned whole.
    explicit CodeByteStream(int32_t alignment = 1, int32_t origin = 0);
    // A stream for reading over a copy of the bytes.
    CodeByteStream(const void* bytes, size_t size, int32_t alignment = 1, int32_t origin = 0);

    // Writes at the position, growing the stream, and advances.
    void Write(const void* bytes, size_t size) { buffer_.WriteBytes(bytes, 1, size); }
    void WriteU16(uint16_t n) { buffer_.Write(kBufferU16, MakeInt32(n)); }
    void WriteU32(uint32_t n) { buffer_.Write(kBufferU32, MakeInt64(n)); }
    void WriteU64(uint64_t n) { buffer_.Write(kBufferU64, MakeInt64(static_cast<int64_t>(n))); }
    void WriteF64(double d) { buffer_.Write(kBufferF64, MakeReal(d)); }
    void WriteS32(int32_t n) { buffer_.Write(kBufferS32, MakeInt32(n)); }
    void WriteF32(float f) { buffer_.Write(kBufferF32, MakeReal(f)); }
    // The text and its NUL.
    void WriteCString(const char* text) { buffer_.WriteString(text); }

    // Reads at the position and advances; false, with nothing read, when fewer bytes remain.
    bool Read(void* bytes, size_t size);
    bool ReadU16(uint16_t& n);
    bool ReadU32(uint32_t& n);
    bool ReadU64(uint64_t& n);
    bool ReadF64(double& d);
    bool ReadS32(int32_t& n);
    bool ReadF32(float& f);
    // The NUL-terminated text at the position (advancing past its NUL); null when no NUL follows.
    const char* ReadCString();
    // An s32 count of items that take at least minItemBytes each: false when it is negative or more
    // than the remaining bytes can hold, so that damaged data never sizes an allocation.
    bool ReadCount(int32_t& count, size_t minItemBytes);

    const uint8_t* Data() const { return buffer_.Data(); }
    size_t Size() const { return static_cast<size_t>(buffer_.UsedSize()); }
    size_t Position() const { return static_cast<size_t>(buffer_.Position()); }
    size_t Remaining() const { return Position() < Size() ? Size() - Position() : 0; }
    void SetPosition(size_t position);

private:
    // An aligned value of that many bytes: false, with nothing read, when fewer remain.
    bool ReadAligned(void* bytes, size_t size);

    Buffer_Standard buffer_;
};
