// The synthesiser, the score and recipe readers and the mastering checks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ContentFixture.h"
#include "Tool/SoundRender.h"
#include "support/TempFolder.h"

namespace {
const Instruments& GameInstruments() {
    // Built on the first call and kept for the rest of the run, so the tests share one set and the
    // returned reference stays valid.
    static const Instruments instruments = Synth_Instruments(content_test::SourceDir());
    return instruments;
}

// The power at a frequency (Goertzel over a Hann window), relative to full scale.
double PowerDb(const std::vector<float>& samples, double hertz) {
    // c is the fixed factor of the recurrence below, and s1 and s2 are its last two values. Power
    // depends on the frequency through cos(w) alone, so a frequency and its mirror about the
    // sample rate measure the same.
    const double w = 2 * M_PI * hertz / kSampleRate, c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    const size_t n = samples.size();
    for (size_t i = 0; i < n; ++i) {
        // The window fades both ends to zero. Without it the fundamental would leak across the
        // spectrum and hide aliases 70 dB below it. Dividing by n - 1 needs at least two samples.
        const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * i / (n - 1));
        const double s0 = samples[i] * hann + c * s1 - s2;
        s2 = s1, s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    // A full-scale sine under this window has a power of about n * n / 16, which makes it 0 dB.
    // The tiny addend keeps the logarithm finite for silence, at -300 dB.
    return 10 * std::log10(power / (n * n / 16.0) + 1e-30);
}

// The reader takes a path, so the text goes through a temporary file. The second argument is the
// name that appears in error messages.
Score ReadScore(const std::string& text) {
    tarn::test::TempFolder folder;
    return Score_Read(folder.Write("s.score", text), "s.score", GameInstruments(), 1);
}

std::string ScoreFailure(const std::string& text) {
    try {
        ReadScore(text);
    } catch (const ManifestError& e) {
        return e.what();
    }
    return "";
}

constexpr const char* kHeader = "score tempo=120 form=A\n"
                                "part name=lead instrument=pluck\n"
                                "drums\n"
                                "section name=A bars=1\n";
} // namespace

TEST(Synth, OscillatorsCarryTheirHarmonicsAndNoAliases) {
    // Harmonics 7 and up of 3520 Hz lie past the Nyquist frequency: a naive saw folds the 7th back to
    // 19460 Hz only 17 dB under its fundamental.
    const double f = 3520;
    // Square and triangle waves carry odd harmonics only, hence 3 for them. A triangle's third is
    // the weakest here at about 19 dB below its fundamental, within the 30 dB allowed.
    const struct {
        const char* wave;
        int harmonic; // one it must carry
    } cases[] = {{"saw", 2}, {"square", 3}, {"pulse", 2}, {"triangle", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wave);
        const ManifestRecord r = Manifest_Record({"layer", std::string("wave=") + c.wave, "width=0.25", "attack=0",
                                                  "sustain=1"},
                                                 "t", 1);
        const std::vector<float> tone = Synth_Voice(Synth_Patch(r, Patch{}), f, 0.5, 1);
        const double fundamental = PowerDb(tone, f);
        EXPECT_GT(PowerDb(tone, f * c.harmonic), fundamental - 30);
        for (int n = 7; n <= 24; ++n) {
            // Harmonic 7 lies at 24640 Hz and folds to 44100 - 24640 = 19460. Harmonic 13 lies at
            // 45760, leaves 1660 and gives 42440, which PowerDb measures just like 1660.
            const double alias = std::fabs(kSampleRate - std::fmod(n * f, kSampleRate));
            EXPECT_LT(PowerDb(tone, alias), fundamental - 70) << "harmonic " << n << " folded to " << alias << " Hz";
        }
    }
}

TEST(Synth, APatchReadsNotesAndRefusesWhatItCannotPlay) {
    const ManifestRecord r("t", 1, "layer");
    // Pitches are MIDI numbers: C4 is 60, F#5 is an octave and six semitones higher at 78, and 220
    // Hz is the A an octave below 69.
    EXPECT_DOUBLE_EQ(Synth_Pitch(r, "C4"), 60);
    EXPECT_DOUBLE_EQ(Synth_Pitch(r, "F#5"), 78);
    EXPECT_DOUBLE_EQ(Synth_Pitch(r, "Bb2"), 46);
    EXPECT_DOUBLE_EQ(Synth_Pitch(r, "220Hz"), 57);
    // In turn: no such letter, no octave, an octave of two digits, a number without its unit, and
    // a negative frequency.
    for (const char* bad : {"H4", "C", "C10", "440", "-1Hz"}) EXPECT_THROW(Synth_Pitch(r, bad), ManifestError) << bad;
    const ManifestRecord wave = Manifest_Record({"layer", "wave=noise"}, "t", 1);
    EXPECT_THROW(Synth_Patch(wave, Patch{}), ManifestError);
    const ManifestRecord sustain = Manifest_Record({"layer", "sustain=2"}, "t", 1);
    EXPECT_THROW(Synth_Patch(sustain, Patch{}), ManifestError);
}

