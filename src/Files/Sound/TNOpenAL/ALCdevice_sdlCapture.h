// The SDL capture devices: what alcGetString lists and alcCaptureOpenDevice opens when no other
// capture provider is installed. A device records through SDL's own queue in the format asked for
// (SDL converts) and keeps at most the buffer size asked for: when more has come in than that, the
// oldest samples give way. SDL is asked on the calling thread only.
#pragma once

#include <SDL2/SDL_audio.h>

#include <cstdint>

#include "Files/Sound/TNOpenAL/ALCdevice.h"

class ALCdevice_sdlCapture final : public ALCdevice_struct {
public:
    // Starts SDL's audio for the life of the device.
    ALCdevice_sdlCapture();
    ~ALCdevice_sdlCapture() override;

    // A null name opens SDL's default capture device. A failure leaves errorWord set.
    void OpenCapture(const char* name, ALCuint frequency, ALCenum format, ALCsizei bufferSize) override;
    void CloseCapture() override;
    void StartCapture() override;
    void StopCapture() override;
    // The oldest `count` frames; what is not there yet reads as silence.
    void CaptureSamples(void* buffer, ALCsizei count) override;
    ALCint AvailableSamples() override;

    // SDL's capture device names as the list that alcGetString gives: each ended by a 0, the list by
    // an empty name. Empty when SDL has no audio. Valid until the next call.
    static const char* DeviceNames();

private:
    bool audioStarted_ = false;
    SDL_AudioDeviceID device_ = 0;
    uint32_t frameBytes_ = 0;
    uint32_t capacity_ = 0; // frames
    uint8_t silence_ = 0;
};
