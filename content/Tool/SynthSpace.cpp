/*
 * Turns a mono signal into the wet stereo sound of a room or of a ping-pong echo, without mixing
 * in the input itself. Each reverb side feeds every sample to parallel combs, whose sum then
 * passes the all-passes in series; the echo crosses two delay lines. Both return as many samples
 * as they receive, so a tail is heard only as far as silence follows the sound in the input. No
 * state outlives a call.
 */
#include "Tool/SynthSpace.h"

#include <cmath>

#include "Tool/SynthWave.h"

namespace {
constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPasses[] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
// One comb's gain can reach 1 / (1 - 0.98) = 50 and eight are summed, so the input goes in small.
constexpr float kInputGain = 0.015f;

class Comb {
public:
    explicit Comb(int length) : buffer_(length, 0.0f) {}
    float Run(float in, float feedback, float damp) {
        const float out = buffer_[at_];
        store_ = out * (1 - damp) + store_ * damp;
        // Feeding back the smoothed value makes highs die faster on each trip; feedback below 1
        // keeps the loop decaying.
        buffer_[at_] = in + store_ * feedback;
        if (++at_ == buffer_.size()) at_ = 0;
        return out;
    }

private:
    std::vector<float> buffer_;
    size_t at_ = 0;
    float store_ = 0;
};

class AllPass {
public:
    explicit AllPass(int length) : buffer_(length, 0.0f) {}
    float Run(float in) {
        const float held = buffer_[at_];
        buffer_[at_] = in + held * 0.5f;
        if (++at_ == buffer_.size()) at_ = 0;
        return held - in;
    }

private:
    std::vector<float> buffer_;
    size_t at_ = 0;
};

std::vector<float> ReverbSide(const std::vector<float>& input, int spread, float feedback, float damp) {
    std::vector<Comb> combs;
    for (const int length : kCombs) combs.emplace_back(length + spread);
    std::vector<AllPass> passes;
    for (const int length : kAllPasses) passes.emplace_back(length + spread);
    std::vector<float> out(input.size());
    for (size_t i = 0; i < input.size(); ++i) {
        const float in = input[i] * kInputGain;
        float sum = 0;
        for (Comb& comb : combs) sum += comb.Run(in, feedback, damp);
        for (AllPass& pass : passes) sum = pass.Run(sum);
        out[i] = sum;
    }
    return out;
}
} // namespace

Stereo Space_Reverb(const std::vector<float>& input, double room, double damp) {
    const float feedback = static_cast<float>(0.7 + 0.28 * room), d = static_cast<float>(0.4 * damp);
    return {ReverbSide(input, 0, feedback, d), ReverbSide(input, kStereoSpread, feedback, d)};
}

Stereo Space_Echo(const std::vector<float>& input, double delay, double feedback) {
    const size_t step = static_cast<size_t>(std::lround(delay * kSampleRate));
    Stereo out{std::vector<float>(input.size(), 0.0f), std::vector<float>(input.size(), 0.0f)};
    if (step == 0) return out;
    // Two lines feeding each other: the input comes back on the left after one delay, then on
    // the right, and so on; a one-pole low-pass in each crossing darkens every repeat.
    std::vector<float> a(input.size(), 0.0f), b(input.size(), 0.0f);
    const float fb = static_cast<float>(feedback);
    float lowA = 0, lowB = 0;
    for (size_t i = 0; i < input.size(); ++i) {
        // Slots a whole step back are already final. An input of 1 at sample 0 with step 2 and
        // feedback 0.5 gives left 1 at 2, right 0.3 at 4 and left 0.09 at 6.
        if (i >= step) out.left[i] = a[i - step], out.right[i] = b[i - step];
        lowA += 0.6f * (out.right[i] - lowA);
        lowB += 0.6f * (out.left[i] - lowB);
        a[i] = input[i] + fb * lowA;
        b[i] = fb * lowB;
    }
    return out;
}
