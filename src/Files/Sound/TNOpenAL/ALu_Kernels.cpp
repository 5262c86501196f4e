// The 30 mixing kernels: 5 output layouts (1, 2, 4, 6 and 8 channels) × 3 sample types (unsigned
// 8-bit, signed 16-bit, float) × 2 source layouts (mono, stereo). Each adds the source's samples,
// read without interpolation at a 14-bit fixed-point step, into the float mix buffer. A kernel works
// out how many output frames it can take from the current buffer before its end, so the inner loop
// carries no bounds or format test.
#include <cstring>

#include "Files/Sound/TNOpenAL/AL_Context.h"
#include "Files/Sound/TNOpenAL/ALu.h"

namespace {
template <typename Sample>
float Load(const uint8_t* bytes);

template <>
float Load<uint8_t>(const uint8_t* bytes) {
    return static_cast<float>(static_cast<int>(*bytes) - 128) * 0.0078125f;
}

template <>
float Load<int16_t>(const uint8_t* bytes) {
    int16_t sample;
    std::memcpy(&sample, bytes, sizeof sample);
    return static_cast<float>(sample) * 0.000030517578125f;
}

template <>
float Load<float>(const uint8_t* bytes) {
    float sample;
    std::memcpy(&sample, bytes, sizeof sample);
    return sample;
}

template <int C, int Cs, typename Sample>
inline void AddFrame(float* out, const uint8_t* frame, const float* g) {
    if constexpr (Cs == 1) {
        const float m = Load<Sample>(frame);
        for (int k = 0; k < C; ++k) out[k] += m * g[k];
    } else {
        const float l = Load<Sample>(frame);
        const float r = Load<Sample>(frame + sizeof(Sample));
        if constexpr (C == 1) {
            out[0] += l * g[0] + r * g[0];
        } else {
            out[0] += l * g[0];
            out[1] += r * g[1];
            if constexpr (C == 4) {
                out[2] += l * g[2];
                out[3] += r * g[3];
            }
            if constexpr (C >= 6) {
                const float m = (l + r) / 2.0f;
                out[2] += m * g[2];
                out[3] += m * g[3];
                out[4] += l * g[4];
                out[5] += r * g[5];
            }
            if constexpr (C == 8) {
                out[6] += l * g[6];
                out[7] += r * g[7];
            }
        }
    }
}

template <int C, int Cs, typename Sample>
void Mix(const ALuMixJob& job) {
    constexpr size_t kFrameBytes = Cs * sizeof(Sample);
    float gains[C];
    for (int k = 0; k < C; ++k) gains[k] = job.gains[k];
    const ALbuffer* buffer = job.buffer;
    uint64_t position = job.position;
    uint64_t fraction = job.fraction;
    const uint64_t step = job.step;
    float* out = job.out;
    uint32_t left = job.frames;
    while (left > 0) {
        if (!ALu_WrapPosition(job.source, buffer, position).inside) return;
        // Output frames whose read index stays inside this buffer.
        const uint64_t room = ((uint64_t{buffer->frameCount} - position) << 14) - fraction;
        uint64_t run = step ? (room - 1) / step + 1 : left;
        if (run > left) run = left;
        const uint8_t* base = buffer->data + position * kFrameBytes;
        uint64_t units = fraction;
        for (uint64_t i = 0; i < run; ++i) {
            AddFrame<C, Cs, Sample>(out, base + (units >> 14) * kFrameBytes, gains);
            out += C;
            units += step;
        }
        position += units >> 14;
        fraction = units & 0x3FFF;
        left -= static_cast<uint32_t>(run);
    }
}

template <int C>
constexpr ALu_MixFunc kRow[3][2] = {
    {&Mix<C, 1, uint8_t>, &Mix<C, 2, uint8_t>},
    {&Mix<C, 1, int16_t>, &Mix<C, 2, int16_t>},
    {&Mix<C, 1, float>, &Mix<C, 2, float>},
};

// Rows by output channel count; null where there is none.
const ALu_MixFunc (*Row(int32_t outputChannels))[2] {
    switch (outputChannels) {
    case 1: return kRow<1>;
    case 2: return kRow<2>;
    case 4: return kRow<4>;
    case 6: return kRow<6>;
    case 8: return kRow<8>;
    default: return nullptr;
    }
}
} // namespace

bool ALu_HasMixRow(int32_t outputChannels) {
    return Row(outputChannels) != nullptr;
}

ALu_MixFunc ALu_FindMixFunc(int32_t outputChannels, int32_t sampleBytes, int32_t sourceChannels) {
    const auto row = Row(outputChannels);
    const int type = sampleBytes == 1 ? 0 : sampleBytes == 2 ? 1 : sampleBytes == 4 ? 2 : -1;
    if (!row || type < 0 || sourceChannels < 1 || sourceChannels > 2) return nullptr;
    return row[type][sourceChannels - 1];
}
