// A sound as the synthesiser leaves it: float samples, channels interleaved, at 44,100 Hz.
#pragma once

#include <cstddef>
#include <vector>

struct Pcm {
    int channels = 1;
    std::vector<float> samples;
    float cut = 0; // the largest sample that fell past the sound's end and was left out
    size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
};
