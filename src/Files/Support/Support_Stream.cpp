/*
 * Implements a byte stream over one block that is either owned or a view of another stream's
 * memory. Numbers and texts are written through Write, which has Reserve grow the block first,
 * while fixed-width reads go through ReadFixed. CopyFrom with share set turns the stream into a
 * view, which is valid only while the source's block is neither moved nor freed. The position may
 * lie outside the block: Remaining is then 0, and reads yield nothing.
 */
#include "Files/Support/Support_Stream.h"

#include <algorithm>
#include <cstring>

#include "Files/Support/Support_LittleEndian.h"
#include "Platform/MemoryManager.h"

namespace {
// A negative int passed as a count arrives with this bit set and is refused.
constexpr uint32_t kTopBit = 0x80000000u;
} // namespace

CStream::CStream(int capacity) {
    if (capacity <= 0) return;
    data_ = static_cast<uint8_t*>(MemAllocOrDie(static_cast<size_t>(capacity), __FILE__, __LINE__, false));
    size_ = capacity;
}

CStream::~CStream() {
    ReleaseBlock();
}

void CStream::ReleaseBlock() {
    // The external_ flag and the position are left as they were; a caller that installs an owned
    // block afterwards must clear the flag itself, or the block would never be freed.
    if (!external_) MemFree(data_);
    data_ = nullptr;
    size_ = 0;
}

void CStream::Free() {
    ReleaseBlock();
    external_ = false;
}

void CStream_Delete(CStream* stream) {
    MemDelete(stream);
}

void CStream::SetData(void* data, int64_t size) {
    // Handing back the block already held changes only the size and position; releasing it first
    // would free the memory being adopted.
    if (data != data_) ReleaseBlock();
    data_ = static_cast<uint8_t*>(data);
    size_ = data ? std::max<int64_t>(size, 0) : 0;
    position_ = 0;
}

uint32_t CStream::Read(void* destination, uint32_t count) {
    if (!destination || (count & kTopBit)) return 0;
    const uint32_t taken = static_cast<uint32_t>(std::min<int64_t>(count, Remaining()));
    if (taken == 0) return 0;
    std::memcpy(destination, data_ + position_, taken);
    position_ += taken;
    return taken;
}

int CStream::Seek(int32_t offset, int16_t origin) {
    switch (origin) {
    case 0:
        // The cast keeps the position from going negative: an offset of -1 becomes 4294967295.
        position_ = static_cast<uint32_t>(offset);
        break;
    case 1:
        position_ += offset;
        break;
    case 2:
        position_ = size_ + offset;
        break;
    default:
        break;
    }
    return GetPosition();
}

// The arithmetic is 64-bit, so no size can wrap; a block the memory manager cannot give leaves the
// stream as it was. An external view is never resized: it grows into an owned copy.
bool CStream::Reserve(uint32_t n) {
    // Seeking from origin 1 or 2 can leave a negative position, where nothing may be written.
    if (position_ < 0) return false;
    const int64_t needed = position_ + n;
    if (needed <= size_) return true;
    // Example: with size 100 and position 90, 20 more bytes need 110 and the block grows to 200;
    // 500 more need 590 and it grows to exactly that.
    const int64_t grown = std::max(2 * size_, needed);
    if (static_cast<uint64_t>(grown) > SIZE_MAX) return false;
    uint8_t* block;
    if (external_) {
        block = static_cast<uint8_t*>(MEM_ALLOC(static_cast<size_t>(grown), true));
        if (block && size_) std::memcpy(block, data_, static_cast<size_t>(size_));
    } else {
        block = static_cast<uint8_t*>(MEM_REALLOC(data_, static_cast<size_t>(grown)));
        // A block that already had room keeps whatever it held past the size.
        if (block && block == data_) std::memset(block + size_, 0, static_cast<size_t>(grown - size_));
    }
    if (!block) return false;
    data_ = block;
    external_ = false;
    size_ = grown;
    return true;
}

