// Clearing, copying and freeing rooms, and the records of a template.
#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_Numeric.h"
#include "Files/Graphics/Graphics_Camera.h"
#include "Files/Layer/Layer_Main.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Runner/Runner_Game.h"

namespace {
constexpr float kAlphaScale = 255.0f;

// Alpha in the top byte, the blend colour below it.
int32_t BlendOf(uint32_t colour) {
    return static_cast<int32_t>(colour & 0xFFFFFF);
}
// The top byte maps 0 to 255 onto 0 to 1: 0x80FFFFFF gives 128 / 255, about 0.502.
float AlphaOf(uint32_t colour) {
    return static_cast<float>(colour >> 24) / kAlphaScale;
}

CRoomTile TileFromRecord(const RoomTileRecord& r) {
    CRoomTile tile;
    tile.x = static_cast<float>(r.x);
    tile.y = static_cast<float>(r.y);
    tile.background = r.background;
    tile.left = r.left;
    tile.top = r.top;
    tile.width = r.width;
    tile.height = r.height;
    tile.depth = static_cast<float>(r.depth);
    tile.id = r.id;
    tile.xScale = r.xScale;
    tile.yScale = r.yScale;
    tile.blend = BlendOf(r.colour);
    tile.alpha = AlphaOf(r.colour);
    // A tile record has no visibility value, so every tile made from one starts visible.
    tile.visible = true;
    return tile;
}

// While a room is freed it is the current room, so that what its instances' destruction reaches
// finds it.
class CurrentRoomScope {
public:
    // The previous room is restored when the scope ends, so the object has to live as long as the
    // work that needs the room.
    explicit CurrentRoomScope(CRoom* room) : saved_(Run_CurrentRoom()) { SetCurrentRoom(room); }
    ~CurrentRoomScope() { SetCurrentRoom(saved_); }
    CurrentRoomScope(const CurrentRoomScope&) = delete;
    CurrentRoomScope& operator=(const CurrentRoomScope&) = delete;

private:
    CRoom* saved_;
};
} // namespace

// Call this before the instance is deleted, as it reads the id. The map entry is matched on id and
// pointer together because a room copy holds instances with the same ids. The layer is looked for
// in the current room, not in one passed in.
void Room_ForgetInstance(CInstance* instance) {
    Run_ForgetPendingInstance(instance);
    Instance_IdMap().DeleteValue(instance->id, instance);
    if (Layer_Mode()) Layer_RemoveInstance(Run_CurrentRoom(), instance);
}

CRoom::~CRoom() {
    const CurrentRoomScope current(this);
    // Clean-up events run before Clear, while the instances and layers still exist. Marked,
    // deactivated and persistent instances get none.
    if (Runner_Game().header.layerMode)
        active.ForEach([](CInstance* instance) {
            if (!instance->marked && !instance->deactivated && !instance->persistent)
                PerformEventOwnObject(instance, instance, kEventCleanUp, 0);
        });
    Clear();
    // Clear leaves the world alone, so it is released here, after the instances whose bodies may
    // be in it.
    physicsWorld.reset();
}

void CRoom::ClearInstances() {
    // The head is taken afresh each time, since removing an instance deletes it and no pointer
    // into the list would outlive that.
    for (InstanceList* list : {&active, &deactivated})
        while (CInstance* instance = list->Head()) {
            Room_ForgetInstance(instance);
            list->Remove(instance, InstanceList::kDelete);
        }
}

