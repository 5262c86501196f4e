/*
 * Builds 32-bit images from a plain colour, a gradient, another image or the locked rows of an
 * IBitmap, and edits their pixels in place. The static constructors hand back an object even when
 * they fail, so a caller tests IsValid rather than the pointer; ToTBitmap instead returns null.
 * Allocate obtains the pixel memory and sets size and validity together, and the pixel edits check
 * validity before they touch anything. Background removal clears alpha by colour, then gives the
 * cleared pixels a neighbour's colour, and with smoothing also fades the edge.
 */
#include "Files/Graphics/Graphics_Bitmap32.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics_API/Image_Limits.h"
#include "Files/Platform/TBitmap.h"

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

uint32_t Alpha(uint32_t pixel) {
    return pixel >> 24;
}

// Ring i of the ellipse gradient holds (x, y): inside the ring's rectangle and its ellipse. The
// rings shrink as i grows, so the rings holding a pixel are 0 up to some last one.
bool InRing(int x, int y, int width, int height, int i) {
    if (x < i || y < i || x > width - 1 - i || y > height - 1 - i) return false;
    const double dx = x - width / 2.0, dy = y - height / 2.0;
    // Both half-axes must stay above zero because they divide below, so i has to be less than half
    // the shorter side. CreateGradient ensures this by searching ceil(f) rings: a 5 x 5 image has
    // f = 2.5 and rings 0 to 2, and ring 2 still has half-axes of 0.5.
    const double a = (width - 2.0 * i) / 2.0, b = (height - 2.0 * i) / 2.0;
    return dx * dx / (a * a) + dy * dy / (b * b) <= 1.0;
}

// The last ring (below `rings`) that holds the pixel, or -1.
int LastRing(int x, int y, int width, int height, int rings) {
    // A binary search works because the rings holding a pixel are consecutive from 0. Neither
    // starting bound is ever passed to InRing, as mid lies strictly between them.
    int low = -1, high = rings; // ring low holds the pixel (or is -1), ring high does not
    while (high - low > 1) {
        const int mid = low + (high - low) / 2;
        if (InRing(x, y, width, height, mid))
            low = mid;
        else
            high = mid;
    }
    return low;
}

// Returns how far the pixel lies from the first colour (0) towards the second (1). Kind 3 does not
// come through here, since it needs the ring search.
double GradientAmount(int x, int y, int width, int height, int kind, double f) {
    switch (kind) {
    case 0:
        // The last column stops just short of 1: in a width of 100 it gives 0.99.
        return static_cast<double>(x) / width;
    case 1:
        return static_cast<double>(y) / height;
    case 2:
        // Distance to the nearest edge over half the shorter side. In an 8 x 8 image f is 4, so
        // the edge gives 0 and the pixels around the centre 3 / 4 = 0.75.
        return std::min({x, width - 1 - x, y, height - 1 - y}) / f;
    case 4:
        // Mirrored about the centre: in a width of 100, columns 49 and 50 both give 49 / 50 =
        // 0.98.
        return std::min(x, width - 1 - x) / (width * 0.5);
    case 5:
        return std::min(y, height - 1 - y) / (height * 0.5);
    default:
        return 0;
    }
}

} // namespace

bool CBitmap32::Allocate(int width, int height) {
    // The old pixels go first, so a failure at any later step leaves an empty, invalid bitmap.
    // Callers use Allocate(0, 0) to discard a half-built image, which relies on Image_SizeAllowed
    // refusing a zero size.
    valid_ = false;
    pixels_.reset();
    width_ = height_ = 0;
    size_ = 0;
    if (!Image_SizeAllowed(width, height)) return false;
    size_ = static_cast<size_t>(Image_Bytes(width, height));
    pixels_.reset(static_cast<uint32_t*>(MEM_ALLOC(size_, false)));
    if (!pixels_) {
        size_ = 0;
        return false;
    }
    width_ = width;
    height_ = height;
    valid_ = true;
    return true;
}

MemPtr<CBitmap32> CBitmap32::CreateBlank(int width, int height, uint32_t colour) {
    MemPtr<CBitmap32> b = MakeMem<CBitmap32>();
    if (b->Allocate(std::max(width, 1), std::max(height, 1)))
        std::fill_n(b->Pixels(), b->size_ / 4, Colour_ToARGB(colour, 255));
    return b;
}

MemPtr<CBitmap32> CBitmap32::CreateCopy(const CBitmap32& other) {
    MemPtr<CBitmap32> b = MakeMem<CBitmap32>();
    b->Assign(other);
    return b;
}

