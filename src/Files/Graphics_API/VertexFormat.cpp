/*
 * Keeps the registry of vertex formats and gives the batcher their declarations and strides by id.
 * A format is filled in the shared builder through AddElement; VertexFormat_End then takes it out,
 * numbers it, builds its declaration, registers it and installs the batcher's hooks. Lookups share
 * a one-entry cache, which must be reset whenever the format it points to is destroyed.
 */
#include "Files/Graphics_API/VertexFormat.h"

#include <memory>
#include <unordered_map>

#include "Files/Base/Console.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Shim/D3D9/D3D9.h"

namespace {
// The map owns the formats through pointers, so their addresses survive a rehash and the cache can
// point at one.
struct Registry {
    std::unordered_map<int, std::unique_ptr<VertexFormat>> formats;
    VertexFormat* cache = nullptr;
};
Registry& State() {
    static Registry registry;
    return registry;
}

// Indexed by element type - 1, so the order must follow VertexElementType.
constexpr BYTE kDeclarationTypes[] = {D3DDECLTYPE_FLOAT1, D3DDECLTYPE_FLOAT2,   D3DDECLTYPE_FLOAT3,
                                      D3DDECLTYPE_FLOAT4, D3DDECLTYPE_D3DCOLOR, D3DDECLTYPE_UBYTE4};
// Indexed by usage - 1, in the order of VertexElementUsage.
constexpr BYTE kDeclarationUsages[] = {
    D3DDECLUSAGE_POSITION, D3DDECLUSAGE_COLOR,      D3DDECLUSAGE_NORMAL,    D3DDECLUSAGE_TEXCOORD,
    D3DDECLUSAGE_BLENDWEIGHT, D3DDECLUSAGE_BLENDINDICES, D3DDECLUSAGE_PSIZE, D3DDECLUSAGE_TANGENT,
    D3DDECLUSAGE_BINORMAL, D3DDECLUSAGE_TESSFACTOR, D3DDECLUSAGE_POSITIONT, D3DDECLUSAGE_FOG,
    D3DDECLUSAGE_DEPTH,    D3DDECLUSAGE_SAMPLE};

IDirect3DVertexDeclaration9* DeclarationOf(int id) {
    const VertexFormat* format = VertexFormat_Find(id);
    return format ? format->declaration : nullptr;
}
int StrideOf(int id) {
    const VertexFormat* format = VertexFormat_Find(id);
    return format ? format->stride : 0;
}

// The batcher learns the formats' declarations and strides from here.
void InstallBatcherHooks() {
    CustomVertexFormatHooks& hooks = GR_Batch_CustomFormats();
    hooks.declaration = DeclarationOf;
    hooks.stride = StrideOf;
}
} // namespace

int VertexElement_Size(int type) {
    static constexpr int kSizes[] = {4, 8, 12, 16, 4, 4};
    return type >= 1 && type <= 6 ? kSizes[type - 1] : 0;
}

// A float3 and then a colour get offsets 0 and 12, and the calls return 12 and 16. Type and usage
// must be in range, as they index the declaration tables later.
int VertexFormat::AddElement(int type, int usage, uint32_t bit) {
    elements.push_back({stride, type, usage, bit});
    elementMask |= bit;
    stride += VertexElement_Size(type);
    return stride;
}

VertexFormat* VertexFormat_Find(int id) {
    Registry& registry = State();
    if (registry.cache && registry.cache->id == id) return registry.cache;
    const auto found = registry.formats.find(id);
    // A miss empties the cache, so the next lookup goes to the map.
    registry.cache = found == registry.formats.end() ? nullptr : found->second.get();
    return registry.cache;
}

// Expects a format without a declaration, because the pointer is overwritten without a Release.
void VertexFormat_CreateDeclaration(VertexFormat& format) {
    std::vector<D3DVERTEXELEMENT9> elements;
    elements.reserve(format.elements.size() + 1);
    int usageCounts[kVertexUsageCount + 1] = {};
    // Repeated usages are numbered from 0: two texture coordinates become TEXCOORD0 and TEXCOORD1.
    for (const VertexElement& e : format.elements)
        elements.push_back({0, static_cast<WORD>(e.offset), kDeclarationTypes[e.type - 1], D3DDECLMETHOD_DEFAULT,
                            kDeclarationUsages[e.usage - 1], static_cast<BYTE>(usageCounts[e.usage]++)});
    elements.push_back(D3DDECL_END());
    IDirect3DDevice9* device = GR_D3D_State().device;
    if (!device || FAILED(device->CreateVertexDeclaration(elements.data(), &format.declaration))) {
        format.declaration = nullptr;
        DebugConsole->Output("Could not create native vertex format\n");
    }
}

void VertexFormat_ReleaseDeclaration(VertexFormat& format) {
    if (format.declaration) format.declaration->Release();
    format.declaration = nullptr;
}

VertexFormatBuilder& VertexFormat_Builder() {
    static VertexFormatBuilder builder;
    return builder;
}

int VertexFormat_End() {
    Registry& registry = State();
    VertexFormatBuilder& builder = VertexFormat_Builder();
    std::unique_ptr<VertexFormat> format = std::move(builder.building);
    // The first format gets 0x1000000, the second 0x1000001. A format must be under construction,
    // since the pointer is used unchecked; the move leaves the builder empty.
    format->id = builder.counter++ | kVertexFormatIdBit;
    VertexFormat_CreateDeclaration(*format);
    const int id = format->id;
    registry.formats[id] = std::move(format);
    InstallBatcherHooks();
    return id;
}

void VertexFormat_Delete(int id) {
    Registry& registry = State();
    const auto found = registry.formats.find(id);
    if (found == registry.formats.end()) return;
    // Vertices still queued may need this declaration, so they are drawn before it is released.
    GraphicsFlush();
    VertexFormat_ReleaseDeclaration(*found->second);
    if (registry.cache == found->second.get()) registry.cache = nullptr;
    registry.formats.erase(found);
}

void VertexFormat_FreeAll() {
    GraphicsFlush();
    Registry& registry = State();
    for (auto& [id, format] : registry.formats)
        VertexFormat_ReleaseDeclaration(*format);
    VertexFormatMap_Clear();
}

// Drops the declaration pointers without a Release; VertexFormat_FreeAll therefore releases them
// first.
void VertexFormatMap_Clear() {
    Registry& registry = State();
    registry.formats.clear();
    registry.cache = nullptr;
}
