// A growable little-endian byte stream for the value encodings (the saved form of a value and the
// data-structure encoding) until the engine's buffers and byte streams exist.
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
    void WriteU32(uint32_t n);
    void WriteU64(uint64_t n);
    void WriteF64(double d);
    void WriteS32(int32_t n) { WriteU32(static_cast<uint32_t>(n)); }
    void WriteF32(float f);

    // Reads at the position and advances; false, with nothing read, when fewer bytes remain.
    bool Read(void* bytes, size_t size);
    bool ReadU32(uint32_t& n);
    bool ReadU64(uint64_t& n);
    bool ReadF64(double& d);
    bool ReadS32(int32_t& n);
    bool ReadF32(float& f);
    // The NUL-terminated text at the position (advancing past its NUL); null when no NUL follows.
    const char* ReadCString();

    const uint8_t* Data() const { return bytes_.data(); }
    size_t Size() const { return bytes_.size(); }
    size_t Position() const { return position_; }
    size_t Remaining() const { return bytes_.size() - position_; }
    void SetPosition(size_t position) { position_ = position < bytes_.size() ? position : bytes_.size(); }

private:
    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
};
