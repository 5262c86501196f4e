// One voice of the synthesiser: a patch (up to two band-limited oscillators, a detuned unison, a
// sub-octave sine, white noise, a resonant filter with its own envelope, an amplitude envelope,
// pitch bend and vibrato, tremolo) played at a pitch for a held time. Instruments, drums and the
// layers of effect recipes are all patches, written as records of key=value fields.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Tool/Manifest.h"
#include "Tool/SynthWave.h"

struct Oscillator {
    Wave wave = Wave::None;
    double level = 1;
    double shift = 0;  // semitones
    double detune = 0; // cents
    double width = 0.5;
};

enum class FilterKind { None, LowPass, HighPass, BandPass };

struct Patch {
    Oscillator osc[2] = {{Wave::Sine}, {}};
    int unison = 1;     // copies of the first oscillator, spread in pitch
    double spread = 0;  // cents between the outermost copies
    double sub = 0;     // a sine an octave below
    double noise = 0;   // white noise
    double noiseDecay = 0; // the noise's own fall to -60 dB (drums), 0 to follow the envelope
    // Amplitude: a linear attack, a hold at the peak, then a fall towards the sustain level; the
    // decay and release are the times to fall by 60 dB.
    double attack = 0.002, hold = 0, decay = 1, sustain = 1, release = 0.08;
    FilterKind filter = FilterKind::None;
    double cutoff = 18000, q = 0.707;
    double envelope = 0;  // octaves the cutoff rises at the filter envelope's peak
    double fattack = 0.001, fdecay = 0.2; // the filter envelope (the decay again to -60 dB)
    double track = 0;     // how far the cutoff follows the pitch (1: fully)
    double bend = 0, bendTime = 0; // semitones at the start, gliding to the pitch over bendTime
    double vibrato = 0, vibratoRate = 5.5, vibratoDelay = 0; // cents
    double tremolo = 0, tremoloRate = 6;                       // depth 0 to 1
    double gain = 0;  // dB; a record's gain adds to its base's
    double pan = 0;   // -1 left to 1 right, in tunes
    double pitch = 0; // Hz of a fixed-pitch patch (drums), 0 for played ones
    double gate = 0.9; // the held part of a note's written length, in tunes
};

// A note name ("C4", "F#5", "Bb2"; C4 is MIDI 60) to its MIDI number, or Hz given as "220Hz";
// Fail on anything else.
double Synth_Pitch(const ManifestRecord& record, const std::string& text);
double Synth_Frequency(double midi);
// Overwrites the patch's fields that the record names (the others keep the base's values; a gain
// is added to the base's).
Patch Synth_Patch(const ManifestRecord& record, Patch base);

// The voice's samples: `held` seconds held, then its release; the voice ends when its envelope has
// fallen to nothing. The seed makes its noise.
std::vector<float> Synth_Voice(const Patch& patch, double frequency, double held, uint32_t seed);

// Adds a voice into a bus from a sample on, scaled; the bus grows to hold it.
void Synth_MixInto(std::vector<float>& bus, const std::vector<float>& voice, size_t at, float gain);

// Instruments and drums, shared by every tune and recipe (sounds/instruments.txt).
struct Instruments {
    std::map<std::string, Patch> patches;
    std::map<std::string, Patch> drums;
    const Patch& Find(const ManifestRecord& record, const std::string& name) const;
};
Instruments Synth_Instruments(const std::string& contentDir);

// The seed of a named thing: FNV-1a of the name.
uint32_t Synth_Seed(const std::string& name);
