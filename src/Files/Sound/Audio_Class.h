// The records of the new audio system: a playable sound (an asset, a buffer sound, a play queue or an
// audio stream), a voice (one playing instance of a sound on one mixer source), an emitter (a point
// that voices play from and follow) and the listener.
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/MemoryManager.h"

class DataRecord;

struct CAudioEmitter;
struct CAudioVoice;

struct CAudioSound {
    CAudioSound() = default;
    // Frees the texts and deletes the mixer buffer.
    ~CAudioSound() { Free(); }
    CAudioSound(const CAudioSound&) = delete;
    CAudioSound& operator=(const CAudioSound&) = delete;

    // Fills an asset from its 36-byte SOND entry (the name is the table's).
    void Load(const DataRecord& entry);
    // Makes a bound sound playable (a mixer buffer, or its Ogg bytes recorded for streaming).
    void Prepare(int32_t preparedGroup);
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
    int32_t queueVoiceId = 0; // the voice that plays the queue, looked up by its id (0: none yet)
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

    bool SoftStopping() const { return stopping != 0; }
};

struct CAudioEmitter {
    explicit CAudioEmitter(uint32_t mask) : listenerMask(mask) {}
    // The defaults, the given listener mask and an empty voice list (no voice is deleted).
    void Reset(uint32_t mask);
    // The voice plays on this emitter and takes its listener mask; it goes into the first slot that
    // is empty or holds an inactive voice, else a new slot at the end.
    void AddVoice(CAudioVoice* voice);
    void RemoveVoice(CAudioVoice* voice);

    float x = 0.0f, y = 0.0f, z = 0.0f;
    float vx = 0.0f, vy = 0.0f, vz = 0.0f;
    bool active = false;
    float falloffReference = 100.0f;
    float falloffMax = 100000.0f;
    float falloffFactor = 1.0f;
    float gain = 1.0f;
    float pitch = 1.0f;
    uint32_t listenerMask;
    std::vector<CAudioVoice*> voices; // owned by the voice table; a slot may be empty
};

struct CAudioListener {
    // Stores the master gain and hands it to the mixer at once.
    void SetGain(float value);
    // Hands position, velocity and orientation to the mixer (the audio tick does, every frame).
    void Apply() const;

    float x = 0.0f, y = 0.0f, z = 0.0f;
    float vx = 0.0f, vy = 0.0f, vz = 0.0f;
    float lookAt[3] = {0.0f, 0.0f, 1.0f};
    float up[3] = {0.0f, 1.0f, 0.0f};
    float gain = 1.0f;
};
