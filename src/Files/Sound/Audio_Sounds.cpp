// Sound assets: the SOND and AUDO chunks, making a bound sound playable, ids and names, and lengths.
#include <AL/alut.h>

#include <cstring>

#include "Files/Base/Console.h"
#include "Files/Sound/Audio_Group.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Audio_State.h"
#include "Win32/CommandLine.h"

namespace {
// SOND entry fields.
constexpr uint64_t kKind = 4, kFileName = 12, kVolume = 20, kGroup = 28, kAudioIndex = 32, kEntryBytes = 36;

// The id ranges lie end to end, so the slot is the id less the base of its range: with streams
// from 300000, id 300005 is slot 5 of the stream table. The slot isn't checked against the table's
// size here; the caller does that. Negative ids and voice ids match no range and give null.
const std::vector<MemPtr<CAudioSound>>* RunTimeTable(int32_t id, int32_t& slot) {
    AudioTables& tables = Audio_Tables();
    if (id >= kStreamSoundBase && id < kVoiceIdBase) {
        slot = id - kStreamSoundBase;
        return &tables.streamSounds;
    }
    if (id >= kQueueSoundBase && id < kStreamSoundBase) {
        slot = id - kQueueSoundBase;
        return &tables.queueSounds;
    }
    if (id >= kBufferSoundBase && id < kQueueSoundBase) {
        slot = id - kBufferSoundBase;
        return &tables.bufferSounds;
    }
    return nullptr;
}

// The length from a mixer buffer: samples = size / channels / (bits / 8), over the frequency.
float BufferLength(ALuint buffer) {
    ALint size = 0, bits = 0, channels = 0, frequency = 0;
    alGetBufferi(buffer, AL_SIZE, &size);
    alGetBufferi(buffer, AL_BITS, &bits);
    alGetBufferi(buffer, AL_CHANNELS, &channels);
    alGetBufferi(buffer, AL_FREQUENCY, &frequency);
    // One check covers the four queries, since the first error stays set until it is read.
    if (alGetError() != AL_NO_ERROR) return -1.0f;
    // The limits also guard the divisions below: fewer than 8 bits would make bits / 8 zero.
    if (channels <= 0 || bits < 8 || frequency <= 0) return -1.0f; // a buffer without samples
    // For 88200 bytes of 16-bit stereo at 44100 Hz: 88200 / 2 / 2 = 22050 samples, which is 0.5 s.
    const int32_t samples = size / channels / (bits / 8);
    return static_cast<float>(samples) / static_cast<float>(frequency);
}

// The bytes of a bound entry: its u32 length, then the file image.
uint32_t EntryLength(const uint8_t* entry) {
    uint32_t length;
    std::memcpy(&length, entry, sizeof length);
    return length;
}
} // namespace

void CAudioSound::Load(const DataRecord& entry) {
    entry.Bytes(0, kEntryBytes);
    const int32_t kind = entry.I32(kKind);
    fileName = MemPtr<char>(StringDuplicate(entry.Text(kFileName)));
    gain = entry.F32(kVolume);
    group = entry.I32(kGroup);
    audioIndex = entry.I32(kAudioIndex);
    // Kinds 1 to 100 stream from a file, 102 stays compressed in memory, 103 is decoded by
    // Prepare, and the rest are loaded there as sound file images.
    streamed = kind >= 1 && kind <= 100;
    compressed = streamed || kind == 102;
    decodeOnLoad = kind == 103;
    // 0 stands for no buffer yet: Audio_StartVoice plays a buffer and Free deletes one only above
    // 0.
    mixerBuffer = 0;
}

void CAudioSound::Prepare(int32_t preparedGroup) {
    if (CommandLine().noAudio || !data) return;
    // Without audio groups all sounds count as group 0, whatever the entry says, or they would
    // never match the group being prepared.
    if (AudioGroup_Count() == 0) group = 0;
    if (group != preparedGroup) return;
    // Skips the u32 length in front of the file image.
    const uint8_t* bytes = data + 4;
    const uint32_t length = EntryLength(data);
    if (streamed) {
        // A path found earlier is dropped, so the next play looks the file up again.
        streamPath.reset();
    } else if (decodeOnLoad) {
        compressedData = bytes;
        compressedSize = length;
        mixerBuffer = static_cast<int32_t>(DecompressOgg(this));
    } else if (compressed) {
        // Points into the bound entry without copying it, so the chunk's memory must outlast the
        // sound's use.
        compressedData = bytes;
        compressedSize = length;
    } else {
        const ALuint buffer = alutCreateBufferFromFileImage(bytes, static_cast<ALsizei>(length));
        const bool failed = alutGetError() != ALUT_ERROR_NO_ERROR;
        // Both libraries must report success. After a failure mixerBuffer keeps its old value, 0
        // for a freshly loaded sound, which then doesn't start.
        if (alGetError() == AL_NO_ERROR && !failed) mixerBuffer = static_cast<int32_t>(buffer);
    }
}

