#include "Files/Graphics/Graphics_Texture.h"

#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Platform/MemoryManager.h"

#include <vector>

namespace {

std::vector<MemPtr<TextureRecord>>& Records() {
    static std::vector<MemPtr<TextureRecord>> records;
    return records;
}

int AllocSlot() {
    auto& records = Records();
    for (size_t i = 0; i < records.size(); ++i) {
        if (!records[i]->valid) return static_cast<int>(i);
    }
    records.push_back(MakeMem<TextureRecord>());
    return static_cast<int>(records.size() - 1);
}

} // namespace

int GR_Texture_CreateFromPixels(int width, int height, const void* data, size_t size) {
    if (width <= 0 || height <= 0 || size != static_cast<size_t>(width) * height * 4) return -1;
    TextureObject* object =
        GR_TextureObject_CreateFromRGBA(static_cast<const uint32_t*>(data), width, height);
    if (!object) return -1;
    const int id = AllocSlot();
    TextureRecord& r = *Records()[static_cast<size_t>(id)];
    r = {object, width, height, 1.0f / object->width, 1.0f / object->height, true};
    return id;
}

TextureRecord* GR_Texture_Record(int id) {
    auto& records = Records();
    if (id < 0 || static_cast<size_t>(id) >= records.size() || !records[static_cast<size_t>(id)]->valid)
        return nullptr;
    return records[static_cast<size_t>(id)].get();
}

bool GR_Texture_Exists(int id) {
    return GR_Texture_Record(id) != nullptr;
}

TextureObject* GR_Texture_Get(int id) {
    TextureRecord* r = GR_Texture_Record(id);
    return r ? r->object : nullptr;
}

void GR_Texture_Free(int id) {
    TextureRecord* r = GR_Texture_Record(id);
    if (!r) return;
    GR_TextureObject_Free(r->object);
    r->object = nullptr;
    r->valid = false;
}

void GR_Texture_FreeAll() {
    Records().clear();
}
