// Vertex formats that game code describes: begun, given elements one by one (position, colour,
// normal, texture coordinates or custom ones) and ended, which gives the format its id. Ids carry
// bit 0x1000000 (the batcher's own layouts are 16, 24 and 36) and count up from it, never reused.
// Each format keeps a device vertex declaration. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class IDirect3DVertexDeclaration9;

inline constexpr int kVertexFormatIdBit = 0x1000000;

// Element types 1..6: float1, float2, float3, float4, colour (0xAARRGGBB), ubyte4.
enum VertexElementType : int32_t { kFloat1 = 1, kFloat2, kFloat3, kFloat4, kColour, kUByte4 };
// Element usages 1..14: position, colour, normal, texture coordinate, blend weight, blend indices,
// point size, tangent, binormal, tessellation factor, transformed position, fog, depth, sample.
enum VertexElementUsage : int32_t {
    kUsagePosition = 1,
    kUsageColour,
    kUsageNormal,
    kUsageTexCoord,
    kUsageBlendWeight,
    kUsageBlendIndices,
    kUsagePointSize,
    kUsageTangent,
    kUsageBinormal,
    kUsageTessFactor,
    kUsagePositionT,
    kUsageFog,
    kUsageDepth,
    kUsageSample,
};
inline constexpr int kVertexUsageCount = 14;

// The bytes of an element type (0 outside 1..6).
int VertexElement_Size(int type);

struct VertexElement {
    int32_t offset; // within a vertex: the sizes of the earlier elements
    int32_t type;
    int32_t usage;
    uint32_t bit; // 1 for the first element, 2 for the second, ...; 0 past 32 elements
};

struct VertexFormat {
    int32_t id = 0;
    std::vector<VertexElement> elements;
    IDirect3DVertexDeclaration9* declaration = nullptr;
    uint32_t elementMask = 0; // a vertex is complete when every one of these bits is written
    int32_t stride = 0;

    // Appends an element after the others; returns the new stride.
    int AddElement(int type, int usage, uint32_t bit);
    int ElementCount() const { return static_cast<int>(elements.size()); }
};

// The format of an id, or null; the last format found is looked up first.
VertexFormat* VertexFormat_Find(int id);
// The device declaration of a format ("Could not create native vertex format\n" on failure, when
// the format keeps none).
void VertexFormat_CreateDeclaration(VertexFormat& format);
void VertexFormat_ReleaseDeclaration(VertexFormat& format);
// Deletes a format (the batcher flushed first); an id of no format does nothing.
void VertexFormat_Delete(int id);
// Shutdown: every declaration released, every format deleted; the id counter goes on.
void VertexFormat_FreeAll();
// Exit: the registry emptied without touching the device (it is gone by then).
void VertexFormatMap_Clear();

// The format under construction and the bit its next element takes (the builtins' state).
struct VertexFormatBuilder {
    std::unique_ptr<VertexFormat> building;
    uint32_t nextBit = 0;
    int32_t counter = 0; // formats ended so far
};
VertexFormatBuilder& VertexFormat_Builder();
// Gives the format under construction its id, registers it and builds its declaration; the id.
int VertexFormat_End();

// The format builtins.
void VertexFormat_InitFunctions();
