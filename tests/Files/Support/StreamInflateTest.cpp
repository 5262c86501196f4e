/*
 * Tests inflating zlib data between CStream objects, both with a length in front
 * (ZDecompressStream) and from raw bytes at the current position (ZInflateStream). The helpers
 * build the input with zlib itself: ordinary data, data that needs a preset dictionary, and the
 * framed form. Decompress also captures what is written to ErrorConsole, so results and console
 * lines can be checked together. The stream position matters throughout, as both calls read from
 * it and move it.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Files/Support/Support_Stream.h"
#include "Platform/MemoryManager.h"
#include "support/CapturingConsole.h"

namespace {

using tarn::test::CapturingConsole;
using tarn::test::ScopedConsole;
using Bytes = std::vector<uint8_t>;

// Text-like bytes that compress well, long enough to take several 16 KiB chunks both ways.
Bytes Compressible(size_t size) {
    static const char* const kWords[] = {"stream ", "inflate ", "block ", "zlib ", "chunk ", "\n"};
    // The fixed seed yields the same bytes on each run. The last word may overshoot the size, and
    // the resize below cuts it.
    std::mt19937 random(7);
    Bytes bytes;
    while (bytes.size() < size) {
        const char* word = kWords[random() % 6];
        bytes.insert(bytes.end(), word, word + std::strlen(word));
    }
    bytes.resize(size);
    return bytes;
}

Bytes Compress(const Bytes& plain) {
    // compressBound gives the worst case; compress2 then stores the real length in size, and the
    // buffer is cut down to it.
    uLongf size = compressBound(plain.size());
    Bytes packed(size);
    EXPECT_EQ(compress2(packed.data(), &size, plain.data(), plain.size(), 9), Z_OK);
    packed.resize(size);
    return packed;
}

// zlib data that asks for a preset dictionary.
Bytes CompressWithDictionary(const Bytes& plain) {
    z_stream z{};
    EXPECT_EQ(deflateInit(&z, 9), Z_OK);
    static const char kDictionary[] = "stream inflate block";
    // Must come before the first deflate call, so that the zlib header announces the dictionary.
    // The terminating NUL is not part of it.
    deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(kDictionary), sizeof kDictionary - 1);
    // Room for the worst case lets a single deflate call with Z_FINISH reach the end of the
    // stream.
    Bytes packed(deflateBound(&z, plain.size()));
    z.next_in = const_cast<Bytef*>(plain.data());
    z.avail_in = static_cast<uInt>(plain.size());
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    packed.resize(z.total_out);
    deflateEnd(&z);
    return packed;
}

// The sprite loader's framing: the length, the zlib bytes, then back to the start.
void WriteFramed(CStream& stream, const Bytes& packed, int32_t length) {
    stream.WriteInteger(length);
    stream.Write(packed.data(), static_cast<uint32_t>(packed.size()));
    // Writing leaves the position behind the data, and the reader expects it on the length.
    stream.Seek(0, 0);
}

// The first count bytes of the stream's block (its size is its capacity, which may be larger).
Bytes Prefix(const CStream& stream, size_t count) {
    // The expectation does not end the function, so the minimum below keeps the copy inside the
    // block when the stream is too short.
    EXPECT_GE(static_cast<size_t>(stream.GetSize()), count);
    return Bytes(stream.GetData(), stream.GetData() + std::min<size_t>(count, stream.GetSize()));
}

// Owns the inflated stream, which is null after a failure, together with the captured console
// text.
struct Decompressed {
    MemPtr<CStream> result;
    std::string errors;
};

Decompressed Decompress(CStream& source, int64_t limit = kZStreamUnlimited) {
    // Declared before the capture, so it outlives the redirection of ErrorConsole.
    CapturingConsole errors;
    const ScopedConsole capture(ErrorConsole, errors);
    MemPtr<CStream> result(ZDecompressStream(source, limit));
    return {std::move(result), errors.Text()};
}

TEST(StreamInflate, FramedBlocksInflateWithTheirTwoConsoleLines) {
    const Bytes plain = Compressible(100000);
    const Bytes packed = Compress(plain);
    CStream source;
    source.WriteInteger(-1); // bytes before the block
    const int start = source.GetPosition();
    WriteFramed(source, packed, static_cast<int32_t>(packed.size()));
    source.Write("tail", 4);
    // The block starts behind four foreign bytes and is followed by "tail". The final position
    // must be start, plus 4 for the length, plus the packed size, with the tail unread.
    source.SetPosition(start);
    const Decompressed out = Decompress(source);
    ASSERT_NE(out.result, nullptr);
    EXPECT_EQ(Prefix(*out.result, plain.size()), plain);
    EXPECT_EQ(out.result->GetPosition(), 0);
    EXPECT_EQ(source.GetPosition(), start + 4 + static_cast<int>(packed.size()));
    EXPECT_EQ(out.errors, "ZDecompressStream " + std::to_string(packed.size()) + "Done ZDecompressStream");
}

TEST(StreamInflate, ALengthOfZeroInflatesTheWholeBlockFromItsFirstByte) {
    const Bytes plain = Compressible(40000);
    const Bytes packed = Compress(plain);
    CStream source;
    source.Write(packed.data(), static_cast<uint32_t>(packed.size())); // position at the end: no length
    const Decompressed out = Decompress(source);
    ASSERT_NE(out.result, nullptr);
    EXPECT_EQ(Prefix(*out.result, plain.size()), plain);
    // The size is the capacity of the block, so the whole block counts as consumed, including
    // spare bytes behind the zlib data.
    EXPECT_EQ(source.GetPosition(), source.GetSize());
    EXPECT_EQ(out.errors, "ZDecompressStream 0Done ZDecompressStream");
}

TEST(StreamInflate, DamagedBlocksGiveNull) {
    const Bytes plain = Compressible(50000);
    const Bytes packed = Compress(plain);
    Bytes corrupt = packed;
    // Damage starts at byte 40, which leaves the zlib header intact, so the failure has to be
    // found in the data itself.
    for (size_t i = 40; i < corrupt.size(); i += 97)
        corrupt[i] ^= 0x5A;
    struct Case {
        const char* name;
        Bytes bytes;
        int32_t length;
    };
    const Case cases[] = {
        {"truncated", Bytes(packed.begin(), packed.begin() + packed.size() / 2),
         static_cast<int32_t>(packed.size() / 2)},
        {"corrupt", corrupt, static_cast<int32_t>(corrupt.size())},
        {"needs a dictionary", CompressWithDictionary(plain), 0},
        {"length past the block", packed, static_cast<int32_t>(packed.size() + 1)},
        {"negative length", packed, -1},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        // A 0 in the table stands for the real size, which is not known there for the dictionary
        // case. Left at 0 it would select the whole-block form instead.
        if (c.length == 0) c.length = static_cast<int32_t>(c.bytes.size());
        CStream source;
        WriteFramed(source, c.bytes, c.length);
        EXPECT_EQ(Decompress(source).result, nullptr);
    }
}

TEST(StreamInflate, AnOutputLimitRefusesDataThatInflatesPastIt) {
    const Bytes plain = Compressible(70000);
    const Bytes packed = Compress(plain);
    // The data inflates to exactly 70000 bytes: a limit equal to that passes and one byte less
    // fails. A limit of 0 allows no output and does not mean unlimited.
    for (const int64_t limit : {int64_t{70000}, int64_t{69999}, int64_t{0}}) {
        CStream source;
        WriteFramed(source, packed, static_cast<int32_t>(packed.size()));
        const bool fits = limit >= 70000;
        EXPECT_EQ(Decompress(source, limit).result != nullptr, fits) << limit;
        // ZInflateStream expects zlib data at the position, so the four bytes of the length are
        // skipped.
        source.Seek(4, 0);
        CStream destination;
        EXPECT_EQ(ZInflateStream(source, destination, limit), fits ? kZStreamOk : kZStreamData) << limit;
    }
}

TEST(StreamInflate, ResultCodes) {
    const Bytes packed = Compress(Compressible(30000));
    CStream source;
    source.Write(packed.data(), static_cast<uint32_t>(packed.size()));

    source.SetPosition(0);
    CStream refusing;
    refusing.WriteInteger(0);
    refusing.SetPosition(-16); // a block of 4 GiB would be needed
    // A destination that cannot take the output has its own code, apart from the one for bad
    // input.
    EXPECT_EQ(ZInflateStream(source, refusing), kZStreamRefused);

    const Bytes dictionary = CompressWithDictionary(Compressible(100));
    CStream needing;
    needing.Write(dictionary.data(), static_cast<uint32_t>(dictionary.size()));
    needing.SetPosition(0);
    CStream out;
    EXPECT_EQ(ZInflateStream(needing, out), kZStreamData);

    CStream empty;
    EXPECT_EQ(ZInflateStream(empty, out), kZStreamData) << "no data: truncated";
}

TEST(StreamInflate, AllocationsAreZeroFilledMemoryManagerBlocks) {
    // The signature is that of zlib's allocation hook: an opaque pointer, an item count and an
    // item size, here 100 * 3 = 300 bytes.
    auto* block = static_cast<uint8_t*>(ZStream_Alloc(nullptr, 100, 3));
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(MemIsOwned(block));
    EXPECT_EQ(std::count(block, block + 300, 0), 300);
    ZStream_Free(nullptr, block);
    EXPECT_EQ(ZStream_Alloc(nullptr, 0, 8), nullptr);
}

} // namespace