void Audio_Load(const GameChunk& chunk) {
    DebugConsole->Output("Audio_Load()\n");
    Audio_Tables().sounds.Load(chunk);
}

const uint8_t* Audio_EntryData(const GameChunk& table, int32_t audioIndex) {
    if (audioIndex < 0 || static_cast<uint32_t>(audioIndex) >= table.ListCount(0)) return nullptr;
    const uint32_t offset = table.ListEntry(0, static_cast<uint32_t>(audioIndex));
    if (offset == 0) return nullptr;
    const DataRecord entry = table.At(offset);
    // The range covers the length field and the image. The sum is made in 64 bits because a length
    // near the u32 maximum would wrap when 4 is added.
    return entry.Bytes(0, 4 + uint64_t{entry.U32(0)});
}

void Audio_WAVs(const GameChunk& table, int32_t group) {
    DebugConsole->Output("Audio_WAVs()\n");
    AssetTable<CAudioSound>& sounds = Audio_Tables().sounds;
    const bool withoutGroups = AudioGroup_Count() == 0;
    for (int i = 0; i < sounds.Count(); ++i) {
        CAudioSound* sound = sounds.Get(i);
        if (!sound) continue;
        if (withoutGroups) sound->group = 0;
        // Sounds of other groups keep the data they have, so each group's table can be bound on
        // its own.
        if (sound->group == group) sound->data = Audio_EntryData(table, sound->audioIndex);
    }
}

void Audio_PrepareAll() {
    if (CommandLine().noAudio || !Audio_NewSystemOn()) return;
    AudioGroup_AssignMembers();
    AssetTable<CAudioSound>& sounds = Audio_Tables().sounds;
    for (int i = 0; i < sounds.Count(); ++i)
        if (CAudioSound* sound = sounds.Get(i)) sound->Prepare(0);
}

CAudioSound* Audio_GetSound(int32_t id) {
    AssetTable<CAudioSound>& sounds = Audio_Tables().sounds;
    if (id >= 0 && id < sounds.Count()) return sounds.Get(id);
    int32_t slot = 0;
    const std::vector<MemPtr<CAudioSound>>* table = RunTimeTable(id, slot);
    if (!table || slot >= static_cast<int32_t>(table->size())) return nullptr;
    CAudioSound* sound = (*table)[static_cast<size_t>(slot)].get();
    // A destroyed stream may still sit in its slot while a channel uses it, but lookups by id no
    // longer find it.
    return sound && !(table == &Audio_Tables().streamSounds && sound->destroyed) ? sound : nullptr;
}

int32_t Audio_FindSound(const char* name) {
    return Audio_Tables().sounds.FindLast(name);
}

int32_t Audio_GetSoundCount() {
    return Audio_Tables().sounds.Count();
}

const char* Audio_GetSoundName(int32_t slot) {
    return Audio_Tables().sounds.GetName(slot);
}

bool Audio_Exists(int32_t id) {
    // A voice id exists as long as its voice plays or is paused; a voice in a soft stop is already
    // gone.
    if (id >= kVoiceIdBase) return Audio_IsVoicePlaying(Audio_FindVoice(id));
    return Audio_Tables().sounds.Exists(id);
}

float Audio_GetLength(int32_t id) {
    if (CommandLine().noAudio || !Audio_NewSystemOn()) return -1.0f;
    CAudioSound* sound = id >= kVoiceIdBase ? Audio_VoiceSound(Audio_FindVoice(id)) : Audio_GetSound(id);
    if (!sound) return -1.0f;
    // A length of 0 or more is a cached result; a negative one means it isn't known yet.
    if (sound->length >= 0.0f) return sound->length;
    if (sound->StreamManaged()) {
        OggAudio().ReadInfo(sound);
    } else if (sound->mixerBuffer != -1) {
        // A failed reading is stored as -1, which is still negative, so the next call tries again.
        sound->length = BufferLength(static_cast<ALuint>(sound->mixerBuffer));
        if (sound->length < 0.0f) return -1.0f;
    }
    return sound->length;
}
