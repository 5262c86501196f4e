// The null output device: mixes the same blocks at the same pace as a sound card would take them,
// against the runner's clock, and discards them, so that sources play, advance and stop when no
// audio output exists.
#pragma once

#include "Files/Sound/TNOpenAL/ALCdevice.h"

// Receives every mixed block (tests compare the samples).
using ALCdevice_nullTap = void (*)(void* user, const void* block, uint32_t frames);

class ALCdevice_null final : public ALCdevice_struct {
public:
    ~ALCdevice_null() override;
    void Start() override;
    void Stop() override;

    // Installs a tap (null removes it); it is called on the mixing thread after each block.
    void SetTap(ALCdevice_nullTap tap, void* user);

private:
    static int32_t MixingThread(Thread* thread);
    void MixDueBlocks();

    int64_t start_ = 0; // the clock at the last block's end (mixing thread only once started)
    ALCdevice_nullTap tap_ = nullptr; // guarded by passLock
    void* tapUser_ = nullptr;
};
