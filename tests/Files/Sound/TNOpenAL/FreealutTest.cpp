// freealut on top of the mixer: it binds to the program's own entry points, opens and closes the
// mixer's device, and turns WAV images into the mixer's buffers.
#include <gtest/gtest.h>

#include <AL/alut.h>
#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

#include "Files/Sound/TNOpenAL/AL_Context.h"
#include "Builder/GameDataBuilder.h"

namespace {
// freealut is linked against the OpenAL names, and the dynamic linker settles which library
// provides them. If another OpenAL came first, freealut would open a device of its own and its
// buffer names would mean nothing to the mixer.
TEST(Freealut, FindsTheMixersEntryPointsForEveryCallItMakes) {
    const struct {
        const char* name;
        void* ours;
    } entries[] = {
        {"alBufferData", reinterpret_cast<void*>(&alBufferData)},
        {"alGenBuffers", reinterpret_cast<void*>(&alGenBuffers)},
        {"alGetError", reinterpret_cast<void*>(&alGetError)},
        {"alcCloseDevice", reinterpret_cast<void*>(&alcCloseDevice)},
        {"alcCreateContext", reinterpret_cast<void*>(&alcCreateContext)},
        {"alcDestroyContext", reinterpret_cast<void*>(&alcDestroyContext)},
        {"alcGetContextsDevice", reinterpret_cast<void*>(&alcGetContextsDevice)},
        {"alcGetCurrentContext", reinterpret_cast<void*>(&alcGetCurrentContext)},
        {"alcGetError", reinterpret_cast<void*>(&alcGetError)},
        {"alcMakeContextCurrent", reinterpret_cast<void*>(&alcMakeContextCurrent)},
        {"alcOpenDevice", reinterpret_cast<void*>(&alcOpenDevice)},
    };
    // RTLD_DEFAULT searches in the linker's usual order, so it finds the definition a shared
    // library would be bound to. The program has to export these symbols for that to be its own.
    for (const auto& entry : entries) EXPECT_EQ(dlsym(RTLD_DEFAULT, entry.name), entry.ours) << entry.name;
}

// The header fields of one WAV image, with the mixer format they must lead to.
struct WavCase {
    uint16_t channels;
    uint16_t bits;
    uint32_t rate;
    ALenum format;
};

TEST(Freealut, OpensTheMixerAndMakesItsBuffersFromWavImages) {
    // Opens the device, creates a context and makes it current. The rest of the test relies on
    // that context, hence the assertion.
    ASSERT_EQ(alutInit(nullptr, nullptr), AL_TRUE) << alutGetErrorString(alutGetError());
    ALCcontext* context = alcGetCurrentContext();
    ASSERT_NE(context, nullptr);
    EXPECT_STREQ(alcGetString(alcGetContextsDevice(context), ALC_DEVICE_SPECIFIER), "TNOpenAL Device");

    const WavCase cases[] = {{1, 8, 11025, AL_FORMAT_MONO8},
                             {2, 8, 22050, AL_FORMAT_STEREO8},
                             {1, 16, 22050, AL_FORMAT_MONO16},
                             {2, 16, 44100, AL_FORMAT_STEREO16}};
    std::vector<std::vector<uint8_t>> sampleSets;
    std::vector<ALuint> buffers;
    for (const WavCase& c : cases) {
        std::vector<uint8_t> samples(4000);
        // The pattern starts at 9, 10, 17 and 18 for the four cases, so buffers that were mixed up
        // would not compare equal. 4000 bytes are whole frames in all four formats.
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<uint8_t>(i * 7 + c.bits + c.channels);
        const std::vector<uint8_t> image = WavImage(c.channels, c.bits, c.rate, samples);
        buffers.push_back(alutCreateBufferFromFileImage(image.data(), static_cast<ALsizei>(image.size())));
        ASSERT_NE(buffers.back(), AL_NONE) << alutGetErrorString(alutGetError());
        sampleSets.push_back(samples);
    }
    // freealut frees its copy of the samples right away; later allocations reuse that memory.
    std::vector<void*> churn;
    // Blocks of the same size as the samples are likely to land where freealut's copy was. If a
    // buffer only pointed there, it would now read 0xAA.
    for (int i = 0; i < 64; ++i) {
        churn.push_back(std::malloc(4000));
        std::memset(churn.back(), 0xAA, 4000);
    }
    // Checked only after all buffers are made and the heap has been reused, so each must hold its
    // own samples by now.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const ALbuffer* buffer = AL_FindBuffer(context, buffers[i]);
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(buffer->format, cases[i].format);
        EXPECT_EQ(buffer->frequency, static_cast<int32_t>(cases[i].rate));
        ASSERT_EQ(buffer->size, 4000);
        EXPECT_EQ(std::memcmp(buffer->data, sampleSets[i].data(), 4000), 0) << "case " << i;
    }
    for (void* block : churn) std::free(block);
    // Closing has to undo everything alutInit did: no context stays current and SDL's audio is
    // shut down.
    EXPECT_EQ(alutExit(), AL_TRUE);
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the device is closed";
}
} // namespace
