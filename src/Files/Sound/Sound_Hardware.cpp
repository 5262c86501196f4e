/*
 * Plays the legacy system's sounds through OpenAL and its music through the MP3 commands, and
 * drives the per-frame step of both audio systems. Callers hold slot numbers; the free functions
 * turn these into sounds in one shared slot table and hand them to the single SoundHardware
 * object, which is null before Sound_InitHardware and after Sound_QuitHardware. Volume changes are
 * only recorded when asked for and carried out by later ticks. Music is recognised by file name
 * when played or stopped, but by the slot's kind when its volume is set.
 */
#include "Files/Sound/Sound_Hardware.h"

#include <AL/alut.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Files/Base/Console.h"
#include "Files/Debug/Profiler.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Sound_MCI.h"
#include "Files/Support/Support_Stream.h"
#include "Win32/CommandLine.h"

namespace {

MemPtr<SoundHardware>& Hardware() {
    static MemPtr<SoundHardware> hardware;
    return hardware;
}

// The loading name stays in force for all later loads until it is replaced.
struct SlotTable {
    std::vector<HardwareSlot> slots;
    std::string loadingName;
};

SlotTable& Slots() {
    static SlotTable table;
    return table;
}

// Null for a number outside the table. The pointer goes stale when Sound_AllocSlot grows the
// vector, so it should not be kept across an allocation.
HardwareSlot* SlotAt(int32_t slot) {
    std::vector<HardwareSlot>& slots = Slots().slots;
    return slot >= 0 && slot < static_cast<int32_t>(slots.size()) ? &slots[static_cast<size_t>(slot)]
                                                                  : nullptr;
}

// Null for a bad slot number as well as for a slot without a sound; Play, Stop and Playing accept
// that null and do nothing or answer false.
HardwareSound* SoundAt(int32_t slot) {
    HardwareSlot* entry = SlotAt(slot);
    return entry ? entry->sound.get() : nullptr;
}

bool IsMusicSlot(const HardwareSlot& slot) {
    return slot.kind == 1;
}

// The comparison is case-sensitive: "a.MP3" does not end with ".mp3".
bool EndsWith(const char* name, const char* ending) {
    const size_t length = std::strlen(name), endingLength = std::strlen(ending);
    return length >= endingLength && std::strcmp(name + length - endingLength, ending) == 0;
}

// A pending mixer error and a pending freealut error, as the back end reports them after its calls.
void ReportErrors() {
    if (const ALenum error = alGetError()) ErrorConsole->Output("AL Error : %08x(%d)\n", error, error);
    if (const ALenum error = alutGetError())
        ErrorConsole->Output("ALUT Error : %s\n", alutGetErrorString(error));
}

void SetSourceGains(const HardwareSound& sound, float gain, bool playingOnly) {
    for (const ALuint source : sound.sources) {
        // Starting as playing lets all sources pass the test below when their state is not
        // queried.
        ALint state = AL_PLAYING;
        if (playingOnly) alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) alSourcef(source, AL_GAIN, gain);
    }
}

// The slot is taken even if no sound is loaded, because the hardware is absent, the data is
// rejected or it is a music slot. The caller gets a valid number either way, and playing such a
// slot is silent.
int32_t SlotWithSound(const uint8_t* bytes, size_t length, int32_t kind, bool forMusicToo) {
    const int32_t slot = Sound_AllocSlot(kind);
    HardwareSlot& entry = *SlotAt(slot);
    if (forMusicToo || !IsMusicSlot(entry))
        if (SoundHardware* hardware = Sound_Hardware())
            entry.sound = hardware->Load(bytes, length, Slots().loadingName.c_str());
    return slot;
}
} // namespace

HardwareSound::~HardwareSound() {
    // Sources go first: OpenAL refuses to delete a buffer that is still attached to a source. The
    // context must still be current here.
    alDeleteSources(kSources, sources);
    alDeleteBuffers(1, &buffer);
}

void SoundHardware::Init() {
    // Leaving here keeps initialised_ false, which makes Quit do nothing as well.
    if (CommandLine().noAudio) return;
    MP3_Init();
    initialised_ = true;
    musicName.clear();
    // A context that is current already (made by the program that embeds the runner) is used as
    // it is, and left to its owner at the end.
    openedDevice_ = !alcGetCurrentContext();
    if (openedDevice_) alutInit(nullptr, nullptr);
    ReportErrors();
}

void SoundHardware::Quit() {
    if (!initialised_) return;
    Audio_Quit();
    Slots().slots.clear(); // their sources and buffers go before the context does
    MP3_Quit();            // and so do the music's, and the thread that feeds them
    if (openedDevice_) alutExit();
    initialised_ = false;
}

