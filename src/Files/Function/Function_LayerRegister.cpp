/*
 * Registers the layer builtins by calling one registrar per group, in a fixed order.
 */
#include "Files/Function/Function_Layer.h"
#include "Files/Function/Function_LayerShared.h"

void InitLayerFunctions() {
    LayerFn_AddLayerFunctions();
    LayerFn_AddBackgroundFunctions();
    LayerFn_AddSpriteFunctions();
    LayerFn_AddTilemapFunctions();
    LayerFn_AddTileFunctions();
}
