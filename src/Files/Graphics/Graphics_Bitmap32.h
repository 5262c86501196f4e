// A plain 32-bit image in system memory with the editing operations that sprites and backgrounds use
// before their pixels become textures. Pixels are 0xAARRGGBB (bytes blue, green, red, alpha), row
// after row, top row first; alpha 0 is fully transparent. A bitmap made from an unusable source is
// invalid (no pixels) and every operation on it does nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "Platform/MemoryManager.h"

class IBitmap;
class TBitmap;

// A block of pixels as the texture constructors read it.
struct PixelBlock {
    size_t size = 0; // bytes
    const void* bytes = nullptr;
};

// {left, top, right, bottom}.
using BitmapBox = std::array<int32_t, 4>;

class CBitmap32 {
public:
    virtual ~CBitmap32() = default;
    CBitmap32(const CBitmap32&) = delete;
    CBitmap32& operator=(const CBitmap32&) = delete;

    // A width or height of 0 or less becomes 1; every pixel is the colour (0x00BBGGRR) made opaque.
    static MemPtr<CBitmap32> CreateBlank(int width, int height, uint32_t colour);
    static MemPtr<CBitmap32> CreateCopy(const CBitmap32& other);
    // Valid only when the rectangle lies inside a valid bitmap.
    static MemPtr<CBitmap32> CreateFromRegion(const CBitmap32& other, int x, int y, int width, int height);
    // 24-bit and 32-bit sources become opaque pixels (a 32-bit source's fourth byte is ignored).
    static MemPtr<CBitmap32> CreateFromBitmap(IBitmap& bitmap, bool removeBackground, bool smooth);
    // 32-bit sources only, alpha kept.
    static MemPtr<CBitmap32> CreateFrom32Bit(IBitmap& bitmap, bool removeBackground, bool smooth);
    static MemPtr<CBitmap32> CreateFromAnyBitmap(IBitmap& bitmap, bool removeBackground, bool smooth);
    static MemPtr<CBitmap32> CreateFromImage(IBitmap& bitmap, bool removeBackground, bool smooth,
                                             bool keepAlpha);
    // Kinds 0 left to right, 1 top to bottom, 2 edges to centre, 3 ellipses, 4 edges to the vertical
    // centre line, 5 edges to the horizontal one; any other kind is opaque black.
    static MemPtr<CBitmap32> CreateGradient(int width, int height, uint32_t first, uint32_t second, int kind);

    void Assign(const CBitmap32& other);
    // Nearest neighbour.
    void Resize(int width, int height);
    // Pixels of the bottom-left pixel's colour become transparent; then SmoothEdgesAll.
    void RemoveBackground();
    // Each transparent pixel lowers the alpha of its 3 x 3 neighbours by 0x20 (those at 0x20 or more).
    void SmoothEdges();
    // Each transparent pixel takes the colour of its first opaque neighbour (left, right, above, below).
    void SmoothEdgesAll();
    // Alpha becomes the smaller of its own and the other's brightness, (red + green + blue) / 3.
    void SetAlphaFromBitmap(const CBitmap32& other);
    // The smallest box holding every pixel with non-zero alpha ({width - 1, height - 1, 0, 0} when
    // there is none; {0, 0, 0, 0} for an invalid bitmap).
    BitmapBox GetBBox() const;
    // A 32-bit TBitmap whose pixel bytes are red, green, blue, alpha.
    MemPtr<TBitmap> ToTBitmap() const;

    bool IsValid() const { return valid_; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    PixelBlock GetPixelBlock() const { return {size_, pixels_.get()}; }
    uint32_t* Pixels() { return pixels_.get(); }
    const uint32_t* Pixels() const { return pixels_.get(); }

    CBitmap32() = default; // invalid

private:
    // Becomes valid with width x height pixels (uninitialised); false when the size cannot be held.
    bool Allocate(int width, int height);
    void ApplyOptions(bool removeBackground, bool smooth);
    uint32_t& At(int x, int y) { return pixels_.get()[static_cast<size_t>(y) * width_ + x]; }
    const uint32_t& At(int x, int y) const { return pixels_.get()[static_cast<size_t>(y) * width_ + x]; }

    bool valid_ = false;
    int width_ = 0, height_ = 0;
    size_t size_ = 0;
    MemPtr<uint32_t> pixels_;
};
