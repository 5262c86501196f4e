// The output devices: the null device's pace under the fake clock, opening the SDL device, the
// fallback when SDL has no audio, the device-level queries, and what SDL's disk driver writes.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "Files/Base/StringHelpers.h"
#include "Files/Sound/Audio_Class.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/TNOpenAL/AL_Context.h"
#include "Files/Sound/TNOpenAL/ALCdevice_null.h"
#include "Files/Sound/TNOpenAL/ALCdevice_sdl.h"
#include "Files/Sound/TNOpenAL/ALu.h"
#include "support/CapturingConsole.h"
#include "support/FakeClock.h"
#include "support/MixerContext.h"
#include "support/OggFiles.h"
#include "support/ProcessEnvironment.h"
#include "support/TempFolder.h"
#include "support/WaitFor.h"

namespace {
using namespace std::chrono_literals;
using tarn::test::WaitFor;
using tarn::test::PredictMix16;

// An opened device with its context current, closed again at the end of the scope.
class OpenedDevice {
public:
    // The context is created from device_, which works because members are initialised in the
    // order of their declaration, device_ before context_.
    OpenedDevice() : device_(alcOpenDevice(nullptr)), context_(alcCreateContext(device_, nullptr)) {
        alcMakeContextCurrent(context_);
    }
    // Teardown runs against the order of opening: the context stops being current, then it is
    // destroyed, and the device it was created on is closed last.
    ~OpenedDevice() {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }
    ALCdevice* Device() const { return device_; }

private:
    ALCdevice* device_;
    ALCcontext* context_;
};

ALint SourceState(ALuint source) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// The speaker gains the mixer used for a source (read under the context lock).
std::vector<float> GainsOf(ALuint source) {
    // The lock is held until the returned vector has been filled, so both gains come from the same
    // mix. The call needs a current context, so the tests make it before their OpenedDevice goes
    // out of scope and keep the copy.
    ALContextHold context;
    const ALsource* record = AL_FindSource(context.Get(), source);
    return {record->speakerGains[0], record->speakerGains[1]};
}

TEST(NullDevice, TakesOverWhenSdlHasNoAudio) {
    // SDL reads this variable when its audio starts, so it must be set before the device is
    // opened. The value stays in the process, and the other tests that open a device set their own
    // first.
    setenv("SDL_AUDIODRIVER", "none", 1);
    tarn::test::CapturedConsoles consoles;
    OpenedDevice opened;
    EXPECT_NE(dynamic_cast<ALCdevice_null*>(opened.Device()), nullptr);
    EXPECT_EQ(consoles.error.Text(), "No audio output devices found.  Will fallback to use dummy output.\n");
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    EXPECT_TRUE(ALCdevice_sdl::DeviceList().empty());
    EXPECT_EQ(opened.Device()->speakerCount, 2);
}

TEST(NullDevice, MixesThirtyBlocksASecondOfTheClockAndCatchesUpAfterAStall) {
    setenv("SDL_AUDIODRIVER", "none", 1);
    // The clock has to be in place before the device opens, since the device measures its pace
    // from it.
    tarn::test::FakeClock clock(1000000);
    tarn::test::CapturedConsoles consoles;
    tarn::test::TapRecorder tap;
    const std::vector<int16_t> samples = tarn::test::Sine16(1, 22050, 22050);
    std::vector<float> gains;
    {
        OpenedDevice opened;
        auto* device = dynamic_cast<ALCdevice_null*>(opened.Device());
        ASSERT_NE(device, nullptr);
        device->SetTap(&tarn::test::TapRecorder::Tap, &tap);
        alDistanceModel(AL_NONE);
        ALuint buffer = 0, source = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * 2), 22050);
        alGenSources(1, &source);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcef(source, AL_GAIN, 0.5f);
        alSource3f(source, AL_POSITION, 1, 0, 0);
        alSourcePlay(source);

        // Real time passes here while the fake clock stands still, which gives the device the
        // chance to mix a block it should not.
        std::this_thread::sleep_for(20ms);
        EXPECT_EQ(tap.Blocks(), 0) << "the clock has not moved";
        // One second in microseconds. A block is 1600 frames at 48000 Hz, so exactly 30 blocks
        // fall due.
        clock.Advance(1000000);
        EXPECT_TRUE(WaitFor([&] { return tap.Blocks() >= 30; }));
        // The wait above ends as soon as 30 blocks are there. This pause lets a surplus block turn
        // up before the exact count is checked.
        std::this_thread::sleep_for(20ms);
        EXPECT_EQ(tap.Blocks(), 30);
        // A block lasts 33333.3 microseconds. Rounding it up to 33334 makes sure that the tenth
        // block is due, while the extra is far too small for an eleventh.
        clock.Advance(10 * 33334); // a stall of ten blocks is made up at once
        EXPECT_TRUE(WaitFor([&] { return tap.Blocks() >= 40; }));
        std::this_thread::sleep_for(20ms);
        EXPECT_EQ(tap.Blocks(), 40);
        // Ends the recording while the device is still open, so that tap holds the 40 blocks just
        // counted.
        device->SetTap(nullptr, nullptr);
        gains = GainsOf(source);
    }
    EXPECT_NEAR(gains[1], 0.5f, 1e-6);
    // The 22050 samples last about 48003 output frames, just over 30 blocks, so the sound runs
    // into the first block of the catch-up and the rest of the 64000 frames is silence. The match
    // has to be exact, from the first frame on.
    const std::vector<int16_t> expected = PredictMix16(samples, 1, 7526, gains.data(), 2, 40 * 1600);
    EXPECT_EQ(tarn::test::MaxDifference(tap.Samples(), 0, expected), 0);
}

