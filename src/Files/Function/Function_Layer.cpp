// The layer builtins: finding, creating and destroying layers, their fields, their instances, the
// target room, element moves and the forced draw depth.
#include <cstdio>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Function/Function_LayerShared.h"
#include "Files/Object/Object_Class.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Instances.h"

// Hands ok back unchanged, so a builtin can test its count and leave in one line. The builtins
// here store their failure answer in result before the call and read args after it, so a wrong
// count never reaches an argument that was not passed. A message wins over the name, which is why
// callers with their own message pass an empty name.
bool LayerFn_Count(bool ok, const char* name, const char* message) {
    if (ok) return true;
    if (message && *message) {
        ShowRuntimeError(message, false);
    } else {
        // With no message, a name such as layer_destroy becomes "layer_destroy() - wrong number of
        // arguments". The text is cut to fit the buffer if the name is too long.
        char text[128];
        std::snprintf(text, sizeof text, "%s() - wrong number of arguments", name);
        ShowRuntimeError(text, false);
    }
    return false;
}

void LayerFn_Report(const char* text) {
    // The text goes in as an argument and not as the format, so a percent sign in it prints as it
    // is.
    ErrorConsole->Output("%s", text);
}

// The kind of the argument decides the lookup: a string is a layer name, any other kind is
// converted to an integer id. The string "12" therefore looks for a layer named 12, not for id 12.
CLayer* LayerFn_Layer(CRoom* room, const ScriptValue* args, int n) {
    if (args[n].Kind() == VALUE_STRING) return Layer_FindByName(room, GetArgString(args, n));
    return Layer_FindById(room, GetArgInt32(args, n));
}

// Null means either no target room or no such layer, and only the second is reported. An empty
// text keeps the lookup silent, as layer_exists needs. The text is dereferenced, so it must not be
// null.
CLayer* LayerFn_FoundLayer(const ScriptValue* args, const char* missing) {
    CRoom* room = Layer_GetTargetRoom();
    if (!room) return nullptr;
    CLayer* layer = LayerFn_Layer(room, args, 0);
    if (!layer && *missing) LayerFn_Report(missing);
    return layer;
}

// The last argument tells Layer_AddElement whether the target room is the one now running. Returns
// what Layer_AddElement answers.
int32_t LayerFn_AddMade(CLayer* layer, CLayerElement* element) {
    CRoom* room = Layer_GetTargetRoom();
    return Layer_AddElement(room, layer, element, room == Run_CurrentRoom());
}

namespace {

// A new one-row array of the ids chosen from a list; their count.
template <typename Item, typename Keep>
int32_t IdArray(ScriptValue& result, const Item* first, Keep&& keep) {
    // The result becomes an array before any item is looked at, so an empty list or one with no
    // matches still gives an empty array and the count 0.
    result = MakeKind(VALUE_ARRAY);
    result.arr = RefArray_New(&result);
    int32_t n = 0;
    // The index moves on only for a kept item, so the array has no gaps: ids 3, 5 and 8 with 5
    // refused give [3, 8] and the count 2.
    for (const Item* item = first; item; item = item->next)
        if (keep(*item)) Array_SetElement(result, MakeReal(item->id), n++);
    return n;
}

// One setter for every plain layer field: the member pointer picks the field, and its type picks
// how the second argument is read. The result is -1 on success too, so a script cannot tell from
// it whether the layer was found.
template <BuiltinText Name, auto Field, BuiltinText Missing>
LAYER_BUILTIN(F_LayerSet) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 2, Name.text)) return;
    if (CLayer* layer = LayerFn_FoundLayer(args, Missing.text))
        layer->*Field = LayerFn_Read<typename LayerFieldOf<decltype(Field)>::Type, LayerRead::ByType>(args, 1);
}