// The physics world, the name and ownsTemplate are not reset. CopyFrom relies on this: it replaces
// the world itself and reads ownsTemplate after clearing.
void CRoom::Clear() {
    record_ = 0;
    records_.reset();
    caption.reset();
    creationCodeName.reset();
    creationCode = nullptr;
    physicsEnabled = false;
    width = 640;
    height = 480;
    speed = 30;
    persistent = false;
    colour = kRoomDefaultColour;
    showColour = true;
    viewsEnabled = clearWindowBeforeViews = clearDisplayBuffer = false;
    for (CRoomBackground& background : backgrounds)
        background = CRoomBackground{};
    const bool ownsCameras = Runner_Game().header.layerMode;
    for (CRoomView& view : views) {
        // The camera has to go before the slot is reset, which would lose its id.
        if (ownsCameras) Camera_Manager().DestroyCamera(view.cameraId);
        const int32_t surface = view.surfaceId;
        view = CRoomView{};
        view.surfaceId = surface;
    }
    ClearInstances();
    // Layers are freed after the instances, because forgetting an instance takes it off its layer.
    Layer_FreeRoomLayers(this);
    createdIds.clear();
    // Swapping with an empty vector gives the storage back, which clear() need not do.
    std::vector<CRoomTile>().swap(tiles);
    cachedTile = -1;
}

// The record set is empty but not null, and ownsTemplate makes a later CopyFrom clone the records
// it receives instead of sharing them.
void CRoom::Create() {
    Clear();
    auto records = std::make_shared<RoomRecords>();
    records->hasInstanceList = true;
    records_ = std::move(records);
    ownsTemplate = true;
}

void CRoom::CopyRoomValues(const CRoom& source) {
    caption = Text_Copy(source.caption.get());
    width = source.width;
    height = source.height;
    speed = source.speed;
    persistent = source.persistent;
    colour = source.colour;
    showColour = source.showColour;
    creationCodeName = Text_Copy(source.creationCodeName.get());
    creationCode = source.creationCode;
    physicsEnabled = source.physicsEnabled;
    gravityX = source.gravityX;
    gravityY = source.gravityY;
    physicsScale = source.physicsScale;
    formatVersion = source.formatVersion;
    for (int i = 0; i < kRoomBackgroundCount; ++i)
        backgrounds[i] = source.backgrounds[i];
    viewsEnabled = source.viewsEnabled;
    clearWindowBeforeViews = source.clearWindowBeforeViews;
    clearDisplayBuffer = source.clearDisplayBuffer;
    for (int i = 0; i < kRoomViewCount; ++i) {
        // The surface belongs to this room's slot, so it is carried across the assignment.
        const int32_t surface = views[i].surfaceId;
        views[i] = source.views[i];
        views[i].surfaceId = surface;
        // The source's camera id must not stay here: Clear destroys the camera of each slot, so
        // two rooms sharing one would destroy it under each other. The slot keeps -1 outside layer
        // mode or when no clone is made.
        views[i].cameraId = -1;
        if (!Runner_Game().header.layerMode) continue;
        if (const CCamera* camera = Camera_Manager().CloneCamera(source.views[i].cameraId))
            views[i].cameraId = camera->id;
    }
}

// The source must be a different room, since clearing comes first and would empty it.
void CRoom::CopyFrom(const CRoom* source, bool createInstances) {
    Clear();
    if (!source) return;
    CopyRoomValues(*source);
    // The new world has to be in place before the instances are copied, because their bodies are
    // created from this room.
    physicsWorld.reset();
    if (source->physicsWorld) physicsWorld = MakeMem<CPhysicsWorld>(*source->physicsWorld);
    // Layers come before instances, as creating instances from records looks up the layer that
    // holds each one's element.
    Layer_CopyRoomLayers(this, source);
    record_ = source->record_;
    records_ = source->records_;
    // A room with private records takes its own clone at once; other rooms go on sharing the
    // source's set.
    if (ownsTemplate && records_) records_ = std::make_shared<RoomRecords>(*records_);
    // Tiles come from the records when instances are made, and otherwise from the source's current
    // tiles. A room with private records gets no tiles in the second case.
    if (createInstances && records_) {
        CreateInstancesFromRecords();
    } else if (!ownsTemplate) {
        tiles = source->tiles;
    }
    // A template never runs and so adds nothing here; a running source hands over its instances in
    // their current state.
    CopyLiveInstances(*source);
}

