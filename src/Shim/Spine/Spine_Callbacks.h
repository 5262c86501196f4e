// What the runner supplies to the kit: the texture of an atlas page, its release, and a sink for
// the kit's error texts. Unset callbacks are skipped.
#pragma once

#include <cstddef>
#include <string>

#include "Shim/Spine/Spine_Atlas.h"

namespace spine {

struct Callbacks {
    // Gives the page its texture id (path: the atlas's folder and the page's image name); it may
    // change the page's size, which the regions' texture coordinates follow.
    void (*createTexture)(AtlasPage& page, const std::string& path) = nullptr;
    void (*disposeTexture)(AtlasPage& page) = nullptr;
    void (*error)(const char* text) = nullptr;
};
Callbacks& Kit_Callbacks();

// The formatted text through the error callback.
void Kit_Error(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Atlas_Read, then each page's texture from the callback; a page left without one is reported
// through the error callback and draws nothing. False with the reason for a text that cannot be
// read or a page size that leaves a region outside its page (the textures made are disposed).
bool Atlas_Load(const char* text, size_t length, const std::string& folder, Atlas& atlas, std::string& error);
// Every page through the disposal callback; the atlas is left empty.
void Atlas_Dispose(Atlas& atlas);

} // namespace spine
