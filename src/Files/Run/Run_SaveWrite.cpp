// Writing the saved game: the running state gathered into the saved records and visited in file
// order; instances write themselves.
#include "Files/Code/Code_ByteStream.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_Numeric.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_RoomState.h"
#include "Files/Run/Run_SaveFields.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_Values.h"
#include "Files/Runner/Runner_Game.h"

namespace {
constexpr char kNullText[] = "\x04"; // how a missing text is written

// Falls back to the given text when either the record or its text is null; an empty text is still
// a text and stays empty.
std::string TextOr(const RefString* record, const char* missing) {
    return record && record->text ? record->text : missing;
}

// Leaves the version as the record starts out. SaveGame_Write puts it first in the stream, and
// SaveGame_Read refuses the bytes unless it equals kSaveGameVersion.
SavedRunGlobals GatherRunGlobals() {
    const RunValues& values = Run_Values();
    SavedRunGlobals g;
    g.gameId = Runner_Game().header.gameId;
    g.roomIndex = Run_CurrentRoomIndex();
    g.pendingRoom = Run_State().pendingRoom;
    g.transitionKind = values.transitionKind;
    g.score = values.score;
    g.showScore = values.showScore;
    g.captionDisplaySet = values.captionDisplaySet;
    g.scoreCaption = TextOr(values.scoreCaption, "");
    g.lives = values.lives;
    g.showLives = values.showLives;
    g.livesCaption = TextOr(values.livesCaption, "");
    g.health = values.health;
    g.showHealth = values.showHealth;
    // The score and lives captions fall back to the empty text, but a missing health caption is
    // written as kNullText. The difference ends up in the saved bytes.
    g.healthCaption = TextOr(values.healthCaption, kNullText);
    g.cursorSprite = values.cursorSprite;
    g.stepCounter = static_cast<int32_t>(values.stepCounter);
    g.drawEvents = values.drawEvents;
    return g;
}

SavedView GatherView(const CRoomView& view) {
    // Filled by position, so the values must keep the order of SavedView's members: two swapped
    // neighbours of the same type would compile and land in the wrong fields.
    return SavedView{view.visible,
                     TruncToInt32(view.x),
                     TruncToInt32(view.y),
                     TruncToInt32(view.width),
                     TruncToInt32(view.height),
                     view.portX,
                     view.portY,
                     view.portWidth,
                     view.portHeight,
                     view.angle,
                     view.borderX,
                     view.borderY,
                     view.hspeed,
                     view.vspeed,
                     view.follow,
                     view.surfaceId,
                     view.cameraId};
}

// Gathers all of the room's record except its instances, which WriteRoom streams straight from the
// two lists afterwards.
void GatherRoom(const CRoom& room, SavedRoom& saved) {
    const SaveGameServices& services = SaveGame_Services();
    saved.caption = room.caption ? room.caption.get() : kNullText;
    saved.creationCodeName = room.creationCodeName ? room.creationCodeName.get() : kNullText;
    saved.width = room.width;
    saved.height = room.height;
    saved.speed = room.speed;
    saved.persistent = room.persistent;
    saved.colour = static_cast<uint32_t>(room.colour);
    saved.showColour = room.showColour;
    for (int i = 0; i < kRoomBackgroundCount; ++i)
        saved.backgrounds[i] = room.backgrounds[i];
    saved.viewsEnabled = room.viewsEnabled;
    for (int i = 0; i < kRoomViewCount; ++i)
        saved.views[i] = GatherView(room.views[i]);
    saved.tiles = room.tiles;
    // Without the hook the layers stay as the new record holds them, and the room is still
    // written.
    if (services.saveLayers) services.saveLayers(room, saved.layers);
}

void WriteInstances(CodeByteStream& stream, const InstanceList& list) {
    // ReadInstances trusts this count to know where the list ends, so it must match the number of
    // instances that ForEach visits.
    stream.WriteS32(list.Count());
    list.ForEach([&stream](CInstance* instance) { instance->Serialise(stream); });
}

// A room with a physics world is written without it, after the fatal error.
void WriteRoom(CodeByteStream& stream, const CRoom& room) {
    if (room.physicsWorld) RaiseError("ERROR: game_save unavailable for rooms using physics");
    SavedRoom saved;
    GatherRoom(room, saved);
    SaveWriter writer(stream);
    // ReadRoom runs the same visitor with a SaveReader, so a field added there changes reading and
    // writing together. The active and then the deactivated instances must follow in this order.
    VisitRoomFields(saved, writer);
    WriteInstances(stream, room.active);
    WriteInstances(stream, room.deactivated);
}

void WriteCameras(SaveWriter& writer) {
    std::vector<std::unique_ptr<SavedCamera>> cameras;
    // With no hook the table is empty and a count of 0 is written, which ReadCameras still expects
    // to find.
    if (SaveGame_Services().saveCameras) SaveGame_Services().saveCameras(cameras);
    int32_t count = static_cast<int32_t>(cameras.size());
    writer.Int(count);
    for (std::unique_ptr<SavedCamera>& camera : cameras) {
        // Empty slots are written too, so that each camera keeps its index: a table of camera,
        // null, camera gives the count 3 and the flags 1, 0, 1, with a record after the first and
        // the third flag.
        bool present = camera != nullptr;
        writer.Flag(present);
        if (present) VisitCamera(*camera, writer);
    }
}

void WriteRooms(SaveWriter& writer) {
    const std::vector<MemPtr<CRoom>>& rooms = Run_RoomState().kept;
    RunnerGame& game = Runner_Game();
    int32_t count = static_cast<int32_t>(rooms.size());
    writer.Int(count);
    // Both ids stand between the count and the slots, where ReadRooms takes them.
    writer.Int(game.lastInstanceId);
    writer.Int(game.lastTileId);
    for (const MemPtr<CRoom>& room : rooms) {
        // A room that is not kept still takes up a slot, because the saved roomIndex is used as an
        // index into this table. ReadRooms fails when that slot is empty.
        bool present = room != nullptr;
        writer.Flag(present);
        if (present) WriteRoom(writer.Stream(), *room);
    }
}

void WriteVirtualKeys(SaveWriter& writer) {
    std::vector<SavedVirtualKey> keys;
    if (SaveGame_Services().saveVirtualKeys) SaveGame_Services().saveVirtualKeys(keys);
    int32_t tag = kVirtualKeyBlockTag;
    // Written even when there are no keys, since ReadVirtualKeys rejects the whole saved game when
    // the tag does not match.
    writer.Int(tag);
    VisitList(writer, keys, kSavedKeyBytes,
              [&writer](SavedVirtualKey& key) { return VisitVirtualKey(key, writer); });
}
} // namespace

// The one set of hooks shared by its callers. The writers here test each hook before calling it,
// so an unset one leaves its block empty.
SaveGameServices& SaveGame_Services() {
    static SaveGameServices services;
    return services;
}

void SaveGame_Write(CodeByteStream& stream) {
    SaveWriter writer(stream);
    SavedRunGlobals globals = GatherRunGlobals();
    // Written on its own ahead of the other globals, so that the reader can turn down another
    // version before it interprets anything else.
    writer.Int(globals.version);
    VisitRunGlobals(globals, writer);
    // The blocks from here on must keep the order in which SaveGame_Read takes them. The globals
    // have to precede the rooms, because ReadRooms checks the current room's index against the
    // table.
    GlobalFlags_Serialise(stream);
    WriteCameras(writer);
    WriteRooms(writer);
    WriteVirtualKeys(writer);
}
