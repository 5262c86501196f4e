// The room record. The room table holds one template per room of the game data file (a template
// never runs); a running room is a copy of its template whose instances are made from the
// template's instance records. A persistent room's running copy is kept and reused on the next
// visit.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Files/Layer/Layer_Class.h"
#include "Files/Room/Room_Tile.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Room/Room_InstanceList.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_Text.h"

class CCode;

inline constexpr int kRoomViewCount = 8;
inline constexpr int kRoomBackgroundCount = 8;
inline constexpr int32_t kRoomDefaultColour = 0xC0C0C0;

// A background slot (the values a clear gives).
struct CRoomBackground {
    bool visible = false;
    bool foreground = false;
    int32_t index = -1;
    float x = 0;
    float y = 0;
    bool tileX = true;
    bool tileY = true;
    float hspeed = 0;
    float vspeed = 0;
    float xScale = 1;
    float yScale = 1;
    int32_t blend = 0xFFFFFF;
    float alpha = 1;
};

// A view slot (the values a clear gives).
struct CRoomView {
    bool visible = false;
    float x = 0;
    float y = 0;
    float width = 640;
    float height = 480;
    int32_t portX = 0;
    int32_t portY = 0;
    int32_t portWidth = 640;
    int32_t portHeight = 480;
    float angle = 0;
    int32_t borderX = 32;
    int32_t borderY = 32;
    int32_t hspeed = -1; // -1: unlimited
    int32_t vspeed = -1;
    int32_t follow = -1;
    int32_t surfaceId = -1; // the surface the view draws into; kept by copies
    int32_t cameraId = -1;  // layer mode
};

// An instance record of a template (the ROOM chunk's 40-byte record), with the code records that its
// two code indices name (null for -1).
struct RoomInstanceRecord {
    int32_t x = 0;
    int32_t y = 0;
    int32_t object = 0; // negative: no instance is made
    int32_t id = 0;
    float xScale = 1;
    float yScale = 1;
    uint32_t colour = 0xFFFFFFFF; // alpha << 24 | blend
    float rotation = 0;
    CCode* creationCode = nullptr;
    CCode* preCreateCode = nullptr;
};

// A template's records. A record array is never changed in place: an add makes a new array one entry
// longer, so a room that shares the old one keeps it intact.
struct RoomRecords {
    bool hasInstanceList = false; // false: the record had no instances (the list is null)
    std::vector<RoomInstanceRecord> instances;
    std::vector<RoomTileRecord> tiles;
};

// An instance made from a template record when the room was copied: its id and the record's codes,
// consumed by the room start.
struct RoomCreatedInstance {
    int32_t id;
    CCode* creationCode;
    CCode* preCreateCode;
};

class CRoom {
public:
    CRoom() = default;
    ~CRoom();
    CRoom(const CRoom&) = delete;
    CRoom& operator=(const CRoom&) = delete;

    // Fills a template from its ROOM record; a record that does not fit the file throws.
    void Load(const DataRecord& record);
    // Makes this room a copy of the source; with createInstances the template's instance records
    // become live instances (in the current room's id map and spatial index) and its tile records
    // the legacy tiles. A null source only clears.
    void CopyFrom(const CRoom* source, bool createInstances);
    // A room made at run time: a private template of no records and speed 30.
    void Create();
    // The defaults of a new room; every instance of both lists is freed.
    void Clear();

    // The template's records (room_instance_add, room_tile_add, room_instance_clear): each add takes
    // the next id of its counter and returns it.
    int AddInstanceRecord(float x, float y, int object);
    int AddTile(int background, int left, int top, int width, int height, float x, float y, float depth,
                float xScale, float yScale, uint32_t colour);
    void ClearInstanceRecords();
    // room_tile_clear: the template's tile records and the room's tiles.
    void ClearTileRecords();
    const RoomRecords* Records() const { return records_.get(); }
    // Where the ROOM record lies in the game data (0 for a room made at run time).
    uint32_t Record() const { return record_; }

