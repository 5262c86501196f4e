// A game plays its sounds through the whole runner, in-process: a builder-made game shaped like
// ours (the new audio system, one Ogg file beside the data that streams, one WAV in AUDO entry 0, no
// audio groups) on the mixer's null device, whose tap hands the test every mixed block.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <tuple>

#include "Builder/GameDataBuilder.h"
#include "Files/Option/Option_Main.h"
#include "Files/Run/Run_StepServices.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_State.h"
#include "Files/Sound/TNOpenAL/ALCdevice_null.h"
#include "Win32/WinMain.h"
#include "support/AudioGame.h"
#include "support/BuiltinCall.h"
#include "support/CompiledCodeTable.h"
#include "support/MixerContext.h"
#include "support/InProcessRunner.h"
#include "support/OggFiles.h"

namespace {
struct Played {
    ScriptValue jump = MakeUndefined();
    ScriptValue music = MakeUndefined();
    bool deviceOpen = false;
    std::vector<bool> musicPlaying; // "audio_is_playing" of the music's voice, frame by frame
};

tarn::test::TapRecorder g_heard;
Played g_played;

void CloseWindow() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// Every frame: is the music still playing? Three frames after it stopped, the window closes.
void WatchFrame() {
    g_played.musicPlaying.push_back(tarn::test::CallReal("audio_is_playing", {g_played.music.real}) == 1);
    const std::vector<bool>& seen = g_played.musicPlaying;
    if (seen.size() > 600 || (seen.size() >= 3 && !seen.back() && !seen[seen.size() - 2] && !seen[seen.size() - 3]))
        CloseWindow();
}

// The room's creation code: both sounds through the registry, the null device's samples to the test.
void PlayBoth(CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
    ALCcontext* context = alcGetCurrentContext();
    g_played.deviceOpen = context != nullptr;
    if (context)
        if (auto* device = dynamic_cast<ALCdevice_null*>(alcGetContextsDevice(context)))
            device->SetTap(&tarn::test::TapRecorder::Tap, &g_heard);
    g_played.jump = tarn::test::CallBuiltinReals("audio_play_sound", {0, 1, 0});
    g_played.music = tarn::test::CallBuiltinReals("audio_play_sound", {1, 1, 0});
}

class AudioGameRun : public testing::Test {
protected:
    AudioGameRun() {
        runner_.UseRealClock(); // the null device and the stream workers run in real time
        g_heard.Clear();
        g_played = Played{};
        setenv("SDL_AUDIODRIVER", "none", 1); // no SDL audio: the null device
        Step_Services().updateInput = WatchFrame;
        const int roomCode = code_.Add("tsl_Room_rRoom_Create", PlayBoth);
        const std::vector<uint8_t> data =
            GameDataBuilder()
                .Header({.name = "AudioGame", .windowWidth = 64, .windowHeight = 48})
                .Options({.flags = kOptionNewAudio})
                .Sounds({SoundDef{.name = "sJump", .kind = 101, .fileName = "jump.wav", .audioIndex = 0},
                         SoundDef{.name = "sMusic", .kind = 100, .type = ".ogg", .fileName = "music.ogg"}})
                .AudioData({WavImage(1, 16, 22050, tarn::test::SineBytes(1, 22050, kJumpFrames))})
                .Rooms({RoomDef{.name = "rRoom", .speed = 60, .creationCode = roomCode}})
                .Build();
        game_ = folder_.Write("game.win", std::string(data.begin(), data.end()));
        std::filesystem::copy_file(tarn::test::OggFixturePath("mono22050.ogg"), folder_.File("music.ogg"));
    }

    static constexpr uint32_t kJumpFrames = 5512; // a quarter of a second

