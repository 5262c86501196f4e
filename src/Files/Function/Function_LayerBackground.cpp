// The background element builtins.
#include "Files/Function/Function_LayerShared.h"

namespace {

using B = CLayerBackground;

// Makes a background element whose sprite is argument 1 and hands it to the layer of argument 0. A
// wrong count or an unknown layer leaves the preset -1, and nothing has been allocated by then.
LAYER_BUILTIN(F_LayerBackgroundCreate) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 2, "layer_background_create")) return;
    CLayer* layer =
        LayerFn_FoundLayer(args, "layer_background_create() - could not find specified layer in current room");
    if (!layer) return;
    auto* element = Layer_New<CLayerBackgroundElement>();
    // The element's settings live in a separately allocated record. Until data is filled,
    // LayerFn_Record returns null for this element, and the setters and getters treat it as
    // missing. The values are positional, so reordering the fields of CLayerBackground would
    // silently reassign them.
    element->data = MakeMem<CLayerBackground>(
        CLayerBackground{true, false, GetArgInt32(args, 1), false, false, 1, 1, false, 0xFFFFFFFF, 1, 0, 1, 0});
    result = MakeReal(LayerFn_AddMade(layer, element));
}

// Setter rows hold the builtin's name and the field it writes. In getter rows the number is the
// answer for a missing element: layer_background_get_xscale gives 1 there but -1 on a wrong
// argument count, while layer_background_get_index gives -1 for both.
constexpr BuiltinRow kBackgroundRows[] = {
    {"layer_background_get_id", F_LayerElementGetId<CLayerBackgroundElement, "layer_background_get_id">, 1, true},
    {"layer_background_exists", F_LayerElementExists<CLayerBackgroundElement, "layer_background_exists">, 2, true},
    {"layer_background_create", F_LayerBackgroundCreate, 2, true},
    {"layer_background_destroy", F_LayerElementDestroy<"layer_background_destroy">, 1, true},
    LayerFn_SetRow<"layer_background_visible", &B::visible>(),
    LayerFn_SetRow<"layer_background_htiled", &B::htiled>(),
    LayerFn_SetRow<"layer_background_vtiled", &B::vtiled>(),
    LayerFn_SetRow<"layer_background_stretch", &B::stretch>(),
    LayerFn_SetRow<"layer_background_xscale", &B::xScale>(),
    LayerFn_SetRow<"layer_background_yscale", &B::yScale>(),
    LayerFn_SetRow<"layer_background_alpha", &B::alpha>(),
    LayerFn_SetRow<"layer_background_index", &B::frame>(),
    LayerFn_SetRow<"layer_background_speed", &B::speed>(),
    LayerFn_SetRow<"layer_background_blend", &B::blend>(),
    LayerFn_SetRow<"layer_background_sprite", &B::sprite>(),
    // One implementation under both names: its count message names the first.
    {"layer_background_change", F_LayerElementSet<"layer_background_sprite", &B::sprite, LayerRead::ByType, "">, 2,
     true},
    LayerFn_GetRow<"layer_background_get_visible", &B::visible, 1>(),
    LayerFn_GetRow<"layer_background_get_sprite", &B::sprite, -1>(),
    LayerFn_GetRow<"layer_background_get_htiled", &B::htiled, 0>(),
    LayerFn_GetRow<"layer_background_get_vtiled", &B::vtiled, 0>(),
    LayerFn_GetRow<"layer_background_get_stretch", &B::stretch, 0>(),
    LayerFn_GetRow<"layer_background_get_xscale", &B::xScale, 1>(),
    LayerFn_GetRow<"layer_background_get_yscale", &B::yScale, 1>(),
    LayerFn_GetRow<"layer_background_get_blend", &B::blend, 0>(),
    LayerFn_GetRow<"layer_background_get_alpha", &B::alpha, 0>(),
    LayerFn_GetRow<"layer_background_get_index", &B::frame, -1>(),
    LayerFn_GetRow<"layer_background_get_speed", &B::speed, 0>(),
};

} // namespace

// The table has internal linkage, so this function is the way to it from the other files.
void LayerFn_AddBackgroundFunctions() {
    Function_AddRows(kBackgroundRows);
}
