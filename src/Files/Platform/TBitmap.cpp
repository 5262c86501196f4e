/*
 * Turns BMP files and raw 32-bit pixels into single heap blocks that a bitmap owns, and hands out
 * row addresses inside them. A block reaches a bitmap through Adopt, which frees the one before
 * it, and the pixel pointer is then set either from the header by ParseHeader or directly by Lock
 * and Attach. File input passes CheckFile before anything is allocated, and its bottom-up padded
 * rows are rewritten top-down and unpadded. Width, height and format may be set with no block
 * present; the first Lock then builds one from them. BitmapLoader keeps its own block and attaches
 * a fresh copy to each bitmap it gives out.
 */
#include "Files/Platform/TBitmap.h"

#include <cstring>

#include "Files/Graphics_API/Image_Limits.h"

namespace {

// Header fields, as block offsets.
constexpr size_t kPixelOffsetField = 8, kHeaderSizeField = 12, kWidthField = 16, kHeightField = 20,
                 kLayersField = 24, kBitsField = 26, kCompressionField = 28, kColoursUsedField = 44;

// The copy through memcpy allows offsets that are not aligned for a 32-bit read. Offsets count
// from after the signature, so the width, at byte 18 of a BMP file, is read at 16. Bytes are taken
// in the machine's own order, which has to be little-endian to match the file format.
uint32_t Read32(const uint8_t* block, size_t at) {
    uint32_t v;
    std::memcpy(&v, block + at, 4);
    return v;
}
uint16_t Read16(const uint8_t* block, size_t at) {
    uint16_t v;
    std::memcpy(&v, block + at, 2);
    return v;
}
void Write32(uint8_t* block, size_t at, uint32_t v) {
    std::memcpy(block + at, &v, 4);
}
void Write16(uint8_t* block, size_t at, uint16_t v) {
    std::memcpy(block + at, &v, 2);
}

// Bit counts outside the list count as 32, the widest row, so the fit test in ParseHeader then
// asks for the most bytes.
int FormatOfBits(int bits) {
    switch (bits) {
    case 1:
        return kBitmap1Bit;
    case 4:
        return kBitmap4Bit;
    case 8:
        return kBitmap8Bit;
    case 15:
        return kBitmap15Bit;
    case 16:
        return kBitmap16Bit;
    case 24:
        return kBitmap24Bit;
    default:
        return kBitmap32Bit;
    }
}

// Slot 0 only pads the table so that a format code indexes it directly: code 6 gives 24. Codes
// outside 1 to 7 give 32, matching the default of RowLength.
int BitsOfFormat(int format) {
    static constexpr int kBits[] = {32, 1, 4, 8, 15, 16, 24, 32};
    return format >= 1 && format <= 7 ? kBits[format] : 32;
}

// The 52-byte header of a block the runner builds: pixels right after it.
void WriteHeader(uint8_t* block, int width, int height, int format) {
    // The value 52 also marks the block as built here: ParseHeader uses it as it stands, while it
    // takes 2 off any other offset.
    Write32(block, kPixelOffsetField, kBitmapHeaderSize);
    Write32(block, kHeaderSizeField, 40);
    Write32(block, kWidthField, static_cast<uint32_t>(width));
    Write32(block, kHeightField, static_cast<uint32_t>(height));
    Write16(block, kLayersField, 1);
    Write16(block, kBitsField, static_cast<uint16_t>(BitsOfFormat(format)));
    Write32(block, kCompressionField, 0);
}

// The result can be null, and callers test it before writing a header or pixels.
uint8_t* NewBlock(size_t size) {
    return static_cast<uint8_t*>(MEM_ALLOC(size, true));
}

// A BMP file's block (the bytes after "BM") that the runner can hold: an uncompressed image of 1 to
// 32 bits per pixel with a positive size, whose padded rows (and palette, for 8 bits) lie inside the
// block. 0 when it cannot be held, else its format.
int CheckFile(const uint8_t* block, size_t size) {
    if (size < kBitmapHeaderSize) return 0;
    // The arithmetic is signed and 64 bits wide, so a field of 0 or 1 turns negative and fails the
    // header-size test below instead of wrapping to a huge offset.
    const int64_t pixelOffset = int64_t{Read32(block, kPixelOffsetField)} - 2;
    const int32_t width = static_cast<int32_t>(Read32(block, kWidthField));
    const int32_t height = static_cast<int32_t>(Read32(block, kHeightField));
    const int bits = Read16(block, kBitsField);
    if (Read32(block, kCompressionField) != 0 || !Image_SizeAllowed(width, height)) return 0;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return 0;
    // File rows are padded to a multiple of 4 bytes. A 24-bit row of 3 pixels has 72 bits: (72 +
    // 31) / 32 = 3 words, or 12 bytes, of which 9 hold pixels.
    const int64_t paddedRow = (int64_t{width} * bits + 31) / 32 * 4;
    if (pixelOffset < kBitmapHeaderSize || pixelOffset + paddedRow * height > static_cast<int64_t>(size))
        return 0;
    return FormatOfBits(bits);
}

} // namespace

