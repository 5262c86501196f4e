// The game's sounds as the build made them: the records the game's code and the runner rely on,
// every Ogg file decoded by the runner's decoder, the WAV image through the runner's loader.
#include <AL/alut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "ContentFixture.h"
#include "GameAssets.h"
#include "Tool/SoundRender.h"
#include "support/AssetRecords.h"
#include "support/MixerContext.h"
#include "support/OggFiles.h"
#include "support/TempFolder.h"

namespace {
enum class Use { Effect, Jingle, Track, Unplayed };

struct GivenSound {
    const char* name;
    int index; // -1: free
    Use use;
};

// Names and fixed indices of the game's code, and what each sound is for.
const GivenSound kGiven[] = {
    {"xDamage", 12, Use::Effect},       {"xEnemy", 17, Use::Effect},       {"xGameOver", 22, Use::Jingle},
    {"xBossSuccess", 24, Use::Jingle},  {"xJump", -1, Use::Effect},        {"xCoin", -1, Use::Effect},
    {"xSpecialCoin", -1, Use::Effect},  {"xItemPowerup", -1, Use::Effect}, {"xCheckpoint", -1, Use::Effect},
    {"xLevelSuccess", -1, Use::Jingle}, {"xSelect", -1, Use::Effect},      {"xEnteringLevel", -1, Use::Effect},
    {"xPause", -1, Use::Effect},        {"xPowerup", -1, Use::Effect},     {"xMusic", -1, Use::Track},
    {"xMap", -1, Use::Track},           {"xFase", -1, Use::Track},         {"xFase2", -1, Use::Unplayed},
    {"xFase3", -1, Use::Unplayed},      {"xFase4", -1, Use::Track},        {"xFase5", -1, Use::Unplayed},
    {"xFase5a", -1, Use::Track},        {"xFase6", -1, Use::Track},        {"xMemoria", -1, Use::Track},
};

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

const std::vector<SoundRecord>& Records() {
    static const std::vector<SoundRecord> records = [] {
        const content_test::BuiltForm built;
        return ReadSounds(built.form);
    }();
    return records;
}

const SoundRecord& RecordOf(const std::string& name) {
    for (const SoundRecord& r : Records())
        if (r.name == name) return r;
    throw std::runtime_error("no sound " + name);
}

// The source's own account of a sound (its length, channels and loudness), without playing it.
SoundPlan PlanOf(const std::string& name) {
    static const Instruments instruments = Synth_Instruments(content_test::SourceDir());
    for (const SoundAsset& sound : content_test::Model().sounds)
        if (sound.name == name) return Sound_Plan(content_test::SourceDir(), sound, instruments);
    throw std::runtime_error("no sound " + name);
}

struct Decoded {
    tarn::test::DecodedOgg ogg;
    std::vector<float> samples; // -1 to 1
    double rmsDb = 0;
    int16_t peak = 0;
};

// Every Ogg file beside game.win, decoded once by the runner's decoder.
const Decoded& DecodedOf(const std::string& name) {
    static std::map<std::string, Decoded> cache;
    Decoded& d = cache[name];
    if (d.ogg.channels) return d;
    d.ogg = tarn::test::DecodeOggFile(content_test::BuiltDir() + "/" + name + ".ogg");
    double sum = 0;
    for (const int16_t s : d.ogg.samples) {
        d.samples.push_back(s / 32768.0f);
        sum += static_cast<double>(s) * s;
        d.peak = std::max<int16_t>(d.peak, static_cast<int16_t>(std::min(32767, std::abs(static_cast<int>(s)))));
    }
    d.rmsDb = 10 * std::log10(sum / std::max<size_t>(1, d.ogg.samples.size()) / (32768.0 * 32768.0));
    return d;
}
} // namespace

