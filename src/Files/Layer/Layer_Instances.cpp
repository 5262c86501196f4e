// Instances on layers: binding, removal, depth changes and the place of deactivated instances.
#include "Files/Base/Console.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_Numeric.h"
#include "Files/Layer/Layer_Main.h"
#include "Files/Room/Room_Class.h"

namespace {

CLayerInstanceElement* ElementOf(CRoom* room, int32_t instanceId) {
    CLayerInstanceElement* const* element = room->layers.instances.FindValue(instanceId);
    return element ? *element : nullptr;
}

void Unlink(CRoom* room, CLayer* layer, CLayerInstanceElement* element) {
    room->layers.elements.Remove(element->id);
    room->layers.instances.Remove(element->instanceId);
    layer->elements.Remove(element);
    if (room->layers.lastElement == element) room->layers.lastElement = nullptr;
    Layer_GiveBack(element);
    if (layer->dynamic && layer->elements.count == 0) Layer_Destroy(room, layer->id);
}

// The element's place after its instance's deactivated flag changed: back when deactivated.
void Relink(CLayerInstanceElement* element, const CInstance* instance) {
    CLayer* layer = element->layer;
    layer->elements.Remove(element);
    if (instance->deactivated)
        layer->elements.PushBack(element);
    else
        layer->elements.PushFront(element);
}

} // namespace

void Layer_AddInstanceToLayer(CRoom* room, CLayer* layer, CInstance* instance) {
    if (!room || !layer || !instance || instance->onLayer) return;
    CLayerInstanceElement* element = ElementOf(room, instance->id);
    const bool reused = element != nullptr;
    if (reused && element->instance) {
        ErrorConsole->Output("Attempting to add instance %d multiple times to a layer", instance->id);
        return;
    }
    if (!reused) {
        element = Layer_New<CLayerInstanceElement>();
        element->id = Layer_State().elementCounter++;
        element->instanceId = instance->id;
    }
    element->instance = instance;
    instance->layerId = layer->id;
    instance->onLayer = 1;
    instance->depth = static_cast<float>(layer->depth);
    element->active = true;
    if (!reused)
        Layer_LinkElement(room, layer, element, instance->deactivated);
    else if (instance->deactivated)
        Relink(element, instance);
}

void Layer_AddInstance(CRoom* room, CInstance* instance) {
    if (!room || !instance || !Layer_Mode() || instance->onLayer) return;
    CLayer* layer = instance->layerId != -1 ? Layer_FindById(room, instance->layerId) : nullptr;
    if (!layer) {
        const int32_t depth = TruncToInt32(instance->depth);
        layer = Layer_FindAtDepth(room, depth, true);
        if (!layer) layer = Layer_CreateDynamic(room, depth);
    }
    Layer_AddInstanceToLayer(room, layer, instance);
}

void Layer_RemoveInstance(CRoom* room, CInstance* instance) {
    if (!room || !instance || !instance->onLayer) return;
    if (CLayer* layer = Layer_FindById(room, instance->layerId)) {
        Layer_RemoveInstanceElement(room, layer, instance);
        return;
    }
    instance->onLayer = 0;
    instance->layerId = -1;
}

void Layer_RemoveInstanceElement(CRoom* room, CLayer* layer, CInstance* instance) {
    if (!room || !layer || !instance || !instance->onLayer) return;
    CLayerInstanceElement* element = ElementOf(room, instance->id);
    if (!element) return;
    if (element->layer != layer) {
        ErrorConsole->Output("Layer system integrity compromised, instance %d not on layer %d\n", instance->id,
                             layer->id);
        return;
    }
    instance->onLayer = 0;
    instance->layerId = -1;
    Unlink(room, layer, element);
}

void Layer_RemoveInstanceElementById(CRoom* room, CLayer* layer, int32_t instanceId) {
    if (!room || !layer) return;
    CLayerInstanceElement* element = ElementOf(room, instanceId);
    if (!element) return;
    if (element->layer != layer) {
        ErrorConsole->Output("Layer system integrity compromised, instance %d not on layer %d\n", instanceId,
                             layer->id);
        return;
    }
    Unlink(room, layer, element);
}

void Layer_InstanceDepthChanged(CRoom* room, CInstance* instance) {
    if (!room || !instance || !instance->onLayer) return;
    CLayer* layer = Layer_FindById(room, instance->layerId);
    if (!layer) return;
    const int32_t depth = TruncToInt32(instance->depth);
    if (depth == layer->depth) return;
    const auto* only = Layer_As<CLayerInstanceElement>(layer->elements.count == 1 ? layer->elements.first : nullptr);
    if (layer->dynamic && only && only->instance == instance) {
        Layer_SetDepth(room, layer, depth, true);
        return;
    }
    Layer_RemoveInstance(room, instance);
    instance->layerId = -1;
    Layer_AddInstance(room, instance);
}

void Layer_RelinkInstanceElement(CRoom* room, CInstance* instance) {
    if (!room || !instance || !Layer_Mode() || !instance->onLayer) return;
    CLayerInstanceElement* element = ElementOf(room, instance->id);
    if (element && element->layer) Relink(element, instance);
}

void Layer_SortDeactivated(CLayer* layer) {
    CLayerElement* e = layer->elements.last;
    // Walks from the back; each moved element is passed over when the walk reaches it again.
    for (int32_t left = layer->elements.count; e && left > 0; --left) {
        CLayerElement* previous = e->prev;
        auto* element = Layer_As<CLayerInstanceElement>(e);
        if (element && element->instance && element->instance->deactivated && e != layer->elements.last) {
            layer->elements.Remove(e);
            layer->elements.PushBack(e);
        }
        e = previous;
    }
}