void CRoom::CreateInstancesFromRecords() {
    for (const RoomInstanceRecord& r : records_->instances) {
        // A skipped record leaves no entry in createdIds either, so the room start has nothing to
        // run for it.
        if (r.object < 0) continue;
        CInstance* instance =
            MemNew<CInstance>(static_cast<float>(r.x), static_cast<float>(r.y), r.id, r.object, true);
        instance->SetImageXScale(r.xScale);
        instance->SetImageYScale(r.yScale);
        instance->imageBlend = static_cast<uint32_t>(BlendOf(r.colour));
        instance->imageAlpha = AlphaOf(r.colour);
        instance->SetImageAngle(r.rotation);
        // The layer is found through the element carrying the instance's id. With a null layer,
        // InsertInstance chooses one itself.
        InsertInstance(instance, Layer_FindById(this, Layer_FindInstanceElementLayer(this, r.id)));
        createdIds.push_back({r.id, r.creationCode, r.preCreateCode});
    }
    tiles.reserve(records_->tiles.size());
    for (const RoomTileRecord& r : records_->tiles)
        tiles.push_back(TileFromRecord(r));
}

// The instances a running source holds: full copies of the active ones, by depth; copies of the
// deactivated ones outside their objects' lists.
void CRoom::CopyLiveInstances(const CRoom& source) {
    source.active.ForEach([this](CInstance* from) {
        CInstance* copy = MemNew<CInstance>(from->x, from->y, from->id, from->objectIndex, false);
        // The state is copied before the instance is linked, since AddByDepth places it by the
        // depth it has at that moment.
        copy->CopyFrom(*from, true);
        copy->CreatePhysicsBody(this);
        active.AddByDepth(copy);
        Instance_IdMap().Insert(copy->id, copy);
    });
    source.deactivated.ForEach([this](CInstance* from) {
        CInstance* copy = MemNew<CInstance>(from->x, from->y, from->id, from->objectIndex, false);
        copy->CopyFrom(*from, false);
        // Appending in source order keeps the order of deactivation.
        deactivated.Append(copy);
        Instance_IdMap().Insert(copy->id, copy);
    });
}

// Clones the record set, makes the clone this room's and returns it for writing, so rooms that
// share the old set see no change. The reference is good only until the records are replaced
// again, and each call costs a full copy.
RoomRecords& CRoom::OwnRecords() {
    auto copy = records_ ? std::make_shared<RoomRecords>(*records_) : std::make_shared<RoomRecords>();
    RoomRecords& records = *copy;
    records_ = std::move(copy);
    return records;
}

int CRoom::AddInstanceRecord(float x, float y, int object) {
    RoomRecords& records = OwnRecords();
    RoomInstanceRecord r;
    // Fractions are cut toward zero: 10.7 becomes 10 and -3.5 becomes -3.
    r.x = TruncToInt32(x);
    r.y = TruncToInt32(y);
    r.object = object;
    // The counter holds the last id given out, so it is raised first: after 100 the new record
    // gets 101. Only the record is added; no live instance appears in this room.
    r.id = ++Runner_Game().lastInstanceId;
    records.instances.push_back(r);
    records.hasInstanceList = true;
    return r.id;
}

int CRoom::AddTile(int background, int left, int top, int width, int height, float x, float y, float depth,
                   float xScale, float yScale, uint32_t colour) {
    RoomRecords& records = OwnRecords();
    // The values are matched to the fields by position, so their order has to follow the
    // declaration of RoomTileRecord. Depth is truncated like x and y, and the id comes from the
    // tile counter, separate from that of instances.
    RoomTileRecord r{TruncToInt32(x),
                     TruncToInt32(y),
                     background,
                     left,
                     top,
                     width,
                     height,
                     TruncToInt32(depth),
                     ++Runner_Game().lastTileId,
                     xScale,
                     yScale,
                     colour};
    records.tiles.push_back(r);
    return r.id;
}

void CRoom::ClearInstanceRecords() {
    // Without records there is nothing to clear, and the test avoids creating an empty set. Live
    // instances are not touched.
    if (records_) OwnRecords().instances.clear();
}

void CRoom::ClearTileRecords() {
    if (records_) OwnRecords().tiles.clear();
    std::vector<CRoomTile>().swap(tiles);
    // The cached index would otherwise point into the tiles just dropped.
    cachedTile = -1;
}
