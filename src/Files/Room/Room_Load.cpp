// Filling a template from its ROOM record.
#include "Files/Code/Code_Numeric.h"
#include "Files/Graphics/Graphics_Camera.h"
#include "Files/Layer/Layer_Main.h"
#include "Files/Room/Room_Main.h"
#include "Files/Runner/Runner_Game.h"

namespace {
// The last instance field starts at byte 36 and takes four bytes, hence 40.
constexpr uint32_t kRecordInstanceBytes = 40;
constexpr uint32_t kRecordTileBytes = 48;
constexpr int kPhysicsFromVersion = 6;

// Every item of the list that the field at `at` points to (an absent list has none).
template <typename Read>
void ForEachItem(const DataRecord& record, uint64_t at, Read&& read) {
    const uint32_t offset = record.U32(at);
    if (offset == 0) return;
    const DataRecord list = record.At(offset);
    const uint32_t count = list.ListCount(0);
    for (uint32_t i = 0; i < count; ++i)
        read(list.At(list.ListEntry(0, i)), i);
}

// The room's width and height must already be set, because stretching divides them by the
// background's size. Blend and alpha are not in the record and get fixed values.
void ReadBackground(const DataRecord& item, CRoomBackground& slot, const CRoom& room) {
    slot.visible = item.I32(0) != 0;
    slot.foreground = item.I32(4) != 0;
    slot.index = item.I32(8);
    slot.x = static_cast<float>(item.I32(12));
    slot.y = static_cast<float>(item.I32(16));
    slot.tileX = item.I32(20) != 0;
    slot.tileY = item.I32(24) != 0;
    slot.hspeed = static_cast<float>(item.I32(28));
    slot.vspeed = static_cast<float>(item.I32(32));
    slot.blend = 0xFFFFFF;
    slot.alpha = 1;
    const auto size = Room_Services().backgroundSize;
    int width = 0, height = 0;
    // Without the stretch flag, the size service or a known size, the slot keeps the scales it
    // had.
    if (item.I32(36) == 0 || !size || !size(slot.index, width, height)) return;
    // Dividing as double keeps the fraction: a room 640 wide over a background 256 wide gives 2.5,
    // where integers would give 2. A zero size leaves the scale alone.
    if (width > 0) slot.xScale = static_cast<float>(static_cast<double>(room.width) / width);
    if (height > 0) slot.yScale = static_cast<float>(static_cast<double>(room.height) / height);
}

void ReadView(const DataRecord& item, CRoomView& view) {
    view.visible = item.I32(0) != 0;
    view.x = static_cast<float>(item.I32(4));
    view.y = static_cast<float>(item.I32(8));
    view.width = static_cast<float>(item.I32(12));
    view.height = static_cast<float>(item.I32(16));
    view.portX = item.I32(20);
    view.portY = item.I32(24);
    view.portWidth = item.I32(28);
    view.portHeight = item.I32(32);
    view.angle = 0;
    view.borderX = item.I32(36);
    view.borderY = item.I32(40);
    view.hspeed = item.I32(44);
    view.vspeed = item.I32(48);
    view.follow = item.I32(52);
}

// Not a pure read: Room_MakeCode adds a code record to the room table for an index other than -1
// when the game has code. The table owns those records, so the pointers hold until Room_Reset.
RoomInstanceRecord ReadInstance(const DataRecord& item) {
    item.Bytes(0, kRecordInstanceBytes);
    RoomInstanceRecord r;
    r.x = item.I32(0);
    r.y = item.I32(4);
    r.object = item.I32(8);
    r.id = item.I32(12);
    r.creationCode = Room_MakeCode(item.I32(16));
    r.xScale = item.F32(20);
    r.yScale = item.F32(24);
    r.colour = item.U32(28);
    r.rotation = item.F32(32);
    r.preCreateCode = Room_MakeCode(item.I32(36));
    return r;
}

RoomTileRecord ReadTile(const DataRecord& item) {
    item.Bytes(0, kRecordTileBytes);
    // The values fill RoomTileRecord by position, so their order must match its field order; the
    // two scales at 36 and 40 are floats and the colour at 44 is unsigned.
    return {item.I32(0),  item.I32(4),  item.I32(8),  item.I32(12), item.I32(16), item.I32(20),
            item.I32(24), item.I32(28), item.I32(32), item.F32(36), item.F32(40), item.U32(44)};
}

} // namespace

