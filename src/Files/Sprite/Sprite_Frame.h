// A sprite frame as the drawing of other modules needs it: its texture-page entry, its texture and
// the sprite's origin, from the sprite table, or from a stand-in that tests install.
#pragma once

struct TexturePageEntry;
struct TextureObject;

struct SpriteFrame {
    TexturePageEntry* entry = nullptr;
    TextureObject* texture = nullptr;
    float xOrigin = 0, yOrigin = 0;
};

struct SpriteFrameServices {
    // Answers in place of the sprite table when set.
    bool (*frame)(int sprite, int subimage, SpriteFrame& out) = nullptr;
};
SpriteFrameServices& Sprite_FrameServices();

// The frame of the sub-image (wrapped into the frame count); false when the sprite does not exist,
// has no frames, or the frame has no entry or texture.
bool Sprite_GetFrame(int sprite, int subimage, SpriteFrame& out);
