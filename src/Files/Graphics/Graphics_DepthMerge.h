// The legacy room's content in descending depth: the active instances (from the tail of the list,
// which is kept in ascending depth), the visible legacy tiles (sorted highest first) and the depths
// of the particle systems that draw with the room. At equal depths an instance comes before
// particles, and particles before a tile.
#pragma once

#include <cstddef>

#include "Files/Particle/Particle_Main.h" // kNoParticleDepth
#include "Files/Room/Room_Class.h"

inline constexpr double kParticlesDone = -1e8;

inline bool RoomDraw_Drawable(const CInstance* instance) {
    return instance->visible && !instance->marked && !instance->deactivated;
}

// nextParticles(b) gives the depth after b (kNoParticleDepth when none is left). The instance
// visitor may move or destroy the instance it is given: the walk has taken the next one first.
template <typename NextParticles, typename OnInstance, typename OnTile, typename OnParticles>
void RoomDraw_WalkByDepth(const CRoom& room, double firstParticles, NextParticles nextParticles,
                          OnInstance onInstance, OnTile onTile, OnParticles onParticles) {
    const auto nextInstance = [](CInstance* instance) {
        while (instance && !RoomDraw_Drawable(instance)) instance = instance->roomPrev;
        return instance;
    };
    const std::vector<CRoomTile>& tiles = room.tiles;
    const auto nextTile = [&tiles](size_t index) {
        while (index < tiles.size() && !tiles[index].visible) ++index;
        return index;
    };
    double b = firstParticles;
    CInstance* r = nextInstance(room.active.Tail());
    size_t s = nextTile(0);
    while (r || s < tiles.size() || b > kParticlesDone) {
        const bool haveTile = s < tiles.size();
        if ((!r || b > r->depth) && (!haveTile || b >= tiles[s].depth) && b > kParticlesDone) {
            onParticles(b);
            b = nextParticles(b);
        } else if (!r || (haveTile && tiles[s].depth > r->depth)) {
            onTile(tiles[s]);
            s = nextTile(s + 1);
        } else {
            CInstance* previous = r->roomPrev;
            onInstance(r);
            r = nextInstance(previous);
        }
    }
}
