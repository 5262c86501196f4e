/*
 * Takes audio groups through their states, with requests and a per-frame tick on the main thread.
 * AudioGroup_Load makes the records, and AudioGroup_AssignMembers has to follow once the sound
 * assets exist, because a group without members refuses to load. A load request reads and binds
 * the file at once and leaves the preparing to a thread; an unload request only stops voices.
 * AudioGroup_Tick completes both. Members point into the group's file image, so it is freed only
 * after their voices have ended. The loader publishes its progress under its thread's mutex.
 */
#include "Files/Sound/Audio_Group.h"

#include <cstdio>
#include <cstring>

#include "Files/Base/Console.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Sound/Audio_Class.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_State.h"
#include "Files/Support/Support_Data_Structures.h"

namespace {
constexpr uint32_t kAudoTag = 0x4F445541; // "AUDO" read as a little-endian word
// The table follows a 16-byte header whose last two words, at 8 and 12, are the tag and the
// table's length.
constexpr uint64_t kTableStart = 16;

// A group's index is its place in this table. Records are held by pointer, so the one handed to a
// loader thread keeps its address until the table is cleared.
std::vector<MemPtr<CAudioGroup>>& Groups() {
    static std::vector<MemPtr<CAudioGroup>> groups;
    return groups;
}

// Indexed by CAudioGroup::State, so the order must follow that enum.
const char* const kStateNames[] = {"Unloaded", "Loading...", "Loaded", "Unloading..."};

void SetState(CAudioGroup& group, int32_t state) {
    group.state = state;
    ErrorConsole->Output("Audio group %d -> %s\n", group.index, kStateNames[state]);
}

// Every asset of the group in asset order.
template <typename Action>
void ForAssetsOf(int32_t group, Action action) {
    AssetTable<CAudioSound>& sounds = Audio_Tables().sounds;
    for (int i = 0; i < sounds.Count(); ++i)
        if (CAudioSound* sound = sounds.Get(i); sound && sound->group == group) action(i, sound);
}

// Every active voice of one of the group's assets.
template <typename Action>
void ForActiveVoicesOf(int32_t group, Action action) {
    const int32_t assets = Audio_GetSoundCount();
    for (const MemPtr<CAudioVoice>& voice : Audio_Tables().voices) {
        // Only asset ids can belong to a group here; voices of buffer sounds, queues and streams
        // have ids past the asset count and are passed over.
        if (!voice->active || voice->soundId < 0 || voice->soundId >= assets) continue;
        if (const CAudioSound* sound = Audio_GetSound(voice->soundId); sound && sound->group == group)
            action(voice.get());
    }
}

// Voices in a soft stop count as long as they are active, which is what makes an unload wait for
// them.
bool VoiceOfGroupActive(int32_t group) {
    bool found = false;
    ForActiveVoicesOf(group, [&](CAudioVoice*) { found = true; });
    return found;
}

// The members let go of the group's file image (and of any mixer buffer made from it).
void ReleaseMembers(CAudioGroup& group) {
    for (CAudioSound* sound : group.members) {
        if (sound->mixerBuffer > 0) {
            const ALuint buffer = static_cast<ALuint>(sound->mixerBuffer);
            // The name is checked first, so one the mixer no longer knows is not deleted.
            if (alIsBuffer(buffer)) alDeleteBuffers(1, &buffer);
        }
        sound->mixerBuffer = -1;
        sound->data = nullptr;
        sound->compressedData = nullptr;
        sound->compressedSize = 0;
    }
    // Freed last, after no member points into it any more.
    group.image.reset();
    group.imageSize = 0;
}

// Runs on the group's own thread, going through the asset table and not the member list.
int32_t LoaderThread(Thread* thread) {
    auto* group = static_cast<CAudioGroup*>(thread->Data());
    ForAssetsOf(group->index, [&](int, CAudioSound* sound) {
        sound->Prepare(group->index);
        ++group->prepared;
        // Taken after Prepare, so the main thread can read the progress without waiting for a
        // whole sound. With 3 of 8 sounds prepared the progress is 37.
        MutexHold hold(thread->TermMutex());
        group->progress = group->memberCount > 0 ? group->prepared * 100 / group->memberCount : 100;
    });
    return 0;
}

// Binds the group's assets to the entries of its file; false when the file is not a group file or
// an entry lies outside it.
bool BindFile(CAudioGroup& group) {
    const uint8_t* bytes = group.image.get();
    uint32_t tag = 0, length = 0;
    // Covers both reads of the header and keeps the subtraction below from wrapping round.
    if (group.imageSize < kTableStart) return false;
    std::memcpy(&tag, bytes + 8, 4);
    std::memcpy(&length, bytes + 12, 4);
    // The length is compared with what is left after the header, which avoids an overflowing sum:
    // an image of 1000 bytes allows a table of at most 984.
    if (tag != kAudoTag || length == 0 || length > group.imageSize - kTableStart) return false;
    const FormReader form(group.image.get(), group.imageSize);
    try {
        Audio_WAVs(GameChunk(form, "AUDO", kTableStart, kTableStart + length), group.index);
        return true;
    } catch (const DataFileError&) {
        // Some members may already be bound when a bad entry is met; the caller clears them with
        // ReleaseMembers.
        return false;
    }
}

void PostLoaded(int32_t group) {
    const DsMapGroup entries[] = {{"type", 0, "audiogroup_load"},
                                  {"group_id", static_cast<double>(group), nullptr}};
    Async_CreateEventWithDsMap(DsMap_CreateWithValues(entries, 2), kOtherAsyncSaveLoad);
}
} // namespace

