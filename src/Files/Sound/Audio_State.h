// The tables of the new audio system (engine globals, made before the entry point and torn down
// at exit in reverse order): voices, emitters, sound assets and their names, the next voice id, and
// the buffer-sound, play-queue and audio-stream tables. Each table owns its records.
#pragma once

#include <memory>
#include <vector>

#include "Files/Runner/Runner_AssetTable.h"
#include "Files/Sound/Audio_Class.h"

struct AudioTables {
    std::vector<MemPtr<CAudioVoice>> voices; // voice i owns source i
    std::vector<MemPtr<CAudioEmitter>> emitters;
    AssetTable<CAudioSound> sounds{"__newsound%d"};
    int32_t nextVoiceId = 400000 + 1;
    std::vector<MemPtr<CAudioSound>> bufferSounds;
    std::vector<MemPtr<CAudioSound>> queueSounds;
    std::vector<MemPtr<CAudioSound>> streamSounds;

    // The state of the running system beside them.
    bool newSystem = false;
    uint32_t defaultListenerMask = 1;
    MemPtr<CAudioListener> listener;
};

AudioTables& Audio_Tables();
