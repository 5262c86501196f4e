// Vertex buffers that game code fills vertex by vertex in a vertex format, then submits to the
// batcher or freezes into a device buffer drawn as it is. The writers come in two sets: checked
// ones that find each element in the format (any order within a vertex), and release-mode ones that
// write elements in format order with only a cheap check of the buffer. Main thread only.
#pragma once

#include <cstdint>

struct DynamicVertexBuffer;

struct VertexBuffer {
    uint8_t* data = nullptr; // the vertex bytes (memory manager); none once frozen
    uint32_t capacity = 0;   // bytes allocated for data
    int32_t writePosition = 0;   // bytes of complete vertices (release mode: of written elements)
    int32_t elementsWritten = 0; // of the current vertex, by the release-mode writers
    int32_t elementCount = 0;    // of the building format
    uint32_t writtenMask = 0;    // element bits of the current vertex, by the checked writers
    int32_t vertexCount = 0;
    bool frozen = false;
    int32_t buildingFormat = -1; // between vertex_begin and vertex_end
    int32_t format = -1;         // of the finished contents
    int32_t stride = 0;          // of the building format, taken at vertex_begin
    DynamicVertexBuffer* device = nullptr; // once frozen

    VertexBuffer() = default;
    ~VertexBuffer(); // frees the bytes and the device buffer
    VertexBuffer(const VertexBuffer&) = delete;
    VertexBuffer& operator=(const VertexBuffer&) = delete;
};

inline constexpr uint32_t kVertexBufferMaxBytes = 0x7FFFFFFF;

// A new cleared buffer of capacity bytes in the lowest free slot; its index, -1 when the bytes
// cannot be had.
int VertexBuffer_Create(uint32_t capacity);
// Null outside the table and for a freed slot.
VertexBuffer* VertexBuffer_Get(int index);
void VertexBuffer_Delete(int index);
// Frees every buffer with its device buffer (before the device goes).
void VertexBuffer_FreeAll();

// Room for bytes more at the write position: the capacity grows by half plus what is needed.
// False (nothing changed) when it would pass kVertexBufferMaxBytes or no memory is left.
bool VertexBuffer_Reserve(VertexBuffer& buffer, uint32_t bytes);
// Draws the finished contents as primitives of the type with the resolved texture: a frozen buffer
// straight from its device buffer, others copied into the batcher (lists in chunks when they pass
// its limits). The caller has checked the buffer, the type and the format.
void VertexBuffer_Submit(VertexBuffer& buffer, int type, int64_t texture);
// Moves the contents into a caller-owned device buffer; false (the buffer as it was) on failure.
bool VertexBuffer_Freeze(VertexBuffer& buffer);

// The builtins; the release-mode set replaces the checked one by name when release mode is on.
void VertexBuffer_InitFunctions();
void VertexBuffer_SetReleaseMode(bool release);