void SoundHardware::Tick() {
    Audio_CheckError("SoundHardware::Tick");
    MP3_Tick();
    for (HardwareSlot& slot : Slots().slots) {
        HardwareSound* sound = slot.sound.get();
        if (!slot.inUse || !sound || sound->fadeFrames <= 0) continue;
        // The clamp keeps rounding in the repeated steps from carrying the volume outside 0 to 1.
        sound->volume = std::clamp(sound->volume + sound->step, 0.0f, 1.0f);
        --sound->fadeFrames;
        // Sources that are not playing are passed over; they get the current gain when Play next
        // starts them.
        SetSourceGains(*sound, sound->volume * masterVolume, true);
    }
    if (musicFadeFrames > 0) {
        --musicFadeFrames;
        musicVolume += musicStep;
        MP3_SetVolume(musicVolume);
    }
}

MemPtr<HardwareSound> SoundHardware::Load(const uint8_t* bytes, size_t length, const char* name) {
    const ALuint buffer = alutCreateBufferFromFileImage(bytes, static_cast<ALsizei>(length));
    // Reading the error also clears it, so it is kept in a variable for the message.
    if (const ALenum error = alutGetError()) {
        ErrorConsole->Output("ALUT error on load %08x(%d) : %s\n", error, error, alutGetErrorString(error));
        return nullptr;
    }
    if (const ALenum error = alGetError()) {
        ErrorConsole->Output("AL error on load %08x(%d)\n", error, error);
        return nullptr;
    }
    MemPtr<HardwareSound> sound = MakeMem<HardwareSound>();
    // From here the sound owns the buffer, and its destructor deletes it. The four sources share
    // this one buffer, so the samples are held once.
    sound->buffer = buffer;
    alGenSources(HardwareSound::kSources, sound->sources);
    for (const ALuint source : sound->sources)
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alBufferSetName(buffer, name);
    ReportErrors();
    return sound;
}

void SoundHardware::Play(HardwareSound* sound, bool loop) {
    if (!sound) return;
    // Taking the sources in turn lets up to four plays of one sound overlap. Successive plays use
    // 0, 1, 2, 3 and then 0 again, so a fifth restarts the first if it is still sounding.
    const ALuint source = sound->sources[sound->next];
    sound->next = (sound->next + 1) % HardwareSound::kSources;
    alSourcef(source, AL_GAIN, sound->volume * masterVolume);
    alSourcei(source, AL_LOOPING, loop ? 1 : 0);
    alSourcePlay(source);
    ReportErrors();
}

void SoundHardware::Stop(HardwareSound* sound) {
    if (!sound) return;
    for (const ALuint source : sound->sources)
        alSourceStop(source);
    ReportErrors();
}

// One playing source out of the four is enough.
bool SoundHardware::Playing(HardwareSound* sound) {
    if (!sound) return false;
    for (const ALuint source : sound->sources) {
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return true;
    }
    return false;
}

void SoundHardware::SetVolume(HardwareSound* sound, float volume, int32_t milliseconds) {
    if (!sound) return;
    const int32_t frames = Audio_FadeFrames(milliseconds);
    // Starts from the volume reached so far, so a new fade takes over smoothly from an unfinished
    // one. From 1.0 to 0.4 over 30 frames the step is -0.02. The frame count must not be 0, as it
    // is the divisor.
    sound->step = (volume - sound->volume) / static_cast<float>(frames);
    sound->fadeFrames = frames;
}

void SoundHardware::SetMusicVolume(float volume, int32_t milliseconds) {
    const int32_t frames = Audio_FadeFrames(milliseconds);
    musicStep = (volume - musicVolume) / static_cast<float>(frames);
    musicFadeFrames = frames;
}

void SoundHardware::PlayMP3(const char* file, bool loop) {
    // MP3_Play opens a new alias without closing the earlier file, so that has to be stopped while
    // its alias is still the current one.
    if (!musicName.empty()) StopMusic();
    musicName = file;
    MP3_Play(file, loop, musicVolume);
}

void SoundHardware::PlayMIDI(const char* file, bool loop) {
    std::string name = file;
    const size_t dot = name.rfind('.');
    // The dot is kept by the cut or added when missing: "song.mid" and "song" both become
    // "song.mp3".
    name = (dot == std::string::npos ? name + "." : name.substr(0, dot + 1)) + "mp3";
    PlayMP3(name.c_str(), loop);
}

void SoundHardware::StopMusic() {
    musicName.clear();
    MP3_Stop();
}

bool SoundHardware::PlayingMP3() {
    return MP3_IsPlaying();
}

