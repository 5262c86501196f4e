// Tunes. A score file holds its header, its parts, its sections and their note lines:
//
//     score    tempo=132 meter=4/4 form=A,A,B,A loudness=-18 room=0.6 echo=0.375
//     part     lead instrument=pluck gain=-8 pan=0.2 reverb=0.2
//     drums    gain=-6 kick=0 snare=-3 hat=-12
//     section  A bars=4
//     lead     | G4/8 A4 B4 D5 B4/4 G4 | E4/4. D4/8 r/2 | % | [G3 B3 D4]/1 |
//     kick     | x...x...x...x... |
//
// A note is a name and an octave (C4 is middle C; # and b for sharp and flat), a chord is notes in
// brackets, r is a rest; /N gives the length as a part of a whole note (/4 a quarter), "." dots it,
// "t" makes it a triplet, and a note without one keeps the length before it. "~" ties a note into the
// next of the same pitch, "!" accents it, "?" softens it, "'" plays it short. "%" repeats the bar
// before. A drum line gives one character a step (x hit, X accent, o ghost, . rest), its bar cut
// into as many steps as it has characters. Every bar must fill its meter exactly. A line shorter
// than its section repeats to fill it; a section "from" another starts with that one's lines, and
// a part's lines given in it replace the inherited ones. Parts may arpeggiate their chords
// (arp=up|down|updown, rate=16) and spread them over the stereo field (wide=0 to 1: a chord's notes
// from left to right, an arpeggio's steps alternately).
//
// A loop (the default) lasts its form exactly, and the tails of its last notes, its reverb and its
// echo ring on into its start. A score with once=1 plays once, mono, and adds tail seconds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Tool/SoundPcm.h"
#include "Tool/SynthVoice.h"

struct ScoreNote {
    double start = 0, held = 0; // seconds
    double midi = 60;
    double velocity = 1;
    double pan = 0; // -1 left to 1 right
};

struct ScorePart {
    std::string name;
    Patch patch;
    double level = 1; // linear, with the part's gain
    double reverb = 0, echo = 0; // sends
    std::vector<ScoreNote> notes;
};

struct Score {
    std::string file;
    double tempo = 120;
    int beats = 4, beatUnit = 4;
    bool loop = true;
    double tail = 0;
    double loudness = -18; // dBFS RMS
    double room = 0.5, damp = 0.5;
    double echoDelay = 0.375, echoFeedback = 0.3; // seconds
    size_t bars = 0;
    size_t frames = 0; // the sound's length in samples
    int channels = 2;
    std::vector<ScorePart> parts;
};

// Reads and checks a score; every fault names the file and line.
Score Score_Read(const std::string& path, const std::string& shownName, const Instruments& instruments,
                 uint32_t seed);
// Plays it, before any level is set.
Pcm Score_Render(const Score& score, uint32_t seed);