bool AudioGroup_Load(const GameChunk& chunk) {
    DebugConsole->Output("AudioGroup_Load()\n");
    std::vector<MemPtr<CAudioGroup>>& groups = Groups();
    groups.clear();
    const uint32_t count = chunk.ListCount(0);
    for (uint32_t i = 0; i < count; ++i) {
        groups.push_back(MakeMem<CAudioGroup>());
        groups.back()->index = static_cast<int32_t>(i);
    }
    for (uint32_t i = 0; i < count; ++i)
        if (const uint32_t offset = chunk.ListEntry(0, i))
            groups[i]->name = Text_Copy(chunk.At(offset).Text(0));
    return true;
}

// Rebuilds the lists from nothing, so it can be run again. The lists hold plain pointers to sounds
// owned by the asset table and go stale when those are freed.
void AudioGroup_AssignMembers() {
    for (const MemPtr<CAudioGroup>& group : Groups()) {
        group->members.clear();
        ForAssetsOf(group->index, [&](int, CAudioSound* sound) { group->members.push_back(sound); });
        group->memberCount = static_cast<int32_t>(group->members.size());
        group->membersFilled = group->memberCount;
    }
}

int32_t AudioGroup_Count() {
    return static_cast<int32_t>(Groups().size());
}

CAudioGroup* AudioGroup_Get(int32_t group) {
    return group >= 0 && group < AudioGroup_Count() ? Groups()[static_cast<size_t>(group)].get() : nullptr;
}

bool AudioGroup_LoadGroup(int32_t index) {
    // Group 0 has no file of its own, so it can be neither loaded nor unloaded.
    CAudioGroup* group = index == 0 ? nullptr : AudioGroup_Get(index);
    if (!group || group->memberCount == 0 || group->state != CAudioGroup::kUnloaded) return false;
    char name[129];
    std::snprintf(name, sizeof name, "audiogroup%d.dat", index);
    size_t length = 0;
    // The file is read on the calling thread, before this call returns.
    group->image = LoadFileFromBundle(name, length);
    if (!group->image) {
        ErrorConsole->Output("Failed to load %s\n", name);
        return false;
    }
    group->imageSize = length;
    // Binding ends before the loader starts, so the two never work on the members at the same
    // time. On failure the image goes and the state is still unloaded, so the load may be tried
    // again.
    if (!BindFile(*group)) {
        ErrorConsole->Output("Format error loading %s\n", name);
        ReleaseMembers(*group);
        return false;
    }
    SetState(*group, CAudioGroup::kLoading);
    group->prepared = 0;
    if (!group->loader) group->loader = MakeMem<Thread>();
    {
        MutexHold hold(group->loader->TermMutex());
        group->progress = 0;
    }
    if (!group->loader->Start(LoaderThread, group))
        ErrorConsole->Output("Error %d creating audio group loader\n", group->loader->LastError());
    return true;
}

bool AudioGroup_UnloadGroup(int32_t index) {
    CAudioGroup* group = index == 0 ? nullptr : AudioGroup_Get(index);
    if (!group || group->state != CAudioGroup::kLoaded) return false;
    // From here AudioGroup_IsLoaded answers false, although the sounds' bytes stay until the tick
    // finds no active voice.
    SetState(*group, CAudioGroup::kUnloading);
    Audio_StopGroup(index);
    return true;
}

bool AudioGroup_IsLoaded(int32_t index) {
    if (index == 0) return true;
    const CAudioGroup* group = AudioGroup_Get(index);
    return group && group->state == CAudioGroup::kLoaded;
}

int32_t AudioGroup_GetProgress(int32_t index) {
    if (index == 0) return 100;
    CAudioGroup* group = AudioGroup_Get(index);
    if (!group) return 0;
    if (group->state == CAudioGroup::kLoaded) return 100;
    if (group->state != CAudioGroup::kLoading || !group->loader) return 0;
    // The loader may be writing this value. It can reach 100 while the state is still loading,
    // until the next tick completes the load.
    MutexHold hold(group->loader->TermMutex());
    return group->progress;
}

const char* AudioGroup_GetName(int32_t index) {
    const CAudioGroup* group = AudioGroup_Get(index);
    return group && group->name ? group->name.get() : "<undefined>";
}

void AudioGroup_Tick() {
    // Starts at 1 because the default group never changes state.
    for (int32_t i = 1; i < AudioGroup_Count(); ++i) {
        CAudioGroup& group = *Groups()[static_cast<size_t>(i)];
        if (group.state == CAudioGroup::kUnloading && !VoiceOfGroupActive(i)) {
            ReleaseMembers(group);
            SetState(group, CAudioGroup::kUnloaded);
        } else if (group.state == CAudioGroup::kLoading && !(group.loader && group.loader->Running())) {
            // Joined before the state changes, so everything the loader wrote is complete when the
            // group counts as loaded.
            if (group.loader) group.loader->Join();
            SetState(group, CAudioGroup::kLoaded);
            // Posted after the state is set, so a handler of the event finds the group loaded.
            PostLoaded(i);
        }
    }
}

void AudioGroup_DestroyAll() {
    // A loader holds a plain pointer to its group, so each one must have ended before the records
    // are freed.
    for (const MemPtr<CAudioGroup>& group : Groups())
        if (group->loader) group->loader->Join();
    Groups().clear();
}

void Audio_StopGroup(int32_t group) {
    ForActiveVoicesOf(group, [](CAudioVoice* voice) { Audio_StopVoice(voice, false); });
}

void Audio_SetGroupGain(int32_t group, float gain, int32_t milliseconds) {
    // Goes by asset id whatever the group's state, so the gain can be set before the group is
    // loaded.
    ForAssetsOf(group, [&](int id, CAudioSound*) { Audio_SetGain(id, gain, milliseconds); });
}
