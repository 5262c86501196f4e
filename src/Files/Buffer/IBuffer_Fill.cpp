// Filling a range with copies of one value.
#include <algorithm>

#include "Files/Buffer/IBuffer.h"

namespace {
// The range being filled: offsets inside it count from its start; a wrap buffer's range goes
// round the block.
class FillRange {
public:
    FillRange(IBuffer& buffer, int64_t offset) : buffer_(buffer), offset_(offset) {}

    void Put(int64_t at, const uint8_t* bytes, int64_t length) { Store(at, length, [bytes](int64_t i) { return bytes[i]; }); }
    void Zero(int64_t at, int64_t length) { Store(at, length, [](int64_t) { return uint8_t{0}; }); }

private:
    template <typename Byte>
    void Store(int64_t at, int64_t length, Byte byte) {
        const int64_t size = buffer_.Size();
        int64_t place = (offset_ + at) % size;
        if (place + length <= size) {
            uint8_t* out = buffer_.Data() + place;
            for (int64_t i = 0; i < length; ++i)
                out[i] = byte(i);
            buffer_.MarkUsed(place + length);
            return;
        }
        // Only a wrap buffer gets here, since Fill cuts other ranges at the end. With a size of 8,
        // a place of 6 and a length of 4, the bytes land at 6, 7, 0 and 1.
        for (int64_t i = 0; i < length; ++i, place = (place + 1) % size)
            buffer_.Data()[place] = byte(i);
        buffer_.MarkUsed(size);
    }

    IBuffer& buffer_;
    int64_t offset_;
};
} // namespace

void IBuffer::Fill(int32_t offset, int32_t size, int type, const ScriptValue& value, int32_t stride, bool zeroGaps) {
    if (size_ <= 0) return;
    const BufferValueForm value32(type, value, true);
    if (value32.Empty()) return;
    const uint8_t* form = value32.Bytes();
    int64_t total = size < 0 ? size_ : size;
    int64_t start = offset;
    if (kind_ == kBufferWrap) {
        // Store needs a start of 0 or more, because % keeps the sign: -3 in a block of 16 becomes
        // 13. The total stays uncut, so a range longer than the block overwrites its own earlier
        // copies.
        start %= size_;
        if (start < 0) start += size_;
    } else {
        if (offset < 0 || offset >= size_) return;
        total = std::min<int64_t>(total, size_ - offset);
    }
    int64_t length = static_cast<int64_t>(value32.Length());
    // A value longer than the stride is cut to it, so copies never overlap.
    if (stride > 0) length = std::min<int64_t>(length, stride);
    const int64_t mask = alignment_ - 1;
    FillRange range(*this, start);
    int64_t done = 0;
    int64_t valueStart = -1;
    while (done < total) {
        const bool aligned = stride > 0 || ((start + done) & mask) == 0;
        // A zero length must not count as written: at an aligned place without a stride, done
        // would never move and the loop would not end.
        const bool wrote = length > 0 && done + length <= total && aligned;
        if (wrote) {
            range.Put(done, form, length);
            valueStart = done;
            done += length;
        }
        int64_t gapEnd = done;
        if (stride > 0) {
            if (valueStart >= 0) gapEnd = std::max(done, valueStart + stride);
        } else {
            // The next aligned place in the block, not in the range: from start 2 with alignment
            // 4, one-byte values go to 4, 8, 12.
            gapEnd = ((start + done + mask) & ~mask) - start;
        }
        gapEnd = std::min(gapEnd, total);
        if (gapEnd > done) {
            if (zeroGaps) range.Zero(done, gapEnd - done);
            done = gapEnd;
        } else if (!wrote) {
            // Cleared whatever zeroGaps says: four-byte values over 10 bytes at alignment 1 fill 0
            // to 7, and bytes 8 and 9 become zero.
            range.Zero(done, total - done); // a tail shorter than the value
            break;
        }
    }
}
