// The game's sounds as the build made them: the runner's sound table loaded from the file (names,
// indices, kinds, the WAV made into a buffer by freealut, every length), and every Ogg file decoded
// by the runner's decoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "ContentFixture.h"
#include "Files/Sound/Audio_Class.h"
#include "Files/Sound/Audio_Main.h"
#include "GameAssets.h"
#include "Tool/SoundRender.h"
#include "support/AssetRecords.h"
#include "support/AudioGame.h"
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

// The built file's sounds as the runner loads them (SOND and AUDO through its loader, freealut
// preparing the WAV), with the data file's folder as the program folder.
class GameSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        audio_ = std::make_unique<tarn::test::AudioGame>(44100);
        content_test::LinkStandInCode(audio_->Game().Game().link);
        audio_->Game().Game().folder = content_test::BuiltDir() + "/";
        loaded_ = audio_->Load(content_test::BuiltFile());
    }
    static void TearDownTestSuite() { audio_.reset(); }
    static std::unique_ptr<tarn::test::AudioGame> audio_;
    static bool loaded_;
};
std::unique_ptr<tarn::test::AudioGame> GameSounds::audio_;
bool GameSounds::loaded_ = false;
} // namespace

TEST_F(GameSounds, TheRunnerFindsEveryGivenNameAtItsIndexAndKind) {
    ASSERT_TRUE(loaded_);
    ASSERT_GE(Audio_GetSoundCount(), 25);
    for (const GivenSound& g : kGiven) {
        SCOPED_TRACE(g.name);
        ASSERT_GE(Audio_FindSound(g.name), 0);
        if (g.index >= 0) {
            EXPECT_EQ(Audio_FindSound(g.name), g.index);
        }
    }
    EXPECT_EQ(game_assets::sound::kCount, Audio_GetSoundCount());
    int wavs = 0;
    for (int32_t i = 0; i < Audio_GetSoundCount(); ++i) {
        const std::string name = Audio_GetSoundName(i);
        SCOPED_TRACE(name);
        EXPECT_EQ(game_assets::sound::kNames[i], name); // the header's indices are the runner's
        EXPECT_EQ(Audio_FindSound(name.c_str()), i);
        const CAudioSound& sound = *Audio_GetSound(i);
        EXPECT_EQ(sound.group, 0);
        EXPECT_EQ(sound.gain, 1.0f);
        if (sound.streamed) { // kind 100: its Ogg file beside the data file
            EXPECT_TRUE(sound.compressed);
            EXPECT_EQ(sound.audioIndex, -1);
            EXPECT_EQ(std::string(sound.fileName.get()), name + ".ogg");
        } else { // kind 101: AUDO's only entry, a WAV image made into a mixer buffer
            ++wavs;
            EXPECT_FALSE(sound.compressed);
            EXPECT_EQ(sound.audioIndex, 0);
            EXPECT_NE(sound.data, nullptr);
            EXPECT_GT(sound.mixerBuffer, 0);
        }
    }
    EXPECT_EQ(wavs, 1);
    EXPECT_EQ(game_assets::sound::xDamage, 12);
    EXPECT_EQ(game_assets::sound::xBossSuccess, 24);
    const content_test::BuiltForm built;
    EXPECT_EQ(ChunkRecord(built.form, "AGRP").ListCount(0), 0u);
    EXPECT_EQ(ChunkRecord(built.form, "AUDO").ListCount(0), 1u);
}

TEST_F(GameSounds, EverySoundIsAsLongAsItsSourceSays) {
    ASSERT_TRUE(loaded_);
    for (const SoundAsset& asset : content_test::Model().sounds) {
        SCOPED_TRACE(asset.name);
        const double seconds = static_cast<double>(PlanOf(asset.name).frames) / 44100;
        // Streamed ones from their file's header beside the data file, the WAV from its buffer.
        EXPECT_NEAR(Audio_GetLength(Audio_FindSound(asset.name.c_str())), seconds, 1e-4);
    }
    const CAudioSound& wav = *Audio_GetSound(Audio_FindSound("xJump"));
    ALint frequency = 0, channels = 0, bits = 0;
    alGetBufferi(static_cast<ALuint>(wav.mixerBuffer), AL_FREQUENCY, &frequency);
    alGetBufferi(static_cast<ALuint>(wav.mixerBuffer), AL_CHANNELS, &channels);
    alGetBufferi(static_cast<ALuint>(wav.mixerBuffer), AL_BITS, &bits);
    EXPECT_EQ(frequency, 44100);
    EXPECT_EQ(channels, 1);
    EXPECT_EQ(bits, 16);
}

TEST(GameSoundFiles, EveryOggLiesBesideTheDataFileAndBesideTarn) {
    uintmax_t total = 0;
    for (const SoundAsset& r : content_test::Model().sounds) {
        if (r.wav) continue;
        SCOPED_TRACE(r.name);
        const std::string built = content_test::BuiltDir() + "/" + r.FileName();
        ASSERT_TRUE(std::filesystem::exists(built));
        EXPECT_TRUE(ReadFile(built) == ReadFile(content_test::ProgramDir() + "/" + r.FileName()));
        total += std::filesystem::file_size(built);
    }
    EXPECT_LE(total, 16u << 20);
}

TEST(GameSoundFiles, EveryOggDecodesAtItsSourcesRateChannelsAndLengthBelowFullScale) {
    for (const SoundAsset& r : content_test::Model().sounds) {
        if (r.wav) continue;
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

TEST(GameSoundFiles, LengthsAndLoudnessSuitWhatEachSoundIsFor) {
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
        if (g.name == std::string("xJump")) continue; // the WAV, inside the data file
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

TEST(GameSoundFiles, TracksLoopWithoutAClick) {
    for (const GivenSound& g : kGiven) {
        if (g.use != Use::Track && g.use != Use::Unplayed) continue;
        SCOPED_TRACE(g.name);
        const Decoded& d = DecodedOf(g.name);
        EXPECT_TRUE(Sound_LoopIsSmooth(d.samples, d.ogg.channels));
    }
}

TEST(GameSoundFiles, ALoopCutOutsideAZeroCrossingClicks) {
    // A 441 Hz sine: a whole number of cycles loops cleanly; cut a quarter cycle short, it clicks.
    const auto sine = [](size_t frames) {
        std::vector<float> s(frames);
        for (size_t i = 0; i < frames; ++i) s[i] = 0.5f * static_cast<float>(std::sin(2 * M_PI * 441 * i / 44100.0));
        return s;
    };
    EXPECT_TRUE(Sound_LoopIsSmooth(sine(44100), 1));
    EXPECT_FALSE(Sound_LoopIsSmooth(sine(44100 - 25), 1));
}

TEST(GameSoundFiles, TheToolGivesTheBuildsBytesForASound) {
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
