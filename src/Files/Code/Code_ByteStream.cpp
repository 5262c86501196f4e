#include "Files/Code/Code_ByteStream.h"

#include <cstring>

#include "Files/Support/Support_LittleEndian.h"

CodeByteStream::CodeByteStream(const void* bytes, size_t size)
    : bytes_(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + size) {}

void CodeByteStream::Write(const void* bytes, size_t size) {
    if (position_ + size > bytes_.size()) bytes_.resize(position_ + size);
    if (size) std::memcpy(bytes_.data() + position_, bytes, size);
    position_ += size;
}

size_t CodeByteStream::Aligned() const {
    const size_t whole = origin_ + position_;
    return (whole + alignment_ - 1) / alignment_ * alignment_ - origin_;
}

// The gap before an aligned value is written as zero bytes.
void CodeByteStream::AlignForWrite() {
    if (alignment_ == 1) return;
    const size_t aligned = Aligned();
    if (aligned > bytes_.size()) bytes_.resize(aligned);
    position_ = aligned;
}

// Past the end the position stays at the end: the read that follows fails.
void CodeByteStream::AlignForRead() {
    if (alignment_ != 1) SetPosition(Aligned());
}

void CodeByteStream::WriteCString(const char* text) {
    AlignForWrite();
    Write(text, std::strlen(text) + 1);
}

void CodeByteStream::WriteU16(uint16_t n) {
    AlignForWrite();
    uint8_t out[2];
    LittleEndian_Store(out, n);
    Write(out, sizeof out);
}

void CodeByteStream::WriteU32(uint32_t n) {
    AlignForWrite();
    uint8_t out[4];
    LittleEndian_Store(out, n);
    Write(out, sizeof out);
}

void CodeByteStream::WriteU64(uint64_t n) {
    AlignForWrite();
    uint8_t out[8];
    LittleEndian_Store(out, n);
    Write(out, sizeof out);
}

void CodeByteStream::WriteF64(double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    WriteU64(bits);
}

void CodeByteStream::WriteF32(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    WriteU32(bits);
}

bool CodeByteStream::Read(void* bytes, size_t size) {
    if (Remaining() < size) return false;
    if (size) std::memcpy(bytes, bytes_.data() + position_, size);
    position_ += size;
    return true;
}

bool CodeByteStream::ReadU16(uint16_t& n) {
    AlignForRead();
    uint8_t in[2];
    if (!Read(in, sizeof in)) return false;
    n = LittleEndian_Load<uint16_t>(in);
    return true;
}

bool CodeByteStream::ReadU32(uint32_t& n) {
    AlignForRead();
    uint8_t in[4];
    if (!Read(in, sizeof in)) return false;
    n = LittleEndian_Load<uint32_t>(in);
    return true;
}

bool CodeByteStream::ReadU64(uint64_t& n) {
    AlignForRead();
    uint8_t in[8];
    if (!Read(in, sizeof in)) return false;
    n = LittleEndian_Load<uint64_t>(in);
    return true;
}

bool CodeByteStream::ReadF64(double& d) {
    uint64_t bits;
    if (!ReadU64(bits)) return false;
    std::memcpy(&d, &bits, sizeof d);
    return true;
}

bool CodeByteStream::ReadS32(int32_t& n) {
    uint32_t bits;
    if (!ReadU32(bits)) return false;
    n = static_cast<int32_t>(bits);
    return true;
}

bool CodeByteStream::ReadF32(float& f) {
    uint32_t bits;
    if (!ReadU32(bits)) return false;
    std::memcpy(&f, &bits, sizeof f);
    return true;
}

const char* CodeByteStream::ReadCString() {
    AlignForRead();
    if (Remaining() == 0) return nullptr;
    const uint8_t* begin = bytes_.data() + position_;
    const void* end = std::memchr(begin, 0, Remaining());
    if (!end) return nullptr;
    position_ += static_cast<size_t>(static_cast<const uint8_t*>(end) - begin) + 1;
    return reinterpret_cast<const char*>(begin);
}

bool CodeByteStream::ReadCount(int32_t& count, size_t minItemBytes) {
    return ReadS32(count) && count >= 0 && static_cast<size_t>(count) <= Remaining() / minItemBytes;
}