// NotFound answers a wrong count, a missing room and a missing layer alike. It can equal a real
// value: layer_get_depth gives -1 for a missing layer and also for a layer at depth -1.
template <BuiltinText Name, auto Field, int NotFound, BuiltinText Missing>
LAYER_BUILTIN(F_LayerGet) {
    result = MakeReal(NotFound);
    if (!LayerFn_Count(argc == 1, Name.text)) return;
    if (const CLayer* layer = LayerFn_FoundLayer(args, Missing.text)) result = MakeReal(LayerFn_Out(layer->*Field));
}

// The count in the row, 2, has to agree with the argc test in F_LayerSet. The name is a template
// argument, so each row gets its own function with its own error text.
template <BuiltinText Name, auto Field, BuiltinText Missing = "">
constexpr BuiltinRow SetRow() {
    return {Name.text, F_LayerSet<Name, Field, Missing>, 2, true};
}
// As SetRow, with the count 1 that F_LayerGet tests for.
template <BuiltinText Name, auto Field, int NotFound, BuiltinText Missing = "">
constexpr BuiltinRow GetRow() {
    return {Name.text, F_LayerGet<Name, Field, NotFound, Missing>, 1, true};
}

// The argument is used as a name and never as an id, unlike in LayerFn_Layer.
LAYER_BUILTIN(F_LayerGetId) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 1, "layer_get_id")) return;
    const ArgumentText name(args, 0);
    if (const CLayer* layer = Layer_FindByName(Layer_GetTargetRoom(), name.Get())) result = MakeReal(layer->id);
}

// Answers with an array in every case, even after a wrong count: then the room is null, no
// argument is read and the walk has nothing to visit. Layers marked dynamic are left out. With
// layers 4 and 7 at depth 100, asking for 100 gives [4, 7].
LAYER_BUILTIN(F_LayerGetIdAtDepth) {
    const bool counted = LayerFn_Count(argc == 1, "", "layer_get_id_at_depth() - takes a single argument");
    const CRoom* room = counted ? Layer_GetTargetRoom() : nullptr;
    const int32_t depth = counted ? GetArgInt32(args, 0) : 0;
    const int32_t found = IdArray(result, room ? room->layers.list.first : nullptr,
                                  [depth](const CLayer& layer) { return !layer.dynamic && layer.depth == depth; });
    // No match gives [-1] and not an empty array, so a script can read element 0 without testing
    // the length.
    if (found == 0) Array_SetElement(result, MakeReal(-1), 0);
}

// The name is optional, so the table row carries -1 as its count and the lower bound is tested
// here. Arguments after the second are ignored. Without a name, Layer_Create gets null and not an
// empty string.
LAYER_BUILTIN(F_LayerCreate) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc >= 1, "", "layer_create() - must have at least 1 argument")) return;
    CRoom* room = Layer_GetTargetRoom();
    const int32_t depth = GetArgInt32(args, 0);
    if (argc >= 2) {
        const ArgumentText name(args, 1);
        if (const CLayer* layer = Layer_Create(room, depth, name.Get())) result = MakeReal(layer->id);
    } else if (const CLayer* layer = Layer_Create(room, depth, nullptr)) {
        result = MakeReal(layer->id);
    }
}

// The layer may be given by name or id; either way it is resolved first and destroyed by its id.
// The result stays -1 on success.
LAYER_BUILTIN(F_LayerDestroy) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 1, "layer_destroy")) return;
    if (const CLayer* layer = LayerFn_FoundLayer(args, "layer_destroy() - layer not found in current room\n"))
        Layer_Destroy(Layer_GetTargetRoom(), layer->id);
}

