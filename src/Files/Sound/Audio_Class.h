// The records of the new audio system: a playable sound (an asset, a buffer sound, a play queue or an
// audio stream) and a voice, one playing instance of a sound on one mixer source.
#pragma once

#include <cstdint>

#include "Platform/MemoryManager.h"

struct CAudioEmitter;
struct CAudioVoice;

struct CAudioSound {
    CAudioSound() = default;
    // Frees the texts and deletes the mixer buffer.
    ~CAudioSound() { Free(); }
    CAudioSound(const CAudioSound&) = delete;
    CAudioSound& operator=(const CAudioSound&) = delete;

    void Free();
    bool StreamManaged() const { return streamed || compressed; }
    // A streamed sound without a stream path gets its file name mapped into the program folder,
    // kept when the file is there.
    void ResolveStreamPath();

    MemPtr<char> fileName;  // the Ogg or WAV file's name; an audio stream's full path
    float gain = 1.0f;
    float pitch = 1.0f;
    const uint8_t* data = nullptr; // the bound AUDO entry: length word, then the file's bytes
    int32_t bufferId = 0;          // a buffer sound's buffer
    int32_t audioIndex = 0;        // entry in the AUDO table, -1 for none
    int32_t mixerBuffer = -1;      // 0 or -1 when there is none
    float gainStep = 0.0f;
    int32_t fadeFrames = 0;
    bool streamed = false;
    bool compressed = false;
    bool decodeOnLoad = false;
    bool destroyed = false;
    const uint8_t* compressedData = nullptr; // the Ogg bytes inside the bound entry
    uint32_t compressedSize = 0;
    MemPtr<char> streamPath; // a streamed sound's resolved file, filled on first use
    float length = -1.0f;    // seconds; below 0 until first asked for
    int32_t sampleRate = 0;
    int32_t channels = 1;
    int64_t totalSamples = 0; // filled by the stream manager from the Ogg header
    float startOffset = 0.0f; // seconds into the sound at which new voices start
    int32_t group = 0;
    int32_t queueFormat = 0;
    int32_t queueChannels = 0;
    CAudioVoice* queueVoice = nullptr;
    bool isQueue = false;
};

struct CAudioVoice {
    bool loop = false;
    bool active = false;
    int32_t stopping = 0; // countdown of a soft stop, 1 to 3
    bool streamManaged = false;
    bool stopped = false; // an immediate stop was asked for
    int32_t sourceIndex = -1;
    int32_t voiceId = 0;
    int32_t soundId = 0;
    float priority = 1.0f;
    float pitch = 1.0f;
    float gain = 1.0f;
    float gainStep = 0.0f;
    int32_t fadeFrames = 0;
    int32_t syncGroup = -1;
    uint32_t listenerMask = 1;
    CAudioEmitter* emitter = nullptr;
};
