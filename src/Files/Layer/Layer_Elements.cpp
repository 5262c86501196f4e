// Elements of a layer: adding, linking, activation, moves between layers and release.
#include "Files/Code/Code_Instance.h"
#include "Files/Layer/Layer_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Command.h"

namespace {

// Takes the instance off whichever other instance element holds it (its on-layer flag names a layer
// of the room): that element is unlinked, leaves the maps and goes back to the pool.
void DetachFromOtherElement(CRoom* room, CInstance* instance) {
    if (!instance->onLayer) return;
    CLayer* layer = Layer_FindById(room, instance->layerId);
    if (!layer) return;
    for (CLayerElement* e = layer->elements.first; e; e = e->next) {
        auto* other = Layer_As<CLayerInstanceElement>(e);
        if (!other || other->instance != instance) continue;
        layer->elements.Remove(other);
        room->layers.elements.Remove(other->id);
        if (CLayerInstanceElement* const* mapped = room->layers.instances.FindValue(other->instanceId);
            mapped && *mapped == other)
            room->layers.instances.Remove(other->instanceId);
        if (room->layers.lastElement == other) room->layers.lastElement = nullptr;
        Layer_GiveBack(other);
        return;
    }
}

void ActivateInstanceElement(CRoom* room, CLayer* layer, CLayerInstanceElement* element) {
    CInstance* instance = element->instanceId >= 0 ? Instance_Find(element->instanceId) : nullptr;
    if (!instance) return;
    DetachFromOtherElement(room, instance);
    element->instance = instance;
    instance->layerId = layer->id;
    instance->onLayer = 1;
    element->active = true;
}

// The tile records become running tiles, 32 to a block: positions and depth as reals, the colour
// split into its blend and alpha, every tile visible.
void ActivateTileBlockElement(CLayerTileBlockElement* element) {
    element->tileCount = static_cast<int32_t>(element->tileList.size());
    CLayerTileBlock* block = nullptr;
    for (const RoomTileRecord& record : element->tileList) {
        if (!block || block->count == kTilesPerBlock) {
            block = Layer_TakeTileBlock();
            element->blocks.PushBack(block);
        }
        CRoomTile& tile = block->tiles[block->count++];
        tile = CRoomTile{static_cast<float>(record.x), static_cast<float>(record.y), record.background,
                         record.left, record.top, record.width, record.height, static_cast<float>(record.depth),
                         record.id, record.xScale, record.yScale, static_cast<int32_t>(record.colour & 0xFFFFFF),
                         static_cast<float>(record.colour >> 24) / 255.0f, true};
    }
    element->active = true;
}

} // namespace

int32_t Layer_AddElement(CRoom* room, CLayer* layer, CLayerElement* element, bool activate) {
    if (!room || !layer || !element) return -1;
    element->id = Layer_State().elementCounter++;
    Layer_LinkElement(room, layer, element, false);
    if (activate) Layer_ActivateElement(room, layer, element);
    return element->id;
}

int32_t Layer_AddElementAtDepth(CRoom* room, int32_t depth, CLayerElement* element, bool activate, bool dynamic) {
    if (!room || !element) return -1;
    CLayer* layer = Layer_FindAtDepth(room, depth, dynamic);
    if (!layer && dynamic) layer = Layer_CreateDynamic(room, depth);
    if (!layer) return -1;
    return Layer_AddElement(room, layer, element, activate);
}

void Layer_LinkElement(CRoom* room, CLayer* layer, CLayerElement* element, bool atBack) {
    if (atBack)
        layer->elements.PushBack(element);
    else
        layer->elements.PushFront(element);
    element->layer = layer;
    room->layers.elements.Insert(element->id, element);
    if (auto* instance = Layer_As<CLayerInstanceElement>(element))
        room->layers.instances.Insert(instance->instanceId, instance);
}

void Layer_ActivateElement(CRoom* room, CLayer* layer, CLayerElement* element) {
    if (!room || !layer || !element || element->active) return;
    if (auto* instance = Layer_As<CLayerInstanceElement>(element)) {
        ActivateInstanceElement(room, layer, instance);
        return;
    }
    if (auto* tiles = Layer_As<CLayerTileBlockElement>(element)) {
        ActivateTileBlockElement(tiles);
        return;
    }
    if (element->kind >= kLayerElementBackground && element->kind <= kLayerElementTile) element->active = true;
}

void Layer_DeactivateElement(CLayerElement* element) {
    if (auto* e = Layer_As<CLayerInstanceElement>(element)) {
        if (CInstance* instance = e->instanceId >= 0 ? Instance_Find(e->instanceId) : nullptr) {
            instance->onLayer = 0;
            instance->layerId = -1;
        }
        e->instance = nullptr;
    }
    if (auto* tiles = Layer_As<CLayerTileBlockElement>(element)) Layer_GiveBackTileBlocks(tiles->blocks);
    element->active = false;
}

void Layer_MoveElement(CRoom* room, CLayerElement* element, CLayer* target) {
    if (!room || !element || !target || element->layer == target) return;
    if (element->layer) element->layer->elements.Remove(element);
    auto* e = Layer_As<CLayerInstanceElement>(element);
    if (e && e->instance) {
        e->instance->layerId = target->id;
        e->instance->onLayer = 1;
    }
    target->elements.PushFront(element);
    element->layer = target;
    if (e && e->instance) Layer_RelinkInstanceElement(room, e->instance);
}

void Layer_ReleaseElement(CRoom* room, CLayer* layer, CLayerElement* element, bool destroyInstance) {
    if (!room || !layer || !element) return;
    room->layers.elements.Remove(element->id);
    if (room->layers.lastElement == element) room->layers.lastElement = nullptr;
    Layer_DeactivateElement(element);
    CInstance* destroy = nullptr;
    if (auto* e = Layer_As<CLayerInstanceElement>(element)) {
        room->layers.instances.Remove(e->instanceId);
        if (destroyInstance && e->instanceId >= 0) destroy = Instance_Find(e->instanceId);
    }
    // Unlinked before the destroy events run, so that what they do to the layer cannot reach it.
    layer->elements.Remove(element);
    Layer_GiveBack(element);
    if (destroy && !destroy->marked && !destroy->deactivated) Command_InstanceDestroy(destroy);
}

void Layer_DestroyElement(CRoom* room, int32_t id, bool destroyEmptyDynamic, bool destroyInstance) {
    CLayer* layer = nullptr;
    CLayerElement* element = Layer_FindElement(room, id, &layer);
    if (!element || !layer) return;
    Layer_ReleaseElement(room, layer, element, destroyInstance);
    if (destroyEmptyDynamic && layer->dynamic && layer->elements.count == 0) Layer_Destroy(room, layer->id);
}
