// Reading a saved game into its records: nothing of the running game is touched. Instances are
// read into instances of their own that sit in no list and no map.
#include "Files/Code/Code_ByteStream.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Collision/Collision_SpatialIndex.h"
#include "Files/Run/Run_SaveFields.h"
#include "Platform/MemoryManager.h"

namespace {
bool ReadInstances(CodeByteStream& stream, std::vector<SavedInstance>& instances) {
    SaveReader reader(stream);
    int32_t count;
    if (!reader.Count(count, kSavedInstanceBytes)) return false;
    instances.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        SavedInstance instance(MemNew<CInstance>(0.0f, 0.0f, 0, -1, false));
        if (!instance->Deserialise(stream, false)) return false;
        // Until it is applied the instance belongs to nothing: no spatial-index list, and no object
        // record that could be deleted meanwhile (it is looked up again when the instance joins).
        SpatialIndex_Remove(instance.get());
        instance->object = nullptr;
        instances.push_back(std::move(instance));
    }
    return true;
}

bool ReadRoom(CodeByteStream& stream, SavedRoom& room) {
    SaveReader reader(stream);
    return VisitRoomFields(room, reader) && ReadInstances(stream, room.active) &&
           ReadInstances(stream, room.deactivated);
}

// The slots of a table (their count read already), each a present flag and, when set, its record.
template <typename Record, typename ReadRecord>
bool ReadSlots(SaveReader& reader, int32_t count, std::vector<std::unique_ptr<Record>>& slots,
               ReadRecord&& readRecord) {
    slots.resize(static_cast<size_t>(count));
    for (std::unique_ptr<Record>& slot : slots) {
        bool present;
        if (!reader.Flag(present)) return false;
        if (!present) continue;
        slot = std::make_unique<Record>();
        if (!readRecord(*slot)) return false;
    }
    return true;
}

bool ReadRooms(SaveReader& reader, SavedGame& saved) {
    int32_t count;
    if (!reader.Count(count, kSavedSlotBytes) || !reader.Int(saved.lastInstanceId) ||
        !reader.Int(saved.lastTileId))
        return false;
    if (!ReadSlots(reader, count, saved.rooms,
                   [&reader](SavedRoom& room) { return ReadRoom(reader.Stream(), room); }))
        return false;
    // A saved game without its current room has nothing to run.
    const int32_t current = saved.globals.roomIndex;
    return current >= 0 && current < count && saved.rooms[static_cast<size_t>(current)];
}

bool ReadCameras(SaveReader& reader, SavedGame& saved) {
    int32_t count;
    return reader.Count(count, kSavedSlotBytes) &&
           ReadSlots(reader, count, saved.cameras,
                     [&reader](SavedCamera& camera) { return VisitCamera(camera, reader); });
}

bool ReadVirtualKeys(SaveReader& reader, SavedGame& saved) {
    int32_t tag;
    // More records than the table holds cannot be loaded.
    return reader.Int(tag) && tag == kVirtualKeyBlockTag &&
           VisitList(reader, saved.virtualKeys, kSavedKeyBytes,
                     [&reader](SavedVirtualKey& key) { return VisitVirtualKey(key, reader); }) &&
           saved.virtualKeys.size() <= kSavedVirtualKeyLimit;
}
} // namespace

void InstanceDeleter::operator()(CInstance* instance) const {
    MemDelete(instance);
}

bool SaveGame_Read(CodeByteStream& stream, SavedGame& saved) {
    SaveReader reader(stream);
    if (!reader.Int(saved.globals.version) || saved.globals.version != kSaveGameVersion) return false;
    return VisitRunGlobals(saved.globals, reader) && GlobalFlags_Read(stream, saved.variables) &&
           ReadCameras(reader, saved) && ReadRooms(reader, saved) && ReadVirtualKeys(reader, saved);
}