int64_t TBitmap::RowLength(int format, int64_t width) {
    switch (format) {
    case kBitmap1Bit:
        return width / 8;
    case kBitmap4Bit:
        return width / 2;
    case kBitmap8Bit:
        return width;
    case kBitmap15Bit:
    case kBitmap16Bit:
        return width * 2;
    case kBitmap24Bit:
        return width * 3;
    default:
        return width * 4;
    }
}

// The row length depends on both width and format, so each of the two setters works it out again;
// an existing block is not resized.
void TBitmap::SetWidth(int width) {
    width_ = width;
    rowLength_ = RowLength(format_, width_);
}

void TBitmap::SetPixelFormat(int format) {
    format_ = format;
    rowLength_ = RowLength(format_, width_);
}

// Size and format stay as they were, so a later Lock can build a new block of the same shape.
void TBitmap::FreePixels() {
    MemFree(block_);
    block_ = pixels_ = nullptr;
    blockSize_ = 0;
}

// Ownership of the block passes to the bitmap. The pixel pointer is null afterwards, so the caller
// has to set it before a row is used.
void TBitmap::Adopt(uint8_t* block, size_t size) {
    FreePixels();
    block_ = block;
    blockSize_ = size;
}

// Members change only after every test has passed. On false the pixel pointer is still null after
// an Adopt, which is why callers that test the result drop the block.
bool TBitmap::ParseHeader() {
    if (!block_ || blockSize_ < kBitmapHeaderSize) return false;
    const uint32_t offset = Read32(block_, kPixelOffsetField);
    const int32_t width = static_cast<int32_t>(Read32(block_, kWidthField));
    const int32_t height = static_cast<int32_t>(Read32(block_, kHeightField));
    const int format = FormatOfBits(Read16(block_, kBitsField));
    // A block the runner built has its pixels at 52; a file's pixel offset counts the signature too
    // (a file's header alone takes 54 bytes).
    const int64_t at = offset == kBitmapHeaderSize ? int64_t{offset} : int64_t{offset} - 2;
    // The row length is 64-bit, so the product with the height is not cut to 32 bits before it is
    // compared with the block size.
    if (width < 0 || height < 0 || at < kBitmapHeaderSize ||
        at + RowLength(format, width) * height > static_cast<int64_t>(blockSize_))
        return false;
    format_ = format;
    width_ = width;
    height_ = height;
    rowLength_ = RowLength(format, width);
    pixels_ = block_ + at;
    return true;
}