void Sound_InitHardware() {
    Hardware() = MakeMem<SoundHardware>();
    Hardware()->Init();
    Slots().slots.clear();
    // Comes after Init so that the mixer context is already current.
    Audio_Init();
}

void Sound_QuitHardware() {
    if (Hardware()) Hardware()->Quit();
    // Once the object is gone, Sound_Hardware answers null and later play or stop calls do
    // nothing.
    Hardware().reset();
}

SoundHardware* Sound_Hardware() {
    return CommandLine().noAudio ? nullptr : Hardware().get();
}

void SoundTick() {
    if (CommandLine().noAudio) return;
    const ProfilerScope phase(kProfileEngine, kPhaseSoundTick);
    if (Hardware()) Hardware()->Tick();
    Audio_Tick();
}

int32_t Sound_AllocSlot(int32_t kind) {
    std::vector<HardwareSlot>& slots = Slots().slots;
    size_t index = 0;
    while (index < slots.size() && slots[index].inUse)
        ++index;
    if (index == slots.size()) slots.emplace_back();
    HardwareSlot& slot = slots[index];
    slot.inUse = true;
    // Kinds 1 and 3 are both music, stored as 1 so that IsMusicSlot needs a single test.
    slot.kind = kind == 3 ? 1 : kind;
    slot.sound.reset();
    return static_cast<int32_t>(index);
}

int32_t Sound_LoadSlotFromMemory(const uint8_t* entry, int32_t kind) {
    uint32_t length;
    // The entry starts with a four-byte length and the file image follows: a length of 1000 covers
    // entry + 4 to entry + 1003. Copying the bytes avoids needing an aligned entry.
    std::memcpy(&length, entry, sizeof length);
    return SlotWithSound(entry + 4, length, kind, false);
}

int32_t Sound_LoadSlotFromStream(const CStream& stream, int32_t kind) {
    return SlotWithSound(stream.GetData(), static_cast<size_t>(stream.GetSize()), kind, true);
}

void Sound_SetLoadingName(const char* name) {
    Slots().loadingName = name ? name : "";
}

void Sound_HardwarePlay(const char* name, int32_t slot, bool loop) {
    SoundHardware* hardware = Sound_Hardware();
    if (!hardware) return;
    if (EndsWith(name, ".mp3")) {
        // The name is kept as given, before ".mid" is turned into ".mp3", because stopping and
        // asking compare against the sound's own name. The slot plays no part for music.
        hardware->musicSound = name;
        hardware->PlayMP3(name, loop);
    } else if (EndsWith(name, ".mid") || EndsWith(name, ".midi")) {
        hardware->musicSound = name;
        hardware->PlayMIDI(name, loop);
    } else if (SlotAt(slot)) {
        hardware->Play(SoundAt(slot), loop);
    }
}

void Sound_HardwareStop(const char* name, int32_t slot) {
    SoundHardware* hardware = Sound_Hardware();
    if (!hardware) return;
    if (!hardware->musicSound.empty() && hardware->musicSound == name) {
        hardware->StopMusic();
        hardware->musicSound.clear();
    } else {
        // Reached too when the name is a music file that is not the current one; the current music
        // then plays on.
        hardware->Stop(SoundAt(slot));
    }
}

bool Sound_HardwareIsPlaying(const char* name, int32_t slot) {
    SoundHardware* hardware = Sound_Hardware();
    if (!hardware) return false;
    if (!hardware->musicSound.empty() && hardware->musicSound == name) return hardware->PlayingMP3();
    return hardware->Playing(SoundAt(slot));
}

void Sound_HardwareStopAll() {
    SoundHardware* hardware = Sound_Hardware();
    if (!hardware) return;
    for (HardwareSlot& slot : Slots().slots)
        hardware->Stop(slot.sound.get());
    hardware->StopMusic();
}

void Sound_HardwareSetVolume(int32_t slot, float volume, int32_t milliseconds) {
    SoundHardware* hardware = Sound_Hardware();
    const HardwareSlot* entry = SlotAt(slot);
    if (!hardware || !entry) return;
    // All music slots act on the one music channel, whichever file is playing.
    if (IsMusicSlot(*entry))
        hardware->SetMusicVolume(volume, milliseconds);
    else
        hardware->SetVolume(entry->sound.get(), volume, milliseconds);
}

void Sound_SetMasterVolume(float volume) {
    if (SoundHardware* hardware = Sound_Hardware()) hardware->SetMasterVolume(volume);
}

int32_t Sound_SlotCount() {
    return static_cast<int32_t>(Slots().slots.size());
}

// Null when out of range. The pointer holds only until the next slot allocation, which may move
// the table.
const HardwareSlot* Sound_Slot(int32_t slot) {
    return SlotAt(slot);
}
