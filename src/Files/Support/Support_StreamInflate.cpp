// Inflating zlib data from one stream into another, and the framing of compressed blocks.
#include <zlib.h>

#include <algorithm>
#include <cstdint>

#include "Files/Base/Console.h"
#include "Files/Support/Support_Stream.h"
#include "Platform/MemoryManager.h"

namespace {
constexpr uInt kChunkBytes = 16384;

// Ends the inflater on every way out.
class Inflater {
public:
    // The allocators must be in place before inflateInit, which may already allocate through them.
    // The zeroed stream also tells zlib that no input is waiting yet.
    Inflater() {
        stream.zalloc = ZStream_Alloc;
        stream.zfree = ZStream_Free;
        stream.opaque = Z_NULL;
        status = inflateInit(&stream);
    }
    ~Inflater() {
        // A failed inflateInit leaves no state to end.
        if (status == Z_OK) inflateEnd(&stream);
    }
    // zlib's internal state belongs to this one z_stream; a copy would lead to it being ended
    // twice.
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    z_stream stream{};
    int status;
};
} // namespace

void* ZStream_Alloc(void*, unsigned items, unsigned size) {
    // Widened before multiplying, so the product of two 32-bit values cannot wrap and pass as a
    // small request.
    const uint64_t bytes = static_cast<uint64_t>(items) * size;
    if (bytes == 0 || bytes > SIZE_MAX) return Z_NULL;
    return MEM_ALLOC(static_cast<size_t>(bytes), true);
}

void ZStream_Free(void*, void* address) {
    MemFree(address);
}

// zlib writes straight into the destination's block, as far as it reaches: fewer inflate calls, and
// no copy of the output through a chunk of its own. Once the output limit is reached, a scratch
// byte catches any output past it.
int ZInflateStream(CStream& source, CStream& destination, int64_t outputLimit) {
    Inflater inflater;
    if (inflater.status != Z_OK) return inflater.status;
    z_stream& z = inflater.stream;
    const bool limited = outputLimit >= 0;
    // The limit counts from where the output starts: position 10 with limit 100 gives 110.
    const int64_t end = limited ? destination.position_ + outputLimit : INT64_MAX;
    // Reserve takes a 32-bit count, so a limit of 2^31 or more is not reserved up front; the loop
    // then grows the block step by step.
    if (limited && outputLimit > 0 && outputLimit < 0x80000000 &&
        !destination.Reserve(static_cast<uint32_t>(outputLimit)))
        return kZStreamRefused;
    Bytef input[kChunkBytes];
    Bytef scratch;
    for (;;) {
        // Input is taken in whole chunks, so the source may end up past the last byte of the zlib
        // data. ZDecompressStream avoids this for a framed block by passing a view of just that
        // frame.
        const uint32_t read = source.Read(input, kChunkBytes);
        if (read == 0) return kZStreamData; // the data ended before the stream did
        z.next_in = input;
        z.avail_in = read;
        do {
            // Reaching the limit is not yet an error, as zlib may still have to read the end
            // marker and checksum. With a limit of 100, data of exactly 100 bytes then ends with
            // nothing made, while a 101st byte lands in scratch and is refused.
            const bool atLimit = destination.position_ >= end;
            if (atLimit) {
                z.next_out = &scratch;
                z.avail_out = 1;
            } else {
                const int64_t wanted = std::min<int64_t>(kChunkBytes, end - destination.position_);
                // When the block cannot grow, the room still left is used up first; only a full
                // block is refused.
                if (!destination.Reserve(static_cast<uint32_t>(wanted)) && destination.Remaining() == 0)
                    return kZStreamRefused;
                // Reserve may have doubled the block, so the room can exceed a chunk; all of it is
                // offered, but never past the limit.
                const int64_t room = std::min(destination.Remaining(), end - destination.position_);
                z.next_out = destination.data_ + destination.position_;
                z.avail_out = static_cast<uInt>(std::min<int64_t>(room, UINT32_MAX));
            }
            const uInt offered = z.avail_out;
            const int result = inflate(&z, Z_NO_FLUSH);
            if (result == Z_NEED_DICT) return kZStreamData;
            // Z_BUF_ERROR is deliberately let through: it only means no progress was possible, for
            // example when the last call used up the input and exactly filled the output. Nothing
            // is made, avail_out stays above 0, and the loop goes on to read more input.
            if (result == Z_MEM_ERROR || result == Z_DATA_ERROR || result == Z_STREAM_ERROR) return result;
            const uInt made = offered - z.avail_out;
            if (atLimit && made) return kZStreamData;
            if (!atLimit) destination.position_ += made;
            if (result == Z_STREAM_END) return kZStreamOk;
        } while (z.avail_out == 0);
    }
}

CStream* ZDecompressStream(CStream& source, int64_t outputLimit) {
    // A source with fewer than four bytes left also gives 0 here and so takes the whole-block
    // path.
    const uint32_t length = static_cast<uint32_t>(source.ReadInteger());
    CStream view;
    if (length != 0) {
        if (length > source.Remaining()) return nullptr;
        // Sharing avoids a copy and moves the source past the frame, even if inflating fails
        // later. The view leaves the source's memory alone when it is destroyed.
        view.CopyFrom(source, length, true);
    } else {
        view.CopyFrom(source, 0, false);
    }
    // CopyFrom leaves the view positioned at its end, where the inflater would find no input.
    view.SetPosition(0);
    ErrorConsole->Output("ZDecompressStream %d", static_cast<int>(length));
    CStream* result = MemNew<CStream>(0);
    if (ZInflateStream(view, *result, outputLimit) != kZStreamOk) {
        CStream_Delete(result);
        return nullptr;
    }
    ErrorConsole->Output("Done ZDecompressStream");
    result->SetPosition(0);
    return result;
}