LAYER_BUILTIN(F_LayerDestroyInstances) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 1, "", "layer_destroy_instances() - takes one argument")) return;
    CLayer* layer = LayerFn_FoundLayer(args, "layer_destroy_instances() - can't find specified layer\n");
    if (!layer) return;
    CRoom* room = Layer_GetTargetRoom();
    // Elements of other kinds are stepped over, so everything before e is always a non-instance
    // element that stays in the list.
    for (CLayerElement* e = layer->elements.first; e;) {
        if (e->kind != kLayerElementInstance) {
            e = e->next;
            continue;
        }
        // The previous element is noted before the release, since e cannot be read after it. The
        // walk goes on from that element's new successor, or from the new head if e was first. For
        // instance A, other B, instance C: releasing A restarts at B, B is passed, and releasing C
        // leaves B with no successor, which ends the loop. This relies on Layer_ReleaseElement
        // unlinking e.
        CLayerElement* before = e->prev;
        Layer_ReleaseElement(room, layer, e, true);
        e = before ? before->next : layer->elements.first;
    }
}

// Works in two ways. In the running room the instance itself is looked up and moved; in another
// room just an element carrying the instance's id is placed. A missing layer is a runtime error,
// while a missing room returns silently.
LAYER_BUILTIN(F_LayerAddInstance) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 2, "layer_add_instance")) return;
    CRoom* room = Layer_GetTargetRoom();
    CLayer* layer = room ? LayerFn_Layer(room, args, 0) : nullptr;
    if (!layer) {
        if (room) ShowRuntimeError("layer_add_instance() - could not find specified layer in current room", false);
        return;
    }
    const int32_t id = GetArgInt32(args, 1);
    if (room == Run_CurrentRoom()) {
        CInstance* instance = Instance_Find(id);
        if (!instance) {
            ShowRuntimeError("layer_add_instance() - could not find specified instance", false);
            return;
        }
        // Taken off its old layer before it joins the new one, so the instance does not end up on
        // two layers.
        Layer_RemoveInstance(room, instance);
        Layer_AddInstanceToLayer(room, layer, instance);
        return;
    }
    // From the inside out: the id of the layer whose element carries this instance id, then that
    // layer, then the removal of the element. This keeps one element per instance when the id was
    // already placed in the room.
    Layer_RemoveInstanceElementById(room, Layer_FindById(room, Layer_FindInstanceElementLayer(room, id)), id);
    auto* element = Layer_New<CLayerInstanceElement>();
    element->instanceId = id;
    Layer_AddElement(room, layer, element, false);
}

// An instance element's instance of the object or of one of its descendants.
bool HoldsObject(const CLayer& layer, int32_t object) {
    for (const CLayerElement* e = layer.elements.first; e; e = e->next) {
        const auto* element = Layer_As<CLayerInstanceElement>(e);
        const CInstance* instance = element ? element->instance : nullptr;
        // The exact object index is compared first; the ancestor search needs the instance's
        // object pointer, which may be null. Elements without a live instance do not count.
        if (instance && (instance->objectIndex == object || (instance->object && instance->object->HasAncestor(object))))
            return true;
    }
    return false;
}

// The second argument has two meanings, split at 100000: 5 asks for an instance of object 5 or of
// its descendants, 100005 asks for that single instance. The answer is 1 or 0, and -1 when the
// count is wrong or the layer or instance is not found.
LAYER_BUILTIN(F_LayerHasInstance) {
    constexpr int32_t kFirstInstanceId = 100000;
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 2, "layer_has_instance")) return;
    const CLayer* layer = LayerFn_FoundLayer(args, "layer_has_instance() - could not find specified layer in current room\n");
    if (!layer) return;
    const int32_t id = GetArgInt32(args, 1);
    if (id < kFirstInstanceId) {
        result = MakeReal(HoldsObject(*layer, id) ? 1 : 0);
        return;
    }
    const CInstance* instance = Instance_Find(id);
    if (!instance) {
        LayerFn_Report("layer_has_instance() - could not find specified instance\n");
        return;
    }
    // The layer id counts only while onLayer is set.
    result = MakeReal(instance->onLayer && instance->layerId == layer->id ? 1 : 0);
}

