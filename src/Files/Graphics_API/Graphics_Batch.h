// The vertex batcher: callers ask for room for n vertices of one primitive type, texture and vertex
// format; consecutive requests with the same key share one draw call. Vertex memory is a growing
// ring buffer on the device (method 0), a pool of device buffers per format (1) or system memory (2).
#pragma once

#include "Shim/D3D9/D3D9.h"

#include <cstdint>

struct TextureObject;

struct DynamicVertexBuffer {
    // A caller-owned buffer (a frozen vertex buffer) is no part of the batcher's pool: the batcher
    // never writes, recycles or frees it.
    enum Flags : int { kLocked = 1, kDynamic = 2, kWrittenThisFrame = 4, kByteAddressed = 8, kCallerOwned = 16 };
    DynamicVertexBuffer* previous = nullptr;
    DynamicVertexBuffer* next = nullptr;
    int flags = 0;
    IDirect3DVertexBuffer9* buffer = nullptr;
    int format = 0;
    int vertexSize = 0;
    int lockStart = 0;
    int used = 0;
    int capacity = 0;
    uint8_t* locked = nullptr;
    int64_t lastWrittenFrame = 0;

    // Creation flag 8: byte-addressed; 2: dynamic usage in system memory; 16: caller-owned. None on
    // failure (after the fatal runtime error when no buffer can be made at all).
    static DynamicVertexBuffer* Create(int format, int capacity, int creationFlags);
    // Releases the device buffer and frees the node (unlinked from the pool when it is in it).
    static void Destroy(DynamicVertexBuffer* buffer);
    // A pool buffer of at least the minimum pool size, linked at the end of the list.
    static DynamicVertexBuffer* New(int format, int count);
    bool Lock();
    void Unlock();
    bool Update(const void* data, int size); // false after its error message
    void ReleaseVB();
};

struct GR_Batch {
    int type = -1;
    TextureObject* texture = nullptr;
    int formatCode = 0;
    int vertexSize = 0;
    bool noAppend = true;
    DynamicVertexBuffer* current = nullptr;
    DynamicVertexBuffer* ring = nullptr;
    int ringCapacity = 294912;
    DynamicVertexBuffer* first = nullptr; // the buffer list, in creation order
    DynamicVertexBuffer* last = nullptr;
    uint8_t* system = nullptr;
    int systemCapacity = 294912;
    int systemUsed = 0; // vertices
    int minimumPoolSize = 16384;
    int64_t frame = 10;
    int method = 0;
    int textureStage = 0; // where each batch's texture is bound: the active shader's base stage, -1 none
    // Statistics.
    int triangles = 0, drawCalls = 0, buffersCreated = 0;
    int64_t bytesCreated = 0;
    int largestUsed = 0;
};

GR_Batch& GR_Batch_State();
// The texture that matches no texture: the batch's key after a flush.
TextureObject* GR_Batch_NoTexture();

void* GR_Batch_AllocVerts(int type, TextureObject* texture, int formatCode, int count);
void GraphicsFlush();
void GR_Batch_GiveBack(int count);
inline int GR_Batch_MaxVerts() {
    return 65536;
}
inline int GR_Batch_MaxBytes() {
    return 2359296;
}
void GR_Batch_EndFrame();
void GR_Batch_FreeAll();
void GR_DrawVertexBuffer(int type, int count, TextureObject* texture, DynamicVertexBuffer* buffer);
// Frozen buffers draw every primitive type but fans.
inline bool GR_Batch_CanFreezePrimitive(int type) {
    return type >= 1 && type <= 5;
}
inline bool GR_Batch_FrozenBufferValid(const DynamicVertexBuffer* buffer) {
    return buffer && buffer->buffer;
}

DWORD GR_Batch_FVFFromCode(int code);
int GR_Batch_VertexSize(DWORD fvf);
int GR_Batch_PrimitiveCount(int type, int count);
// 0 ring buffer, 1 buffer pool, 2 system memory; the setter flushes first.
void GR_Batch_SetMethod(int method);
int GR_Batch_GetMethod();
// The method the command line and options.ini ask for ("-multivb", "-novb", "VertexBufferMethod").
int GR_Batch_MethodFromSettings();

// Custom vertex formats (ids with bit 0x1000000) are served by the vertex-format module; until it
// registers these, such ids have no declaration.
struct CustomVertexFormatHooks {
    IDirect3DVertexDeclaration9* (*declaration)(int id) = nullptr;
    int (*stride)(int id) = nullptr;
};
CustomVertexFormatHooks& GR_Batch_CustomFormats();
