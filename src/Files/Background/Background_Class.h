// The background record, as far as the background table and the builtin variables need it; the
// image, its textures and the reading of the size from the background record come with the
// backgrounds themselves.
#pragma once

#include <cstdint>

#include "Files/Runner/Runner_AssetTable.h"

class CBackground : public AssetRecordRef {
public:
    void Assign(const CBackground& other) { *this = other; }

    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }

    int32_t width = 0;
    int32_t height = 0;
};
