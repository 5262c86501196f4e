// Buffer sounds: PCM bytes of a game buffer copied into a mixer buffer of their own. The buffer's
// use count stays raised while the sound exists, so that game code cannot delete it meanwhile.
#include <algorithm>

#include "Files/Base/Console.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/Code_Error.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_RunTime.h"
#include "Files/Sound/Audio_State.h"

namespace {
constexpr size_t kBufferSoundGrowth = 16;

// Anything but kBufferU8 is taken as 16-bit, so the caller must have checked the type. Anything
// but stereo, 3D included, gets a mono format.
ALenum PcmFormat(int32_t type, int32_t channels) {
    const bool stereo = channels == kAudioStereo;
    if (type == kBufferU8) return stereo ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8;
    return stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}
} // namespace

// All checks come before a slot is taken, so a return of -1 leaves the sound table and the
// buffer's use count as they were.
int32_t Audio_CreateBufferSound(int32_t bufferId, int32_t type, int32_t rate, int32_t offset, int32_t length,
                                int32_t channels) {
    if (type != kBufferU8 && type != kBufferS16) {
        ShowError("audio_create_buffer_sound: unsupported format (use buffer_u8,buffer_s16)", false);
        return -1;
    }
    IBuffer* buffer = Buffer_Get(bufferId);
    if (!buffer) {
        ErrorConsole->Output("audio_create_buffer_sound: Invalid buffer id: %d\n", bufferId);
        return -1;
    }
    if (buffer->UsedSize() == 0) {
        ErrorConsole->Output("audio_create_buffer_sound: not queueing data, buffer %d is empty\n", bufferId);
        return -1;
    }
    // Out-of-range rates are adjusted, not refused: 500 becomes 1000 and 96000 becomes 48000. The
    // length in seconds below uses the adjusted rate.
    rate = std::clamp(rate, 1000, 48000);
    if (channels < kAudioMono || channels > kAudio3D) {
        ShowError("audio_create_buffer_sound: channels should be audio_mono, audio_stereo, or audio_3d",
                  false);
        return -1;
    }
    offset = std::max(offset, 0);
    // A negative length would hand the mixer a negative byte count.
    if (length < 0 || int64_t{buffer->UsedSize()} < int64_t{offset} + length) {
        ErrorConsole->Output(
            "audio_create_buffer_sound: not enough data in buffer to create sound with offset %d length %d",
            offset, length);
        return -1;
    }
    // A length of 0 means the rest of the buffer: with 1000 used bytes and an offset of 200 it
    // becomes 800.
    if (length == 0) length = buffer->UsedSize() - offset;

    const int32_t slot = Audio_TakeSlot(Audio_Tables().bufferSounds, kBufferSoundGrowth);
    // The reference is taken after Audio_TakeSlot, which may resize the table and so move its
    // elements.
    MemPtr<CAudioSound>& record = Audio_Tables().bufferSounds[static_cast<size_t>(slot)];
    record = MakeMem<CAudioSound>();
    ALuint name = 0;
    alGenBuffers(1, &name);
    Audio_CheckError("Audio_CreateBufferSound(1)");
    // Copied: the game may resize or free the buffer's memory while the mixer plays the sound.
    alBufferData(name, PcmFormat(type, channels), buffer->Data() + offset, length, rate);
    Audio_CheckError("Audio_CreateBufferSound(2)");
    record->mixerBuffer = static_cast<int32_t>(name);
    record->channels = channels == kAudioStereo ? 2 : 1;
    const int32_t sampleBytes = type == kBufferU8 ? 1 : 2;
    // The integer division counts whole sample frames: 88200 bytes of 16-bit stereo are 88200 / 4
    // = 22050 frames, which at 44100 per second last 0.5 seconds.
    record->length = static_cast<float>(length / (record->channels * sampleBytes)) / static_cast<float>(rate);
    record->bufferId = bufferId;
    // Paired with the decrement in Audio_FreeBufferSound, and reached only once the sound exists.
    ++buffer->inUseCount;
    return kBufferSoundBase + slot;
}

// Returns 1 when a sound was freed, and 0 for an id outside the table or a slot already emptied,
// so a second call with the same id changes nothing.
int32_t Audio_FreeBufferSound(int32_t id) {
    std::vector<MemPtr<CAudioSound>>& sounds = Audio_Tables().bufferSounds;
    // Subtracted in 64 bits, so a very negative id cannot overflow before the range test.
    const int64_t slot = int64_t{id} - kBufferSoundBase;
    if (slot < 0 || slot >= static_cast<int64_t>(sounds.size()) || !sounds[static_cast<size_t>(slot)])
        return 0;
    // Voices go first, because resetting the record deletes the mixer buffer they play from.
    Audio_StopVoicesOfSound(id);
    if (IBuffer* buffer = Buffer_Get(sounds[static_cast<size_t>(slot)]->bufferId)) --buffer->inUseCount;
    // The slot is emptied, not erased: ids are slot numbers plus a base, and erasing would shift
    // those of later sounds.
    sounds[static_cast<size_t>(slot)].reset();
    return 1;
}

// Gives the first empty slot, or grows the table and gives the first new one: a full table of 16
// with a growth of 16 becomes 32 and yields slot 16. The slot is still empty on return, so the
// caller must fill it before asking again or it gets the same one. The growth must be above 0.
int32_t Audio_TakeSlot(std::vector<MemPtr<CAudioSound>>& table, size_t growth) {
    const auto empty = std::find(table.begin(), table.end(), nullptr);
    if (empty != table.end()) return static_cast<int32_t>(empty - table.begin());
    const size_t first = table.size();
    table.resize(first + growth);
    return static_cast<int32_t>(first);
}
