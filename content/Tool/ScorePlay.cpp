// Playing a score: every note a voice, each part panned into the dry mix and sent to the shared
// reverb and echo, then the loop's overhang folded back into its start.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Tool/Score.h"
#include "Tool/SynthSpace.h"

namespace {
constexpr double kReverbTail = 6;   // seconds the reverb is left to ring after the last note
constexpr double kEchoFloor = 1e-4; // an echo is followed until its repeats fall below -80 dB
} // namespace

Pcm Score_Render(const Score& score, uint32_t seed) {
    std::vector<float> left, right, reverbSend, echoSend;
    for (size_t p = 0; p < score.parts.size(); ++p) {
        const ScorePart& part = score.parts[p];
        for (size_t n = 0; n < part.notes.size(); ++n) {
            const ScoreNote& note = part.notes[n];
            // Equal-power panning; a tune played once is mono and ignores it.
            const double angle = (note.pan + 1) * std::numbers::pi / 4;
            const float gl = static_cast<float>(part.level * (score.channels == 2 ? std::cos(angle) * std::sqrt(2.0) : 1));
            const float gr = static_cast<float>(part.level * std::sin(angle) * std::sqrt(2.0));
            const double frequency = part.patch.pitch > 0 ? part.patch.pitch : Synth_Frequency(note.midi);
            const uint32_t voiceSeed = Synth_Seed(part.name) ^ (seed + static_cast<uint32_t>(n) * 2654435761u);
            const std::vector<float> voice = Synth_Voice(part.patch, frequency, note.held, voiceSeed);
            const size_t at = static_cast<size_t>(std::llround(note.start * kSampleRate));
            const float v = static_cast<float>(note.velocity);
            Synth_MixInto(left, voice, at, gl * v);
            if (score.channels == 2) Synth_MixInto(right, voice, at, gr * v);
            if (part.reverb > 0) Synth_MixInto(reverbSend, voice, at, static_cast<float>(part.level * part.reverb) * v);
            if (part.echo > 0) Synth_MixInto(echoSend, voice, at, static_cast<float>(part.level * part.echo) * v);
        }
    }
    // A space's two sides go to the two channels, or both to the one (scaled).
    const auto place = [&](const Stereo& space, float monoGain) {
        if (score.channels == 2) {
            Synth_MixInto(left, space.left, 0, 1);
            Synth_MixInto(right, space.right, 0, 1);
        } else {
            Synth_MixInto(left, space.left, 0, monoGain);
            Synth_MixInto(left, space.right, 0, monoGain);
        }
    };
    // The echo feeds the reverb a little, so its repeats sit in the same room. Its repeats take
    // turns on the two sides, so mono keeps them all.
    if (!echoSend.empty()) {
        const double repeats = std::log(kEchoFloor) / std::log(std::max(score.echoFeedback, 0.05));
        echoSend.resize(echoSend.size() + static_cast<size_t>((repeats + 2) * score.echoDelay * kSampleRate), 0.0f);
        const Stereo echo = Space_Echo(echoSend, score.echoDelay, score.echoFeedback);
        place(echo, 1);
        Synth_MixInto(reverbSend, echo.left, 0, 0.25f);
        Synth_MixInto(reverbSend, echo.right, 0, 0.25f);
    }
    if (!reverbSend.empty()) {
        reverbSend.resize(reverbSend.size() + static_cast<size_t>(kReverbTail * kSampleRate), 0.0f);
        place(Space_Reverb(reverbSend, score.room, score.damp), 0.5f);
    }
    // A loop's overhang rings on into its start (as often round as it is long); a tune played
    // once ends where its tail does.
    const size_t frames = score.frames, channels = static_cast<size_t>(score.channels);
    Pcm pcm{score.channels, std::vector<float>(frames * channels, 0.0f)};
    const std::vector<float>* sides[2] = {&left, &right};
    for (size_t c = 0; c < channels; ++c)
        for (size_t i = 0; i < sides[c]->size(); ++i) {
            const float v = (*sides[c])[i];
            if (i >= frames && !score.loop) pcm.cut = std::max(pcm.cut, std::fabs(v));
            else pcm.samples[(i % frames) * channels + c] += v;
        }
    return pcm;
}
