/*
 * Supplies the callbacks through which the spine kit obtains page textures, gives them back and
 * reports errors. Two file-level globals steer them: a pending image, set while a
 * SkeletonPendingPage lives, replaces reading the page's file, and a flag, raised just during
 * Skeleton_ReleaseAtlas, lets textures be freed. The guard must therefore still be alive when the
 * kit asks for its textures.
 */
#include "Files/Animation/Animation_SkeletonKit.h"

#include <string>

#include "Files/Base/Console.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Image_Main.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Shim/Spine/Spine_Callbacks.h"

namespace {
struct PendingImage {
    const uint8_t* image = nullptr;
    size_t length = 0;
    int width = 0, height = 0;
};
PendingImage g_pending;
bool g_releaseTextures = false;

// A texture of the PNG's decoded size; -1 when it does not decode.
int TextureFromPng(const uint8_t* image, size_t length, int& width, int& height) {
    const MemPtr<uint32_t> pixels(image ? Image_Decode(image, length, width, height) : nullptr);
    if (!pixels) return -1;
    return GR_Texture_CreateFromPixels(width, height, pixels.get(), static_cast<size_t>(width) * height * 4);
}

void CreateTexture(spine::AtlasPage& page, const std::string& path) {
    int width = 0, height = 0;
    if (g_pending.image) {
        page.texture = TextureFromPng(g_pending.image, g_pending.length, width, height);
        // The stored size is taken even when decoding gave -1, while the file path below sets the
        // size on success alone.
        page.width = g_pending.width;
        page.height = g_pending.height;
        return;
    }
    size_t length = 0;
    const MemBlock data = ReadWholeFile(MapExistingPath(path.c_str()), length);
    page.texture = TextureFromPng(data.get(), length, width, height);
    if (page.texture >= 0) page.width = width, page.height = height;
}

void DisposeTexture(spine::AtlasPage& page) {
    if (!g_releaseTextures || page.texture < 0) return;
    GR_Texture_Free(page.texture);
    // With -1 here a second disposal of the same page frees nothing.
    page.texture = -1;
}

void Error(const char* text) {
    ErrorConsole->Output("Spine Error:%s\n", text);
}
} // namespace

void Skeleton_InstallKitCallbacks() {
    spine::Kit_Callbacks() = {CreateTexture, DisposeTexture, Error};
}

SkeletonPendingPage::SkeletonPendingPage(const uint8_t* image, size_t length, int width, int height) {
    // Just the pointer is kept, so the image bytes must outlive the guard.
    g_pending = {image, length, width, height};
}
SkeletonPendingPage::~SkeletonPendingPage() {
    g_pending = {};
}

void Skeleton_ReleaseAtlas(spine::Atlas& atlas) {
    g_releaseTextures = true;
    spine::Atlas_Dispose(atlas);
    g_releaseTextures = false;
}
