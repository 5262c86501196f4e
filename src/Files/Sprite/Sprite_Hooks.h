// What vector and skeleton sprites plug into the sprite: loading their blocks and files, freeing
// their data, drawing and measuring their frames. Every hook may stay empty: such a sprite then has
// no frames, draws nothing and keeps its box.
#pragma once

#include <cstdint>

#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Runner/Runner_Form.h"

class CSprite;
struct CVectorSprite;
struct CSkeletonSprite;

struct SpriteHooks {
    // The vector data of a "SPRT" record from `at` on, read with the sprite's origin.
    void (*loadVectorData)(CSprite& sprite, const DataRecord& record, uint64_t at) = nullptr;
    // A ".tns" file; true when loaded.
    bool (*loadVectorFile)(CSprite& sprite, const char* path, int xOrigin, int yOrigin) = nullptr;
    // The skeleton of a "SPRT" record's block from `at` on, or of a ".json" file; none when no
    // valid skeleton could be made.
    CSkeletonSprite* (*loadSkeletonData)(const DataRecord& record, uint64_t at) = nullptr;
    CSkeletonSprite* (*loadSkeletonFile)(const char* path) = nullptr;
    void (*freeVector)(CVectorSprite* data) = nullptr;
    void (*freeSkeleton)(CSkeletonSprite* skeleton) = nullptr;
    void (*drawVector)(const CSprite& sprite, int frame, float xOrigin, float yOrigin, float x, float y,
                       float xScale, float yScale, float angle, uint32_t colour, float alpha) = nullptr;
    void (*drawSkeleton)(const CSprite& sprite, int frame, float x, float y, float xScale, float yScale,
                         float angle, uint32_t colour, float alpha) = nullptr;
    // The vector timeline's bounds of a frame (frame -1: of every frame), truncated; false without
    // a timeline.
    bool (*vectorBounds)(const CSprite& sprite, int frame, BitmapBox& box) = nullptr;
};
SpriteHooks& Sprite_Hooks();
