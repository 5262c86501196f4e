// Legacy tiles: the tile of a running room, and the 48-byte tile record of a template (the ROOM
// chunk's), which layer tile blocks are made from too.
#pragma once

#include <cstdint>

// A legacy tile of a running room.
struct CRoomTile {
    float x = 0;
    float y = 0;
    int32_t background = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    float depth = 0;
    int32_t id = 0;
    float xScale = 1;
    float yScale = 1;
    int32_t blend = 0xFFFFFF;
    float alpha = 1;
    bool visible = true;
};

// A tile record of a template (the ROOM chunk's 48-byte record).
struct RoomTileRecord {
    int32_t x = 0;
    int32_t y = 0;
    int32_t background = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 0;
    int32_t id = 0;
    float xScale = 1;
    float yScale = 1;
    uint32_t colour = 0xFFFFFFFF;
};
