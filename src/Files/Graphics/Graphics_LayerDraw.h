// The layer-mode room draw: every visible layer in depth order with its begin and end scripts and
// shader, and the elements of each kind; whole tilemaps and single tileset cells for the builtins.
#pragma once

#include <cstdint>

#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Layer/Layer_Class.h"

#include <functional>

class CRoom;

// Layer mode with at least one layer: the room draws through its layers.
bool RoomDraw_HasLayers(const CRoom& room);
void Room_DrawLayers(const ViewRect& rect);
// A draw pass over the layers, deepest first: each visible layer's shader and begin script, every
// instance of its instance elements up to the first deactivated one, the end script.
void Layer_ForEachInstanceOfPass(const CRoom& room, int32_t type, int32_t subtype,
                                 const std::function<void(CInstance*)>& visit);
void Layer_RunScript(int32_t layerId, int32_t script, int32_t type, int32_t subtype);
// With a layer, at the map's and layer's position and the current drawing depth; without one, at
// (x, y) and the depth given.
void Layer_DrawTilemap(const ViewRect& rect, const CLayer* layer, const CLayerTilemap& map, float x, float y,
                       float depth);
// One cell of a tileset at (x, y); the frame is taken modulo the tileset's frames per tile.
void Tile_Draw(const ViewRect& rect, int32_t tileset, uint32_t cell, int32_t frame, float x, float y, float depth);

// The shader hooks until game code draws with its own shaders.
struct LayerShaderHooks {
    void (*set)(int32_t shader) = nullptr;
    void (*reset)() = nullptr;
    bool (*active)() = nullptr;
};
LayerShaderHooks& Layer_ShaderHooks();