void TBitmap::LoadFromStream(const uint8_t* bytes, size_t size) {
    // The bitmap is emptied first, so each early return below leaves a 0 by 0, 32-bit bitmap
    // without a block.
    FreePixels();
    width_ = height_ = 0;
    rowLength_ = 0;
    format_ = kBitmap32Bit;
    if (!bytes || size < 2 || bytes[0] != 'B' || bytes[1] != 'M') return;
    const uint8_t* file = bytes + 2;
    const size_t fileSize = size - 2;
    const int format = CheckFile(file, fileSize);
    if (format == 0) return;
    const int32_t width = static_cast<int32_t>(Read32(file, kWidthField));
    const int32_t height = static_cast<int32_t>(Read32(file, kHeightField));
    // This cannot wrap, since CheckFile has refused any field below 54.
    const size_t pixelOffset = Read32(file, kPixelOffsetField) - 2;
    const int64_t rowLength = RowLength(format, width);
    const int64_t paddedRow = (int64_t{width} * Read16(file, kBitsField) + 31) / 32 * 4;
    const uint8_t* rows = file + pixelOffset;

    if (format == kBitmap8Bit) {
        // Palette entries (blue, green, red, reserved) lie between the header and the pixels.
        const uint32_t used = Read32(file, kColoursUsedField);
        // Number of 4-byte entries that fit before the pixels. With a pixel offset field of 1078
        // the pixels start at 1076 in the block, and (1076 - 52) / 4 = 256.
        const size_t room = (pixelOffset - kBitmapHeaderSize) / 4;
        // A colour count of 0 or above 256 means as many entries as fit, up to 256; any other
        // count is cut to what fits. A count of 16 with room for 256 gives 16, so a pixel of value
        // 16 is refused below.
        const size_t entries =
            used == 0 || used > 256 ? (room < 256 ? room : 256) : (used < room ? used : room);
        const uint8_t* palette = file + kBitmapHeaderSize;
        const size_t total = kBitmapHeaderSize + static_cast<size_t>(Image_Bytes(width, height));
        uint8_t* block = NewBlock(total);
        if (!block) return;
        std::memcpy(block, file, kBitmapHeaderSize);
        // The header copied from the file still describes 8-bit pixels at the file's offset. Both
        // fields are changed to fit the expanded pixels, or ParseHeader would look in the wrong
        // place with the wrong format.
        Write32(block, kPixelOffsetField, kBitmapHeaderSize);
        Write16(block, kBitsField, 32);
        uint8_t* out = block + kBitmapHeaderSize;
        for (int32_t y = 0; y < height; ++y) {
            const uint8_t* in = rows + (height - 1 - y) * paddedRow;
            for (int32_t x = 0; x < width; ++x, out += 4) {
                const size_t index = in[x];
                if (index >= entries) { // an index past the palette: the file is damaged
                    MemFree(block);
                    return;
                }
                // Blue, green and red are copied and the reserved byte is replaced by full alpha.
                std::memcpy(out, palette + index * 4, 3);
                out[3] = 255;
            }
        }
        Adopt(block, total);
        ParseHeader();
        return;
    }
    // Rows stored unpadded at the row length, top row first, right after the file's header and
    // palette.
    const size_t total = pixelOffset + static_cast<size_t>(rowLength * height);
    uint8_t* block = NewBlock(total);
    if (!block) return;
    std::memcpy(block, file, pixelOffset);
    // Row 0 of the block comes from the last row of the file. The source advances by padded rows
    // and the target by unpadded ones, 12 and 9 bytes for 3 pixels at 24 bits.
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(block + pixelOffset + y * rowLength, rows + (height - 1 - y) * paddedRow,
                    static_cast<size_t>(rowLength));
    Adopt(block, total);
    if (!ParseHeader()) FreePixels();
}

uint8_t* TBitmap::Lock(int row, uint8_t** rowPointer, int* rowLength) {
    if (row < 0 || row >= height_) return nullptr;
    // An existing block is used as it is, so width, height and format have to be settled before
    // the first lock.
    if (!block_) {
        if (!Image_SizeAllowed(width_, height_)) return nullptr;
        const size_t size = kBitmapHeaderSize + static_cast<size_t>(rowLength_ * height_);
        uint8_t* block = NewBlock(size);
        if (!block) return nullptr;
        WriteHeader(block, width_, height_, format_);
        Adopt(block, size);
        pixels_ = block_ + kBitmapHeaderSize;
    }
    uint8_t* p = pixels_ + row * rowLength_;
    if (rowPointer) *rowPointer = p;
    if (rowLength) *rowLength = static_cast<int>(rowLength_);
    return p;
}

