// The SDL capture devices behind the mixer's capture entry points, through SDL's disk driver, which
// captures from a file: the device list, the samples in order and then silence, the buffer size
// kept with the newest samples, and what opens nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "Files/Sound/TNOpenAL/ALCdevice.h"
#include "Files/Sound/TNOpenAL/TNOpenAL.h"
#include "support/DiskCapture.h"
#include "support/ProcessEnvironment.h"
#include "support/WaitFor.h"

namespace {
using Samples = std::vector<int16_t>;

// The count starts at -1, so a query that writes nothing is not mistaken for an empty buffer.
ALCint Waiting(ALCdevice* device) {
    ALCint samples = -1;
    alcGetIntegerv(device, ALC_CAPTURE_SAMPLES, 1, &samples);
    return samples;
}

// The array is filled with -1 beforehand, so silence the device writes as 0 can be told from
// samples it never touched.
Samples Take(ALCdevice* device, ALCsizei count) {
    Samples samples(static_cast<size_t>(count), -1);
    alcCaptureSamples(device, samples.data(), count);
    return samples;
}

TEST(SdlCapture, RecordsTheDevicesSamplesInOrderThenSilence) {
    // 3200 samples are 0.2 s at 16000 Hz.
    const Samples ramp = tarn::test::DiskCapture::Ramp(3200);
    tarn::test::DiskCapture disk(ramp);
    const ALCchar* names = alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER);
    ASSERT_NE(names, nullptr);
    ASSERT_GT(std::strlen(names), 0u);
    // The list is a run of names that each end in a zero byte. A zero right after the first name's
    // terminator therefore ends the list.
    EXPECT_EQ(names[std::strlen(names) + 1], '\0') << "one device, the list ended by an empty name";

    // Room for 32000 samples, far above the 4000 waited for, so nothing is pushed out before it is
    // read.
    ALCdevice* device = alcCaptureOpenDevice(names, 16000, AL_FORMAT_MONO16, 32000);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(Waiting(device), 0) << "nothing before the start";
    alcCaptureStart(device);
    // Waits for 800 samples beyond the end of the file, which gives the second read silence to
    // check.
    ASSERT_TRUE(tarn::test::WaitFor([&] { return Waiting(device) >= 3200 + 800; }));
    EXPECT_EQ(Take(device, 3200), ramp);
    EXPECT_EQ(Take(device, 800), Samples(800, 0)) << "the file has ended";
    alcCaptureStop(device);
    EXPECT_TRUE(alcCaptureCloseDevice(device));
}

TEST(SdlCapture, KeepsAtMostItsBufferSizeAndTheNewestSamples) {
    // A ramp of one second outlasts the wait below, so the kept samples are still consecutive
    // numbers and not the silence after the file.
    tarn::test::DiskCapture disk(tarn::test::DiskCapture::Ramp(16000));
    ALCdevice* device = alcCaptureOpenDevice(nullptr, 16000, AL_FORMAT_MONO16, 1000);
    ASSERT_NE(device, nullptr);
    // Reading before the start succeeds with zeros; the -1 filling is overwritten.
    EXPECT_EQ(Take(device, 10), Samples(10, 0)) << "what is not there reads as silence";
    alcCaptureStart(device);
    // First lets the buffer fill. The count must then stay at 1000 while more samples arrive.
    ASSERT_TRUE(tarn::test::WaitFor([&] { return Waiting(device) == 1000; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // about 3,200 more come in
    ASSERT_EQ(Waiting(device), 1000);
    const Samples kept = Take(device, 1000);
    // Samples kept from the first filling would start near the beginning of the ramp; a start
    // above 1000 shows that they were replaced.
    EXPECT_GT(kept[0], 1000) << "the oldest gave way";
    for (size_t i = 1; i < kept.size(); ++i)
        ASSERT_EQ(kept[i], kept[i - 1] + 1) << "in order, without a hole, at " << i;
    alcCaptureCloseDevice(device);
}

TEST(SdlCapture, AnUnknownNameAFormatItCannotTakeAndNoAudioOpenNothing) {
    {
        tarn::test::DiskCapture disk({});
        // Three refusals with a device present: a name not in the list, a float format, and a
        // buffer of no samples.
        EXPECT_EQ(alcCaptureOpenDevice("No such microphone", 16000, AL_FORMAT_MONO16, 1000), nullptr);
        EXPECT_EQ(alcCaptureOpenDevice(nullptr, 16000, AL_FORMAT_MONO_FLOAT32, 1000), nullptr);
        EXPECT_EQ(alcCaptureOpenDevice(nullptr, 16000, AL_FORMAT_MONO16, 0), nullptr);
    }
    // With no usable audio driver the list is an empty string, not null, and the default device
    // cannot be opened either.
    tarn::test::ScopedEnvironment none("SDL_AUDIODRIVER", "none");
    EXPECT_STREQ(alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER), "");
    EXPECT_EQ(alcCaptureOpenDevice(nullptr, 16000, AL_FORMAT_MONO16, 1000), nullptr);
}

} // namespace
