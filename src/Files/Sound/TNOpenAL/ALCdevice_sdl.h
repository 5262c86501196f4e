// The SDL output device: streams the mix into an SDL audio device through SDL's queue, which its
// own thread keeps at most four periods deep. SDL is never called while the context lock is held.
#pragma once

#include <SDL2/SDL_audio.h>

#include <string>
#include <vector>

#include "Files/Sound/TNOpenAL/ALCdevice.h"

struct SdlOutputDevice {
    std::string name;    // "%s via SDL"
    std::string sdlName; // what SDL calls it
};

class ALCdevice_sdl final : public ALCdevice_struct {
public:
    // Starts SDL's audio and lists its output devices; the list stays empty when SDL audio cannot
    // start.
    ALCdevice_sdl();
    ~ALCdevice_sdl() override;

    void Open(const char* name) override;
    void Close() override;
    void Reset() override;
    void Start() override;
    void Stop() override;

    // The output devices found by the last construction.
    static const std::vector<SdlOutputDevice>& DeviceList();
    const std::string& OpenedName() const { return openedName_; }

private:
    static int32_t MixingThread(Thread* thread);
    // Mixes and queues every whole period that SDL's queue has room for; false when none had.
    bool QueueDuePeriods();

    bool audioStarted_ = false;
    SDL_AudioDeviceID sdlDevice_ = 0;
    std::string openedName_;
};
