// The byte stream's inflater and the checksums against the libraries they are measured by: zlib's
// uncompress into a preallocated buffer and its crc32, libcrypto's EVP MD5 and SHA-1, and (through
// bench/base64_compare.sh) coreutils base64. Every pair works on the same bytes in memory.
//
// SHA-1 is measured twice: as it runs, and with libcrypto's SHA instructions masked:
//   OPENSSL_ia32cap=":~0x20000000" build/release/bench/bench_stream --benchmark_filter=Sha1
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Files/Base/Console.h"
#include "Files/Support/Support_Base64.h"
#include "Files/Support/Support_CRC32.h"
#include "Files/Support/Support_Digest.h"
#include "Files/Support/Support_Stream.h"
#include "Platform/MemoryManager.h"

namespace {
using Bytes = std::vector<uint8_t>;

// 16 * 2^20 = 16,777,216 bytes.
constexpr size_t kLarge = 16 << 20;

// Text-like bytes (compressing about 4:1) or random ones.
Bytes Compressible(size_t size) {
    static const char* const kWords[] = {"the ",   "runner ", "loads ", "sprites ", "rooms ", "and ",
                                         "plays ", "sounds ", "while ", "game ",    "code ",  "\n"};
    // A fixed seed gives the same text in every run, so results from different runs compare the
    // same work.
    std::mt19937 random(1);
    Bytes bytes;
    // The loop can overshoot: from size - 1 bytes, the longest word (8) and a digit bring it to
    // size + 8. The 16 spare bytes cover that without a reallocation, and the resize below cuts
    // the excess.
    bytes.reserve(size + 16);
    while (bytes.size() < size) {
        // The 12 must match the number of entries in kWords.
        const char* word = kWords[random() % 12];
        bytes.insert(bytes.end(), word, word + std::strlen(word));
        if (random() % 5 == 0) bytes.push_back(static_cast<uint8_t>('0' + random() % 10));
    }
    bytes.resize(size);
    return bytes;
}

// Seeded apart from the text generator, and just as repeatable. Each byte is the low 8 bits of one
// generator output.
Bytes RandomBytes(size_t size) {
    std::mt19937 random(2);
    Bytes bytes(size);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(random());
    return bytes;
}

Bytes Compress(const Bytes& plain) {
    // compressBound gives the worst-case packed size, so compress2 cannot run out of room. It then
    // overwrites size with the length it really used, and the resize trims the buffer to that.
    uLongf size = compressBound(plain.size());
    Bytes packed(size);
    compress2(packed.data(), &size, plain.data(), plain.size(), 6);
    packed.resize(size);
    return packed;
}

// The plain bytes stay beside the packed ones because their length serves as output limit, as
// buffer size and as the byte count of the reported rate.
struct Block {
    Bytes plain;
    Bytes packed;
};
const Block& LargeBlock() {
    // Built once, on first use, then shared by every benchmark that asks for it. The callers pass
    // it in as an argument, so building it falls outside their timed loops.
    static const Block block = [] {
        Block b{Compressible(kLarge), {}};
        b.packed = Compress(b.plain);
        return b;
    }();
    return block;
}
// The small block brings out the fixed cost of each call, which disappears in the 16 MB figures.
const Block& SmallBlock() {
    static const Block block = [] {
        Block b{Compressible(4096), {}};
        b.packed = Compress(b.plain);
        return b;
    }();
    return block;
}

// The inflated size is passed as the output limit, as the sprite loader does, unless unlimited.
void Inflate(benchmark::State& state, const Block& block, bool limited = true) {
    DummyConsole quiet;
    tagIConsole* const errors = ErrorConsole;
    // Replaced for the length of the benchmark and put back after the loop, since quiet is local
    // to this function.
    ErrorConsole = &quiet;
    CStream source;
    // The source holds the packed length as an integer, followed by the packed bytes.
    source.WriteInteger(static_cast<int32_t>(block.packed.size()));
    source.Write(block.packed.data(), static_cast<uint32_t>(block.packed.size()));
    for (auto _ : state) {
        // Each pass reads from the current position, so the source has to be rewound to the length
        // before the next one.
        source.SetPosition(0);
        CStream* out =
            ZDecompressStream(source, limited ? static_cast<int64_t>(block.plain.size()) : kZStreamUnlimited);
        benchmark::DoNotOptimize(out->GetData());
        // Every iteration gets a new stream and owns it. Making and freeing it is part of the
        // measured time, whereas Uncompress reuses one buffer.
        CStream_Delete(out);
    }
    ErrorConsole = errors;
    // Counts inflated bytes, not packed ones, as Uncompress does, so the two rates can be compared
    // directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * block.plain.size()));
}

void Uncompress(benchmark::State& state, const Block& block) {
    Bytes out(block.plain.size());
    for (auto _ : state) {
        // Reset every time because uncompress reads size as the room available and writes back the
        // length it produced.
        uLongf size = out.size();
        uncompress(out.data(), &size, block.packed.data(), block.packed.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * block.plain.size()));
}

void BM_ZDecompressStream16MB(benchmark::State& state) {
    Inflate(state, LargeBlock());
}
// The same data without an output limit, to show what knowing the size beforehand is worth.
void BM_ZDecompressStream16MBUnlimited(benchmark::State& state) {
    Inflate(state, LargeBlock(), false);
}
void BM_ZlibUncompress16MB(benchmark::State& state) {
    Uncompress(state, LargeBlock());
}
void BM_ZDecompressStream4KB(benchmark::State& state) {
    Inflate(state, SmallBlock());
}
void BM_ZlibUncompress4KB(benchmark::State& state) {
    Uncompress(state, SmallBlock());
}
BENCHMARK(BM_ZDecompressStream16MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZDecompressStream16MBUnlimited)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibUncompress16MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZDecompressStream4KB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZlibUncompress4KB)->Unit(benchmark::kMicrosecond);

