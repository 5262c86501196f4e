// A sprite frame as the drawing of other modules needs it: its texture-page entry, its texture and
// the sprite's origin. The sprite table answers through the service once its frames are loaded;
// until then no sprite has a frame to give.
#pragma once

struct TexturePageEntry;
struct TextureObject;

struct SpriteFrame {
    TexturePageEntry* entry = nullptr;
    TextureObject* texture = nullptr;
    float xOrigin = 0, yOrigin = 0;
};

struct SpriteFrameServices {
    // The frame of the sub-image (wrapped into the frame count); false when the sprite has no
    // frames or the frame's texture does not exist.
    bool (*frame)(int sprite, int subimage, SpriteFrame& out) = nullptr;
};
SpriteFrameServices& Sprite_FrameServices();

bool Sprite_GetFrame(int sprite, int subimage, SpriteFrame& out);
