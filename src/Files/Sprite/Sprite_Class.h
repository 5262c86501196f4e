// The sprite record, as far as the sprite table, the instances and their collisions need it;
// frames, masks and textures, and the reading of these fields from the sprite record, come with the
// sprites themselves.
#pragma once

#include <cstdint>

#include "Files/Runner/Runner_AssetTable.h"

class CSprite : public AssetRecordRef {
public:
    static constexpr int32_t kKindBitmap = 0;
    static constexpr int32_t kKindVector = 1;
    static constexpr int32_t kKindSkeleton = 2;
    // Playback speed types (layer mode): frames per second, or frames per game frame.
    static constexpr int32_t kPlaybackPerSecond = 0;
    static constexpr int32_t kPlaybackPerFrame = 1;

    // Every field, the record reference included.
    void Assign(const CSprite& other) { *this = other; }

    int32_t frameCount = 0;
    int32_t kind = kKindBitmap;
    float playbackSpeed = 30;
    int32_t playbackSpeedType = kPlaybackPerSecond;
    int32_t width = 0;
    int32_t height = 0;
    int32_t xOrigin = 0;
    int32_t yOrigin = 0;
    // The collision box of the frames, inclusive of its last pixel.
    int32_t bboxLeft = 0;
    int32_t bboxTop = 0;
    int32_t bboxRight = 0;
    int32_t bboxBottom = 0;
    // The collision tests may use the per-frame masks.
    bool preciseCollision = false;
};
