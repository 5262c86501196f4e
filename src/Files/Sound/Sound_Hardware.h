// The sound hardware: freealut opens the mixer's device and context for both audio systems, one
// audio step runs per frame, and shutting down closes them again. Nothing opens with "-noaudio".
#pragma once

class SoundHardware {
public:
    // freealut's initialisation (it opens the mixer's default device and makes a context current).
    void Init();
    // Stops the new system, then freealut's exit closes the context and the device.
    void Quit();
    // The legacy sounds' per-frame work.
    void Tick();

    float masterVolume = 1.0f;

private:
    bool initialised_ = false;
};

// Makes the hardware object, opens the device and starts the new system (Audio_Init).
void Sound_InitHardware();
void Sound_QuitHardware();
// Once per frame, before the game step: engine phase 17, the hardware's tick, then Audio_Tick.
void SoundTick();
// The legacy sounds' preparation; true (the legacy system has no sounds yet).
bool Sound_Prepare();