// A missing layer is an ordinary answer here, so nothing is reported and the default is 0, not -1.
LAYER_BUILTIN(F_LayerExists) {
    result = MakeReal(0);
    if (!LayerFn_Count(argc == 1, "layer_exists")) return;
    if (LayerFn_FoundLayer(args)) result = MakeReal(1);
}

// Stores the number as given and leaves result alone. The function does no counting itself; the
// count stands in its table row.
LAYER_BUILTIN(F_LayerSetTargetRoom) {
    Layer_State().targetRoom = GetArgInt32(args, 0);
}
// Gives back the stored number, so after a reset it is -1 and not the index of the running room.
LAYER_BUILTIN(F_LayerGetTargetRoom) {
    result = MakeReal(Layer_State().targetRoom);
}
LAYER_BUILTIN(F_LayerResetTargetRoom) {
    Layer_State().targetRoom = -1;
}

// Without a target room the answer is the real -1; a room whose layers are all dynamic gives an
// empty array.
LAYER_BUILTIN(F_LayerGetAll) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 0, "", "layer_get_all() - doesn't take any arguments")) return;
    if (const CRoom* room = Layer_GetTargetRoom())
        IdArray(result, room->layers.list.first, [](const CLayer& layer) { return !layer.dynamic; });
}

// Takes in elements of every kind. The ids are the ones the element builtins below look up.
LAYER_BUILTIN(F_LayerGetAllElements) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 1, "", "layer_get_all_elements() - takes one argument")) return;
    if (const CLayer* layer = LayerFn_FoundLayer(args, "layer_get_all_elements() - can't find specified layer\n"))
        IdArray(result, layer->elements.first, [](const CLayerElement&) { return true; });
}

// A layer without a name gives an empty string, while a layer that is not found gives the real -1,
// with no report.
LAYER_BUILTIN(F_LayerGetName) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 1, "", "layer_get_name() - takes a layer name or ID")) return;
    if (const CLayer* layer = LayerFn_FoundLayer(args)) result = MakeString(layer->name ? layer->name : "");
}

LAYER_BUILTIN(F_LayerDepth) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 2, "", "layer_depth() - wrong number of parameters")) return;
    CLayer* layer = LayerFn_FoundLayer(args, "layer_depth() - can't find specified layer\n");
    const int32_t depth = GetArgInt32(args, 1);
    // An unchanged depth ends here, so its instances are not put on the depth-changed list for
    // nothing.
    if (!layer || layer->depth == depth) return;
    Layer_SetDepth(Layer_GetTargetRoom(), layer, depth, false);
    for (CLayerElement* e = layer->elements.first; e; e = e->next)
        if (auto* element = Layer_As<CLayerInstanceElement>(e); element && element->instance) {
            element->instance->depth = static_cast<float>(depth);
            // AddUnique keeps an instance listed once, even if its layer changes depth several
            // times before the list is worked off.
            Run_DepthChangedList().AddUnique(element->instance);
        }
}

// The element of the first argument, with the family's lines for a missing room or element.
CLayerElement* FoundElement(const ScriptValue* args, const char* noRoom, const char* missing) {
    // The lookup is by element id across the room, with no layer needed. A missing room and a
    // missing element are reported with separate texts, and both give null.
    CRoom* room = Layer_GetTargetRoom();
    if (!room) {
        LayerFn_Report(noRoom);
        return nullptr;
    }
    CLayerElement* element = Layer_FindElement(room, GetArgInt32(args, 0));
    if (!element) LayerFn_Report(missing);
    return element;
}

LAYER_BUILTIN(F_LayerGetElementLayer) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 1, "", "layer_get_element_layer() - takes a single parameter")) return;
    const CLayerElement* element = FoundElement(args, "layer_get_element_layer() - room is invalid\n",
                                                "layer_get_element_layer() - can't find specified element\n");
    if (!element) return;
    // An element can be found and still have no layer, so this is tested apart from the lookup and
    // has its own report.
    if (!element->layer) {
        LayerFn_Report("layer_get_element_layer() - element is not on a valid layer\n");
        return;
    }
    result = MakeReal(element->layer->id);
}

