/*
 * Keeps a single table of texture records and hands out their indexes as texture ids. The creators
 * turn pixels, image files, bitmaps or alpha bytes into texture objects, and on success end in
 * Fill, which claims a slot and writes the record. Lookups by id pass through GR_Texture_Record,
 * where range and validity are checked. A valid id doesn't promise an object, so code that uses
 * the object must still test it for null. The table also holds the global scale and the
 * depth-disable setting, which render target creation reads.
 */
#include "Files/Graphics/Graphics_Texture.h"

#include <cstring>
#include <vector>

#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Image_Limits.h"
#include "Files/Graphics_API/Win32/Graphics_RenderTargetM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Platform/MemoryManager.h"

namespace {

struct TextureTable {
    // Each record is its own allocation, so a TextureRecord pointer survives growth of the vector.
    // It dies when the table is cleared.
    std::vector<MemPtr<TextureRecord>> records;
    int scale = 1;
    bool surfaceDepthDisable = false;
};

TextureTable& Table() {
    static TextureTable table;
    return table;
}

float Texel(int size) {
    // A 256-pixel size gives 0.00390625. Zero or less gives 1, which avoids a division by zero
    // when a render target got no object and reports size 0.
    return size > 0 ? 1.0f / static_cast<float>(size) : 1.0f;
}

// Fills a slot: the size as its creator gave it, texel sizes from the size the object reports.
int Fill(TextureObject* object, int width, int height, int texelWidth, int texelHeight) {
    const int id = GR_Texture_AllocSlot();
    TextureRecord& r = *Table().records[static_cast<size_t>(id)];
    // The closing 1 marks the record valid. Until this assignment the slot still counts as free,
    // and another GR_Texture_AllocSlot call would return the same index.
    r = {object,
         static_cast<int16_t>(width),
         static_cast<int16_t>(height),
         Texel(texelWidth),
         Texel(texelHeight),
         1};
    return id;
}

} // namespace

int GR_Texture_AllocSlot() {
    auto& records = Table().records;
    for (size_t i = 0; i < records.size(); ++i) {
        // The lowest free index wins: with ids 0, 1 and 2 in use, freeing 1 makes 1 the next id
        // handed out. A stale id can therefore come to name a different texture.
        if (!records[i]->valid) return static_cast<int>(i);
    }
    records.push_back(MakeMem<TextureRecord>());
    return static_cast<int>(records.size() - 1);
}

int GR_Texture_CreateRenderTarget(int width, int height, bool isTarget, bool special, int kind) {
    if (!Image_SizeAllowed(width, height)) return -1;
    uint32_t flags = 0;
    // The special flag counts only for a target; a plain texture gets flags 0 whatever the caller
    // passed.
    if (isTarget) flags = special ? (kTextureCreateTarget | kTextureCreateSpecial) : kTextureCreateTarget;
    if (isTarget && Table().surfaceDepthDisable) flags |= kTextureCreateDepthOff;
    const int format = kind == 1 ? 12 : kind == 2 ? 13 : kTextureFormatA8R8G8B8;
    TextureObject* object = GR_TextureObject_Create(width, height, flags, format);
    // The record keeps the requested size while the texel size follows the object. If a request
    // for 100 pixels yielded a 128-pixel texture, the image would cover 100/128 = 0.78125 of it.
    return Fill(object, width, height, object ? object->width : 0, object ? object->height : 0);
}

int GR_Texture_CreateFromObject(TextureObject* object, int width, int height) {
    // The record takes the object over: GR_Texture_Free and GR_Texture_FreeObjects will free it.
    // Texel sizes come from the given size, so a positive size covers the whole texture.
    return Fill(object, width, height, width, height);
}

int GR_Texture_CreateFromPixels(int width, int height, const void* data, size_t size) {
    if (!data || width <= 0 || height <= 0) return -1;
    TextureImageInfo info;
    TextureObject* object = nullptr;
    // Only an exact byte count selects the raw pixel route: 16 x 16 with 1024 bytes is pixels,
    // while 1000 bytes would be decoded as an image file.
    if (Image_SizeAllowed(width, height) && static_cast<int64_t>(size) == Image_Bytes(width, height)) {
        object = GR_TextureObject_CreateFromRGBA(static_cast<const uint32_t*>(data), width, height, info);
    } else if (size > 0 && size <= UINT32_MAX) {
        // An image file: decoded from a copy, since a page is converted in place.
        MemPtr<uint8_t> copy(static_cast<uint8_t*>(MEM_ALLOC(size, false)));
        if (!copy) return -1;
        std::memcpy(copy.get(), data, size);
        object = GR_TextureObject_CreateFromPage(copy.get(), static_cast<uint32_t>(size), info,
                                                 kTextureFormatA8R8G8B8);
    }
    if (!object) return -1;
    // The caller's size is stored beside the decoded texel size, so a width of 64 for a decoded
    // texture 128 wide gives a fraction of 0.5.
    return Fill(object, width, height, info.width, info.height);
}

int GR_Texture_CreateFromPage(uint8_t* data, uint32_t size) {
    TextureImageInfo info;
    // Decoding may convert the caller's buffer in place, so its bytes shouldn't be relied on
    // afterwards.
    TextureObject* object = GR_TextureObject_CreateFromPage(data, size, info, kTextureFormatA8R8G8B8);
    if (!object) return -1;
    return Fill(object, info.width, info.height, info.width, info.height);
}

