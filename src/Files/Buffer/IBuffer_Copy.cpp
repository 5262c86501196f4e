// The one copy rule of the range operations, and the operations built on it alone.
#include <algorithm>
#include <cstring>

#include "Files/Buffer/IBuffer.h"

namespace {
int64_t Modulo(int64_t n, int64_t m) {
    const int64_t r = n % m;
    return r < 0 ? r + m : r;
}

// A wrapping source goes round its block only when the range passes its end; any other is
// clamped into the block and cut at its end.
void PlaceSource(int64_t length, int64_t& offset, int64_t& size, bool& wraps) {
    if (wraps) {
        offset = Modulo(offset, length);
        wraps = offset + size > length;
        return;
    }
    offset = std::clamp<int64_t>(offset, 0, length - 1);
    size = std::min(size, length - offset);
}

// False when nothing can go into a destination of that length that does not grow.
bool PlaceDestination(int64_t length, int64_t& offset, int64_t& size, bool wraps) {
    if (length <= 0) return false;
    if (wraps) {
        offset = Modulo(offset, length);
        return true;
    }
    offset = std::max<int64_t>(offset, 0);
    if (offset >= length) return false;
    size = std::min(size, length - offset);
    return true;
}

// Copies in pieces, each as long as the shorter of what is left before either end, each side
// starting again at 0 at its end; `piece` hears of the end of each. The offset after the last byte.
template <typename Piece>
int64_t CopyPieces(uint8_t* destination, int64_t destinationLength, int64_t to, const uint8_t* source,
                   int64_t sourceLength, int64_t from, int64_t size, Piece piece) {
    while (size > 0) {
        const int64_t n = std::min({size, destinationLength - to, sourceLength - from});
        std::memmove(destination + to, source + from, static_cast<size_t>(n));
        to += n;
        from += n;
        size -= n;
        piece(to);
        if (size == 0) break;
        if (to == destinationLength) to = 0;
        if (from == sourceLength) from = 0;
    }
    return to;
}
} // namespace

int64_t Buffer_CopyMemoryToBuffer(IBuffer* buffer, const uint8_t* memory, int64_t length, int64_t sourceOffset,
                                  int64_t size, int64_t destinationOffset, bool grow, bool destinationWraps,
                                  bool sourceWraps) {
    if (!buffer || !memory || length <= 0) return -1;
    if (size < 0) size = length;
    PlaceSource(length, sourceOffset, size, sourceWraps);
    if (grow) {
        destinationOffset = std::max<int64_t>(destinationOffset, 0);
        const int64_t end = destinationOffset + size;
        if (end > buffer->Size()) {
            if (end > kBufferMaxSize) return -1;
            buffer->Resize(static_cast<int32_t>(end));
        }
        destinationWraps = false;
    }
    if (!PlaceDestination(buffer->Size(), destinationOffset, size, destinationWraps)) return -1;
    return CopyPieces(buffer->Data(), buffer->Size(), destinationOffset, memory, length, sourceOffset, size,
                      [buffer](int64_t end) { buffer->MarkUsed(end); });
}

int64_t Buffer_CopyMemoryToMemory(uint8_t* destination, int64_t destinationLength, const uint8_t* source,
                                  int64_t sourceLength, int64_t sourceOffset, int64_t size,
                                  int64_t destinationOffset, bool destinationWraps, bool sourceWraps) {
    if (!destination || !source || sourceLength <= 0) return -1;
    if (size < 0) size = sourceLength;
    PlaceSource(sourceLength, sourceOffset, size, sourceWraps);
    if (!PlaceDestination(destinationLength, destinationOffset, size, destinationWraps)) return -1;
    return CopyPieces(destination, destinationLength, destinationOffset, source, sourceLength, sourceOffset, size,
                      [](int64_t) {});
}

void IBuffer::Copy(int32_t offset, int32_t size, IBuffer* destination, int32_t destinationOffset) {
    // Growing the destination would free the bytes being copied when both are this buffer.
    if (destination && destination != this)
        destination->InsertBytes(data_, size_, offset, size, destinationOffset, kind_ == kBufferWrap);
}

bool IBuffer::InsertBytes(const uint8_t* memory, int64_t length, int64_t sourceOffset, int64_t size,
                          int64_t destinationOffset, bool sourceWraps) {
    if (!memory) return false;
    Buffer_CopyMemoryToBuffer(this, memory, length, sourceOffset, size, destinationOffset,
                              kind_ == kBufferGrow || size_ == 0, kind_ == kBufferWrap, sourceWraps);
    return true;
}

void IBuffer::ClampRange(int32_t& offset, int32_t& size) const {
    offset = std::clamp(offset, 0, std::max(size_ - 1, 0));
    const int32_t rest = std::max(size_ - offset, 0);
    size = size < 0 ? rest : std::min(size, rest);
}

MemBlock IBuffer::ExtractBytes(int32_t offset, int32_t size, int32_t& extracted) const {
    ClampRange(offset, size);
    extracted = size;
    MemBlock block(static_cast<uint8_t*>(MemAllocOrDie(static_cast<size_t>(size) + 1, __FILE__, __LINE__, false)));
    if (size) std::memcpy(block.get(), data_ + offset, static_cast<size_t>(size));
    return block;
}
