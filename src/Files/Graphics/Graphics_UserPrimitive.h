// The 2D user primitive that game code builds vertex by vertex: a kind (1 point list .. 6 triangle
// fan), an optional texture (id or texture-page entry) and up to 1001 textured vertices at the drawing
// depth, submitted in one batch request. Ending does not reset it: a second end draws it again.
#pragma once

#include <cstdint>

inline constexpr int kUserPrimitiveCapacity = 1001;

// texture: a live texture id, -1 for none, or a texture-page entry the runner knows; anything else
// raises "Illegal texture supplied." (fatal) and leaves the primitive untextured.
void Draw_PrimitiveBegin(int kind, int64_t texture);
// Vertices past the capacity are dropped. Coordinates are not offset.
void Draw_Vertex(float x, float y);
void Draw_VertexColour(float x, float y, uint32_t colour, float alpha);
// u and v map into the entry's rectangle when the primitive has one.
void Draw_VertexTexture(float x, float y, float u, float v);
void Draw_VertexTextureColour(float x, float y, float u, float v, uint32_t colour, float alpha);
// Whole primitives only: a list kind's leftover vertices are not submitted.
void Draw_PrimitiveEnd();
int Draw_PrimitiveCount();