int GR_Texture_CreateFromBitmap(const CBitmap32* bitmap) {
    if (!bitmap || !bitmap->IsValid()) return -1;
    const PixelBlock block = bitmap->GetPixelBlock();
    return GR_Texture_CreateFromPixels(bitmap->GetWidth(), bitmap->GetHeight(), block.bytes, block.size);
}

int GR_Texture_CreateFromAlpha(int width, int height, const PixelBlock& block) {
    // The size limit is tested first, so the byte count and the pixel count below work on accepted
    // dimensions. A block longer than needed passes and its surplus is ignored.
    if (!Image_SizeAllowed(width, height) || !block.bytes ||
        static_cast<int64_t>(block.size) < Image_Bytes(width, height, 1))
        return -1;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    MemPtr<uint32_t> image(static_cast<uint32_t*>(MEM_ALLOC(count * 4, false)));
    if (!image) return -1;
    const auto* alpha = static_cast<const uint8_t*>(block.bytes);
    // An alpha byte of 0x80 becomes the pixel 0x80FFFFFF.
    for (size_t i = 0; i < count; ++i)
        image.get()[i] = uint32_t{alpha[i]} << 24 | 0xFFFFFF;
    TextureObject* object = GR_TextureObject_Create(width, height, 0, kTextureFormatA8R8G8B8);
    if (!object) return -1;
    const int id = Fill(object, width, height, object->width, object->height);
    if (!GR_TextureObject_Upload(object, 0, width, height, image.get())) {
        // The slot was already claimed by Fill, so a failed upload must both free the object and
        // reset the record. Otherwise the id would stay valid and point at a freed object.
        GR_TextureObject_Free(object);
        *Table().records[static_cast<size_t>(id)] = TextureRecord{};
        return -1;
    }
    return id;
}

TextureRecord* GR_Texture_Record(int id) {
    auto& records = Table().records;
    // The negative test must come before the cast, which would turn -1 into a huge index. A freed
    // record is refused as well, although its memory still exists.
    if (id < 0 || static_cast<size_t>(id) >= records.size() || !records[static_cast<size_t>(id)]->valid)
        return nullptr;
    return records[static_cast<size_t>(id)].get();
}

bool GR_Texture_Exists(int id) {
    return GR_Texture_Record(id) != nullptr;
}

int GR_Texture_Count() {
    int count = 0;
    for (const MemPtr<TextureRecord>& record : Table().records) count += record->valid ? 1 : 0;
    return count;
}

TextureObject* GR_Texture_Get(int id) {
    TextureRecord* r = GR_Texture_Record(id);
    // Null means either an invalid id or a valid record without an object; GR_Texture_Exists tells
    // the two apart.
    return r ? r->object : nullptr;
}

float GR_Texture_GetWidth(int id) {
    const TextureRecord* r = GR_Texture_Record(id);
    return r ? r->width * r->texelWidth : 1.0f;
}

float GR_Texture_GetHeight(int id) {
    const TextureRecord* r = GR_Texture_Record(id);
    return r ? r->height * r->texelHeight : 1.0f;
}

void GR_Texture_Preload(int id) {
    TextureObject* object = GR_Texture_Get(id);
    if (object && object->texture) object->texture->PreLoad();
}

void GR_Texture_SetPriority(int id, int priority) {
    TextureObject* object = GR_Texture_Get(id);
    if (object && object->texture) object->texture->SetPriority(static_cast<DWORD>(priority));
}

void GR_Texture_Free(int id) {
    TextureRecord* r = GR_Texture_Record(id);
    // When the object can't be freed the record stays as it was, so the id remains valid and keeps
    // its object.
    if (!r || !GR_TextureObject_Free(r->object)) return;
    r->object = nullptr;
    r->valid = 0;
}

void GR_Texture_FreeAll() {
    Table().records.clear();
}

void GR_Texture_FreeObjects() {
    GR_RenderTarget_PopAll(); // nothing stays saved when everything goes
    for (MemPtr<TextureRecord>& r : Table().records) {
        if (!r->valid) continue;
        GR_TextureObject_Free(r->object);
        r->object = nullptr;
    }
    Table().records.clear();
    if (GR_Settings().surfaceFreeAll) GR_Settings().surfaceFreeAll();
}

void GR_Texture_Shutdown() {
    GR_Texture_FreeObjects();
}

void GR_Texture_FlushAll() {
    if (!GR_Texture_OnDemand()) return;
    // The walk covers the list of objects, not the table, so objects without a record are reached
    // too. The next link is read after the release, which must therefore leave the object in
    // place.
    for (TextureObject* object = GR_TextureObject_First(); object; object = object->next)
        GR_TextureObject_ReleaseD3D(object);
}

void GR_Texture_SetGlobalScale(int scale) {
    int power = 1;
    // Rounds down to a power of two: 5 gives 4, 3 gives 2, and zero or a negative scale gives 1.
    // Comparing with half the scale keeps the doubling from overflowing.
    while (power <= scale / 2)
        power *= 2;
    Table().scale = power;
}

int GR_Texture_GetGlobalScale() {
    return Table().scale;
}

void GR_Texture_SetSurfaceDepthDisable(bool disable) {
    // Takes effect for targets created from now on; existing ones keep the flags they were made
    // with.
    Table().surfaceDepthDisable = disable;
}