TEST(GameSounds, RecordsHoldTheGivenNamesIndicesAndKinds) {
    ASSERT_GE(Records().size(), 25u);
    for (const GivenSound& g : kGiven) {
        SCOPED_TRACE(g.name);
        const auto at = std::find_if(Records().begin(), Records().end(), [&](const SoundRecord& r) { return r.name == g.name; });
        ASSERT_NE(at, Records().end());
        if (g.index >= 0) {
            EXPECT_EQ(at - Records().begin(), g.index);
        }
    }
    int wavs = 0;
    for (size_t i = 0; i < Records().size(); ++i) {
        const SoundRecord& r = Records()[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(game_assets::sound::kNames[i], r.name); // the header's indices are the file's
        EXPECT_EQ(r.group, 0);
        EXPECT_EQ(r.pitch, 1.0f);
        if (r.kind == 101) {
            ++wavs;
            EXPECT_EQ(r.audioIndex, 0);
            EXPECT_EQ(r.type, ".wav");
        } else {
            EXPECT_EQ(r.kind, 100); // streamed from its file beside the data file
            EXPECT_EQ(r.audioIndex, -1);
            EXPECT_EQ(r.type, ".ogg");
            EXPECT_EQ(r.fileName, r.name + ".ogg");
        }
    }
    EXPECT_EQ(wavs, 1);
    EXPECT_EQ(game_assets::sound::kCount, static_cast<int>(Records().size()));
    EXPECT_EQ(game_assets::sound::xDamage, 12);
    EXPECT_EQ(game_assets::sound::xBossSuccess, 24);
    const content_test::BuiltForm built;
    EXPECT_EQ(ChunkRecord(built.form, "AGRP").ListCount(0), 0u);
    EXPECT_EQ(ReadAudioFiles(built.form).size(), 1u);
}

TEST(GameSounds, TheWavInsideTheFileLoadsThroughFreealutAtItsSourcesLength) {
    const content_test::BuiltForm built;
    const std::vector<std::vector<uint8_t>> files = ReadAudioFiles(built.form);
    ASSERT_EQ(files.size(), 1u);
    const SoundRecord& wav = *std::find_if(Records().begin(), Records().end(), [](const SoundRecord& r) { return r.kind == 101; });
    ASSERT_EQ(std::string(files[0].begin(), files[0].begin() + 4), "RIFF");
    const tarn::test::MixerContext mixer; // freealut's loaders want a current context
    ASSERT_TRUE(alutInitWithoutContext(nullptr, nullptr));
    ALenum format = 0;
    ALsizei size = 0;
    ALfloat frequency = 0;
    void* data = alutLoadMemoryFromFileImage(files[0].data(), static_cast<ALsizei>(files[0].size()), &format, &size, &frequency);
    ASSERT_NE(data, nullptr) << alutGetErrorString(alutGetError());
    free(data);
    alutExit();
    EXPECT_EQ(format, AL_FORMAT_MONO16);
    EXPECT_EQ(frequency, 44100.0f);
    EXPECT_EQ(static_cast<size_t>(size) / 2, PlanOf(wav.name).frames);
}

TEST(GameSounds, EveryOggLiesBesideTheDataFileAndBesideTarn) {
    uintmax_t total = 0;
    for (const SoundRecord& r : Records()) {
        if (r.kind != 100) continue;
        SCOPED_TRACE(r.name);
        const std::string built = content_test::BuiltDir() + "/" + r.fileName;
        ASSERT_TRUE(std::filesystem::exists(built));
        EXPECT_TRUE(ReadFile(built) == ReadFile(content_test::ProgramDir() + "/" + r.fileName));
        total += std::filesystem::file_size(built);
    }
    EXPECT_LE(total, 16u << 20);
}

TEST(GameSounds, EveryOggDecodesAtItsSourcesRateChannelsAndLengthBelowFullScale) {
    for (const SoundRecord& r : Records()) {
        if (r.kind != 100) continue;
        SCOPED_TRACE(r.name);
        const SoundPlan plan = PlanOf(r.name);
        const Decoded& d = DecodedOf(r.name);
        EXPECT_EQ(d.ogg.rate, 44100);
        EXPECT_EQ(d.ogg.channels, plan.channels);
        EXPECT_EQ(d.ogg.frames, static_cast<int64_t>(plan.frames));
        EXPECT_EQ(d.ogg.samples.size(), plan.frames * static_cast<size_t>(plan.channels));
        EXPECT_LT(d.peak, 32767);
        EXPECT_EQ(plan.channels, plan.loop ? 2 : 1); // music stereo, effects mono
    }
}

TEST(GameSounds, LengthsAndLoudnessSuitWhatEachSoundIsFor) {
    std::vector<double> tracks;
    for (const GivenSound& g : kGiven) {
        SCOPED_TRACE(g.name);
        const SoundPlan plan = PlanOf(g.name);
        const double seconds = static_cast<double>(plan.frames) / 44100;
        EXPECT_EQ(plan.loop, g.use == Use::Track || g.use == Use::Unplayed);
        const double longest = g.use == Use::Effect ? 2 : g.use == Use::Jingle ? 6 : g.use == Use::Track ? 120 : 45;
        EXPECT_LE(seconds, longest);
        if (g.use == Use::Track) {
            EXPECT_GE(seconds, 45);
        }
        if (RecordOf(g.name).kind != 100) continue; // the WAV: its level is the source's own
        const Decoded& d = DecodedOf(g.name);
        if (g.use == Use::Track) {
            tracks.push_back(d.rmsDb);
        } else {
            EXPECT_NEAR(d.rmsDb, plan.loudness, 1.0); // an effect meets its recipe's target
        }
    }
    ASSERT_FALSE(tracks.empty());
    const auto [quietest, loudest] = std::minmax_element(tracks.begin(), tracks.end());
    EXPECT_LE(*loudest - *quietest, 2.0);
}

TEST(GameSounds, TracksLoopWithoutAClick) {
    for (const GivenSound& g : kGiven) {
        if (g.use != Use::Track && g.use != Use::Unplayed) continue;
        SCOPED_TRACE(g.name);
        const Decoded& d = DecodedOf(g.name);
        EXPECT_TRUE(Sound_LoopIsSmooth(d.samples, d.ogg.channels));
    }
}

TEST(GameSounds, ALoopCutOutsideAZeroCrossingClicks) {
    // A 441 Hz sine: a whole number of cycles loops cleanly; cut a quarter cycle short, it clicks.
    const auto sine = [](size_t frames) {
        std::vector<float> s(frames);
        for (size_t i = 0; i < frames; ++i) s[i] = 0.5f * static_cast<float>(std::sin(2 * M_PI * 441 * i / 44100.0));
        return s;
    };
    EXPECT_TRUE(Sound_LoopIsSmooth(sine(44100), 1));
    EXPECT_FALSE(Sound_LoopIsSmooth(sine(44100 - 25), 1));
}

TEST(GameSounds, TheToolGivesTheBuildsBytesForASound) {
    tarn::test::TempFolder folder;
    for (const char* name : {"xCoin", "xFase2"}) {
        SCOPED_TRACE(name);
        const std::string command = content_test::ToolPath() + " " + content_test::SourceDir() + " " +
                                    folder.Path().string() + " --sound " + name + " > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_TRUE(ReadFile(folder.File(std::string(name) + ".ogg")) ==
                    ReadFile(content_test::BuiltDir() + "/" + name + ".ogg"));
    }
}
