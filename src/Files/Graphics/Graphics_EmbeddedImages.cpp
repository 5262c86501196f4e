/*
 * Reads the embedded-image chunk into one table held in a function-local static and finds images
 * in it by name. EMBI_Load empties the old table first and installs the new one only once every
 * entry has been read, so a refused version leaves it empty. EMBI_Find hands out pointers into the
 * table, which the next load or clear makes invalid.
 */
#include "Files/Graphics/Graphics_EmbeddedImages.h"

#include <cstring>
#include <vector>

#include "Files/Graphics/Graphics_TexturePage.h"

namespace {

std::vector<EmbeddedImage>& Images() {
    static std::vector<EmbeddedImage> images;
    return images;
}

} // namespace

bool EMBI_Load(const GameChunk& chunk) {
    EMBI_Clear();
    if (chunk.U32(0) != 1) return false;
    const uint32_t count = chunk.U32(4);
    // The product is taken in 64 bits: a count of 0x20000000 would wrap to 0 in 32 bits and pass.
    if (uint64_t{count} * 8 > chunk.Length() - 8)
        chunk.Fail(chunk.Start() + 4, "embedded-image count past the chunk");
    std::vector<EmbeddedImage> images(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t at = 8 + uint64_t{i} * 8;
        images[i].name = chunk.Text(at);
        if (const uint32_t entry = chunk.U32(at + 4)) {
            images[i].entry =
                reinterpret_cast<const TexturePageEntry*>(chunk.At(entry).Bytes(0, sizeof(TexturePageEntry)));
            TexturePageEntry_RegisterLoaded(images[i].entry);
        }
    }
    Images() = std::move(images);
    return true;
}

const EmbeddedImage* EMBI_Find(const char* name, bool partial) {
    if (!name) return nullptr;
    for (const EmbeddedImage& image : Images()) {
        if (!image.name) continue;
        if (partial ? std::strstr(image.name, name) != nullptr : std::strcmp(image.name, name) == 0)
            return &image;
    }
    return nullptr;
}

void EMBI_Clear() {
    Images().clear();
}