TEST(SdlDevice, OpensUnderTheDummyDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    tarn::test::CapturedConsoles consoles;
    {
        OpenedDevice opened;
        auto* device = dynamic_cast<ALCdevice_sdl*>(opened.Device());
        ASSERT_NE(device, nullptr);
        ASSERT_FALSE(ALCdevice_sdl::DeviceList().empty());
        const std::string first = ALCdevice_sdl::DeviceList().front().name;
        // The suffix is eight characters long, counting its leading space. The rest of the name
        // depends on SDL and is not checked.
        EXPECT_EQ(first.substr(first.size() - 8), " via SDL");
        EXPECT_EQ(device->OpenedName(), first);
        // OpenedDevice passes a null name, which the message shows as "null" before it gives the
        // device chosen instead.
        EXPECT_EQ(consoles.error.Text(), "Unable to find output device \"null\" defaulting to \"" + first + "\"\n");
        EXPECT_EQ(alGetError(), AL_NO_ERROR);
        EXPECT_EQ(device->format, AL_FORMAT_STEREO16);
        EXPECT_EQ(device->frequency, 48000u);
        // 1600 frames at 48000 Hz are a thirtieth of a second, and four such updates come to 6400
        // frames or about 133 ms.
        EXPECT_EQ(device->updateSize, 1600u);
        EXPECT_EQ(device->updateCount, 4u);
        EXPECT_STREQ(alcGetString(device, ALC_DEVICE_SPECIFIER), "TNOpenAL Device");
        EXPECT_EQ(alcGetError(device), ALC_NO_ERROR);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "closing the device stops SDL's audio";
}

TEST(SdlDevice, DeviceQueriesAndCapture) {
    tarn::test::CapturedConsoles consoles;
    tarn::test::ScopedEnvironment noAudio("SDL_AUDIODRIVER", "none"); // SDL has no capture device
    EXPECT_EQ(alcGetString(nullptr, ALC_DEVICE_SPECIFIER), nullptr);
    EXPECT_STREQ(alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER), "");
    EXPECT_EQ(alcCaptureOpenDevice(nullptr, 44100, AL_FORMAT_MONO16, 1024), nullptr);
    // A bare device that was never opened is enough for these queries.
    ALCdevice_struct device;
    EXPECT_EQ(alcGetString(&device, ALC_CAPTURE_DEVICE_SPECIFIER), nullptr);
    // Starts at -1 so that the 0 checked below must have been written by the query.
    ALCint samples = -1;
    alcGetIntegerv(&device, ALC_CAPTURE_SAMPLES, 1, &samples);
    EXPECT_EQ(samples, 0);
    alcGetIntegerv(&device, ALC_FREQUENCY, 1, &samples);
    EXPECT_EQ(alcGetString(&device, ALC_EXTENSIONS), nullptr);
    // The parameters are printed in decimal: ALC_FREQUENCY is 0x1007 or 4103, ALC_EXTENSIONS
    // 0x1006 or 4102. The list is compared whole and in order, so one more message from any of the
    // other queries would fail the test.
    EXPECT_EQ(consoles.error.Lines(),
              (std::vector<std::string>{
                  "TNOpenAl alcGetString currently does not support getting the name of a device\n",
                  "TNOpenAl alcGetIntegerv currently does not support parameter 4103\n",
                  "TNOpenAl alcGetString currently does not support parameter 4102\n"}));
}

