// Atlas text: pages (an image name, then "size", "format", "filter" and "repeat" lines) each
// followed by its regions (a name, then "rotate", "xy", "size", "orig", "offset" and "index" lines),
// pages separated by blank lines. Region texture coordinates are computed from the page size.
#pragma once

#include <string>
#include <vector>

namespace spine {

struct AtlasPage {
    std::string name = {};
    int width = 0, height = 0;
    std::string format = {}, minFilter = {}, magFilter = {};
    bool repeatX = false, repeatY = false;
    // What the page-texture callback gave back (a texture id), -1 before.
    int texture = -1;
};

struct AtlasRegion {
    std::string name = {};
    int page = 0; // index into the pages
    bool rotate = false;
    int x = 0, y = 0, width = 0, height = 0;
    int originalWidth = 0, originalHeight = 0;
    int offsetX = 0, offsetY = 0;
    int index = -1;
    float u = 0, v = 0, u2 = 0, v2 = 0;
};

struct Atlas {
    std::vector<AtlasPage> pages = {};
    std::vector<AtlasRegion> regions = {};
    const AtlasRegion* FindRegion(const std::string& name) const;
};

// The atlas, or false with the reason in `error`.
bool Atlas_Read(const char* text, size_t length, Atlas& atlas, std::string& error);

// Every region's texture coordinates from its page's size; the reason when a page has no size or a
// region lies outside its page, else empty.
std::string Atlas_PlaceRegions(Atlas& atlas);

} // namespace spine
