// The sprite element builtins.
#include "Files/Function/Function_LayerShared.h"

namespace {

using S = CLayerSpriteElement;

// Takes the element's name as a second argument, where the shared F_LayerElementGetId looks for an
// element named as its layer.
LAYER_BUILTIN(F_LayerSpriteGetId) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 2, "layer_sprite_get_id")) return;
    CLayer* layer = LayerFn_FoundLayer(args);
    const ArgumentText name(args, 1);
    // Layer_As gives null for an element of another kind, so a name that leads to a tilemap, for
    // example, leaves -1.
    if (const auto* e = Layer_As<S>(Layer_FindElementByName(layer, name.Get()))) result = MakeReal(e->id);
}

// Arguments are layer, x, y and sprite. The layer is checked before the element is made, so a
// failed lookup leaves nothing to release.
LAYER_BUILTIN(F_LayerSpriteCreate) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 4, "layer_sprite_create")) return;
    CLayer* layer =
        LayerFn_FoundLayer(args, "layer_sprite_create() - could not find specified layer in current room\n");
    if (!layer) return;
    // Scale, angle, alpha, blend and the other fields not set below keep the values Layer_New
    // gives them.
    auto* element = Layer_New<S>();
    element->x = GetArgFloat(args, 1);
    element->y = GetArgFloat(args, 2);
    element->sprite = GetArgInt32(args, 3);
    result = MakeReal(LayerFn_AddMade(layer, element));
}

// A getter's number answers for a missing sprite element: layer_sprite_get_xscale gives 1,
// layer_sprite_get_x gives 0. That 0 is also a valid position, so a script needs
// layer_sprite_exists to tell the two apart.
constexpr BuiltinRow kSpriteRows[] = {
    {"layer_sprite_get_id", F_LayerSpriteGetId, 2, true},
    {"layer_sprite_exists", F_LayerElementExists<S, "layer_sprite_exists">, 2, true},
    {"layer_sprite_create", F_LayerSpriteCreate, 4, true},
    {"layer_sprite_destroy", F_LayerElementDestroy<"layer_sprite_destroy">, 1, true},
    LayerFn_SetRow<"layer_sprite_change", &S::sprite>(),
    LayerFn_SetRow<"layer_sprite_index", &S::frame>(),
    LayerFn_SetRow<"layer_sprite_speed", &S::speed>(),
    LayerFn_SetRow<"layer_sprite_xscale", &S::xScale>(),
    LayerFn_SetRow<"layer_sprite_yscale", &S::yScale>(),
    LayerFn_SetRow<"layer_sprite_angle", &S::angle>(),
    LayerFn_SetRow<"layer_sprite_alpha", &S::alpha>(),
    LayerFn_SetRow<"layer_sprite_x", &S::x>(),
    LayerFn_SetRow<"layer_sprite_y", &S::y>(),
    LayerFn_SetRow<"layer_sprite_blend", &S::blend>(),
    LayerFn_GetRow<"layer_sprite_get_sprite", &S::sprite, -1>(),
    LayerFn_GetRow<"layer_sprite_get_index", &S::frame, -1>(),
    LayerFn_GetRow<"layer_sprite_get_speed", &S::speed, 0>(),
    LayerFn_GetRow<"layer_sprite_get_xscale", &S::xScale, 1>(),
    LayerFn_GetRow<"layer_sprite_get_yscale", &S::yScale, 1>(),
    LayerFn_GetRow<"layer_sprite_get_angle", &S::angle, 0>(),
    LayerFn_GetRow<"layer_sprite_get_alpha", &S::alpha, 0>(),
    LayerFn_GetRow<"layer_sprite_get_x", &S::x, 0>(),
    LayerFn_GetRow<"layer_sprite_get_y", &S::y, 0>(),
    LayerFn_GetRow<"layer_sprite_get_blend", &S::blend, 0>(),
};

} // namespace

void LayerFn_AddSpriteFunctions() {
    Function_AddRows(kSpriteRows);
}
