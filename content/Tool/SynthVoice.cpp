/*
 * Turns records into patches and patches into samples. Synth_Patch lays a record's fields over a
 * base patch, checking ranges, and Synth_Instruments does so for a whole file, letting later
 * entries build on earlier ones. Synth_Voice then sizes its buffer from the envelope times,
 * collects the oscillators as tones and loops over the samples: tones and noise are summed,
 * filtered, then scaled by envelope and gain. Pitch and filter settings are refreshed once per
 * block, and one seeded generator supplies both start phases and noise, so equal arguments give
 * equal samples.
 */
#include "Tool/SynthVoice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kFall60 = 6.907755278982137; // ln(1000): e^-k falls by 60 dB when k = this
constexpr double kEndRatio = 4.0 / 3;          // a fall ends at -80 dB, then meets zero exactly

// A numeric field of a record: its key, the member it sets, the range a value must lie in.
template <typename Record>
struct NumberField {
    const char* key;
    double Record::*member;
    double low, high;
};
// Both limits are inclusive. Some lower ones protect later divisions: decay, release and fdecay
// divide inside the falls, and q is inverted by the filter. Attack, bendtime and noisedecay may be
// 0 because their users test for it.
constexpr NumberField<Patch> kNumbers[] = {
    {"spread", &Patch::spread, 0, 100},        {"sub", &Patch::sub, 0, 4},
    {"noise", &Patch::noise, 0, 4},            {"noisedecay", &Patch::noiseDecay, 0, 60},
    {"attack", &Patch::attack, 0, 10},         {"hold", &Patch::hold, 0, 10},
    {"decay", &Patch::decay, 0.001, 60},       {"sustain", &Patch::sustain, 0, 1},
    {"release", &Patch::release, 0.001, 20},   {"cutoff", &Patch::cutoff, 20, 20000},
    {"q", &Patch::q, 0.3, 20},                 {"envelope", &Patch::envelope, -8, 8},
    {"fattack", &Patch::fattack, 0, 10},       {"fdecay", &Patch::fdecay, 0.001, 60},
    {"track", &Patch::track, 0, 1},            {"bend", &Patch::bend, -72, 72},
    {"bendtime", &Patch::bendTime, 0, 10},     {"vibrato", &Patch::vibrato, 0, 1200},
    {"vrate", &Patch::vibratoRate, 0, 100},    {"vdelay", &Patch::vibratoDelay, 0, 10},
    {"tremolo", &Patch::tremolo, 0, 1},        {"trate", &Patch::tremoloRate, 0, 100},
    {"pan", &Patch::pan, -1, 1},               {"gate", &Patch::gate, 0.05, 1},
};
// An oscillator's; the second oscillator's keys end in "2".
constexpr NumberField<Oscillator> kOscillatorNumbers[] = {
    {"width", &Oscillator::width, 0.02, 0.98}, {"level", &Oscillator::level, 0, 4},
    {"shift", &Oscillator::shift, -48, 48},    {"detune", &Oscillator::detune, -100, 100},
};

