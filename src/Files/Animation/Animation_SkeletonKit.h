// The runner's side of the skeleton kit: page textures (from the record's pending page image, else
// the page's file), their release, and the kit's error text on the error console.
#pragma once

#include <cstddef>
#include <cstdint>

namespace spine {
struct Atlas;
}

// Points the kit's callbacks at the runner's; every skeleton load calls it first.
void Skeleton_InstallKitCallbacks();

// While it lives, the page textures that the kit asks for are made from this PNG image, the pages
// taking the size stored with it.
class SkeletonPendingPage {
public:
    SkeletonPendingPage(const uint8_t* image, size_t length, int width, int height);
    ~SkeletonPendingPage();
    SkeletonPendingPage(const SkeletonPendingPage&) = delete;
    SkeletonPendingPage& operator=(const SkeletonPendingPage&) = delete;
};

// Disposes a sprite's own atlas with the texture-release flag set, so its page textures go too;
// atlases disposed otherwise (pages that borrow a sprite's texture) keep theirs.
void Skeleton_ReleaseAtlas(spine::Atlas& atlas);
