// What the buffers ask of the surfaces and of the vertex buffers, which install these when they
// start. Left empty, no surface and no vertex buffer exists.
#pragma once

#include <cstdint>

struct BufferSurfaceServices {
    // The surface's size in pixels; false when no such surface exists.
    bool (*size)(int surface, int* width, int* height) = nullptr;
    // width * height 32-bit pixels, row by row, top row first.
    bool (*readPixels)(int surface, uint32_t* pixels) = nullptr;
    bool (*writePixels)(int surface, const uint32_t* pixels) = nullptr;
};
BufferSurfaceServices& Buffer_SurfaceServices();

// One vertex buffer as the buffer builtins see it.
struct BufferVertexData {
    bool frozen = false;
    int32_t vertexCount = 0;
    bool hasFormat = false;    // a vertex format was given
    int32_t vertexSize = 0;    // bytes per vertex; 0 when the format is unknown
    const uint8_t* bytes = nullptr; // vertexCount * vertexSize bytes
};
struct BufferVertexServices {
    // False when no such vertex buffer exists.
    bool (*get)(int vertexBuffer, BufferVertexData* out) = nullptr;
};
BufferVertexServices& Buffer_VertexServices();

// A surface exists when the surfaces know its size.
bool Buffer_SurfaceExists(int surface);