LAYER_BUILTIN(F_LayerGetElementType) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 1, "", "layer_get_element_type() - takes a single parameter")) return;
    if (const CLayerElement* element = FoundElement(args, "layer_get_element_type() - room is invalid\n",
                                                    "layer_get_element_type() - can't find specified element\n"))
        result = MakeReal(element->kind);
}

LAYER_BUILTIN(F_LayerElementMove) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 2, "", "layer_element_move() - takes two parameters")) return;
    CLayerElement* element = FoundElement(args, "layer_element_move() - room is invalid\n",
                                          "layer_element_move() - can't find specified element\n");
    if (!element) return;
    CRoom* room = Layer_GetTargetRoom();
    // The target layer is taken by id only; a string here is not looked up as a name, as it is in
    // LayerFn_Layer.
    CLayer* target = Layer_FindById(room, GetArgInt32(args, 1));
    if (!target) {
        LayerFn_Report("layer_element_move() - can't find target layer\n");
        return;
    }
    Layer_MoveElement(room, element, target);
}

// Both values are stored whatever the flag says: false with 50 turns forcing off and still leaves
// 50 for layer_get_forced_depth to return. A wrong count changes neither.
LAYER_BUILTIN(F_LayerForceDrawDepth) {
    if (!LayerFn_Count(argc == 2, "", "layer_force_draw_depth() - takes two parameters")) return;
    Layer_State().forceDepth = GetArgBool(args, 0);
    Layer_State().forcedDepth = GetArgInt32(args, 1);
}
LAYER_BUILTIN(F_LayerIsDrawDepthForced) {
    result = MakeReal(Layer_State().forceDepth ? 1 : 0);
}
LAYER_BUILTIN(F_LayerGetForcedDepth) {
    result = MakeReal(Layer_State().forcedDepth);
}

// Reads the id kept in the element and not its instance pointer, so it also answers for elements
// that layer_add_instance placed in a room that is not running. Anything not found gives -4.
LAYER_BUILTIN(F_LayerInstanceGetInstance) {
    result = MakeReal(-4);
    if (!LayerFn_Count(argc == 1, "layer_instance_get_instance")) return;
    if (const auto* e = LayerFn_Record<CLayerInstanceElement>(Layer_GetTargetRoom(), GetArgInt32(args, 0)))
        result = MakeReal(e->instanceId);
}

// The instances of the layer's instance elements change their deactivated flag, from the back for
// activation and from the front for deactivation, up to the first that already has the new flag
// (the deactivated ones stand at the back).
void ChangeActivation(CLayer& layer, bool deactivate) {
    for (CLayerElement* e = deactivate ? layer.elements.first : layer.elements.last; e;) {
        // Taken before the flag changes, so the walk keeps its place even if the change moves this
        // element in the list.
        CLayerElement* following = deactivate ? e->next : e->prev;
        auto* element = Layer_As<CLayerInstanceElement>(e);
        if (CInstance* instance = element ? element->instance : nullptr) {
            // Ends the whole walk, not just this step. With A and B active and C and D deactivated
            // behind them, deactivation changes A and B and stops at C; activation starts at D,
            // changes D and C and stops at B. Elements without an instance are passed over and do
            // not stop it.
            if (instance->deactivated == deactivate) return;
            instance->SetDeactivated(deactivate);
            // Reached only when the flag really flips, so an instance that already had the wanted
            // state is not pushed.
            Run_ActivationChangedList().Push(instance);
        }
        e = following;
    }
}

// The two builtins differ only in the template flag. The result is 0 whether or not a layer was
// found, and a missing layer is not reported.
template <bool Deactivate, BuiltinText Name>
LAYER_BUILTIN(F_InstanceLayerActivation) {
    result = MakeReal(0);
    if (!LayerFn_Count(argc == 1, Name.text)) return;
    if (CLayer* layer = LayerFn_FoundLayer(args)) ChangeActivation(*layer, Deactivate);
}