uint32_t CStream::Write(const void* source, uint32_t count) {
    if (count == 0 || (count & kTopBit) || !source || !Reserve(count)) return 0;
    // The source must not point into this stream's own block, because Reserve may just have moved
    // it.
    std::memcpy(data_ + position_, source, count);
    position_ += count;
    return count;
}

void CStream::WriteInteger(int32_t n) {
    uint8_t bytes[sizeof n];
    LittleEndian_Store(bytes, n);
    Write(bytes, sizeof bytes);
}

void CStream::WriteLong(int64_t n) {
    uint8_t bytes[sizeof n];
    LittleEndian_Store(bytes, n);
    Write(bytes, sizeof bytes);
}

void CStream::WriteReal(double d) {
    uint8_t bytes[sizeof d];
    LittleEndian_Store(bytes, d);
    Write(bytes, sizeof bytes);
}

void CStream::WriteString(const char* text) {
    // "abc" takes 7 bytes: 3, 0, 0, 0 and the letters. For null or empty text Write refuses the
    // second call, so only the zero length is stored.
    const size_t length = text ? std::strlen(text) : 0;
    WriteInteger(static_cast<int32_t>(length));
    Write(text, static_cast<uint32_t>(length));
}

bool CStream::ReadFixed(void* out, size_t width) {
    // All or nothing: a number cut off by the end of the block is not partly consumed.
    if (Remaining() < static_cast<int64_t>(width)) return false;
    std::memcpy(out, data_ + position_, width);
    position_ += static_cast<int64_t>(width);
    return true;
}

int32_t CStream::ReadInteger() {
    uint8_t bytes[4];
    return ReadFixed(bytes, sizeof bytes) ? LittleEndian_Load<int32_t>(bytes) : 0;
}

int64_t CStream::ReadLong() {
    uint8_t bytes[8];
    return ReadFixed(bytes, sizeof bytes) ? LittleEndian_Load<int64_t>(bytes) : 0;
}

double CStream::ReadReal() {
    uint8_t bytes[8];
    return ReadFixed(bytes, sizeof bytes) ? LittleEndian_Load<double>(bytes) : 0.0;
}

char* CStream::ReadString() {
    const int32_t length = ReadInteger();
    // Also reached when fewer than four bytes remain, since ReadInteger then gives 0 and leaves
    // the position alone.
    if (length == 0) return nullptr;
    if (length < 0 || length > Remaining()) {
        position_ = std::max(position_, size_);
        return nullptr;
    }
    char* text = static_cast<char*>(MemAllocOrDie(static_cast<size_t>(length) + 1, __FILE__, __LINE__, true));
    std::memcpy(text, data_ + position_, static_cast<size_t>(length));
    position_ += length;
    return text;
}

int64_t CStream::CopyFrom(CStream& source, int64_t count, bool share) {
    // Sharing with itself would free the block being viewed, and writing could move it during the
    // copy.
    if (&source == this) return 0;
    if (count == 0) {
        const int64_t whole = source.size_;
        source.position_ = 0;
        const uint32_t written =
            whole > 0 && whole < kTopBit ? Write(source.data_, static_cast<uint32_t>(whole)) : 0;
        source.position_ = whole;
        return written;
    }
    // A negative count becomes 0; a count of 100 with 40 bytes remaining takes 40. The upper bound
    // keeps the top bit clear, so Write accepts the count.
    const int64_t taken = std::clamp<int64_t>(count, 0, std::min<int64_t>(source.Remaining(), kTopBit - 1));
    if (taken == 0) return 0;
    const uint8_t* from = source.data_ + source.position_;
    int64_t result;
    if (share) {
        ReleaseBlock();
        data_ = const_cast<uint8_t*>(from);
        size_ = taken;
        // The position ends up after the bytes, as if they had been written, so a reader of the
        // view must set it to 0 first.
        position_ = taken;
        external_ = true;
        result = taken;
    } else {
        result = Write(from, static_cast<uint32_t>(taken));
    }
    source.position_ += taken;
    return result;
}
