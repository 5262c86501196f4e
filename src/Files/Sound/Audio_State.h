// The tables of the new audio system (engine globals, made before the entry point and torn down
// at exit in reverse order): voices, emitters, sound assets and their names, the next voice id, the
// buffer-sound, play-queue and audio-stream tables, and the recorders with the capture devices'
// names. Each table owns its records.
#pragma once

#include <memory>
#include <vector>

#include "Files/Runner/Runner_AssetTable.h"
#include "Files/Runner/Runner_Text.h"
#include "Files/Sound/Audio_Class.h"
#include "Files/Sound/TNOpenAL/TNOpenAL.h"

// A capture device that records 16-bit mono at 16000 samples per second.
struct CAudioRecorder {
    int32_t sampleRate = 16000;
    ALenum format = AL_FORMAT_MONO16;
    MemText deviceName;
    bool recording = false;
    ALCdevice* device = nullptr;
};

struct AudioTables {
    std::vector<MemPtr<CAudioVoice>> voices; // voice i owns source i
    std::vector<MemPtr<CAudioEmitter>> emitters;
    AssetTable<CAudioSound> sounds{"__newsound%d"};
    int32_t nextVoiceId = 400000 + 1;
    std::vector<MemPtr<CAudioSound>> bufferSounds;
    std::vector<MemPtr<CAudioSound>> queueSounds;
    std::vector<MemPtr<CAudioSound>> streamSounds;
    std::vector<MemPtr<CAudioRecorder>> recorders; // a recorder's index is its slot
    std::vector<MemText> recorderNames;           // rebuilt by "audio_get_recorder_count"

    // The state of the running system beside them.
    bool newSystem = false;
    uint32_t defaultListenerMask = 1;
    MemPtr<CAudioListener> listener;
};

AudioTables& Audio_Tables();
