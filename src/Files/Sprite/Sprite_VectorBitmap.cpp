// Bitmap items of a vector block, by type:
//   0     JPEG data decoded after the block's shared JPEG tables
//   1     JPEG data
//   2     JPEG data, then a zlib-compressed alpha byte per pixel
//   3, 4  PNG or GIF data
//   5, 8  palette image: an index byte per pixel, rows padded to 4 bytes; the palette (RGBA) in the
//         third block
//   6, 7, 9 direct image: RGBA bytes per pixel
// Anything else, or data that does not decode, leaves the item without a texture.
#include <cstring>

#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Image_Limits.h"
#include "Files/Graphics_API/Image_Main.h"
#include "Files/Sprite/Sprite_Vector.h"
#include "Files/Support/Support_Stream.h"

namespace {
struct Image {
    MemPtr<uint32_t> pixels;
    int width = 0, height = 0;
};

uint32_t FromRGBA(const uint8_t* c) {
    return uint32_t{c[3]} << 24 | uint32_t{c[0]} << 16 | uint32_t{c[1]} << 8 | c[2];
}

Image Decode(const uint8_t* data, size_t size) {
    Image image;
    image.pixels.reset(Image_Decode(data, size, image.width, image.height));
    return image;
}

// The tables and the data as one stream. Tables that end an image (FF D9) before data that starts one
// (FF D8) would give the decoder two images: the markers between them are dropped.
Image DecodeWithTables(const VectorBitmapData& d) {
    size_t tables = d.tableLength, skip = 0;
    if (tables >= 2 && d.tables[tables - 2] == 0xFF && d.tables[tables - 1] == 0xD9 && d.lengths[0] >= 2 &&
        d.blocks[0][0] == 0xFF && d.blocks[0][1] == 0xD8) {
        tables -= 2;
        skip = 2;
    }
    const size_t size = tables + d.lengths[0] - skip;
    SpriteVector<uint8_t> joined(size);
    if (tables) std::memcpy(joined.data(), d.tables, tables);
    if (size > tables) std::memcpy(joined.data() + tables, d.blocks[0] + skip, size - tables); // an empty block has no data
    return Decode(joined.data(), joined.size());
}

// The inflated alpha replaces each pixel's alpha; a block of the wrong length is ignored.
void ApplyAlpha(Image& image, const uint8_t* data, uint32_t length) {
    const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    CStream framed(0);
    framed.WriteInteger(static_cast<int32_t>(length));
    framed.Write(data, length);
    framed.SetPosition(0);
    CStream* alpha = ZDecompressStream(framed, static_cast<int64_t>(count));
    if (alpha && static_cast<size_t>(alpha->GetSize()) == count)
        for (size_t i = 0; i < count; ++i)
            image.pixels.get()[i] = (image.pixels.get()[i] & 0xFFFFFF) | uint32_t{alpha->GetData()[i]} << 24;
    CStream_Delete(alpha);
}

bool SizeOk(const VectorBitmapData& d) {
    return d.width > 0 && d.height > 0 && d.width <= kImageMaxSide && d.height <= kImageMaxSide;
}

Image Allocate(int w, int h) {
    Image image;
    image.pixels.reset(static_cast<uint32_t*>(MEM_ALLOC(static_cast<size_t>(w) * h * 4, false)));
    image.width = w;
    image.height = h;
    return image;
}

Image Palette(const VectorBitmapData& d) {
    if (!SizeOk(d)) return {};
    const size_t row = (static_cast<size_t>(d.width) + 3) & ~size_t{3};
    const size_t entries = d.lengths[2] / 4;
    if (d.lengths[0] < row * static_cast<size_t>(d.height)) return {};
    Image image = Allocate(d.width, d.height);
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x) {
            const uint8_t index = d.blocks[0][static_cast<size_t>(y) * row + x];
            if (index >= entries) return {};
            image.pixels.get()[static_cast<size_t>(y) * d.width + x] = FromRGBA(d.blocks[2] + size_t{index} * 4);
        }
    return image;
}

Image Direct(const VectorBitmapData& d) {
    if (!SizeOk(d)) return {};
    const size_t count = static_cast<size_t>(d.width) * static_cast<size_t>(d.height);
    if (d.lengths[0] / 4 < count) return {};
    Image image = Allocate(d.width, d.height);
    for (size_t i = 0; i < count; ++i)
        image.pixels.get()[i] = FromRGBA(d.blocks[0] + i * 4);
    return image;
}

Image DecodeByType(const VectorBitmapData& d) {
    switch (d.type) {
    case 0:
        return DecodeWithTables(d);
    case 1:
    case 3:
    case 4:
        return Decode(d.blocks[0], d.lengths[0]);
    case 2: {
        Image image = Decode(d.blocks[0], d.lengths[0]);
        if (image.pixels) ApplyAlpha(image, d.blocks[1], d.lengths[1]);
        return image;
    }
    case 5:
    case 8:
        return Palette(d);
    case 6:
    case 7:
    case 9:
        return Direct(d);
    default:
        return {};
    }
}
} // namespace

void VectorBitmap_Decode(VectorItem& item, const VectorBitmapData& data) {
    const Image image = DecodeByType(data);
    if (!image.pixels) return;
    item.textureId = GR_Texture_CreateFromPixels(image.width, image.height, image.pixels.get(),
                                                 static_cast<size_t>(image.width) * image.height * 4);
    item.texture = GR_Texture_Get(item.textureId);
    item.width = image.width;
    item.height = image.height;
}
