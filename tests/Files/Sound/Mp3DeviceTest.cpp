// The MP3 player behind the "mpegvideo" command strings, on a thread-less mixer that the tests mix
// themselves while the player's own thread keeps its stream fed: the commands and their replies, the
// refusals, and the legacy music path (MP3_Play and MP3_Stop) playing through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Sound_MCI.h"
#include "Files/Sound/Sound_MP3Device.h"
#include "Files/Sound/TNOpenAL/ALu.h"
#include "Shim/WinMM/WinMM.h"
#include "support/CapturingConsole.h"
#include "support/MixerContext.h"
#include "support/Mp3Files.h"
#include "support/WaitFor.h"

namespace {
using tarn::test::Mp3FixturePath;
using Samples = std::vector<int16_t>;

// The sample is widened to int before its absolute value is taken, so -32768 gives 32768. An empty
// block has a peak of 0, the same as silence.
int Peak(const Samples& samples) {
    int peak = 0;
    for (const int16_t sample : samples)
        peak = std::max(peak, std::abs(int{sample}));
    return peak;
}

// The mixer is a member, so it is built before SetUp installs the driver and is destroyed after
// TearDown has removed it. The driver therefore has a mixer for its whole life.
class Mp3Player : public testing::Test {
protected:
    void SetUp() override {
        // Both clocks outlive a single test, so they are set back to zero to keep an earlier
        // test's time out of this one.
        ALuLastMixTime = 0;
        Audio_SetTickTime(0);
        MP3_InstallDriver();
    }
    void TearDown() override { MP3_RemoveDriver(); }

    // The reply, with the error code checked.
    static std::string Send(const std::string& command, MCIERROR expected = kMciNoError) {
        // The marker text tells a command that wrote no reply from one that wrote an empty reply.
        // Successful commands such as "play song" must replace it with "", and refused ones must
        // leave it.
        char reply[64] = "untouched";
        EXPECT_EQ(mciSendStringA(command.c_str(), reply, sizeof reply, nullptr), expected) << command;
        return reply;
    }
    static std::string Open(const char* fixture, const char* alias) {
        return "open \"" + Mp3FixturePath(fixture) + "\" type mpegvideo alias " + alias;
    }
    // Mixes until the condition holds (the player's thread refills meanwhile).
    template <typename Condition>
    bool MixUntil(Condition condition) {
        // Nothing advances the sound but these calls, so every try mixes a further 441 frames, 10
        // ms at 44100 Hz, before it looks at the condition. Waiting without mixing would never see
        // a file end.
        return tarn::test::WaitFor([&] {
            mixer.Mix(441);
            return condition();
        });
    }

