// A game of the legacy sound system through the whole runner, in-process: its WAV is loaded into
// the sound hardware at preparation, "sound_play" plays it on the null device, and shutdown frees
// the slots and the sounds; its MP3 music, a file beside the game, plays through the mixer too.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "Builder/GameDataBuilder.h"
#include "Files/Run/Run_StepServices.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Sound_Hardware.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Sound/TNOpenAL/ALCdevice_null.h"
#include "Shim/WinMM/WinMM.h"
#include "Win32/WinMain.h"
#include "support/AudioGame.h"
#include "support/BuiltinCall.h"
#include "support/CompiledCodeTable.h"
#include "support/GameFolders.h"
#include "support/InProcessRunner.h"
#include "support/MixerContext.h"
#include "support/Mp3Files.h"

namespace {
tarn::test::TapRecorder g_heard;
std::vector<double> g_playing; // "sound_isplaying" frame by frame
bool g_loaded = false;

void ListenToTheDevice() {
    if (ALCcontext* context = alcGetCurrentContext())
        if (auto* device = dynamic_cast<ALCdevice_null*>(alcGetContextsDevice(context)))
            device->SetTap(&tarn::test::TapRecorder::Tap, &g_heard);
}

void PlayBeep(CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
    ListenToTheDevice();
    g_loaded = Sound_Get(0) && Sound_Slot(Sound_Get(0)->hardwareSlot) &&
               Sound_Slot(Sound_Get(0)->hardwareSlot)->sound;
    tarn::test::CallBuiltinReals("sound_play", {0});
}

void PlayTheme(CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
    ListenToTheDevice();
    tarn::test::CallBuiltinReals("sound_play", {0});
}

void WatchFrame() {
    g_playing.push_back(tarn::test::CallReal("sound_isplaying", {0}));
    if (g_playing.size() > 600 || (g_playing.size() > 3 && g_playing.back() == 0)) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

// Runs a game of the legacy sound system with the one sound through the whole runner: one room at
// 60 steps a second whose creation code is `create`, every frame watched until "sound_isplaying"
// (0) answers 0. WinMain's answer.
int RunLegacyGame(tarn::test::InProcessRunner& runner, const SoundDef& sound,
                  const std::vector<std::optional<std::vector<uint8_t>>>& audio,
                  tarn::test::CompiledCode create) {
    g_heard.Clear();
    g_playing.clear();
    runner.UseRealClock();
    tarn::test::CompiledCodeTable code;
    setenv("SDL_AUDIODRIVER", "none", 1);
    Step_Services().updateInput = WatchFrame;
    const int roomCode = code.Add("tsl_Room_rRoom_Create", std::move(create));
    const std::vector<uint8_t> data =
        GameDataBuilder()
            .Header({.name = "LegacyGame", .windowWidth = 64, .windowHeight = 48})
            .Options({.flags = 0})
            .Sounds({sound})
            .AudioData(audio)
            .Rooms({RoomDef{.name = "rRoom", .speed = 60, .creationCode = roomCode}})
            .Build();
    const std::string game = runner.folder.Write("game.win", std::string(data.begin(), data.end()));
    return WinMain({"tarn-runner", "-game", game, "-inawindow"});
}

int Loudest(const std::vector<int16_t>& samples) {
    return samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end());
}

TEST(LegacySoundGame, PlaysThroughTheSoundHardwareAndFreesItAtTheEnd) {
    tarn::test::InProcessRunner runner;
    const SoundDef beep{.name = "sBeep", .kind = 0, .fileName = "beep.wav", .group = 1, .audioIndex = 0};
    EXPECT_EQ(RunLegacyGame(runner, beep, {WavImage(1, 16, 22050, tarn::test::SineBytes(1, 22050, 4410))},
                            PlayBeep),
              0);
    EXPECT_TRUE(g_loaded) << "preloaded into the hardware at preparation";
    ASSERT_FALSE(g_playing.empty());
    EXPECT_EQ(g_playing.front(), 1);
    EXPECT_EQ(g_playing.back(), 0) << "0.2 s later it has ended";
    EXPECT_GT(Loudest(g_heard.Samples()), 8000) << "the beep was heard";
    EXPECT_EQ(alcGetCurrentContext(), nullptr) << "shutdown closed the device";
    EXPECT_EQ(Sound_SlotCount(), 0);
    EXPECT_EQ(Sound_Count(), 0);
}

TEST(LegacySoundGame, ItsMp3MusicIsHeardThroughTheMixerAndEndsByItself) {
    tarn::test::InProcessRunner runner;
    runner.folder.Write("theme.mp3", *tarn::test::GameFolders::Read(tarn::test::Mp3FixturePath("short.mp3")));
    const SoundDef theme{.name = "sTheme", .kind = 1, .type = ".mp3", .fileName = "theme.mp3"};
    EXPECT_EQ(RunLegacyGame(runner, theme, {}, PlayTheme), 0);
    ASSERT_FALSE(g_playing.empty());
    EXPECT_EQ(g_playing.front(), 1);
    EXPECT_EQ(g_playing.back(), 0) << "0.25 s later it has ended";
    EXPECT_GT(Loudest(g_heard.Samples()), 8000) << "the music was heard";
    EXPECT_EQ(WinMM_OpenDevices(), 0) << "shutdown closed it";
}
} // namespace
