/*
 * Moves little-endian fields and raw bytes in and out of a buffer held by the stream, with the
 * buffer's cursor as the stream position. Typed reads pass through ReadAligned, which aligns the
 * cursor and then lets Read test the remaining bytes; raw reads skip the alignment step. Both
 * constructors set the phase right after the buffer is set up, so it is in place before the first
 * aligned access.
 */
#include "Files/Code/Code_ByteStream.h"

#include <algorithm>
#include <cstring>

#include "Files/Support/Support_LittleEndian.h"

namespace {
// Only the origin's remainder affects alignment: origin 10 with alignment 4 gives 2. An alignment
// of 0 or 1 gives 0, which also keeps a zero away from the modulo.
int32_t Phase(int32_t origin, int32_t alignment) {
    return alignment > 1 ? origin % alignment : 0;
}
} // namespace

CodeByteStream::CodeByteStream(int32_t alignment, int32_t origin) {
    buffer_.Init(0, kBufferGrow, alignment);
    buffer_.SetWrapOffset(Phase(origin, buffer_.Alignment()));
}

CodeByteStream::CodeByteStream(const void* bytes, size_t size, int32_t alignment, int32_t origin) {
    const int32_t length = static_cast<int32_t>(std::min<size_t>(size, kBufferMaxSize));
    // The extra byte keeps the request above zero for empty input; it is not counted in the
    // length.
    auto* copy = static_cast<uint8_t*>(MemAllocOrDie(static_cast<size_t>(length) + 1, __FILE__, __LINE__, false));
    if (length) std::memcpy(copy, bytes, static_cast<size_t>(length));
    buffer_.InitFromMemory(copy, length, kBufferFixed, alignment, true);
    buffer_.SetWrapOffset(Phase(origin, buffer_.Alignment()));
}

void CodeByteStream::SetPosition(size_t position) {
    // A target past the end becomes the end. The seek takes a signed distance, so going from 10 to
    // 4 passes -6.
    const int64_t target = static_cast<int64_t>(std::min(position, Size()));
    buffer_.Seek(1, static_cast<int32_t>(target - buffer_.Position())); // keeps the stream's phase
}

bool CodeByteStream::Read(void* bytes, size_t size) {
    if (Remaining() < size) return false;
    buffer_.ReadBytes(bytes, 1, size);
    return true;
}

// Past the end the position stays where the alignment put it: the read fails.
bool CodeByteStream::ReadAligned(void* bytes, size_t size) {
    buffer_.AlignPosition();
    return Read(bytes, size);
}

bool CodeByteStream::ReadU16(uint16_t& n) {
    uint8_t in[2];
    if (!ReadAligned(in, sizeof in)) return false;
    n = LittleEndian_Load<uint16_t>(in);
    return true;
}

bool CodeByteStream::ReadU32(uint32_t& n) {
    uint8_t in[4];
    if (!ReadAligned(in, sizeof in)) return false;
    n = LittleEndian_Load<uint32_t>(in);
    return true;
}

bool CodeByteStream::ReadU64(uint64_t& n) {
    uint8_t in[8];
    if (!ReadAligned(in, sizeof in)) return false;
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
    buffer_.AlignPosition();
    if (Remaining() == 0) return nullptr;
    const uint8_t* begin = Data() + Position();
    // The search stops at the last used byte, so an unterminated text fails with the position left
    // at its aligned start.
    const void* end = std::memchr(begin, 0, Remaining());
    if (!end) return nullptr;
    SetPosition(Position() + static_cast<size_t>(static_cast<const uint8_t*>(end) - begin) + 1);
    // Points into the stream's buffer, not at a copy, so it lasts no longer than that storage.
    return reinterpret_cast<const char*>(begin);
}

bool CodeByteStream::ReadCount(int32_t& count, size_t minItemBytes) {
    // Remaining() is taken after the count itself was read: with 10 bytes left and items of 4, a
    // count of 2 passes and 3 fails. minItemBytes must not be 0, and after a false result count
    // may hold the rejected number.
    return ReadS32(count) && count >= 0 && static_cast<size_t>(count) <= Remaining() / minItemBytes;
}
