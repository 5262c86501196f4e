// Fixed-function lighting on the device (the material, the ambient colour, eight directional or
// point lights), and the copy of the lights that shaders read, written by the 3D builtins. Colours
// are game colours (red in the low byte). The batch is drawn before any light state changes.
#pragma once

#include <cstdint>

void GR_Light_DefineAmbient(uint32_t colour);
void GR_Light_DefineDirection(int index, float dx, float dy, float dz, uint32_t colour);
void GR_Light_DefinePoint(int index, float x, float y, float z, float range, uint32_t colour);
void GR_Light_Enable(int index, bool enable);

// The lights as shaders see them.
struct LightRecord {
    int32_t kind = 0;        // 0 directional, 1 point
    float direction[4] = {}; // directional: the negated normalised direction and 1
    float position[4] = {};  // point: x, y, z, range
    float colour[4] = {};    // red, green, blue from the colour's bytes / 255, alpha 1
    float enabled = 0;       // 1 or 0
};
struct LightTable {
    LightRecord lights[8];
    uint32_t ambient = 0; // the game colour last given
    bool lighting = false;
};
LightTable& Light_Table();

// What the light builtins do once they have checked the index (0..7): the record and the device.
void Light_SetAmbient(uint32_t colour);
void Light_SetDirection(int index, float dx, float dy, float dz, uint32_t colour);
void Light_SetPoint(int index, float x, float y, float z, float range, uint32_t colour);
void Light_SetEnabled(int index, bool enable);
void Light_SetLighting(bool on);
