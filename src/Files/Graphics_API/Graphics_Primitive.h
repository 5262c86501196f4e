// The primitive builder of the older 3D interface: vertices of the 36-byte format (position, normal,
// colour, texture coordinates) collected in one array of 1,001 and handed to the batcher whenever it
// fills, carrying over what strips and fans need; and the solid shapes built on it. Texture arguments
// are texture ids or page entries, through the textures' resolver.
#pragma once

#include <cstdint>

struct TexturePageEntry;

struct PrimVertex {
    float x, y, z;
    float nx, ny, nz;
    uint32_t colour; // ARGB
    float u, v;
};
static_assert(sizeof(PrimVertex) == 36);

inline constexpr int kPrimCapacity = 1001;

struct PrimitiveBuilder {
    PrimVertex vertices[kPrimCapacity];
    int count = 0;
    int type = 0;
    int textureId = -1;
    const TexturePageEntry* entry = nullptr; // coordinates map into it when set
    float pageWidth = 1, pageHeight = 1;     // the entry's page texture size
    int limit = 1000;                        // 999 for triangle lists
};
PrimitiveBuilder& GR_Prim_State();

// The graphics recorder of the 3D models takes finished primitives while it records.
struct PrimitiveRecorderHooks {
    bool (*recording)() = nullptr;
    void (*record)(int type, int count, const PrimVertex* vertices) = nullptr;
};
PrimitiveRecorderHooks& GR_Prim_RecorderHooks();

void GR_Prim_Begin(int type, int64_t texture);
// Vertices without a colour take the drawing colour with bit 0 cleared; with a colour, the game
// colour with bit 0 set and the alpha byte.
void GR_Prim_Vertex(float x, float y, float z);
void GR_Prim_VertexColour(float x, float y, float z, uint32_t colour, float alpha);
void GR_Prim_VertexTexture(float x, float y, float z, float u, float v);
void GR_Prim_VertexTextureColour(float x, float y, float z, float u, float v, uint32_t colour, float alpha);
void GR_Prim_VertexNormal(float x, float y, float z, float nx, float ny, float nz);
void GR_Prim_VertexNormalColour(float x, float y, float z, float nx, float ny, float nz, uint32_t colour,
                                float alpha);
void GR_Prim_VertexNormalTexture(float x, float y, float z, float nx, float ny, float nz, float u, float v);
void GR_Prim_VertexNormalTextureColour(float x, float y, float z, float nx, float ny, float nz, float u,
                                       float v, uint32_t colour, float alpha);
void GR_Prim_End();
// The array is full: it is drawn and what the type needs is carried into the next one (a strip's last
// two vertices, [A, A, B] after an odd count; a fan's first and last; a line strip's last).
void GR_Prim_FlushAndCarry();

// Shapes with the texture repeated h times across and v times down each face; repeat addressing is on
// for their drawing and put back after it, also when they draw nothing. Steps are clamped to 3..128.
void GR_Prim_DrawBlock(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float h,
                       float v);
void GR_Prim_DrawCylinder(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture,
                          float h, float v, bool closed, int steps);
void GR_Prim_DrawCone(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float h,
                      float v, bool closed, int steps);
void GR_Prim_DrawEllipsoid(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture,
                           float h, float v, int steps);
void GR_Prim_DrawWall(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float h,
                      float v);
void GR_Prim_DrawFloor(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float h,
                       float v);