Wave ParseWave(const ManifestRecord& record, const std::string& text) {
    static const std::pair<const char*, Wave> kWaves[] = {{"none", Wave::None},       {"sine", Wave::Sine},
                                                          {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
                                                          {"square", Wave::Square},   {"pulse", Wave::Pulse}};
    for (const auto& [name, wave] : kWaves)
        if (text == name) return wave;
    // Nothing is returned after this, so the function relies on Fail not coming back.
    record.Fail("unknown wave \"" + text + "\"");
}

double Ranged(const ManifestRecord& record, const std::string& key, double fallback, double low, double high) {
    const double value = record.Real(key, fallback);
    // Written as a negated "inside" test so that NaN, which fails every comparison, is rejected
    // too.
    if (!(value >= low && value <= high))
        record.Fail("field \"" + key + "\" lies outside " + std::to_string(low) + " to " + std::to_string(high));
    return value;
}

void ReadOscillator(const ManifestRecord& r, Oscillator& o, const std::string& suffix) {
    if (r.Has("wave" + suffix)) o.wave = ParseWave(r, r.Text("wave" + suffix));
    // The oscillator's present value is the fallback, so a field missing from the record keeps
    // what the base had.
    for (const NumberField<Oscillator>& f : kOscillatorNumbers) o.*f.member = Ranged(r, f.key + suffix, o.*f.member, f.low, f.high);
}

// A fall of 60 dB in `t60` seconds that meets zero at kEndRatio x t60, from 1 at t = 0.
double Fall(double t, double t60) {
    // Subtracting this remainder (0.0001) and rescaling keeps the start at 1 and brings the end to
    // exactly 0, so a voice stops without a step. With t60 = 0.3 the fall is over at 0.4 s.
    static const double end = std::exp(-kFall60 * kEndRatio);
    if (t >= t60 * kEndRatio) return 0;
    return (std::exp(-kFall60 * t / t60) - end) / (1 - end);
}

// A state-variable filter in the trapezoidal form: stable while its cutoff moves.
class Filter {
public:
    void Tune(double cutoff, double q) {
        // The tangent runs to infinity at half the sample rate, so the cutoff stops at 0.45 x
        // 44100 = 19845 Hz. Only coefficients change here; the filter's memory carries on, which
        // allows retuning in mid-sound.
        const double g = std::tan(std::numbers::pi * std::clamp(cutoff, 20.0, 0.45 * kSampleRate) / kSampleRate);
        k_ = 1 / q;
        a1_ = 1 / (1 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    double Run(FilterKind kind, double v0) {
        const double v3 = v0 - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        // The two memories must be updated after v1 and v2 are both computed, since each of those
        // reads the old values.
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        switch (kind) {
        case FilterKind::LowPass: return v2;
        case FilterKind::HighPass: return v0 - k_ * v1 - v2;
        case FilterKind::BandPass: return v1;
        case FilterKind::None: break;
        }
        return v0;
    }

private:
    double k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// xorshift32: white noise from a seed, the same on every build.
class Noise {
public:
    // A zero state would stay zero under the shifts and xors for ever, so a zero seed is replaced.
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ / 2147483648.0 - 1;
    }

private:
    uint32_t state_;
};

struct Tone {
    // The tables live in a static map until the program ends, so the pointer stays valid.
    const WaveTable* table;
    double ratio; // of the voice's frequency
    double level;
    double phase;
    double step = 0; // cycles per sample
    WaveTable::Blend blend = {};
};

constexpr size_t kBlock = 16;
} // namespace

void Synth_MixInto(std::vector<float>& bus, const std::vector<float>& voice, size_t at, float gain) {
    // Starting past the end of the bus is allowed: the gap is filled with silence.
    if (bus.size() < at + voice.size()) bus.resize(at + voice.size(), 0.0f);
    for (size_t i = 0; i < voice.size(); ++i) bus[at + i] += voice[i] * gain;
}

uint32_t Synth_Seed(const std::string& name) {
    uint32_t hash = 2166136261u;
    // The cast keeps bytes above 127 from being sign-extended, which would make the hash depend on
    // whether char is signed.
    for (const char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return hash;
}

double Synth_Frequency(double midi) {
    return 440 * std::exp2((midi - 69) / 12);
}

double Synth_Pitch(const ManifestRecord& record, const std::string& text) {
    if (text.size() > 2 && text.compare(text.size() - 2, 2, "Hz") == 0) {
        char* end = nullptr;
        const double hz = std::strtod(text.c_str(), &end);
        // The number must end exactly where "Hz" begins. "220Hz" gives 69 + 12 x log2(0.5) = 57,
        // the MIDI number of A3.
        if (end == text.c_str() + text.size() - 2 && hz > 0 && hz < 20000) return 69 + 12 * std::log2(hz / 440);
    }
    // Semitones above the C that opens the octave, which is why A and B hold the largest values.
    static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'G') {
        int semitone = kSteps[text[0] - 'A'];
        size_t at = 1;
        if (at < text.size() && (text[at] == '#' || text[at] == 'b')) semitone += text[at++] == '#' ? 1 : -1;
        const std::string octave = text.substr(at);
        if (!octave.empty() && octave.size() <= 2 && octave.find_first_not_of("-0123456789") == std::string::npos &&
            octave != "-") {
            const int o = std::stoi(octave);
            // The accidental is not wrapped within the octave: Cb4 is 60 - 1 = 59, just below C4.
            // Bb2 is 12 x 3 + 10 = 46.
            if (o >= -1 && o <= 9) return 12 * (o + 1) + semitone;
        }
    }
    record.Fail("\"" + text + "\" is not a note (C4, F#5, Bb2) or a frequency (220Hz)");
}

Patch Synth_Patch(const ManifestRecord& r, Patch p) {
    ReadOscillator(r, p.osc[0], "");
    ReadOscillator(r, p.osc[1], "2");
    for (const NumberField<Patch>& f : kNumbers) p.*f.member = Ranged(r, f.key, p.*f.member, f.low, f.high);
    // The range is checked before the fraction is cut off, so 2.7 becomes 2 copies.
    p.unison = static_cast<int>(Ranged(r, "unison", p.unison, 1, 8));
    if (r.Has("filter")) {
        const std::string f = r.Text("filter");
        p.filter = f == "lowpass"    ? FilterKind::LowPass
                   : f == "highpass" ? FilterKind::HighPass
                   : f == "bandpass" ? FilterKind::BandPass
                   : f == "none"     ? FilterKind::None
                                     : (r.Fail("filter is lowpass, highpass, bandpass or none"), FilterKind::None);
    }
    // The limits apply to the record's own gain, not to the sum: a base at -6 with a gain of -3
    // ends at -9.
    p.gain += Ranged(r, "gain", 0, -60, 24); // relative to the base's
    if (r.Has("pitch")) p.pitch = Synth_Frequency(Synth_Pitch(r, r.Text("pitch")));
    return p;
}

// Pan, gate and pitch are not read here; the caller has to apply them, passing the frequency and
// held time that result.
std::vector<float> Synth_Voice(const Patch& p, double frequency, double held, uint32_t seed) {
    const double releaseEnd = p.release * kEndRatio;
    double end = held + releaseEnd;
    // Without sustain the decay reaches zero by itself, perhaps before the release would. The loop
    // below tests sustain against 0 in the same way; if the two differed, the buffer could end in
    // mid-sound.
    if (p.sustain == 0) end = std::min(end, p.attack + p.hold + p.decay * kEndRatio);
    const size_t count = static_cast<size_t>(std::ceil(end * kSampleRate));
    std::vector<float> out(count, 0.0f);

    Noise noise(seed);
    std::vector<Tone> tones;
    // Oscillators start at phases of their own (a unison beats from its first cycle), but a lone
    // sine starts at zero: a drum's first swing is then the same every time.
    const bool lone = p.osc[0].wave == Wave::Sine && p.unison == 1;
    const auto add = [&](const Oscillator& o, double cents, double level) {
        if (o.wave == Wave::None || level == 0) return;
        // Each tone added draws one number, even the lone sine that ignores it; a silent
        // oscillator draws none. Changing which tones are added or their order therefore changes
        // the later phases and the noise.
        const double phase = (noise.Next() + 1) / 2;
        tones.push_back({&Wave_Table(o.wave, o.width), std::exp2((o.shift + cents / 100) / 12), level,
                         tones.empty() && lone ? 0.0 : phase});
    };
    for (int u = 0; u < p.unison; ++u) {
        // Three copies with a spread of 20 lie at -10, 0 and 10 cents. A single copy is kept apart
        // because it would divide by zero.
        const double offset = p.unison > 1 ? p.spread * (static_cast<double>(u) / (p.unison - 1) - 0.5) : 0;
        // Copies at unrelated phases add in power, so dividing by the root keeps the loudness
        // about level: four copies play at half level each.
        add(p.osc[0], p.osc[0].detune + offset, p.osc[0].level / std::sqrt(p.unison));
    }
    add(p.osc[1], p.osc[1].detune, p.osc[1].level);
    add({Wave::Sine}, -1200, p.sub);

    const double amplitude = std::pow(10.0, p.gain / 20);
    // Relative to middle C: with track 1 a note an octave higher doubles the cutoff, with 0 the
    // factor is 1.
    const double keyTrack = std::pow(frequency / 261.6256, p.track);
    Filter filter;
    double releaseFrom = -1;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Amplitude.
        double env;
        if (t < p.attack) env = t / p.attack;
        else if (t < p.attack + p.hold) env = 1;
        else if (p.sustain == 0) env = Fall(t - p.attack - p.hold, p.decay);
        else env = p.sustain + (1 - p.sustain) * std::exp(-kFall60 * (t - p.attack - p.hold) / p.decay);
        if (t >= held) {
            // The level is caught once, at the first released sample, so a note let go halfway up
            // its attack fades from 0.5 without a jump. The -1 marks "not yet", as the envelope is
            // never negative.
            if (releaseFrom < 0) releaseFrom = env;
            env = releaseFrom * Fall(t - held, p.release);
        }
        // Applied after the release level is caught, so the swing is not frozen into it. A depth
        // of 0.4 moves between 1 and 0.6, starting at 1.
        if (p.tremolo > 0) env *= 1 - p.tremolo * 0.5 * (1 - std::cos(2 * std::numbers::pi * p.tremoloRate * t));
        // Sample 0 passes this test, so steps, blends and filter coefficients are set before their
        // first use.
        if (i % kBlock == 0) {
            // Pitch and filter move in blocks of 16 samples (a third of a millisecond): the bend
            // glides in semitones, vibrato fades in after its delay.
            double semitones = p.bendTime > 0 ? p.bend * std::max(0.0, 1 - t / p.bendTime) : 0;
            if (p.vibrato > 0 && t > p.vibratoDelay)
                semitones += p.vibrato / 100 * std::min(1.0, (t - p.vibratoDelay) / 0.25) *
                             std::sin(2 * std::numbers::pi * p.vibratoRate * (t - p.vibratoDelay));
            const double f = frequency * std::exp2(semitones / 12);
            for (Tone& tone : tones) {
                tone.step = f * tone.ratio / kSampleRate;
                tone.blend = WaveTable::For(f * tone.ratio);
            }
            if (p.filter != FilterKind::None) {
                // This envelope runs from the start of the voice and ignores the release. With
                // envelope 2, a cutoff of 500 Hz peaks at 2000.
                const double fenv = t < p.fattack ? t / p.fattack : Fall(t - p.fattack, p.fdecay);
                filter.Tune(p.cutoff * keyTrack * std::exp2(p.envelope * fenv), p.q);
            }
        }
        double sample = 0;
        if (p.noise > 0) sample = p.noise * noise.Next() * (p.noiseDecay > 0 ? Fall(t, p.noiseDecay) : 1);
        for (Tone& tone : tones) {
            sample += tone.level * tone.table->At(tone.phase, tone.blend);
            tone.phase += tone.step;
            // A very high tone can advance by more than a cycle per sample, so all whole cycles
            // are removed; the table needs a phase below 1.
            if (tone.phase >= 1) tone.phase -= std::floor(tone.phase);
        }
        if (p.filter != FilterKind::None) sample = filter.Run(p.filter, sample);
        out[i] = static_cast<float>(sample * env * amplitude);
    }
    return out;
}

// Searches the instruments only, not the drums. The reference points into the map, so it lasts as
// long as that entry.
const Patch& Instruments::Find(const ManifestRecord& record, const std::string& name) const {
    const auto it = patches.find(name);
    if (it == patches.end()) record.Fail("no instrument is named \"" + name + "\"");
    return it->second;
}

Instruments Synth_Instruments(const std::string& contentDir) {
    Instruments instruments;
    for (const ManifestRecord& r : Manifest_Read(contentDir + "/sounds/instruments.txt", "sounds/instruments.txt")) {
        const bool drum = r.Name() == "drum";
        if (!drum && r.Name() != "instrument") r.Fail("a record is an instrument or a drum");
        std::map<std::string, Patch>& kind = drum ? instruments.drums : instruments.patches;
        const std::string& name = r.Text("name");
        Patch base;
        if (r.Has("from")) {
            // Only entries of the same kind read so far can be found, so file order matters and a
            // drum cannot build on an instrument.
            const auto it = kind.find(r.Text("from"));
            if (it == kind.end()) r.Fail("no " + r.Name() + " named " + r.Text("from") + " comes before it");
            base = it->second;
        }
        const Patch patch = Synth_Patch(r, base);
        // A pitch taken over from the base counts as well, since the test looks at the finished
        // patch.
        if (drum && patch.pitch == 0) r.Fail("a drum needs its pitch");
        if (!kind.emplace(name, patch).second) r.Fail("a second " + r.Name() + " named " + name);
        r.CheckAllUsed();
    }
    return instruments;
}
