// In-memory device-independent bitmaps: one block laid out as a BMP file after its two-byte "BM"
// signature (the 52-byte header, then the palette and pixels), with a pixel format code and rows
// stored unpadded, top row first. Blocks the runner builds keep their pixels right after the header
// (pixel offset 52); blocks read from a file keep the file's pixel offset, which counts from the
// file's start, two bytes before the block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/MemoryManager.h"

// Pixel format codes: 1 = 1 bit, 2 = 4 bits, 3 = 8 bits, 4 = 15 bits, 5 = 16 bits, 6 = 24 bits,
// 7 = 32 bits.
enum TBitmapFormat : int {
    kBitmap1Bit = 1,
    kBitmap4Bit = 2,
    kBitmap8Bit = 3,
    kBitmap15Bit = 4,
    kBitmap16Bit = 5,
    kBitmap24Bit = 6,
    kBitmap32Bit = 7,
};

inline constexpr uint32_t kBitmapHeaderSize = 52;

class IBitmap {
public:
    virtual ~IBitmap() = default;
    // Reads a BMP file (the stream's bytes from its position). Anything that is not a BMP the
    // runner can hold leaves the bitmap empty.
    virtual void LoadFromStream(const uint8_t* bytes, size_t size) = 0;
    virtual void SetWidth(int width) = 0;
    virtual int GetWidth() const = 0;
    virtual void SetHeight(int height) = 0;
    virtual int GetHeight() const = 0;
    virtual void SetPixelFormat(int format) = 0;
    virtual int GetPixelFormat() const = 0;
    // The address of a row's pixels (the block is made, cleared, at the first lock); null for a
    // row outside the bitmap or a size that cannot be held.
    virtual uint8_t* Lock(int row, uint8_t** rowPointer, int* rowLength) = 0;
    virtual void Unlock() = 0;
    virtual void Assign(const IBitmap& other) = 0;
    virtual void FreePixels() = 0;
    virtual int GetDataSize() const = 0;
    // Takes a block the runner built: pixels at its pixel offset, 32 bits per pixel.
    virtual void Attach(uint8_t* block, size_t blockSize) = 0;
    // The block and its size (none for an empty bitmap).
    virtual const uint8_t* Block() const = 0;
    virtual size_t BlockSize() const = 0;
};

class TBitmap final : public IBitmap {
public:
    TBitmap() = default;
    ~TBitmap() override { FreePixels(); }
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    void LoadFromStream(const uint8_t* bytes, size_t size) override;
    void SetWidth(int width) override;
    int GetWidth() const override { return width_; }
    void SetHeight(int height) override { height_ = height; }
    int GetHeight() const override { return height_; }
    void SetPixelFormat(int format) override;
    int GetPixelFormat() const override { return format_; }
    uint8_t* Lock(int row, uint8_t** rowPointer, int* rowLength) override;
    void Unlock() override {}
    void Assign(const IBitmap& other) override;
    void FreePixels() override;
    int GetDataSize() const override { return 0; }
    void Attach(uint8_t* block, size_t blockSize) override;
    const uint8_t* Block() const override { return block_; }
    size_t BlockSize() const override { return blockSize_; }

    // The unpadded row length of a format (divisions truncate).
    static int64_t RowLength(int format, int64_t width);

private:
    // Format, size, row length and pixels from the block's header; false when they do not fit it.
    bool ParseHeader();
    void Adopt(uint8_t* block, size_t size);

    uint8_t* block_ = nullptr;
    uint8_t* pixels_ = nullptr;
    size_t blockSize_ = 0;
    int format_ = kBitmap32Bit;
    int width_ = 0, height_ = 0;
    int64_t rowLength_ = 0;
};

// An empty 32-bit bitmap.
MemPtr<TBitmap> TBitmap_New();
// A 32-bit bitmap holding a copy of width x height pixels (rows top first, unpadded); none when the
// bitmap cannot take them.
MemPtr<TBitmap> TBitmap_FromPixels32(const uint32_t* pixels, int width, int height);

class IBitmapLoader {
public:
    virtual ~IBitmapLoader() = default;
    // True when the images are separate frames rather than one strip.
    virtual bool HasFrames() const = 0;
    virtual int GetCount() const = 0;
    // A new bitmap the caller owns, or none for an index out of range.
    virtual MemPtr<TBitmap> GetBitmap(int index) const = 0;
};

// One 32-bit image built from decoded pixels.
class BitmapLoader final : public IBitmapLoader {
public:
    ~BitmapLoader() override { MemFree(block_); }
    bool HasFrames() const override { return false; }
    int GetCount() const override { return 1; }
    MemPtr<TBitmap> GetBitmap(int index) const override;

private:
    friend MemPtr<BitmapLoader> BitmapLoader_Create(const uint32_t* pixels, int width, int height);
    uint8_t* block_ = nullptr;
    size_t size_ = 0;
};

// Copies width x height 32-bit pixels unchanged after a 52-byte header; none when the size cannot be
// held.
MemPtr<BitmapLoader> BitmapLoader_Create(const uint32_t* pixels, int width, int height);