    // A new instance on the layer (layer mode), at the layer's depth.
    CInstance* AddInstanceLayer(float x, float y, CLayer* layer, int objectIndex);
    // A new instance of the object, id from the counter, in the object's lists, the active list by
    // depth, the id map and the spatial index; no event runs.
    CInstance* AddInstance(float x, float y, int objectIndex);
    // The same with the depth set before the instance is linked.
    CInstance* AddInstanceDepth(float x, float y, float depth, int objectIndex);
    // Frees every destroyed instance, from whichever list holds it; rebuilds the spatial index after
    // more than 250 destroyed instances.
    void RemoveDestroyedInstances();
    // Moves the instances whose deactivated flag changed since the last call between the two lists:
    // reactivated ones into the active list by depth and back into their objects' lists, deactivated
    // ones to the tail of the deactivated list and out of their objects' lists.
    void ApplyActivationChanges();
    // The clean-up event on every persistent instance of the active list.
    void RunCleanUpOnPersistent();
    // Layer mode: layer scrolling and element animation (nothing until the room has layers).
    void UpdateLayers();
    // Each background slot moves by its speed (the draw wraps tiled backgrounds).
    void ScrollBackgrounds();

    // Legacy tiles.
    int FindTile(int id);
    int AddTileRecord(const CRoomTile& tile);
    void DeleteTile(int index);
    void DeleteTileLayer(float depth);
    void DeleteTilesAt(float depth, float x, float y);
    void HideTileLayer(float depth);
    void ShowTileLayer(float depth);
    void ShiftTileLayer(float depth, float dx, float dy);
    void SetTileLayerDepth(float depth, float newDepth);
    int FindTileAt(float depth, float x, float y) const;
    // By depth, highest first; equal depths keep their order.
    void SortTiles();
    int TileCount() const { return static_cast<int>(tiles.size()); }
    int TileCapacity() const { return static_cast<int>(tiles.capacity()); }

    int32_t cachedTile = -1;
    MemText caption;
    int32_t speed = 30;
    int32_t width = 640;
    int32_t height = 480;
    bool persistent = false;
    int32_t colour = kRoomDefaultColour;
    bool showColour = true;
    CRoomBackground backgrounds[kRoomBackgroundCount];
    bool viewsEnabled = false;
    bool clearWindowBeforeViews = false;
    bool clearDisplayBuffer = false;
    CRoomView views[kRoomViewCount];
    MemText creationCodeName;      // empty when the room has a creation-code slot, null otherwise
    CCode* creationCode = nullptr; // not owned: the template and every copy share it
    bool physicsEnabled = false;
    int32_t gravityX = 0;
    int32_t gravityY = 0;
    float physicsScale = 0;
    MemPtr<CPhysicsWorld> physicsWorld; // null when physics is off
    InstanceList active;                   // ascending depth from head to tail
    InstanceList deactivated;              // in the order of deactivation
    std::vector<RoomCreatedInstance> createdIds;
    std::vector<CRoomTile> tiles;
    MemText name;
    bool ownsTemplate = false; // room_duplicate: private copies of the records
    int16_t formatVersion = 0; // the room format version of the record's flags
    RoomLayers layers;         // layer mode

private:
    void ClearInstances();
    void CreateInstancesFromRecords();
    // Onto the layer given, else (layer mode) the layer of its element or of its depth.
    void InsertInstance(CInstance* instance, CLayer* layer = nullptr);
    void CopyRoomValues(const CRoom& source);
    void CopyLiveInstances(const CRoom& source);
    RoomRecords& OwnRecords();

    uint32_t record_ = 0;
    std::shared_ptr<const RoomRecords> records_;
};

// The instance leaves the instance-id map (when it is the one found there under its id), its layer
// and the step's pending lists; it stays alive.
void Room_ForgetInstance(CInstance* instance);
