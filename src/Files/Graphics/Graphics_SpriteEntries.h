// The sprite draws that compiled game code calls directly: an instance's own sprite with its image
// variables, and a sprite frame plain or transformed. A subimage below 0 takes the instance's
// image_index.
#pragma once

#include <cstdint>

class CInstance;

// Reports a missing sprite ("Trying to draw non-existing sprite."); the instance is the one being
// drawn while its sprite draws.
void Draw_Self(CInstance* instance);
// A missing sprite draws nothing.
void Draw_Sprite(CInstance* instance, int sprite, int subimage, float x, float y);
void Draw_SpriteExt(CInstance* instance, int sprite, int subimage, float x, float y, float xScale,
                    float yScale, float angle, uint32_t colour, float alpha);
// The frame a subimage names for the instance: below 0 its image_index, floored (0 without one).
int Draw_Subimage(int subimage, const CInstance* instance);