// Each row holds the script name, the function, the argument count and a flag that is true
// throughout. A count of -1 leaves the check to the function, as for layer_create. Where a
// function tests argc itself, a change to the count must be made in both places.
constexpr BuiltinRow kLayerRows[] = {
    {"layer_get_id", F_LayerGetId, 1, true},
    {"layer_get_id_at_depth", F_LayerGetIdAtDepth, 1, true},
    GetRow<"layer_get_depth", &CLayer::depth, -1, "layer_get_depth() - layer not found in current room\n">(),
    {"layer_create", F_LayerCreate, -1, true},
    {"layer_destroy", F_LayerDestroy, 1, true},
    {"layer_destroy_instances", F_LayerDestroyInstances, 1, true},
    {"layer_add_instance", F_LayerAddInstance, 2, true},
    {"layer_has_instance", F_LayerHasInstance, 2, true},
    SetRow<"layer_set_visible", &CLayer::visible,
           "layer_set_visible() - could not find specified layer in current room\n">(),
    GetRow<"layer_get_visible", &CLayer::visible, 0,
           "layer_get_visible() - could not find specified layer in current room\n">(),
    {"layer_exists", F_LayerExists, 1, true},
    SetRow<"layer_x", &CLayer::x>(),
    SetRow<"layer_y", &CLayer::y>(),
    GetRow<"layer_get_x", &CLayer::x, 0>(),
    GetRow<"layer_get_y", &CLayer::y, 0>(),
    SetRow<"layer_hspeed", &CLayer::hspeed>(),
    SetRow<"layer_vspeed", &CLayer::vspeed>(),
    GetRow<"layer_get_hspeed", &CLayer::hspeed, 0>(),
    GetRow<"layer_get_vspeed", &CLayer::vspeed, 0>(),
    SetRow<"layer_script_begin", &CLayer::beginScript>(),
    SetRow<"layer_script_end", &CLayer::endScript>(),
    SetRow<"layer_shader", &CLayer::shader>(),
    GetRow<"layer_get_script_begin", &CLayer::beginScript, -1>(),
    GetRow<"layer_get_script_end", &CLayer::endScript, -1>(),
    GetRow<"layer_get_shader", &CLayer::shader, -1>(),
    {"layer_set_target_room", F_LayerSetTargetRoom, 1, true},
    {"layer_get_target_room", F_LayerGetTargetRoom, 0, true},
    {"layer_reset_target_room", F_LayerResetTargetRoom, 0, true},
    {"layer_get_all", F_LayerGetAll, 0, true},
    {"layer_get_all_elements", F_LayerGetAllElements, 1, true},
    {"layer_get_name", F_LayerGetName, 1, true},
    {"layer_depth", F_LayerDepth, 2, true},
    {"layer_get_element_layer", F_LayerGetElementLayer, 1, true},
    {"layer_get_element_type", F_LayerGetElementType, 1, true},
    {"layer_element_move", F_LayerElementMove, 2, true},
    {"layer_force_draw_depth", F_LayerForceDrawDepth, 2, true},
    {"layer_is_draw_depth_forced", F_LayerIsDrawDepthForced, 0, true},
    {"layer_get_forced_depth", F_LayerGetForcedDepth, 0, true},
    {"layer_instance_get_instance", F_LayerInstanceGetInstance, 1, true},
    {"instance_activate_layer", F_InstanceLayerActivation<false, "instance_activate_layer">, 1, true},
    {"instance_deactivate_layer", F_InstanceLayerActivation<true, "instance_deactivate_layer">, 1, true},
};

} // namespace

// The table and its functions are local to this file, so this call is how they reach the function
// registry.
void LayerFn_AddLayerFunctions() {
    Function_AddRows(kLayerRows);
}
