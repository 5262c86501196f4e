// The sprite record, as far as the sprite table and the instances need it; frames, masks and
// textures come with the sprites themselves.
#pragma once

#include <cstdint>

#include "Files/Runner/Runner_AssetTable.h"

class CSprite : public AssetRecordRef {
public:
    static constexpr int32_t kKindBitmap = 0;
    static constexpr int32_t kKindVector = 1;
    static constexpr int32_t kKindSkeleton = 2;

    void Assign(const CSprite& other) {
        AssetRecordRef::Assign(other);
        frameCount = other.frameCount;
        kind = other.kind;
    }

    int32_t frameCount = 0;
    int32_t kind = kKindBitmap;
};
