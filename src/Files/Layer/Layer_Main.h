// The layer system's operations and run-wide state. Missing room, layer, element or instance
// arguments make an operation return without effect. Main thread only.
//
// Invariants: every element of a room is in its element map under its id, every instance element
// in its instance map under its instance id; an instance's on-layer flag is set exactly when an
// active instance element of the current room points at it (its `layerId` is then that element's
// layer); instance elements of deactivated instances stand at the back of their layer.
#pragma once

#include <cstdint>
#include <vector>

#include "Files/Layer/Layer_Class.h"

class CInstance;
class CRoom;
class DataRecord;

// Run-wide state.
struct LayerRunState {
    int32_t elementCounter = 0;     // post-incremented for every new element id
    int32_t highestReadLayerId = 0; // the largest layer id of the rooms read from the data file
    int32_t lastLayerId = 0;        // the last layer id handed out at run time
    int32_t targetRoom = -1;        // the builtins' room; -1 the current room
    uint32_t globalMask = kTilemapDefaultMask;
    bool forceDepth = false;
    int32_t forcedDepth = 0;
    MemPtr<CInstance> scriptInstance; // self and other of layer scripts
};
LayerRunState& Layer_State();

bool Layer_Mode();
// Creates the pools once, deletes the layer-script instance and resets the global tilemap mask.
void Layer_Init();

// Lookups (a null room finds nothing).
CRoom* Layer_GetTargetRoom();
CLayer* Layer_FindById(CRoom* room, int32_t id);
CLayer* Layer_FindByName(CRoom* room, const char* name);
CLayer* Layer_FindAtDepth(CRoom* room, int32_t depth, bool dynamicOnly);
CLayerElement* Layer_FindElement(CRoom* room, int32_t id, CLayer** layer = nullptr);
CLayerElement* Layer_FindElementByName(CLayer* layer, const char* name);
CLayerElement* Layer_FindElementInLayer(CLayer* layer, int32_t id);
int32_t Layer_FindInstanceElementLayer(CRoom* room, int32_t instanceId);

// Layers. Layer_TakeLayer hands out a pooled layer; Layer_GiveBackLayer takes back an unlinked one.
CLayer* Layer_TakeLayer();
void Layer_GiveBackLayer(CLayer* layer);
CLayer* Layer_Create(CRoom* room, int32_t depth, const char* name);
CLayer* Layer_CreateDynamic(CRoom* room, int32_t depth);
void Layer_Insert(CRoom* room, CLayer* layer);
void Layer_SetDepth(CRoom* room, CLayer* layer, int32_t depth, bool merge);
void Layer_Destroy(CRoom* room, int32_t id);

// Elements. A pooled element of the kind (1-7), defaults set; Layer_GiveBack returns one unlinked.
CLayerElement* Layer_NewElement(int32_t kind);
template <typename T>
T* Layer_New() {
    return static_cast<T*>(Layer_NewElement(T::kKind));
}
void Layer_GiveBack(CLayerElement* element);
// Tile blocks: one taken from their pool (empty), or every block of a list given back.
CLayerTileBlock* Layer_TakeTileBlock();
void Layer_GiveBackTileBlocks(LayerList<CLayerTileBlock>& blocks);
int32_t Layer_AddElement(CRoom* room, CLayer* layer, CLayerElement* element, bool activate);
int32_t Layer_AddElementAtDepth(CRoom* room, int32_t depth, CLayerElement* element, bool activate, bool dynamic);
void Layer_LinkElement(CRoom* room, CLayer* layer, CLayerElement* element, bool atBack);
void Layer_ActivateElement(CRoom* room, CLayer* layer, CLayerElement* element);
void Layer_DeactivateElement(CLayerElement* element);
void Layer_MoveElement(CRoom* room, CLayerElement* element, CLayer* target);
void Layer_ReleaseElement(CRoom* room, CLayer* layer, CLayerElement* element, bool destroyInstance);
void Layer_DestroyElement(CRoom* room, int32_t id, bool destroyEmptyDynamic, bool destroyInstance);

// Tilemap cells: a copy of another map (cells copied, mask reset), or a size with new cells, all 0
// (a negative size gives a 0 x 0 map; the byte count is computed in 64 bits).
void Layer_CopyTilemap(CLayerTilemap& to, const CLayerTilemap& from);
void Layer_SizeTilemap(CLayerTilemap& map, int32_t width, int32_t height);

// Instances.
void Layer_AddInstance(CRoom* room, CInstance* instance);
void Layer_AddInstanceToLayer(CRoom* room, CLayer* layer, CInstance* instance);
void Layer_RemoveInstance(CRoom* room, CInstance* instance);
void Layer_RemoveInstanceElement(CRoom* room, CLayer* layer, CInstance* instance);
void Layer_RemoveInstanceElementById(CRoom* room, CLayer* layer, int32_t instanceId);
void Layer_InstanceDepthChanged(CRoom* room, CInstance* instance);
void Layer_RelinkInstanceElement(CRoom* room, CInstance* instance);
// Moves every instance element of a deactivated instance to the back of its layer.
void Layer_SortDeactivated(CLayer* layer);

// Rooms: the ROOM record's layer list, the copy at room start, room start and end, freeing.
void Layer_BuildFromRoomData(CRoom* room, const DataRecord& record);
// A template's legacy tile records as tile-block elements, one per depth in the order the depths
// first appear, each on the first layer of that depth (a new layer when the room has none).
void Layer_AddRoomTiles(CRoom* room, const std::vector<RoomTileRecord>& tiles);
void Layer_CopyRoomLayers(CRoom* destination, const CRoom* source);
void Layer_FreeRoomLayers(CRoom* room);
void Layer_StartRoom(CRoom* room);
void Layer_ReleaseRoomElements(CRoom* room);
// Scrolling and element animation (once per step).
void Layer_UpdateRoom(CRoom* room);
