// The sound hardware: freealut opens the mixer's device and context for both audio systems, one
// audio step runs per frame, and shutting down closes them again. For the legacy system it keeps
// the hardware slots: a sound's mixer buffer on four sources played in turn, with volume fades, and
// the music channel through MCI. Nothing opens and nothing plays with "-noaudio".
#pragma once

#include <cstdint>
#include <string>

#include "Files/Sound/TNOpenAL/TNOpenAL.h"
#include "Platform/MemoryManager.h"

class CStream;

// A legacy sound's mixer buffer on four sources of its own.
struct HardwareSound {
    static constexpr int kSources = 4;

    HardwareSound() = default;
    ~HardwareSound();
    HardwareSound(const HardwareSound&) = delete;
    HardwareSound& operator=(const HardwareSound&) = delete;

    ALuint buffer = 0;
    ALuint sources[kSources] = {};
    int32_t next = 0; // the source the next play takes
    float volume = 1.0f;
    float step = 0.0f;
    int32_t fadeFrames = 0;
};

// One hardware slot; slots are never given back.
struct HardwareSlot {
    bool inUse = false;
    bool secondFlag = false;
    int32_t kind = 0;            // the sound's kind, a multimedia sound stored as music
    MemPtr<HardwareSound> sound; // null for music slots and slots without data
    int32_t word = 0;
};

class SoundHardware {
public:
    // freealut's initialisation (it opens the mixer's default device and makes a context current),
    // unless a context is current already.
    void Init();
    // Stops the new system and closes the music, then freealut's exit closes the context and the device.
    void Quit();
    // Fades of the slots' sounds and of the music.
    void Tick();

    // A hardware sound of the file image on four sources, or null (reported) when the image cannot
    // be made into a mixer buffer. `name` names the buffer for the debug panel.
    MemPtr<HardwareSound> Load(const uint8_t* bytes, size_t length, const char* name);
    // The next of its four sources at its volume × the master volume.
    void Play(HardwareSound* sound, bool loop);
    void Stop(HardwareSound* sound);
    bool Playing(HardwareSound* sound);
    // Reaches the sources only at their next play or fade step.
    void SetMasterVolume(float volume) { masterVolume = volume; }
    // Fades over the time, at least one frame.
    void SetVolume(HardwareSound* sound, float volume, int32_t milliseconds);
    void SetMusicVolume(float volume, int32_t milliseconds);
    void PlayMP3(const char* file, bool loop);
    // Plays the MP3 file of the same name.
    void PlayMIDI(const char* file, bool loop);
    void StopMusic();
    bool PlayingMP3();

    float masterVolume = 1.0f;
    std::string musicName;  // the current music file, empty when none
    std::string musicSound; // the file name of the sound whose music is current
    float musicVolume = 1.0f;
    float musicStep = 0.0f;
    int32_t musicFadeFrames = 0;

private:
    bool initialised_ = false;
    bool openedDevice_ = false;
};

// Makes the hardware object, opens the device, empties the slot table and starts the new system
// (Audio_Init).
void Sound_InitHardware();
void Sound_QuitHardware();
// Once per frame, before the game step: engine phase 17, the hardware's tick, then Audio_Tick.
void SoundTick();
// The hardware object while it works (null with "-noaudio").
SoundHardware* Sound_Hardware();

// --- hardware slots (main thread) ---

// The first slot not in use, else a new one: in use, of that kind, no hardware sound.
int32_t Sound_AllocSlot(int32_t kind);
// A slot with a hardware sound of the AUDO entry (none for a music slot).
int32_t Sound_LoadSlotFromMemory(const uint8_t* entry, int32_t kind);
// A slot with a hardware sound of the stream's bytes (music slots too).
int32_t Sound_LoadSlotFromStream(const CStream& stream, int32_t kind);
// The name the next loads give their buffers.
void Sound_SetLoadingName(const char* name);
// ".mp3" names play as music, ".mid" and ".midi" as the MP3 of the same name, others on the slot.
void Sound_HardwarePlay(const char* name, int32_t slot, bool loop);
void Sound_HardwareStop(const char* name, int32_t slot);
bool Sound_HardwareIsPlaying(const char* name, int32_t slot);
void Sound_HardwareStopAll();
// A music slot fades the music, any other slot its sound.
void Sound_HardwareSetVolume(int32_t slot, float volume, int32_t milliseconds);
void Sound_SetMasterVolume(float volume);
int32_t Sound_SlotCount();
const HardwareSlot* Sound_Slot(int32_t slot);
