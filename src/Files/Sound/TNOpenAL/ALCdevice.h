// Output devices: the base record that the mixer reads (format, frequency, speaker layout, panning
// table) and the operations each device class runs from open to close. alcOpenDevice tries the SDL
// device first and falls back to the null device, which mixes at the same pace and discards the
// samples.
#pragma once

#include <cstdint>

#include "Files/Sound/TNOpenAL/TNOpenAL.h"
#include "Files/Support/Support_Mutex.h"
#include "Files/Support/Support_Thread.h"

constexpr int kPanningPositions = 512;
constexpr int kMaxSpeakers = 9;

struct ALCdevice_struct {
    ALCdevice_struct() = default;
    virtual ~ALCdevice_struct();
    ALCdevice_struct(const ALCdevice_struct&) = delete;
    ALCdevice_struct& operator=(const ALCdevice_struct&) = delete;

    virtual void Open(const char* /*name*/) {}
    virtual void Close() {}
    virtual void Reset() {}
    virtual void Start() {}
    virtual void Stop() {}
    virtual void OpenCapture(const char* /*name*/, ALCuint /*frequency*/, ALCenum /*format*/,
                             ALCsizei /*bufferSize*/) {}
    virtual void CloseCapture() {}
    virtual void StartCapture() {}
    virtual void StopCapture() {}
    virtual void CaptureSamples(void* /*buffer*/, ALCsizei /*count*/) {}
    virtual ALCint AvailableSamples() { return 0; }

    ALCenum errorWord = 0;
    ALenum format = AL_FORMAT_STEREO16;
    uint32_t frequency = 48000;
    uint32_t updateSize = 1600; // frames per mixed block
    uint32_t updateCount = 1;   // blocks in the output ring
    uint32_t channelMask = 1;
    int32_t speakerCount = 2;
    int32_t speakerToChannel[kMaxSpeakers] = {};
    float panning[kPanningPositions][kMaxSpeakers] = {};
    Thread thread;
    void* blockBuffer = nullptr;
    // Held by the mixing thread for each pass (around the context lock), so that a context being
    // destroyed can wait out a pass that already picked it up.
    Mutex passLock{"ALCPass"};

    // Output frames of the device format, in bytes.
    uint32_t FrameBytes() const;
    // Stops the mixing thread and waits for it (nothing when it never started).
    void JoinThread();
};

// The process-wide device error word: set by a failing Open or Reset, read (and cleared) by
// alGetError.
void ALCdevice_SetError(ALCenum error);
ALCenum ALCdevice_TakeError();

// Capture devices: SDL's (ALCdevice_sdlCapture), unless a provider is installed in their place (tests
// install fake devices). A device that alcCaptureOpenDevice opens is the caller's, and
// alcCaptureCloseDevice deletes it; one whose OpenCapture leaves its error word set is deleted at
// once, and none is answered.
struct ALCcaptureProvider {
    const char* names = ""; // zero-ended names, the list ended by an empty one
    ALCdevice* (*open)(const char* name, ALCuint frequency, ALCenum format, ALCsizei bufferSize) = nullptr;
};
// Null removes the provider: SDL's devices serve again.
void ALC_SetCaptureProvider(const ALCcaptureProvider* provider);

// One mixed block for the context that is current: mix and advance under one hold of the context
// lock (and the device's pass lock). False when no context is current.
bool ALCdevice_MixBlock(ALCdevice* device, void* out, uint32_t frames);