TEST(Score, FaultsNameTheFileAndLine) {
    // Lengths are counted in 1536ths of a whole note. In the first case D4 and E4 take over the /4
    // of C4, so the bar holds 3 * 384 = 1152. Five drum steps fail because 1536 / 5 is not whole.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"lead | C4/4 D4 E4 |", "s.score:5: bar 1: holds 1152/1536 of a whole note; the meter needs 1536/1536"},
        {"lead | H4/1 |", "s.score:5: bar 1: \"H4\" is not a note (C4, F#5, Bb2) or a frequency (220Hz)"},
        {"lead | C4/3 |", "s.score:5: bar 1: a length is /1, /2, /4, /8, /16, /32 or /64"},
        {"lead | C4/2~ D4/2 |", "s.score:5: bar 1: a tie joins notes of one pitch"},
        {"lead | C4/2~ r/2 |", "s.score:5: bar 1: a rest cannot be tied"},
        {"lead | C4/1 | C4/1 |", "s.score:5: lead has 2 bars in section A: they do not fill its 1"},
        {"lead | C4/1", "s.score:5: a note line ends with |"},
        {"flute | C4/1 |", "s.score:5: no part or drum is named \"flute\""},
        {"kick | x.x.x |", "s.score:5: bar 1 has 5 steps: they do not divide its meter"},
        {"kick | x..y |", "s.score:5: a drum step is x, X, o or ., not y"},
        {"section name=A bars=2", "s.score:5: section: a second section named A"},
    };
    for (const auto& c : cases) EXPECT_EQ(ScoreFailure(std::string(kHeader) + c.text + "\n"), c.message) << c.text;
    // These texts bring their own opening instead of kHeader, so their lines count from 1.
    EXPECT_EQ(ScoreFailure("score tempo=120 form=B\nsection name=A bars=1\n"), "s.score:1: no section named \"B\" comes before");
    EXPECT_EQ(ScoreFailure("score tempo=120 form=A\npart name=lead instrument=violin\n"),
              "s.score:2: part: no instrument is named \"violin\"");
    EXPECT_EQ(ScoreFailure("part name=lead instrument=pluck\n"), "s.score:1: part: a score starts with its score record");
}

TEST(Score, NotesKeepTheirLengthsTiesAndRepeats) {
    // Two bars at 120 a minute (2 s each): a tie across the bar, a bar repeated, a chord.
    const Score score = ReadScore("score tempo=120 form=A,A\n"
                                  "part name=lead instrument=pluck gate=1\n"
                                  "section name=A bars=2\n"
                                  "lead | C4/2 [E4 G4]/4 C5/4~ | C5/2. r/4 |\n");
    EXPECT_EQ(score.bars, 4u);
    // Four bars of 2 s each: the form plays the two-bar section twice.
    EXPECT_EQ(score.frames, 8u * kSampleRate);
    ASSERT_EQ(score.parts.size(), 1u);
    const std::vector<ScoreNote>& notes = score.parts[0].notes;
    ASSERT_EQ(notes.size(), 8u); // C4, E4, G4 and the tied C5, twice
    EXPECT_DOUBLE_EQ(notes[3].midi, 72);
    // With gate=1 a note is held for its written length, here 0.5 s + 1.5 s. The tie makes the two
    // C5 one note, so the second adds no entry.
    EXPECT_NEAR(notes[3].held, 2.0, 1e-9); // a quarter and a dotted half
    EXPECT_NEAR(notes[4].start - notes[0].start, 4.0, 0.003);
    const Score repeated = ReadScore("score tempo=120 form=A\npart name=lead instrument=pluck\nsection name=A bars=4\n"
                                     "lead | C4/1 | % |\n");
    // A written pattern that divides the section is played again until it is full, unlike the two
    // bars refused for a one-bar section above.
    EXPECT_EQ(repeated.parts[0].notes.size(), 4u); // two bars, the second a repeat, filling four
}

TEST(Score, ALoopsTailsRingIntoItsStart) {
    // One bar with a long chord to its end: looped, its release and reverb carry on over the loop
    // point; played once, it starts from silence.
    const std::string body = "part name=pad instrument=pad reverb=0.5\nsection name=A bars=1\n"
                             "pad | r/2 [C4 E4 G4]/2 |\n";
    const Pcm loop = Score_Render(ReadScore("score tempo=120 form=A\n" + body), 1);
    EXPECT_EQ(loop.channels, 2);
    // The samples are interleaved, so the first two are the left and right of the first frame. The
    // chord starts half a bar in, so sound here can only have come round from the end.
    EXPECT_GT(std::fabs(loop.samples[0]) + std::fabs(loop.samples[1]), 1e-4);
    EXPECT_TRUE(Sound_LoopIsSmooth(loop.samples, loop.channels));
    const Pcm once = Score_Render(ReadScore("score tempo=120 form=A once=1 tail=3\n" + body), 1);
    EXPECT_EQ(once.channels, 1);
    // One bar of 2 s and the 3 s tail.
    EXPECT_EQ(once.Frames(), 5u * kSampleRate);
    EXPECT_EQ(once.samples[0], 0.0f);
}