// Fills the room in dependency order: size and speed come first, since the physics world and the
// background stretch use them, then the views, which the cameras are made from, and the layers
// last.
void CRoom::Load(const DataRecord& record) {
    Clear();
    record_ = record.Start();
    name = Text_Copy(record.Text(0));
    caption = Text_Copy(record.Text(4));
    width = record.I32(8);
    height = record.I32(12);
    speed = record.I32(16);
    persistent = record.I32(20) != 0;
    colour = record.I32(24);
    showColour = record.I32(28) != 0;
    creationCodeName = Text_Copy("");
    creationCode = Room_MakeCode(record.I32(32));
    // The low bits are switches and the upper half is the room's own format version. For example,
    // 0x00020001 enables views, leaves the window clear off and gives version 2.
    const uint32_t flags = record.U32(36);
    viewsEnabled = (flags & 1) != 0;
    clearWindowBeforeViews = (flags & 2) != 0;
    // This bit is inverted: the display buffer is cleared unless it is set.
    clearDisplayBuffer = (flags & 4) == 0;
    formatVersion = static_cast<int16_t>(flags >> 16);
    // Tests the version in the game header, not the room's formatVersion read just above; in older
    // files the physics fields are not read at all.
    if (Runner_Game().header.formatVersion >= kPhysicsFromVersion) {
        physicsEnabled = record.I32(56) != 0;
        // Gravity is cut to a whole number before the world receives it, so 9.8 acts as 9.
        gravityX = TruncToInt32(record.F32(76));
        gravityY = TruncToInt32(record.F32(80));
        physicsScale = record.F32(84);
        if (physicsEnabled) {
            const GameHeader& header = Runner_Game().header;
            // In layer mode the whole game shares one speed, so the room's own speed is not used
            // for the world.
            const int32_t gameSpeed = header.layerMode ? TruncToInt32(header.gameSpeed) : speed;
            physicsWorld = MakeMem<CPhysicsWorld>(physicsScale, gameSpeed);
            physicsWorld->SetGravity(static_cast<float>(gravityX), static_cast<float>(gravityY));
        }
    }
    ForEachItem(record, 40, [this](const DataRecord& item, uint32_t i) {
        // Items beyond the fixed number of slots are passed over, which keeps the write inside the
        // array.
        if (i < kRoomBackgroundCount) ReadBackground(item, backgrounds[i], *this);
    });
    ForEachItem(record, 44, [this](const DataRecord& item, uint32_t i) {
        if (i < kRoomViewCount) ReadView(item, views[i]);
    });
    // Must follow the reading of the views, because a camera is created from the view's values.
    // The loop covers all the slots, including those the record had no item for.
    if (Runner_Game().header.layerMode)
        for (CRoomView& view : views)
            view.cameraId = Camera_Manager().CreateFromView(view)->id;
    auto records = std::make_shared<RoomRecords>();
    ForEachItem(record, 48, [&records](const DataRecord& item, uint32_t) {
        records->instances.push_back(ReadInstance(item));
    });
    // A list that is present but has no items counts the same as an absent one.
    records->hasInstanceList = !records->instances.empty();
    ForEachItem(record, 52,
                [&records](const DataRecord& item, uint32_t) { records->tiles.push_back(ReadTile(item)); });
    records_ = std::move(records);
    // Decided by the room's own version, from the upper half of the flags. The legacy tiles
    // gathered above are not placed here; in layer mode Room_Load does that after the whole chunk
    // is read.
    if (formatVersion >= 2) Layer_BuildFromRoomData(this, record);
}
