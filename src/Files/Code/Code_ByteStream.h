// The growable little-endian field stream of the saved game (and the saved form of a value inside
// it). Typed values and texts may be aligned as a buffer aligns them: each starts where the
// stream's origin plus its position is a multiple of the alignment (1 by default: no gaps); raw
// bytes are never aligned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CodeByteStream {
public:
    CodeByteStream() = default;
    CodeByteStream(const void* bytes, size_t size);

    // Writes at the position, growing the stream, and advances.
    void Write(const void* bytes, size_t size);
    void WriteU16(uint16_t n);
    void WriteU32(uint32_t n);
    void WriteU64(uint64_t n);
    void WriteF64(double d);
    void WriteS32(int32_t n) { WriteU32(static_cast<uint32_t>(n)); }
    void WriteF32(float f);
    // The text and its NUL.
    void WriteCString(const char* text);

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

    const uint8_t* Data() const { return bytes_.data(); }
    size_t Size() const { return bytes_.size(); }
    size_t Position() const { return position_; }
    size_t Remaining() const { return bytes_.size() - position_; }
    void SetPosition(size_t position) { position_ = position < bytes_.size() ? position : bytes_.size(); }
    // A power of two; the origin is where position 0 lies in the aligned whole.
    void SetAlignment(size_t alignment, size_t origin = 0) {
        alignment_ = alignment ? alignment : 1;
        origin_ = origin;
    }

private:
    size_t Aligned() const;
    void AlignForWrite();
    void AlignForRead();

    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
    size_t alignment_ = 1;
    size_t origin_ = 0;
};
