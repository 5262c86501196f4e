// The 151 layer, layer element, tilemap and tile data builtins.
#pragma once

void InitLayerFunctions();
