/*
 * Keeps the one shared set of callbacks and runs atlas loading through it: the text is read, each
 * page goes to the texture callback, and the regions are placed again only if a page's size
 * changed.
 */
#include "Shim/Spine/Spine_Callbacks.h"

#include <cstdarg>
#include <cstdio>

namespace spine {

Callbacks& Kit_Callbacks() {
    static Callbacks callbacks;
    return callbacks;
}

void Kit_Error(const char* format, ...) {
    const auto error = Kit_Callbacks().error;
    if (!error) return;
    // Longer texts are cut to 511 characters plus the terminator.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    error(text);
}

bool Atlas_Load(const char* text, size_t length, const std::string& folder, Atlas& atlas, std::string& error) {
    if (!Atlas_Read(text, length, atlas, error)) return false;
    bool resized = false;
    for (AtlasPage& page : atlas.pages) {
        const int width = page.width, height = page.height;
        if (const auto create = Kit_Callbacks().createTexture) create(page, folder + page.name);
        if (page.texture < 0) Kit_Error("atlas page %s has no texture", page.name.c_str());
        resized = resized || page.width != width || page.height != height;
    }
    if (!resized) return true;
    error = Atlas_PlaceRegions(atlas);
    if (error.empty()) return true;
    // Releases the textures already made; the reason survives because `error` is not part of the
    // atlas.
    Atlas_Dispose(atlas);
    return false;
}

void Atlas_Dispose(Atlas& atlas) {
    if (const auto dispose = Kit_Callbacks().disposeTexture)
        for (AtlasPage& page : atlas.pages)
            dispose(page);
    atlas = Atlas{};
}

} // namespace spine