MemPtr<CBitmap32> CBitmap32::CreateFromRegion(const CBitmap32& other, int x, int y, int width, int height) {
    MemPtr<CBitmap32> b = MakeMem<CBitmap32>();
    // The sums are made in 64 bits because x + width could overflow an int and slip past the
    // bounds test. Allocate comes last, so nothing is allocated for a rejected rectangle.
    if (!other.valid_ || x < 0 || y < 0 || width < 1 || height < 1 || int64_t{x} + width > other.width_ ||
        int64_t{y} + height > other.height_ || !b->Allocate(width, height))
        return b;
    // Rows are packed without padding in both bitmaps, but their widths differ, so each row is
    // copied on its own.
    for (int row = 0; row < height; ++row)
        std::memcpy(&b->At(0, row), &other.At(x, y + row), static_cast<size_t>(width) * 4);
    return b;
}

MemPtr<CBitmap32> CBitmap32::CreateFromBitmap(IBitmap& bitmap, bool removeBackground, bool smooth) {
    MemPtr<CBitmap32> b = MakeMem<CBitmap32>();
    const int format = bitmap.GetPixelFormat();
    if ((format != kBitmap24Bit && format != kBitmap32Bit) ||
        !b->Allocate(bitmap.GetWidth(), bitmap.GetHeight()))
        return b;
    const int step = format == kBitmap24Bit ? 3 : 4;
    for (int y = 0; y < b->height_; ++y) {
        // The row pointer is used only between this Lock and its Unlock. If a row cannot be
        // locked, the rows already copied are dropped and the result is invalid.
        uint8_t* row = bitmap.Lock(y, nullptr, nullptr);
        if (!row) {
            b->Allocate(0, 0);
            return b;
        }
        for (int x = 0; x < b->width_; ++x) {
            const uint8_t* p = row + static_cast<size_t>(x) * step;
            // Source bytes are blue, green, red: 10 20 30 (hex) becomes 0xFF302010.
            b->At(x, y) = kOpaque | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
        }
        bitmap.Unlock();
    }
    b->ApplyOptions(removeBackground, smooth);
    return b;
}

MemPtr<CBitmap32> CBitmap32::CreateFrom32Bit(IBitmap& bitmap, bool removeBackground, bool smooth) {
    MemPtr<CBitmap32> b = MakeMem<CBitmap32>();
    if (bitmap.GetPixelFormat() != kBitmap32Bit || !b->Allocate(bitmap.GetWidth(), bitmap.GetHeight()))
        return b;
    for (int y = 0; y < b->height_; ++y) {
        const uint8_t* row = bitmap.Lock(y, nullptr, nullptr);
        if (!row) {
            b->Allocate(0, 0);
            return b;
        }
        // The bytes are copied unchanged, so the source row must already be in this class's blue,
        // green, red, alpha order.
        std::memcpy(&b->At(0, y), row, static_cast<size_t>(b->width_) * 4);
        bitmap.Unlock();
    }
    b->ApplyOptions(removeBackground, smooth);
    return b;
}

MemPtr<CBitmap32> CBitmap32::CreateFromAnyBitmap(IBitmap& bitmap, bool removeBackground, bool smooth) {
    return CreateFromBitmap(bitmap, removeBackground, smooth);
}

MemPtr<CBitmap32> CBitmap32::CreateFromImage(IBitmap& bitmap, bool removeBackground, bool smooth,
                                             bool keepAlpha) {
    // With keepAlpha a 24-bit source gives an invalid bitmap, because CreateFrom32Bit accepts no
    // other format.
    return keepAlpha ? CreateFrom32Bit(bitmap, removeBackground, smooth)
                     : CreateFromAnyBitmap(bitmap, removeBackground, smooth);
}

MemPtr<CBitmap32> CBitmap32::CreateGradient(int width, int height, uint32_t first, uint32_t second,
                                            int kind) {
    MemPtr<CBitmap32> b = MakeMem<CBitmap32>();
    if (!b->Allocate(std::max(width, 1), std::max(height, 1))) return b;
    const int w = b->width_, h = b->height_;
    // Width and height are at least 1 here, so f is at least 0.5 and can divide.
    const double f = std::min(w, h) * 0.5;
    const int rings = static_cast<int>(std::ceil(f));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t colour = 0; // black for an unknown kind
            if (kind == 3) {
                const int ring = LastRing(x, y, w, h, rings);
                // Pixels outside the outermost ellipse, such as the corners, are in no ring and
                // take the first colour. Ring numbers stay below f, so the ratio stays below 1.
                colour = ring < 0 ? first : Colour_MergeRounded(first, second, ring / f);
            } else if (kind >= 0 && kind <= 5) {
                colour = Colour_MergeRounded(first, second, GradientAmount(x, y, w, h, kind, f));
            }
            b->At(x, y) = Colour_ToARGB(colour, 255);
        }
    return b;
}

void CBitmap32::ApplyOptions(bool removeBackground, bool smooth) {
    // Smoothing alone has no effect; it applies only along with background removal.
    if (!removeBackground) return;
    RemoveBackground();
    if (smooth) SmoothEdges();
}

void CBitmap32::Assign(const CBitmap32& other) {
    // Without this test, Allocate would free the very pixels about to be copied.
    if (&other == this) return;
    if (!other.valid_ || !Allocate(other.width_, other.height_)) {
        Allocate(0, 0);
        return;
    }
    std::memcpy(pixels_.get(), other.pixels_.get(), size_);
}

