// Typed buffer access against a plain byte vector: a million values written and read back per
// iteration, as u8, s32, f64 and 16-character strings, into a grow buffer that starts at 16 bytes
// and into a fixed buffer large enough, beside wrap and alignment-4 figures. The baseline converts
// the same double to the stored type and copies it with memcpy, growing its vector by resize.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Buffer/IBuffer.h"

namespace {
constexpr int kValues = 1000000;
constexpr const char* kText = "sixteen chars...";

const int kTypes[] = {kBufferU8, kBufferS32, kBufferF64, kBufferString};

// The bytes a million values take at the alignment.
int32_t StreamSize(int type, int32_t alignment) {
    const int32_t width = type == kBufferString ? 17 : Buffer_SizeOfType(type);
    return (width + alignment - 1) / alignment * alignment * kValues;
}

void BM_Buffer(benchmark::State& state) {
    const int type = kTypes[state.range(0)];
    const int32_t kind = static_cast<int32_t>(state.range(1));
    const int32_t alignment = static_cast<int32_t>(state.range(2));
    const int32_t size = kind == kBufferGrow ? 16 : kind == kBufferWrap ? 4096 : StreamSize(type, alignment);
    ScopedValue text(MakeString(kText));
    ScriptValue out = MakeUndefined();
    double sum = 0;
    for (auto _ : state) {
        Buffer_Standard buffer(size, kind, alignment);
        for (int i = 0; i < kValues; ++i)
            buffer.Write(type, type == kBufferString ? *text : MakeReal(i));
        buffer.Seek(0, 0);
        for (int i = 0; i < kValues; ++i) {
            buffer.Read(type, out);
            sum += out.Kind() == VALUE_STRING ? 1 : out.real;
        }
    }
    FreeValue(out);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kValues);
}

// The baseline writer and reader.
class VectorStream {
public:
    template <typename T>
    void Write(double value) {
        const T stored = static_cast<T>(value);
        Put(&stored, sizeof stored);
    }
    void WriteText(const char* text) { Put(text, std::strlen(text) + 1); }
    template <typename T>
    double Read() {
        T stored;
        std::memcpy(&stored, bytes_.data() + position_, sizeof stored);
        position_ += sizeof stored;
        return static_cast<double>(stored);
    }
    std::string ReadText() {
        std::string text(reinterpret_cast<const char*>(bytes_.data() + position_));
        position_ += text.size() + 1;
        return text;
    }
    void Rewind() { position_ = 0; }

private:
    void Put(const void* source, size_t length) {
        if (position_ + length > bytes_.size()) bytes_.resize(std::max(bytes_.size() * 2, position_ + length));
        std::memcpy(bytes_.data() + position_, source, length);
        position_ += length;
    }

    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
};

template <typename T>
void VectorRound(VectorStream& stream, double& sum) {
    for (int i = 0; i < kValues; ++i)
        stream.Write<T>(i);
    stream.Rewind();
    for (int i = 0; i < kValues; ++i)
        sum += stream.Read<T>();
}

void BM_Vector(benchmark::State& state) {
    const int type = kTypes[state.range(0)];
    double sum = 0;
    for (auto _ : state) {
        VectorStream stream;
        switch (type) {
        case kBufferU8:
            VectorRound<uint8_t>(stream, sum);
            break;
        case kBufferS32:
            VectorRound<int32_t>(stream, sum);
            break;
        case kBufferF64:
            VectorRound<double>(stream, sum);
            break;
        default:
            for (int i = 0; i < kValues; ++i)
                stream.WriteText(kText);
            stream.Rewind();
            for (int i = 0; i < kValues; ++i)
                sum += static_cast<double>(stream.ReadText().size());
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kValues);
}

void TypeNames(benchmark::internal::Benchmark* b) {
    b->ArgNames({"type"});
    for (int t = 0; t < 4; ++t)
        b->Args({t});
}

// type (u8, s32, f64, string), kind, alignment.
void BufferCases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"type", "kind", "align"});
    for (int t = 0; t < 4; ++t) {
        b->Args({t, kBufferGrow, 1});
        b->Args({t, kBufferFixed, 1});
        b->Args({t, kBufferWrap, 1});
        b->Args({t, kBufferFixed, 4});
    }
}
} // namespace

BENCHMARK(BM_Vector)->Apply(TypeNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Buffer)->Apply(BufferCases)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
