/*
 * Records from an SDL capture device and hands the samples out on request. OpenCapture checks the
 * format, opens the device and stores the frame size, capacity and silence value that the reading
 * methods depend on. SDL gathers the samples in its queue while the device is unpaused;
 * AvailableSamples trims that queue to the capacity and CaptureSamples drains it. DeviceNames
 * needs no device object, as it starts and quits SDL audio itself.
 */
#include "Files/Sound/TNOpenAL/ALCdevice_sdlCapture.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {
constexpr Uint16 kPeriodFrames = 1024;

std::string& NameList() {
    static std::string list;
    return list;
}
} // namespace

ALCdevice_sdlCapture::ALCdevice_sdlCapture() : audioStarted_(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {}

ALCdevice_sdlCapture::~ALCdevice_sdlCapture() {
    CloseCapture();
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void ALCdevice_sdlCapture::OpenCapture(const char* name, ALCuint frequency, ALCenum format,
                                       ALCsizei bufferSize) {
    const int32_t channels = FormatChannels(format);
    const int32_t sampleBytes = FormatSampleBytes(format);
    // An unknown format has 0 channels and fails here, as do the float and multichannel formats.
    const bool known = (channels == 1 || channels == 2) && (sampleBytes == 1 || sampleBytes == 2);
    if (!audioStarted_ || !known || frequency == 0 || bufferSize <= 0) {
        errorWord = ALC_INVALID_VALUE;
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = static_cast<int>(frequency);
    wanted.format = sampleBytes == 1 ? AUDIO_U8 : AUDIO_S16SYS;
    wanted.channels = static_cast<Uint8>(channels);
    wanted.samples = kPeriodFrames;
    device_ = SDL_OpenAudioDevice(name, 1, &wanted, nullptr, 0); // SDL converts to exactly this
    if (device_ == 0) {
        errorWord = ALC_INVALID_VALUE;
        return;
    }
    frameBytes_ = static_cast<uint32_t>(channels * sampleBytes);
    capacity_ = static_cast<uint32_t>(bufferSize);
    // Unsigned 8-bit samples rest at the midpoint 0x80, signed 16-bit ones at 0.
    silence_ = sampleBytes == 1 ? 0x80 : 0;
}

void ALCdevice_sdlCapture::CloseCapture() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    // The zero makes a second close, such as the destructor's, do nothing.
    device_ = 0;
}

void ALCdevice_sdlCapture::StartCapture() {
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

void ALCdevice_sdlCapture::StopCapture() {
    // Pausing ends the recording but leaves the queued samples readable.
    if (device_ != 0) SDL_PauseAudioDevice(device_, 1);
}

void ALCdevice_sdlCapture::CaptureSamples(void* buffer, ALCsizei count) {
    if (!buffer || count <= 0) return;
    // Before a successful open frameBytes_ is 0; a frame then counts as one byte, so that the
    // caller still gets some silence.
    const uint32_t bytes = static_cast<uint32_t>(count) * std::max<uint32_t>(frameBytes_, 1);
    const uint32_t taken = device_ != 0 ? SDL_DequeueAudio(device_, buffer, bytes) : 0;
    // If 1000 mono 16-bit frames are wanted and 1500 bytes are queued, the last 500 of the 2000
    // bytes are filled.
    std::memset(static_cast<uint8_t*>(buffer) + taken, silence_, bytes - taken);
}

ALCint ALCdevice_sdlCapture::AvailableSamples() {
    if (device_ == 0) return 0;
    // An open device implies a nonzero frameBytes_, since OpenCapture sets both.
    uint32_t frames = SDL_GetQueuedAudioSize(device_) / frameBytes_;
    uint8_t scratch[4096];
    const uint32_t scratchFrames = sizeof scratch / frameBytes_;
    // The capacity is enforced here, in steps of the scratch size. With 10000 two-byte frames
    // queued and a capacity of 4000, the steps drop 2048, 2048 and 1904 frames. A dequeue that
    // yields nothing ends the loop, and the final min still caps the answer.
    while (frames > capacity_) { // the oldest give way
        const uint32_t dropped = std::min(frames - capacity_, scratchFrames);
        if (SDL_DequeueAudio(device_, scratch, dropped * frameBytes_) == 0) break;
        frames -= dropped;
    }
    return static_cast<ALCint>(std::min(frames, capacity_));
}

const char* ALCdevice_sdlCapture::DeviceNames() {
    std::string& list = NameList();
    list.clear();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return list.c_str();
    const int count = SDL_GetNumAudioDevices(1);
    for (int i = 0; i < count; ++i) {
        const char* name = SDL_GetAudioDeviceName(i, 1);
        // An empty name would read as the end of the list, so it is left out.
        if (!name || !*name) continue;
        list += name;
        list += '\0';
    }
    // "Mic" and "Line" become Mic, 0, Line, 0, 0.
    list += '\0';
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return list.c_str();
}
