// The legacy sound table and its records.
#include "Files/Sound/Sound_Main.h"

#include <cstring>

#include "Files/Base/Console.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Sound_Hardware.h"

namespace {
// SOND entry fields as the legacy system reads them.
constexpr uint64_t kKind = 4, kExtension = 8, kFileName = 12, kEffects = 16, kVolume = 20, kPan = 24,
                   kPreload = 28, kAudioIndex = 32, kEntryBytes = 36;

// The name part of a path (after its last slash or backslash).
const char* NamePart(const char* path) {
    // Both kinds of slash count: "a/b\c.wav" gives "c.wav", and a path ending in a slash gives an
    // empty name. The result points into the argument, so it lives no longer than that.
    const char* name = path;
    for (const char* at = path; *at; ++at)
        if (*at == '/' || *at == '\\') name = at + 1;
    return name;
}

// Keeps the dot and takes the last one: "theme.old.mp3" gives ".mp3". Without a dot the result is
// an empty text, never null.
const char* ExtensionOf(const char* name) {
    const char* dot = std::strrchr(name, '.');
    return dot ? dot : "";
}
} // namespace

AssetTable<CSound>& Sound_Table() {
    static AssetTable<CSound> table{"__newsound%d"};
    return table;
}

void CSound::Load(const DataRecord& entry) {
    // The last field starts at byte 32 and takes four, which makes the 36 asked for here before
    // the single fields are read.
    entry.Bytes(0, kEntryBytes);
    kind = entry.I32(kKind);
    extension = Text_Copy(entry.Text(kExtension));
    fileName = Text_Copy(entry.Text(kFileName));
    effects = entry.I32(kEffects);
    volume = entry.F32(kVolume);
    pan = entry.F32(kPan);
    preload = entry.I32(kPreload) != 0;
    audioIndex = entry.I32(kAudioIndex);
}

void CSound::Clear() {
    extension.reset();
    fileName.reset();
    stream.reset();
    kind = -1;
    volume = 1.0;
    pan = 0.0;
    effects = 0;
    preload = true;
    hardwareSlot = -1; // the back end has no slot to free
}

bool CSound::LoadFromFile(const char* file, int32_t newKind, bool newPreload) {
    Clear();
    // A missing file leaves the record as Clear set it, with kind -1 and no slot.
    if (!file || MapExistingPath(file).empty()) return false;
    extension = Text_Copy(ExtensionOf(NamePart(file)));
    fileName = Text_Copy(NamePart(file));
    stream = MakeMem<CStream>();
    stream->LoadFromFile(file, 0);
    kind = newKind;
    preload = newPreload;
    // Comes last because LoadToHardware reads the kind, extension, name and stream set above.
    if (preload) hardwareSlot = LoadToHardware();
    return true;
}

// Picks the way to a slot by kind and extension. An ".mp3" of any kind but kNormal gets a slot
// without its samples being loaded; so does a kMultimedia sound with another extension. The
// remaining kinds 0 to 2 need bytes, and an unknown kind such as the -1 of a cleared record ends
// with -1.
int32_t CSound::LoadToHardware() {
    Sound_SetLoadingName(fileName ? fileName.get() : "");
    int32_t slot = -1;
    if (kind != kNormal && extension && std::strncmp(extension.get(), ".mp3", 4) == 0) {
        slot = Sound_AllocSlot(kind);
    } else if (kind >= kNormal && kind <= kThreeD) {
        // A bound chunk entry comes before the stream; a sound with neither keeps slot -1.
        if (data)
            slot = Sound_LoadSlotFromMemory(data, kind);
        else if (stream && stream->GetData())
            slot = Sound_LoadSlotFromStream(*stream, kind);
    } else if (kind == kMultimedia) {
        slot = Sound_AllocSlot(kind);
    }
    if (slot >= 0)
        Sound_HardwareSetVolume(slot, static_cast<float>(volume), 0); // effects and pan: nothing here
    return slot;
}

// A failed load leaves the slot at -1, so the next call tries again.
int32_t CSound::GetHardwareId() {
    if (hardwareSlot < 0) hardwareSlot = LoadToHardware();
    return hardwareSlot;
}

void CSound::Preload() {
    if (preload && hardwareSlot < 0) hardwareSlot = LoadToHardware();
}

void Sound_Reset() {
    Sound_Table().Clear();
}

bool Sound_Init(const GameChunk& chunk) {
    ErrorConsole->Output("Sound_Init()\n");
    Sound_Table().Load(chunk);
    return true;
}

// Belongs between Sound_Init and Sound_Prepare: it needs the records with their audio indices, and
// preloading needs the data pointers it sets.
bool Wave_Init(const GameChunk& table) {
    ErrorConsole->Output("Wave_Init()\n");
    AssetTable<CSound>& sounds = Sound_Table();
    for (int i = 0; i < sounds.Count(); ++i)
        if (CSound* sound = sounds.Get(i)) sound->data = Audio_EntryData(table, sound->audioIndex);
    return true;
}

bool Sound_Prepare() {
    AssetTable<CSound>& sounds = Sound_Table();
    for (int i = 0; i < sounds.Count(); ++i)
        if (CSound* sound = sounds.Get(i)) sound->Preload();
    return true;
}

int32_t Sound_Add(const char* file, int32_t kind, bool preload) {
    AssetTable<CSound>& sounds = Sound_Table();
    // The old count is the new index: with 5 slots the sound goes into slot 5 and the table grows
    // to 6.
    const int32_t index = sounds.Count();
    sounds.Resize(index + 1);
    MemPtr<CSound> sound = MakeMem<CSound>();
    // The result is kept apart because the record is moved into the table next, whether it loaded
    // or not.
    const bool loaded = sound->LoadFromFile(file, kind, preload);
    sounds.Set(index, std::move(sound), file);
    return loaded ? index : -1;
}

// The new record takes the slot even when its file did not load; the result tells which. An index
// out of range changes nothing.
bool Sound_Replace(int32_t index, const char* file, int32_t kind, bool preload) {
    AssetTable<CSound>& sounds = Sound_Table();
    if (!sounds.InRange(index)) return false;
    MemPtr<CSound> sound = MakeMem<CSound>();
    const bool loaded = sound->LoadFromFile(file, kind, preload);
    // Copied first, because Set replaces the entry this name belongs to. A slot that held a sound
    // keeps its name, and an empty one is named after the file: replacing "theme" with "b.ogg"
    // leaves "theme".
    const MemText name = Text_Copy(sounds.GetName(index));
    sounds.Set(index, std::move(sound), sounds.Exists(index) ? name.get() : file);
    return loaded;
}

bool Sound_Delete(int32_t index) {
    return Sound_Table().Delete(index);
}

bool Sound_Exists(int32_t index) {
    return Sound_Table().Exists(index);
}

CSound* Sound_Get(int32_t index) {
    return Sound_Table().Get(index);
}

const char* Sound_GetName(int32_t index) {
    return Sound_Table().GetName(index);
}

int32_t Sound_Find(const char* name) {
    return Sound_Table().Find(name);
}

int32_t Sound_Count() {
    return Sound_Table().Count();
}

void Sound_FreeAll() {
    Sound_Table().Clear();
}