// Map keys: 1,024 keys of the given length, hashed in turn.
template <typename Hash>
void Keys(benchmark::State& state, Hash hash) {
    const size_t length = static_cast<size_t>(state.range(0));
    // The keys lie end to end in one buffer: with length 16, key 3 starts at byte 48. Nothing is
    // copied or allocated while hashing.
    const Bytes bytes = RandomBytes(1024 * length);
    for (auto _ : state)
        for (size_t k = 0; k < 1024; ++k)
            benchmark::DoNotOptimize(hash(bytes.data() + k * length, length));
    // An item is one key, so the reported rate is keys per second whatever their length.
    state.SetItemsProcessed(state.iterations() * 1024);
}
void BM_CRC32Keys(benchmark::State& state) {
    Keys(state, [](const uint8_t* p, size_t n) { return CRC32_Compute(p, n); });
}
void BM_ZlibCrc32Keys(benchmark::State& state) {
    // Each key starts from 0, zlib's initial CRC value, so no checksum carries over into the next
    // key.
    Keys(state, [](const uint8_t* p, size_t n) { return crc32(0, p, static_cast<uInt>(n)); });
}
BENCHMARK(BM_CRC32Keys)->Arg(16)->Arg(32)->Arg(64);
BENCHMARK(BM_ZlibCrc32Keys)->Arg(16)->Arg(32)->Arg(64);

void BM_CRC32OneMB(benchmark::State& state) {
    const Bytes bytes = RandomBytes(1 << 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(CRC32_Compute(bytes.data(), bytes.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
void BM_ZlibCrc32OneMB(benchmark::State& state) {
    const Bytes bytes = RandomBytes(1 << 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_CRC32OneMB);
BENCHMARK(BM_ZlibCrc32OneMB);

// Digests of one message of the given size per iteration (16 MB, or 64 bytes).
template <typename Digest>
void Digests(benchmark::State& state, Digest digest) {
    const Bytes bytes = RandomBytes(static_cast<size_t>(state.range(0)));
    // The loop ignores whatever digest returns, so each callable must pass its own result to
    // DoNotOptimize.
    for (auto _ : state)
        digest(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
void Evp(const EVP_MD* kind, const Bytes& bytes) {
    // EVP_MAX_MD_SIZE has room for any digest kind, so the same buffer serves MD5 and SHA-1.
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size;
    // The one-shot call sets up, feeds and finishes a digest each time, matching the full sequence
    // the stream's own digests run per message.
    EVP_Digest(bytes.data(), bytes.size(), out, &size, kind, nullptr);
    benchmark::DoNotOptimize(out);
}
void BM_Md5(benchmark::State& state) {
    Digests(state, [](const Bytes& bytes) {
        // A fresh context per message. The digest is read only after MD5_Final, which completes
        // it.
        MD5Context context;
        MD5_Init(context);
        MD5_Update(context, bytes.data(), bytes.size());
        MD5_Final(context);
        benchmark::DoNotOptimize(context.digest);
    });
}
void BM_EvpMd5(benchmark::State& state) {
    Digests(state, [](const Bytes& bytes) { Evp(EVP_md5(), bytes); });
}
void BM_Sha1(benchmark::State& state) {
    Digests(state, [](const Bytes& bytes) {
        SHA1Context context;
        // The reset must come before any input, since the context is a new uninitialised local for
        // each message.
        SHA1_Reset(context);
        SHA1_Input(context, bytes.data(), bytes.size());
        SHA1_Result(context);
        benchmark::DoNotOptimize(context.digest);
    });
}
void BM_EvpSha1(benchmark::State& state) {
    Digests(state, [](const Bytes& bytes) { Evp(EVP_sha1(), bytes); });
}
// The large size shows throughput, the small one the cost per message. Both algorithms work on
// 64-byte blocks and append padding, so a 64-byte message takes two blocks.
BENCHMARK(BM_Md5)->Arg(kLarge)->Arg(64);
BENCHMARK(BM_EvpMd5)->Arg(kLarge)->Arg(64);
BENCHMARK(BM_Sha1)->Arg(kLarge)->Arg(64);
BENCHMARK(BM_EvpSha1)->Arg(kLarge)->Arg(64);

void BM_Base64Encode16MB(benchmark::State& state) {
    const Bytes bytes = RandomBytes(kLarge);
    // Sized once before the loop, so only the encoding is timed.
    std::string text(Base64_EncodedSize(bytes.size()), '\0');
    for (auto _ : state) {
        Base64_Encode(bytes.data(), bytes.size(), text.data());
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
void BM_Base64Decode16MB(benchmark::State& state) {
    const Bytes bytes = RandomBytes(kLarge);
    std::string text(Base64_EncodedSize(bytes.size()), '\0');
    Base64_Encode(bytes.data(), bytes.size(), text.data());
    // The output has 4 bytes more than the data needs, and that whole size is what Base64_Decode
    // is given.
    Bytes out(bytes.size() + 4);
    for (auto _ : state) {
        Base64_Decode(text.c_str(), static_cast<int>(out.size()), out.data(), false);
        benchmark::DoNotOptimize(out.data());
    }
    // Counts decoded bytes, not base64 characters, so this rate and the encoder's refer to the
    // same 16 MB.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Base64Encode16MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Base64Decode16MB)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