    tarn::test::MixerContext mixer{AL_FORMAT_STEREO16, 44100};
};

TEST_F(Mp3Player, CommandsPlayPauseStopSeekAndReportTheState) {
    Send(Open("short.mp3", "Song"));
    EXPECT_EQ(WinMM_OpenDevices(), 1);
    // The steps share one open device and run in order, so a reply depends on the commands above
    // it: "100" is the position only because of the seek just before. The alias was opened as
    // "Song" and is addressed as "song" and "SONG", so case must not matter. Lengths and positions
    // are in milliseconds.
    const struct {
        const char* command;
        const char* reply;
    } steps[] = {
        {"status song mode", "stopped"},  {"status song length", "250"},
        {"status song position", "0"},    {"status song volume", "1000"},
        {"status SONG ready", "true"},    {"set song time format milliseconds", ""},
        {"set song seek exactly on", ""}, {"play song", ""},
        {"status song mode", "playing"},  {"pause song", ""},
        {"status song mode", "paused"},   {"resume song", ""},
        {"status song mode", "playing"},  {"stop song", ""},
        {"status song mode", "stopped"},  {"seek song to 100", ""},
        {"status song position", "100"},  {"seek song to end", ""},
        {"status song position", "250"},  {"seek song to start", ""},
        {"status song position", "0"},
    };
    for (const auto& step : steps)
        EXPECT_EQ(Send(step.command), step.reply) << step.command;

    Send("play song");
    // 4410 frames are 100 ms of a file of 250 ms, so the sound cannot have ended yet.
    EXPECT_GT(Peak(mixer.Mix(4410)), 8000) << "heard";
    EXPECT_TRUE(MixUntil([] { return Send("status song mode") == "stopped"; })) << "it ends by itself";
    EXPECT_EQ(Send("status song position"), "250");
    Send("seek song to start");
    Send("play song repeat");
    // Three times 11025 frames is 750 ms, three lengths of the file. Without "repeat" the player
    // would report "stopped" by then.
    for (int i = 0; i < 3; ++i)
        mixer.Mix(11025);
    EXPECT_EQ(Send("status song mode"), "playing") << "three times its length later";
    Send("close song");
    EXPECT_EQ(WinMM_OpenDevices(), 0);
    Send("status song mode", kMciDeviceUnavailable);
}

TEST_F(Mp3Player, TheVolumeScalesWhatIsHeardAndIsKeptWithinItsRange) {
    Send(Open("stereo44100.mp3", "m"));
    Send("play m");
    // The four mixes of this test add up to 17640 frames, 0.4 s of a 2 s file. The silence
    // measured last therefore comes from the volume and not from the end of the file.
    mixer.Mix(4410);
    const int full = Peak(mixer.Mix(4410));
    Send("setaudio m volume to 500");
    const int half = Peak(mixer.Mix(4410));
    EXPECT_GT(full, 8000);
    // The tolerance is a twentieth of the full peak: with a full peak of 10000 the halved one may
    // lie between 4500 and 5500.
    EXPECT_NEAR(half, full / 2, full / 20);
    // A volume out of range is not an error. The command succeeds and the value is moved to the
    // nearer limit, so 5000 is kept as 1000 and -3 as 0.
    Send("setaudio m volume to 5000");
    EXPECT_EQ(Send("status m volume"), "1000");
    Send("setaudio m volume to -3");
    EXPECT_EQ(Send("status m volume"), "0");
    EXPECT_EQ(Peak(mixer.Mix(4410)), 0);
}

TEST_F(Mp3Player, WhatItCannotDoIsRefusedWithItsError) {
    Send(Open("short.mp3", "m"));
    // The device "m" stays open through all the cases, so the refusals that name it are about the
    // words of the command and not about a missing device. "M" counts as a duplicate of it, since
    // aliases are compared without case.
    const struct {
        std::string command;
        MCIERROR error;
    } cases[] = {
        {Open("missing.mp3", "x"), kMciFileNotFound},
        {Open("notmp3.mp3", "x"), kMciInvalidFile},
        {Open("short.mp3", "M"), kMciDuplicateAlias},
        {"open \"" + Mp3FixturePath("short.mp3") + "\" alias x loudly", kMciUnrecognizedKeyword},
        {"open \"/music/theme.mid\" alias x", kMciDeviceUnavailable},
        {"fly m", kMciUnrecognizedCommand},
        {"play m backwards", kMciUnrecognizedKeyword},
        {"stop m now", kMciUnrecognizedKeyword},
        {"seek m to nowhere", kMciUnrecognizedKeyword},
        {"seek m to -5", kMciUnrecognizedKeyword},
        {"set m time format frames", kMciUnrecognizedKeyword},
        {"set m", kMciUnrecognizedKeyword},
        {"setaudio m treble to 5", kMciUnrecognizedKeyword},
        {"status m colour", kMciUnrecognizedKeyword},
        {"play nothing", kMciDeviceUnavailable},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Send(c.command, c.error), "untouched") << "a failure leaves the reply";
    // Only "m" is left, so an open that failed has not kept a device or taken its alias.
    EXPECT_EQ(WinMM_OpenDevices(), 1);
    char text[128];
    EXPECT_TRUE(mciGetErrorStringA(kMciFileNotFound, text, sizeof text));
    EXPECT_STREQ(text, "The file cannot be found.");
}

TEST_F(Mp3Player, TheLegacyMusicPlaysThroughItAndAFinishedFileIsClosed) {
    tarn::test::CapturedConsoles consoles;
    MP3_Play(Mp3FixturePath("short.mp3").c_str(), false, 0.5f);
    const int32_t alias = MP3_CurrentAlias();
    EXPECT_TRUE(MP3_IsPlaying());
    // The legacy path opens its files under "MediaFile" and a number, and its gain of 0.5 becomes
    // 500 on the device's scale of 0 to 1000.
    EXPECT_EQ(Send("status MediaFile" + std::to_string(alias) + " volume"), "500");
    EXPECT_TRUE(MixUntil([] { return !MP3_IsPlaying(); }));
    EXPECT_EQ(WinMM_OpenDevices(), 1) << "a file that ended keeps its alias";
    MP3_Stop();
    EXPECT_EQ(WinMM_OpenDevices(), 0) << "until the music is stopped";
    // An alias of 0 means that no music file is current.
    EXPECT_EQ(MP3_CurrentAlias(), 0);

    // This file loops, so it cannot finish by itself and quitting has to close it in mid-play.
    // Afterwards even a file that exists is refused, because no device answers the open any more.
    // TearDown still removes the driver after this.
    MP3_Play(Mp3FixturePath("stereo44100.mp3").c_str(), true, 1.0f);
    MP3_Quit();
    EXPECT_EQ(WinMM_OpenDevices(), 0);
    EXPECT_EQ(consoles.error.Text(), "");
    Send(Open("short.mp3", "x"), kMciDeviceUnavailable);
}

} // namespace