TEST(Sound, MasteringSetsTheLoudnessAndRefusesWhatItCannotFix) {
    const auto noise = [](float level) {
        Pcm pcm{1, std::vector<float>(kSampleRate)};
        uint32_t x = 1;
        // A generator with a fixed seed, so runs are repeatable. Dropping the low 8 bits leaves
        // 24; dividing by 2^23 and subtracting 1 maps them to -1 up to just under 1, before the
        // level is applied.
        for (float& s : pcm.samples) x = x * 1664525u + 1013904223u, s = level * ((x >> 8) / 8388608.0f - 1);
        return pcm;
    };
    Pcm good = noise(3); // far above full scale before mastering: only its peak-to-loudness ratio counts
    Sound_Master(good, -20, "good");
    EXPECT_NEAR(Sound_Decibels(Sound_Measure(good.samples).rms), -20, 1e-6);

    // Takes the samples by value, so mastering changes a copy. An empty string means that the
    // sound was accepted.
    const auto failure = [](Pcm pcm, double loudness) {
        try {
            Sound_Master(pcm, loudness, "s.sfx");
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    Pcm spike = noise(0.01f);
    // One full-scale sample over noise a hundredth as strong: gain alone cannot bring the noise up
    // to the loudness without pushing this peak far over full scale.
    spike.samples[100] = 1;
    Pcm nan = noise(0.5f);
    nan.samples[kSampleRate / 2] = std::numeric_limits<float>::quiet_NaN();
    Pcm cut = noise(0.5f);
    cut.cut = 0.2f;
    EXPECT_EQ(failure(noise(0), -20), "s.sfx: is silent");
    EXPECT_EQ(failure(nan, -20), "s.sfx: holds a NaN or an infinity at 0.500000 s");
    EXPECT_NE(failure(spike, -20).find("s.sfx: peaks at "), std::string::npos);
    // Even noise peaks about 4.8 dB above its RMS level, so at -3 dB it would pass full scale by
    // nearly 2 dB. At -20 dB the same kind of noise fits, as the first check shows.
    EXPECT_NE(failure(noise(0.5f), -3).find("a sound keeps 1 dB of headroom"), std::string::npos);
    EXPECT_NE(failure(cut, -20).find("s.sfx: still sounds where it ends"), std::string::npos);
}

TEST(Recipe, LayersPlayAtTheirTimesAndFaultsAreNamed) {
    tarn::test::TempFolder folder;
    const Recipe recipe = Recipe_Read(folder.Write("r.sfx", "sound length=0.5 loudness=-20\n"
                                                            "layer pitch=A4 held=0.05 sustain=0 decay=0.05\n"
                                                            "layer wave=square notes=C5,E5,G5 step=0.1 at=0.1 held=0.05 "
                                                            "decay=0.03 sustain=0\n"),
                                      "r.sfx", GameInstruments());
    EXPECT_EQ(recipe.frames, static_cast<size_t>(kSampleRate / 2));
    const Pcm pcm = Recipe_Render(recipe, 1);
    // Stops the test on a wrong length, because the windows below index into the samples. The last
    // one ends at 13230 + 2000, inside the 22050 frames.
    ASSERT_EQ(pcm.Frames(), recipe.frames);
    // Each note of the sequence starts its own 100 ms.
    for (int step = 1; step <= 3; ++step) {
        // With at=0.1 and step=0.1 the notes start at 0.1, 0.2 and 0.3 s. 2000 samples are about
        // 45 ms, less than the 50 ms a note is held.
        const size_t at = static_cast<size_t>(step * 0.1 * kSampleRate);
        const std::vector<float> window(pcm.samples.begin() + at, pcm.samples.begin() + at + 2000);
        EXPECT_GT(Sound_Measure(window).rms, 0.05) << "step " << step;
    }
    const auto failure = [&](const char* text) {
        try {
            // The lambda writes over bad.sfx in the shared folder on each call, so the cases do
            // not add up.
            Recipe_Read(folder.Write("bad.sfx", text), "bad.sfx", GameInstruments());
        } catch (const ManifestError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(failure("sound length=1\nlayer wave=saw\n"), "bad.sfx:2: layer: a layer needs its pitch or its notes");
    EXPECT_EQ(failure("layer pitch=A4\n"), "bad.sfx:1: layer: a recipe starts with its sound record");
    EXPECT_EQ(failure("sound length=1\nlayer notes=A4,B4\n"), "bad.sfx:2: layer: notes need their step");
    EXPECT_EQ(failure("sound length=1\nlayer instrument=kazoo pitch=A4\n"), "bad.sfx:2: layer: no instrument is named \"kazoo\"");
}
