// The legacy sound system, for games that leave option flag 0x4 clear: sound records from the SOND
// chunk (or files loaded at run time), bound to their AUDO entries and loaded into hardware slots of
// the sound hardware, which plays them on four mixer sources each and plays music through MCI.
#pragma once

#include <cstdint>

#include "Files/Runner/Runner_AssetTable.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_Text.h"
#include "Files/Support/Support_Stream.h"

class CSound {
public:
    static constexpr int32_t kNormal = 0, kMusic = 1, kThreeD = 2, kMultimedia = 3;

    CSound() = default;
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;

    // The legacy reading of a 36-byte SOND entry (its name is the table's).
    void Load(const DataRecord& entry);
    // Frees the texts and the stream: kind -1, volume 1, pan 0, no effects, preload on, no slot.
    void Clear();
    // The file (save folder first, then the program folder) read whole into the stream; false when
    // it exists in neither. With preload set it goes into the hardware at once.
    bool LoadFromFile(const char* file, int32_t kind, bool preload);
    // The sound's hardware slot, made now; -1 when there is nothing to load.
    int32_t LoadToHardware();
    // Loads on first use, then the slot.
    int32_t GetHardwareId();
    void Preload();

    int32_t kind = -1;
    MemText extension;
    MemText fileName;
    MemPtr<CStream> stream; // the whole file, for a sound loaded at run time
    bool preload = true;
    int32_t effects = 0;
    double volume = 1.0;
    double pan = 0.0;
    int32_t hardwareSlot = -1;
    const uint8_t* data = nullptr; // the bound AUDO entry: length word, then the file's bytes
    int32_t audioIndex = 0;
};

// The sound table and its names (a slot without a sound is empty).
AssetTable<CSound>& Sound_Table();

// Empties the table (at the start of every chunk pass).
void Sound_Reset();
// "SOND": one sound per entry with a non-zero offset.
bool Sound_Init(const GameChunk& chunk);
// "AUDO": binds every sound to the entry of its audio index (entries are checked against the file).
bool Wave_Init(const GameChunk& table);
// Loads every sound whose preload is set into the hardware.
bool Sound_Prepare();
// Appends a slot named by the file with a sound loaded from it; its index, -1 when loading failed
// (the slot stays).
int32_t Sound_Add(const char* file, int32_t kind, bool preload);
bool Sound_Replace(int32_t index, const char* file, int32_t kind, bool preload);
bool Sound_Delete(int32_t index);
bool Sound_Exists(int32_t index);
CSound* Sound_Get(int32_t index);
const char* Sound_GetName(int32_t index);
// The first sound of that name (exact), -1 when none.
int32_t Sound_Find(const char* name);
int32_t Sound_Count();
// Deletes every sound (at shutdown).
void Sound_FreeAll();
