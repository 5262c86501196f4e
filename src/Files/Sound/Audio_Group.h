// Audio groups: sounds whose bytes are kept out of the game data file, in "audiogroup%d.dat" beside
// it, and loaded on request. Group 0 is the default group: its sounds' bytes are in the data file's
// AUDO chunk and it is always loaded. Loading reads the group's file, binds its entries to the
// group's sounds and prepares them on the group's loader thread; the tick finishes loads (posting
// an "audiogroup_load" event) and unloads (once no voice of the group plays). Main thread only, but
// for the loader.
#pragma once

#include <cstdint>
#include <vector>

#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_Text.h"
#include "Files/Support/Support_Thread.h"
#include "Platform/MemoryManager.h"

struct CAudioSound;

struct CAudioGroup {
    enum State : int32_t { kUnloaded = 0, kLoading = 1, kLoaded = 2, kUnloading = 3 };

    int32_t state = kUnloaded;
    int32_t index = 0;
    int32_t memberCount = 0;
    int32_t membersFilled = 0;
    int32_t prepared = 0;
    int32_t progress = 0; // prepared × 100 / member count; under the loader's lock
    MemBlock image;       // the whole group file while the group is loaded or loading
    size_t imageSize = 0;
    MemText name;
    MemPtr<Thread> loader;             // made on the first load and kept
    std::vector<CAudioSound*> members; // in asset order
};

// "AGRP": one group record per entry, each with its name. Writes "AudioGroup_Load()" to the debug
// console.
bool AudioGroup_Load(const GameChunk& chunk);
// Fills every group's member list from the asset table (assets of a valid group, in asset order).
void AudioGroup_AssignMembers();
// The number of groups; 0 for a game without groups, whose assets all belong to group 0.
int32_t AudioGroup_Count();
CAudioGroup* AudioGroup_Get(int32_t group);
// "audio_group_load": true when loading started.
bool AudioGroup_LoadGroup(int32_t group);
// "audio_group_unload": true when unloading started (the group's voices are soft-stopped).
bool AudioGroup_UnloadGroup(int32_t group);
bool AudioGroup_IsLoaded(int32_t group);
int32_t AudioGroup_GetProgress(int32_t group);
// The name, "<undefined>" for a group that does not exist.
const char* AudioGroup_GetName(int32_t group);
// Finishes loads whose loader has ended and unloads that no voice holds up any more.
void AudioGroup_Tick();
// Waits for every loader and frees every group record.
void AudioGroup_DestroyAll();
// "audio_group_stop_all": soft stops of every active voice of the group's assets.
void Audio_StopGroup(int32_t group);
// "audio_group_set_gain": the gain and fade on every asset of the group, in asset order.
void Audio_SetGroupGain(int32_t group, float gain, int32_t milliseconds);
