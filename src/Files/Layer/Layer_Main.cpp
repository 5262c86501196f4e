// Layers of a room: lookups, creation, insertion by depth, depth changes with the merge of dynamic
// layers, and destruction.
#include <algorithm>

#include "Files/Base/Utf8.h"
#include "Files/Layer/Layer_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Runner/Runner_Text.h"

namespace {

bool SameName(const char* a, const char* b) {
    return a && b && Utf8_CompareNoCase(a, b) == 0;
}

int32_t NextLayerId() {
    LayerRunState& state = Layer_State();
    state.lastLayerId = std::max(state.lastLayerId, state.highestReadLayerId) + 1;
    return state.lastLayerId;
}

// Every element of `from` takes `into` as its layer (instances take its id) and follows its
// elements; `from` goes back to the pool.
void Merge(CRoom* room, CLayer* from, CLayer* into) {
    for (CLayerElement* e = from->elements.first; e; e = e->next) {
        e->layer = into;
        if (auto* element = Layer_As<CLayerInstanceElement>(e); element && element->instance)
            element->instance->layerId = into->id;
    }
    into->elements.Append(from->elements);
    room->layers.list.Remove(from);
    room->layers.layers.Remove(from->id);
    Layer_GiveBackLayer(from);
}

} // namespace

CRoom* Layer_GetTargetRoom() {
    const int32_t target = Layer_State().targetRoom;
    if (target != -1)
        if (CRoom* room = Room_Get(target)) return room;
    return Run_CurrentRoom();
}

CLayer* Layer_FindById(CRoom* room, int32_t id) {
    if (!room) return nullptr;
    CLayer* const* layer = room->layers.layers.FindValue(id);
    return layer ? *layer : nullptr;
}

CLayer* Layer_FindByName(CRoom* room, const char* name) {
    if (!room || !name) return nullptr;
    for (CLayer* layer = room->layers.list.first; layer; layer = layer->next)
        if (SameName(layer->name, name)) return layer;
    return nullptr;
}

CLayer* Layer_FindAtDepth(CRoom* room, int32_t depth, bool dynamicOnly) {
    if (!room) return nullptr;
    for (CLayer* layer = room->layers.list.first; layer && layer->depth <= depth; layer = layer->next)
        if (layer->depth == depth && (!dynamicOnly || layer->dynamic)) return layer;
    return nullptr;
}

CLayerElement* Layer_FindElement(CRoom* room, int32_t id, CLayer** layer) {
    if (layer) *layer = nullptr;
    if (!room) return nullptr;
    RoomLayers& layers = room->layers;
    CLayerElement* element = layers.lastElement;
    if (!element || element->id != id) {
        CLayerElement* const* found = layers.elements.FindValue(id);
        if (!found) return nullptr;
        element = layers.lastElement = *found;
    }
    if (layer) *layer = element->layer;
    return element;
}

CLayerElement* Layer_FindElementByName(CLayer* layer, const char* name) {
    if (!layer || !name) return nullptr;
    for (CLayerElement* e = layer->elements.first; e; e = e->next)
        if (SameName(e->name, name)) return e;
    return nullptr;
}

CLayerElement* Layer_FindElementInLayer(CLayer* layer, int32_t id) {
    if (!layer) return nullptr;
    for (CLayerElement* e = layer->elements.first; e; e = e->next)
        if (e->id == id) return e;
    return nullptr;
}

int32_t Layer_FindInstanceElementLayer(CRoom* room, int32_t instanceId) {
    if (!room) return -1;
    CLayerInstanceElement* const* element = room->layers.instances.FindValue(instanceId);
    return element && (*element)->layer ? (*element)->layer->id : -1;
}

CLayer* Layer_Create(CRoom* room, int32_t depth, const char* name) {
    if (!room) return nullptr;
    CLayer* layer = Layer_TakeLayer();
    layer->id = NextLayerId();
    layer->depth = depth;
    layer->ownedName = Text_Copy(name);
    layer->name = layer->ownedName.get();
    Layer_Insert(room, layer);
    return layer;
}

CLayer* Layer_CreateDynamic(CRoom* room, int32_t depth) {
    CLayer* layer = Layer_Create(room, depth, nullptr);
    if (layer) layer->dynamic = true;
    return layer;
}

void Layer_Insert(CRoom* room, CLayer* layer) {
    if (!room || !layer) return;
    CLayer* before = room->layers.list.first;
    while (before && before->depth <= layer->depth) before = before->next;
    room->layers.list.InsertBefore(layer, before);
    room->layers.layers.Insert(layer->id, layer);
}

void Layer_SetDepth(CRoom* room, CLayer* layer, int32_t depth, bool merge) {
    if (!room || !layer || layer->depth == depth) return;
    const int32_t old = layer->depth;
    layer->depth = depth;
    LayerList<CLayer>& list = room->layers.list;
    if (depth < old) {
        // Ends before every layer of the new depth.
        CLayer* after = layer->prev;
        while (after && after->depth >= depth) after = after->prev;
        if (after == layer->prev) return;
        list.Remove(layer);
        list.InsertAfter(layer, after);
        return;
    }
    // Ends after every layer of the new depth, or merges into a dynamic one of that depth.
    for (CLayer* at = layer->next; at; at = at->next) {
        if (at->depth > depth) {
            if (at == layer->next) return;
            list.Remove(layer);
            list.InsertBefore(layer, at);
            return;
        }
        if (at->depth == depth && merge && at->dynamic && layer->dynamic) {
            Merge(room, layer, at);
            return;
        }
    }
    if (layer == list.last) return;
    list.Remove(layer);
    list.PushBack(layer);
}

void Layer_Destroy(CRoom* room, int32_t id) {
    CLayer* layer = Layer_FindById(room, id);
    if (!layer) return;
    while (CLayerElement* element = layer->elements.first)
        Layer_ReleaseElement(room, layer, element, true);
    room->layers.list.Remove(layer);
    room->layers.layers.Remove(layer->id);
    Layer_GiveBackLayer(layer);
}