// Plays through SDL's disk driver and returns what it wrote.
class DiskOutput : public testing::Test {
protected:
    // Runs before the test body opens a device, as both variables must be set by then.
    // SDL_DISKAUDIOFILE names the file that SDL's disk driver writes its raw samples to, without a
    // header.
    void SetUp() override {
        file_ = folder_.File("out.raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    }

    // The tests call this after their device is closed, when the output is complete. The result is
    // interleaved stereo. A missing file gives an empty vector, which the size check in
    // ExpectWritten catches.
    std::vector<int16_t> Written() const {
        std::ifstream in(file_, std::ios::binary);
        // The extra parentheses around the first iterator keep the line from being read as a
        // function declaration.
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }

    // Compares the written output with the prediction, wherever in the file the sound began.
    void ExpectWritten(const std::vector<int16_t>& expected) const {
        const std::vector<int16_t> written = Written();
        ASSERT_GT(written.size(), expected.size());
        // The device runs before the source starts, so an unknown stretch of silence comes first.
        // The position found counts frames, and two channels make it start * 2 in samples. A
        // difference of 1 per sample is allowed here.
        const size_t start = tarn::test::FindSignal(written, expected, 2);
        EXPECT_LE(tarn::test::MaxDifference(written, start * 2, expected), 1);
    }

    tarn::test::TempFolder folder_;
    std::string file_;
};

// Despite the name, the source is only prepared, not started: the caller sets gain and position
// and then calls alSourcePlay. The size passed to alBufferData is in bytes, two per sample.
ALuint PlayBuffer(ALenum format, const std::vector<int16_t>& samples, int32_t frequency) {
    ALuint buffer = 0, source = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size() * 2), frequency);
    alGenSources(1, &source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    return source;
}

TEST_F(DiskOutput, AMonoSineFromTheRightAtHalfGain) {
    const std::vector<int16_t> samples = tarn::test::Sine16(1, 22050, 11025);
    std::vector<float> gains;
    {
        OpenedDevice opened;
        ASSERT_NE(dynamic_cast<ALCdevice_sdl*>(opened.Device()), nullptr);
        alDistanceModel(AL_NONE);
        const ALuint source = PlayBuffer(AL_FORMAT_MONO16, samples, 22050);
        alSourcef(source, AL_GAIN, 0.5f);
        alSource3f(source, AL_POSITION, 1, 0, 0);
        alSourcePlay(source);
        // Stopped means that the mixer has read all the data, not that the data has reached the
        // file, so a pause has to follow before the device closes.
        ASSERT_TRUE(WaitFor([&] { return SourceState(source) == AL_STOPPED; }));
        std::this_thread::sleep_for(400ms); // SDL writes what it has queued
        gains = GainsOf(source);
    }
    EXPECT_NEAR(gains[0], 0.0f, 1e-6);
    EXPECT_NEAR(gains[1], 0.5f, 1e-6);
    // Half a second of sound is 24000 frames at 48000 Hz. The source itself lasts a frame or so
    // longer, so the prediction ends before the data does.
    ExpectWritten(PredictMix16(samples, 1, 7526, gains.data(), 2, 24000));
}

TEST_F(DiskOutput, AStereoBufferOnBothChannels) {
    const std::vector<int16_t> samples = tarn::test::Sine16(2, 44100, 22050);
    std::vector<float> gains;
    {
        OpenedDevice opened;
        const ALuint source = PlayBuffer(AL_FORMAT_STEREO16, samples, 44100);
        alSourcePlay(source);
        ASSERT_TRUE(WaitFor([&] { return SourceState(source) == AL_STOPPED; }));
        std::this_thread::sleep_for(400ms);
        gains = GainsOf(source);
    }
    // The source stays at the origin and so has no direction. The whole gain is shared by both
    // speakers at half power, 1 / √2 each.
    EXPECT_NEAR(gains[0], 0.70710677f, 1e-6);
    EXPECT_NEAR(gains[1], 0.70710677f, 1e-6);
    ExpectWritten(PredictMix16(samples, 2, ALu_Step(44100, 1.0f, 48000), gains.data(), 2, 24000));
}

TEST_F(DiskOutput, AnOggFileStreamedByAWorker) {
    const tarn::test::DecodedOgg decoded = tarn::test::DecodeOggFixture("stereo44100_2s.ogg");
    ASSERT_EQ(decoded.channels, 2);
    CAudioSound sound;
    sound.streamed = true;
    // The sound gets its own copy of the path, held by the MemPtr, because the string returned by
    // OggFixturePath is a temporary.
    sound.streamPath = MemPtr<char>(StringDuplicate(tarn::test::OggFixturePath("stereo44100_2s.ogg").c_str()));
    std::vector<float> gains;
    {
        OpenedDevice opened;
        // The sources must exist before PlaySound, which plays channel 1 on one of them. The gains
        // are later read from the same channel's source.
        Audio_CreateSources(8);
        ASSERT_EQ(OggAudio().PlaySound(1, &sound, false, 0.0f, 1, -1), 0);
        SOggChannel* channel = OggAudio().FindChannel(1, -1);
        ASSERT_NE(channel, nullptr);
        ASSERT_TRUE(WaitFor([&] {
            // The worker thread changes active, so the flag is read under that worker's lock,
            // taken anew for each poll so that the worker can go on in between.
            MutexHold hold(OggAudio().Worker(1)->Lock());
            return !channel->active;
        }));
        std::this_thread::sleep_for(400ms);
        gains = GainsOf(Audio_SourceName(1));
        // The streaming is shut down first, while its sources still exist. The sources go next,
        // and the device closes last, at the end of the scope.
        OggAudio().Shutdown();
        Audio_DeleteSources();
    }
    // Two seconds at 48000 Hz are 96000 frames, with a step of 44100 / 48000 * 16384 = 15052 after
    // truncation. A gap or a repeat between streamed pieces would show against the file decoded as
    // a whole.
    ExpectWritten(PredictMix16(decoded.samples, 2, ALu_Step(44100, 1.0f, 48000), gains.data(), 2, 96000));
}
} // namespace