void CBitmap32::Resize(int width, int height) {
    if (!valid_ || (width == width_ && height == height_)) return;
    CBitmap32 resized;
    // A size that cannot be held leaves the picture as it was.
    if (!resized.Allocate(width, height)) return;
    for (int y = 0; y < height; ++y) {
        // The product is taken in 64 bits to avoid overflow. Going from 4 rows to 2 reads rows 0
        // and 2; going from 2 to 4 reads 0, 0, 1, 1.
        const int sy = static_cast<int>(int64_t{y} * height_ / height);
        for (int x = 0; x < width; ++x)
            resized.At(x, y) = At(static_cast<int>(int64_t{x} * width_ / width), sy);
    }
    // The old pixels move into the local bitmap and are freed with it. The valid flags need no
    // swap, as both are true here.
    std::swap(width_, resized.width_);
    std::swap(height_, resized.height_);
    std::swap(size_, resized.size_);
    pixels_.swap(resized.pixels_);
}

void CBitmap32::RemoveBackground() {
    if (!valid_) return;
    // The key leaves out alpha, so matching pixels are cleared whatever their alpha was. Their
    // colour bits stay until SmoothEdgesAll replaces them.
    const uint32_t key = At(0, height_ - 1) & 0xFFFFFF;
    uint32_t* p = pixels_.get();
    for (size_t i = 0; i < size_ / 4; ++i)
        if ((p[i] & 0xFFFFFF) == key) p[i] &= 0xFFFFFF;
    SmoothEdgesAll();
}

void CBitmap32::SmoothEdgesAll() {
    if (!valid_) return;
    static constexpr int kNeighbours[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}}; // left, right, above, below
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            uint32_t& pixel = At(x, y);
            if (Alpha(pixel) != 0) continue;
            for (const auto& d : kNeighbours) {
                const int nx = x + d[0], ny = y + d[1];
                if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_ || Alpha(At(nx, ny)) == 0) continue;
                // Only the colour is taken and alpha stays 0, so a filled pixel never serves as a
                // source later in the scan. Colour therefore spreads by one pixel and no further.
                pixel = At(nx, ny) & 0xFFFFFF;
                break;
            }
        }
}

void CBitmap32::SmoothEdges() {
    if (!valid_) return;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (Alpha(At(x, y)) != 0) continue;
            for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, height_ - 1); ++ny)
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width_ - 1); ++nx)
                    if (Alpha(At(nx, ny)) >= 0x20) At(nx, ny) -= 0x20000000u;
        }
}

void CBitmap32::SetAlphaFromBitmap(const CBitmap32& other) {
    if (!valid_ || !other.valid_) return;
    // Only the area both bitmaps share from the top left changes; pixels beyond it keep their
    // alpha.
    const int w = std::min(width_, other.width_), h = std::min(height_, other.height_);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t o = other.At(x, y);
            const uint32_t brightness = (((o >> 16) & 0xFF) + ((o >> 8) & 0xFF) + (o & 0xFF)) / 3;
            uint32_t& pixel = At(x, y);
            // Alpha can only fall: 200 under a mid grey of 128 becomes 128, while under white it
            // stays 200.
            pixel = std::min(Alpha(pixel), brightness) << 24 | (pixel & 0xFFFFFF);
        }
}

BitmapBox CBitmap32::GetBBox() const {
    if (!valid_ || size_ == 0) return {0, 0, 0, 0};
    // The box starts inside out, so the first visible pixel sets all four sides. In a 4 x 4 image
    // with only (1, 2) visible, {3, 3, 0, 0} becomes {1, 2, 1, 2}; right and bottom are inclusive.
    BitmapBox box{width_ - 1, height_ - 1, 0, 0};
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (Alpha(At(x, y)) == 0) continue;
            box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
        }
    return box;
}

MemPtr<TBitmap> CBitmap32::ToTBitmap() const {
    if (!valid_) return nullptr;
    MemPtr<TBitmap> bitmap = TBitmap_New();
    bitmap->SetPixelFormat(kBitmap32Bit);
    bitmap->SetWidth(width_);
    bitmap->SetHeight(height_);
    for (int y = 0; y < height_; ++y) {
        uint8_t* row = bitmap->Lock(y, nullptr, nullptr);
        if (!row) return nullptr;
        for (int x = 0; x < width_; ++x) {
            const uint32_t p = At(x, y);
            uint8_t* out = row + static_cast<size_t>(x) * 4;
            // Red is written first, unlike the order CreateFrom32Bit reads: 0x80FF4020 is stored
            // as FF 40 20 80.
            out[0] = static_cast<uint8_t>(p >> 16);
            out[1] = static_cast<uint8_t>(p >> 8);
            out[2] = static_cast<uint8_t>(p);
            out[3] = static_cast<uint8_t>(p >> 24);
        }
        bitmap->Unlock();
    }
    return bitmap;
}