void TBitmap::Assign(const IBitmap& other) {
    // Without this test, freeing the pixels would destroy the source before it was copied.
    if (&other == this) return;
    FreePixels();
    width_ = other.GetWidth();
    height_ = other.GetHeight();
    format_ = other.GetPixelFormat();
    rowLength_ = RowLength(format_, width_);
    // A source without a block passes on only its size and format; the first Lock then makes the
    // pixels.
    if (!other.Block()) return;
    uint8_t* block = NewBlock(other.BlockSize());
    if (!block) return;
    std::memcpy(block, other.Block(), other.BlockSize());
    Adopt(block, other.BlockSize());
    if (!ParseHeader()) FreePixels();
}

// The bitmap owns the block from here on, even when it is refused, in which case it is freed. The
// caller must not free it or use it again.
void TBitmap::Attach(uint8_t* block, size_t blockSize) {
    Adopt(block, blockSize);
    format_ = kBitmap32Bit;
    if (!block_ || blockSize_ < kBitmapHeaderSize) {
        FreePixels();
        return;
    }
    // The offset is used without taking 2 off, as the block has to be one built here rather than
    // one read from a file.
    const uint32_t offset = Read32(block_, kPixelOffsetField);
    const int32_t width = static_cast<int32_t>(Read32(block_, kWidthField));
    const int32_t height = static_cast<int32_t>(Read32(block_, kHeightField));
    if (!Image_SizeAllowed(width, height) || offset < kBitmapHeaderSize ||
        offset + Image_Bytes(width, height) > static_cast<int64_t>(blockSize_)) {
        FreePixels();
        width_ = height_ = 0;
        return;
    }
    width_ = width;
    height_ = height;
    rowLength_ = int64_t{width} * 4;
    pixels_ = block_ + offset;
}

MemPtr<TBitmap> TBitmap_New() {
    return MakeMem<TBitmap>();
}

MemPtr<TBitmap> TBitmap_FromPixels32(const uint32_t* pixels, int width, int height) {
    MemPtr<TBitmap> bitmap = TBitmap_New();
    bitmap->SetPixelFormat(kBitmap32Bit);
    bitmap->SetWidth(width);
    bitmap->SetHeight(height);
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // The first Lock makes the block and later ones find it. Source rows are width pixels apart:
    // with a width of 2, row 1 starts at pixel 2. A height of 0 skips the loop and gives a bitmap
    // without a block.
    for (int row = 0; row < height; ++row) {
        uint8_t* out = bitmap->Lock(row, nullptr, nullptr);
        if (!out) return nullptr;
        std::memcpy(out, pixels + static_cast<size_t>(row) * width, rowBytes);
        bitmap->Unlock();
    }
    return bitmap;
}

MemPtr<TBitmap> BitmapLoader::GetBitmap(int index) const {
    if (index != 0 || !block_) return nullptr;
    // Attach takes ownership, so the bitmap gets a copy and the loader's block stays valid for
    // further calls and for its own destructor.
    uint8_t* copy = NewBlock(size_);
    if (!copy) return nullptr;
    std::memcpy(copy, block_, size_);
    MemPtr<TBitmap> bitmap = TBitmap_New();
    bitmap->Attach(copy, size_);
    return bitmap;
}

MemPtr<BitmapLoader> BitmapLoader_Create(const uint32_t* pixels, int width, int height) {
    if (!pixels || !Image_SizeAllowed(width, height)) return nullptr;
    const size_t bytes = static_cast<size_t>(Image_Bytes(width, height));
    uint8_t* block = NewBlock(kBitmapHeaderSize + bytes);
    if (!block) return nullptr;
    WriteHeader(block, width, height, kBitmap32Bit);
    std::memcpy(block + kBitmapHeaderSize, pixels, bytes);
    MemPtr<BitmapLoader> loader = MakeMem<BitmapLoader>();
    // The loader owns the block from here and frees it in its destructor.
    loader->block_ = block;
    loader->size_ = kBitmapHeaderSize + bytes;
    return loader;
}