    tarn::test::InProcessRunner runner_;
    tarn::test::CompiledCodeTable code_;
    tarn::test::CapturedConsoles& console_ = runner_.console;
    tarn::test::TempFolder& folder_ = runner_.folder;
    std::string game_;
};

// The mix of output frames [from, to) of the jump from output frame `jumpStart` and the music from
// frame `musicStart` (each read at the step of 22050 Hz on 48000 Hz, both at 0.7071 on each side),
// as the mixer adds them.
std::vector<int16_t> Predict(const std::vector<int16_t>& jump, size_t jumpStart, const std::vector<int16_t>& music,
                             size_t musicStart, size_t from, size_t to) {
    constexpr float kGain = 0.70710677f;
    const auto read = [](const std::vector<int16_t>& source, size_t start, size_t i) {
        if (i < start) return 0.0f;
        const size_t frame = ((i - start) * 7526) >> 14;
        return frame < source.size() ? static_cast<float>(source[frame]) * 0.000030517578125f : 0.0f;
    };
    std::vector<int16_t> out;
    for (size_t i = from; i < to; ++i) {
        const float mix = 0.0f + read(jump, jumpStart, i) * kGain + read(music, musicStart, i) * kGain;
        const int16_t sample = static_cast<int16_t>(std::clamp(mix * 32768.0f, -32768.0f, 32767.0f));
        out.push_back(sample);
        out.push_back(sample);
    }
    return out;
}

TEST_F(AudioGameRun, BothSoundsAreHeardAsPredictedAndTheDeviceClosesAtTheEnd) {
    EXPECT_EQ(WinMain({"tarn-runner", "-game", game_, "-inawindow"}), 0);
    EXPECT_TRUE(console_.debug.Contains("Sound_Prepare() "));
    EXPECT_TRUE(g_played.deviceOpen);
    ASSERT_EQ(g_played.jump.Kind(), VALUE_REAL);
    EXPECT_EQ(g_played.jump.real, 400001);
    EXPECT_EQ(g_played.music.real, 400002);
    ASSERT_GE(g_played.musicPlaying.size(), 4u);
    EXPECT_TRUE(g_played.musicPlaying.front());
    EXPECT_FALSE(g_played.musicPlaying.back()) << "the tick released the stream's voice after the end";
    EXPECT_EQ(alcGetCurrentContext(), nullptr) << "shutdown closed the device";
    EXPECT_EQ(Audio_SourceCount(), 0);
    EXPECT_TRUE(Audio_Tables().voices.empty());

    const std::vector<int16_t> jump = tarn::test::Sine16(1, 22050, kJumpFrames);
    const tarn::test::DecodedOgg music = tarn::test::DecodeOggFixture("mono22050.ogg");
    const std::vector<int16_t> heard = g_heard.Samples();
    // The jump starts with a loud first sample; the music's start shows where the jump alone no
    // longer explains what was heard.
    size_t jumpStart = 0;
    while (jumpStart * 2 < heard.size() && heard[jumpStart * 2] == 0) ++jumpStart;
    const size_t frames = heard.size() / 2;
    ASSERT_LT(jumpStart, frames);
    const std::vector<int16_t> jumpOnly = Predict(jump, jumpStart, {}, 0, 0, frames);
    size_t differs = jumpStart;
    while (differs < frames && std::abs(heard[differs * 2] - jumpOnly[differs * 2]) <= 2) ++differs;
    ASSERT_LT(differs + 4096, frames) << "the music was heard";
    // The music's start: the best match over its first 4096 frames, then the whole output.
    size_t musicStart = 0;
    int best = INT32_MAX;
    for (size_t start = differs > 300 ? differs - 300 : 0; start <= differs; ++start) {
        const int difference = tarn::test::MaxDifference(
            heard, start * 2, Predict(jump, jumpStart, music.samples, start, start, start + 4096));
        if (difference < best) std::tie(best, musicStart) = std::make_tuple(difference, start);
    }
    EXPECT_LE(tarn::test::MaxDifference(heard, 0, Predict(jump, jumpStart, music.samples, musicStart, 0, frames)), 1);
}

TEST_F(AudioGameRun, WithNoAudioNothingOpensAndPlayingLeavesTheResultUndefined) {
    EXPECT_EQ(WinMain({"tarn-runner", "-game", game_, "-inawindow", "-noaudio"}), 0);
    EXPECT_FALSE(g_played.deviceOpen);
    EXPECT_EQ(g_played.music.Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(g_played.jump.Kind(), VALUE_UNDEFINED);
    // The sounds' records point into the game's data, which the end freed: none is left for the
    // next game of the process to prepare or play.
    EXPECT_EQ(Audio_GetSoundCount(), 0);
}
} // namespace
