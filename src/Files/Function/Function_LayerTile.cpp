// The tile element builtins. Most of their count messages put the name in double quotes.
#include "Files/Function/Function_LayerShared.h"

namespace {

using T = CLayerTileElement;

// The two forms test different things. With one argument an element of any kind in the target room
// counts; with two, the element must be in the given layer and be a tile.
LAYER_BUILTIN(F_LayerTileExists) {
    result = MakeReal(0);
    if (!LayerFn_Count(argc == 1 || argc == 2, "", "layer_tile_exists() - takes one or two parameters")) return;
    if (argc == 1) {
        result = MakeReal(Layer_FindElement(Layer_GetTargetRoom(), GetArgInt32(args, 0)) ? 1 : 0);
        return;
    }
    if (CLayer* layer = LayerFn_FoundLayer(args))
        result = MakeReal(Layer_As<T>(Layer_FindElementInLayer(layer, GetArgInt32(args, 1))) ? 1 : 0);
}

// Arguments are layer, x, y, sprite, then the region as left, top, width and height. The new
// element joins the layer only after its fields are set.
LAYER_BUILTIN(F_LayerTileCreate) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 8, "layer_tile_create")) return;
    CLayer* layer = LayerFn_FoundLayer(args, "layer_tile_create() - could not find specified layer in current room\n");
    if (!layer) return;
    auto* tile = Layer_New<T>();
    tile->visible = true;
    tile->x = GetArgFloat(args, 1);
    tile->y = GetArgFloat(args, 2);
    tile->sprite = GetArgInt32(args, 3);
    tile->left = GetArgInt32(args, 4);
    tile->top = GetArgInt32(args, 5);
    tile->width = GetArgInt32(args, 6);
    tile->height = GetArgInt32(args, 7);
    result = MakeReal(LayerFn_AddMade(layer, tile));
}

// Replaces the whole region at once. The result stays -1 on success too, so a script can't learn
// from it whether the tile was found.
LAYER_BUILTIN(F_LayerTileRegion) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 5, "layer_tile_region")) return;
    if (T* tile = LayerFn_Record<T>(Layer_GetTargetRoom(), GetArgInt32(args, 0))) {
        tile->left = GetArgInt32(args, 1);
        tile->top = GetArgInt32(args, 2);
        tile->width = GetArgInt32(args, 3);
        tile->height = GetArgInt32(args, 4);
    }
}

LAYER_BUILTIN(F_LayerTileGetRegion) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 1, "layer_tile_get_region")) return;
    const T* tile = LayerFn_Record<T>(Layer_GetTargetRoom(), GetArgInt32(args, 0));
    // A missing tile returns the number -1, so a caller must check for an array before indexing
    // the result.
    if (!tile) return;
    result = MakeKind(VALUE_ARRAY);
    result.arr = RefArray_New(&result);
    // The order matches arguments 1 to 4 of layer_tile_region, so the array's entries can be
    // passed straight back to it.
    const int32_t region[] = {tile->left, tile->top, tile->width, tile->height};
    for (int32_t i = 0; i < 4; ++i)
        Array_SetElement(result, MakeReal(region[i]), i);
}

// Adjacent literals join at compile time, which lets the text serve as a template argument:
// QUOTED("layer_tile_x") gives "layer_tile_x"() - wrong number of arguments.
#define QUOTED(name) "\"" name "\"() - wrong number of arguments"

// The -1 count goes with layer_tile_exists, which accepts one or two arguments and checks them
// itself. The blend setter reads 64 bits, so 0x1FFFFFFFF is stored as 0xFFFFFFFF. The visible
// setter takes 0.3 as true, where a by-type boolean needs more than 0.5.
constexpr BuiltinRow kTileRows[] = {
    {"layer_tile_exists", F_LayerTileExists, -1, true},
    {"layer_tile_create", F_LayerTileCreate, 8, true},
    {"layer_tile_destroy", F_LayerElementDestroy<"layer_tile_destroy">, 1, true},
    LayerFn_SetRow<"layer_tile_change", &T::sprite, LayerRead::ByType, QUOTED("layer_tile_change")>(),
    LayerFn_SetRow<"layer_tile_xscale", &T::xScale, LayerRead::ByType, QUOTED("layer_tile_xscale")>(),
    LayerFn_SetRow<"layer_tile_yscale", &T::yScale, LayerRead::ByType, QUOTED("layer_tile_yscale")>(),
    LayerFn_SetRow<"layer_tile_blend", &T::blend, LayerRead::Int64Low, QUOTED("layer_tile_blend")>(),
    LayerFn_SetRow<"layer_tile_alpha", &T::alpha, LayerRead::ByType, QUOTED("layer_tile_alpha")>(),
    LayerFn_SetRow<"layer_tile_x", &T::x, LayerRead::ByType, QUOTED("layer_tile_x")>(),
    LayerFn_SetRow<"layer_tile_y", &T::y, LayerRead::ByType, QUOTED("layer_tile_y")>(),
    {"layer_tile_region", F_LayerTileRegion, 5, true},
    LayerFn_SetRow<"layer_tile_visible", &T::visible, LayerRead::NonZero, QUOTED("layer_tile_visible")>(),
    LayerFn_GetRow<"layer_tile_get_sprite", &T::sprite, -1, QUOTED("layer_tile_get_sprite")>(),
    LayerFn_GetRow<"layer_tile_get_xscale", &T::xScale, 1, QUOTED("layer_tile_get_xscale")>(),
    LayerFn_GetRow<"layer_tile_get_yscale", &T::yScale, 1, QUOTED("layer_tile_get_yscale")>(),
    LayerFn_GetRow<"layer_tile_get_blend", &T::blend, 0, QUOTED("layer_tile_get_blend")>(),
    LayerFn_GetRow<"layer_tile_get_alpha", &T::alpha, 0, QUOTED("layer_tile_get_alpha")>(),
    LayerFn_GetRow<"layer_tile_get_x", &T::x, 0, QUOTED("layer_tile_get_x")>(),
    LayerFn_GetRow<"layer_tile_get_y", &T::y, 0, QUOTED("layer_tile_get_y")>(),
    LayerFn_GetRow<"layer_tile_get_visible", &T::visible, 0, QUOTED("layer_tile_get_visible")>(),
    {"layer_tile_get_region", F_LayerTileGetRegion, 1, true},
};

#undef QUOTED

} // namespace

void LayerFn_AddTileFunctions() {
    Function_AddRows(kTileRows);
}
