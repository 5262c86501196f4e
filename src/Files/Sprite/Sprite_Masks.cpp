// Bounding boxes and collision masks: one byte per pixel (0 empty, 1 solid), width x height per
// mask, unpacked from the data file's bits on first use or built from the frames' pixels.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Hooks.h"

namespace {
// Alpha is the top byte: 0x80FF0000 gives 128.
uint32_t Alpha(uint32_t pixel) {
    return pixel >> 24;
}

// Right and bottom are the last pixels inside, not one past them: 32 x 32 gives {0, 0, 31, 31}.
BitmapBox FullBox(int32_t width, int32_t height) {
    return {0, 0, width - 1, height - 1};
}

// The smallest box of the pixels whose alpha is above the threshold; {x0, y0, x1, y1} with x0 > x1
// when there is none.
BitmapBox BoxAbove(const CBitmap32& bitmap, uint32_t threshold) {
    const int w = bitmap.GetWidth(), h = bitmap.GetHeight();
    // Starts inside out, so the first matching pixel sets all four sides, and a box without
    // matches stays recognisable to Found.
    BitmapBox box{w, h, -1, -1};
    const uint32_t* pixels = bitmap.Pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (Alpha(pixels[static_cast<size_t>(y) * w + x]) > threshold) {
                box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
            }
    return box;
}

bool Found(const BitmapBox& box) {
    return box[0] <= box[2];
}
} // namespace

void CSprite::ComputeBoundingBox() {
    // Done ahead of the manual return: the radius depends on size and origin, not on the box mode.
    ComputeBoundingRadius();
    BitmapBox box{bboxLeft, bboxTop, bboxRight, bboxBottom};
    if (bboxMode == kBoxManual) return;
    // A sprite that isn't transparent has no empty border to leave out, so it gets the full frame
    // even in automatic mode.
    if (bboxMode == kBoxFullImage || !transparent) {
        box = FullBox(width, height);
    } else if (frameCount <= 0) {
        box = {0, 0, 0, 0};
    } else if (kind == kKindVector) {
        const auto bounds = Sprite_Hooks().vectorBounds;
        BitmapBox found{};
        // Without a hook or a timeline, box still holds the current fields and they are written
        // back unchanged.
        if (bounds && bounds(*this, -1, found)) box = found;
    } else {
        // The union starts inside out so that the first bitmap's box takes over. In a 32 x 32
        // sprite, {4, 6, 20, 25} and {2, 8, 18, 30} join to {2, 6, 20, 30}.
        box = {width - 1, height - 1, 0, 0};
        for (const MemPtr<CBitmap32>& bitmap : bitmaps_) {
            const BitmapBox b = bitmap->GetBBox();
            box = {std::min(box[0], b[0]), std::min(box[1], b[1]), std::max(box[2], b[2]), std::max(box[3], b[3])};
        }
    }
    SetBBoxFields(box);
}

void CSprite::SetBBoxFields(const BitmapBox& box) {
    bboxLeft = box[0];
    bboxTop = box[1];
    bboxRight = box[2];
    bboxBottom = box[3];
}

void CSprite::SetBBoxMode(int32_t mode) {
    // As unsigned, a negative mode becomes huge, so the single test against 2 rejects it too.
    const auto unsignedMode = static_cast<uint32_t>(mode);
    if (unsignedMode > 2 || mode == bboxMode) return;
    bboxMode = mode;
    ComputeBoundingBox();
}

void CSprite::SetBBox(const BitmapBox& box) {
    // In the other modes the box is derived from the frames, and a box given by hand is ignored.
    if (bboxMode == kBoxManual) SetBBoxFields(box);
}

void CSprite::SetPrecise(bool precise) {
    if (precise == preciseCollision) return;
    preciseCollision = precise;
    // Also right for switching off: BuildPreciseMasks frees the old masks before it checks the
    // flag.
    if (kind == kKindBitmap) BuildPreciseMasks();
}

// Returns zeroed room for count masks laid end to end. The pointer holds until masks_ changes
// again, and the caller sets masksReady_ once the masks are filled.
uint8_t* CSprite::MaskStorage(int32_t count) {
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height);
    masks_.assign(size * static_cast<size_t>(count), 0);
    maskCount_ = count;
    return masks_.data();
}

// The packed masks are untouched, so UnpackMasks can fill the cache again afterwards.
void CSprite::FreeMasks() {
    masks_.clear();
    masks_.shrink_to_fit();
    maskCount_ = 0;
    masksReady_ = false;
}

void CSprite::BuildPreciseMasks() {
    FreeMasks();
    if (!preciseCollision || !transparent || kind != kKindBitmap || frameCount < 1 || OnPages() ||
        bitmaps_.empty())
        return;
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height);
    uint8_t* mask = MaskStorage(BitmapCount());
    for (const MemPtr<CBitmap32>& bitmap : bitmaps_) {
        // A bitmap with another number of pixels gets an empty mask. In the others a pixel is
        // solid as soon as its alpha is at least 1, since 0x01000000 is the first value above the
        // limit.
        if (static_cast<size_t>(bitmap->GetWidth()) * bitmap->GetHeight() == size)
            for (size_t i = 0; i < size; ++i)
                mask[i] = bitmap->Pixels()[i] > 0x00FFFFFFu ? 1 : 0;
        // Moves on even past a skipped bitmap, so that mask i stays with frame i.
        mask += size;
    }
    oneMaskPerFrame = true;
    masksReady_ = true;
}

void CSprite::UnpackMasks() const {
    // Masks that are already built win over the packed ones, so calling this again costs nothing.
    if (masksReady_ || !storedMasks_ || storedMaskCount_ <= 0) return;
    const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height), row = (w + 7) / 8;
    masks_.assign(w * h * static_cast<size_t>(storedMaskCount_), 0);
    const uint8_t* bits = storedMasks_;
    uint8_t* out = masks_.data();
    // Bits run from the highest down: x 0 is bit 7 of the first byte, x 9 is bit 6 of the second.
    // At a width of 10 each row uses 2 bytes, and stepping by row skips the 6 padding bits.
    for (int32_t m = 0; m < storedMaskCount_; ++m)
        for (size_t y = 0; y < h; ++y, bits += row)
            for (size_t x = 0; x < w; ++x)
                *out++ = (bits[x >> 3] >> (7 - (x & 7))) & 1;
    maskCount_ = storedMaskCount_;
    masksReady_ = true;
}

const uint8_t* CSprite::MaskOf(int frame) const {
    if (!masksReady_ || maskCount_ <= 0) return nullptr;
    // Wraps in both directions: with four masks, frame 5 gives 1 and frame -1 gives 3. A single
    // shared mask serves every frame. The remainder of a negative number is negative in C++, hence
    // the correction.
    int m = frame % maskCount_;
    if (m < 0) m += maskCount_;
    return masks_.data() + static_cast<size_t>(m) * static_cast<size_t>(width) * static_cast<size_t>(height);
}

void CSprite::TrimEntries() {
    for (size_t i = 0; i < bitmaps_.size() && i < ownedEntries_.size(); ++i) {
        TexturePageEntry& entry = ownedEntries_[i];
        const BitmapBox b = BoxAbove(*bitmaps_[i], 0);
        // An entry of a wholly transparent frame is cropped to one pixel, so its size never
        // becomes 0.
        if (!Found(b)) {
            entry.xOffset = entry.yOffset = 0;
            entry.cropWidth = entry.cropHeight = 1;
            continue;
        }
        // Position and offset move together, so the trimmed part is still drawn in its old place.
        // A box {3, 5, 12, 20} gives x 3, y 5, width 10 and height 16; the 1 is added because both
        // edges are inside.
        entry.x = entry.xOffset = static_cast<uint16_t>(b[0]);
        entry.y = entry.yOffset = static_cast<uint16_t>(b[1]);
        entry.width = entry.cropWidth = static_cast<uint16_t>(b[2] - b[0] + 1);
        entry.height = entry.cropHeight = static_cast<uint16_t>(b[3] - b[1] + 1);
    }
}

void CSprite::BuildMask(const uint8_t* previous, uint8_t* mask, const CBitmap32& bitmap, int32_t maskKind,
                        uint32_t threshold) const {
    const int w = width, h = height;
    const size_t size = static_cast<size_t>(w) * static_cast<size_t>(h);
    std::memset(mask, 0, size);
    const bool sameSize = bitmap.GetWidth() == w && bitmap.GetHeight() == h;
    if (maskKind == kMaskPrecise) {
        // A bitmap of another size adds nothing, as its pixels would not line up with the mask's.
        if (sameSize)
            for (size_t i = 0; i < size; ++i)
                mask[i] = Alpha(bitmap.Pixels()[i]) > threshold ? 1 : 0;
    } else if (maskKind >= kMaskRectangle && maskKind <= kMaskDiamond) {
        const int cx = (bboxLeft + bboxRight) / 2, cy = (bboxTop + bboxBottom) / 2;
        // The extra half pixel keeps the outermost pixels inside: for a box from 0 to 8 the centre
        // is 4 and the radius 4.5, so x 0 gives -0.89, still within 1. It also keeps a box one
        // pixel wide from dividing by zero.
        const double rx = cx - bboxLeft + 0.5, ry = cy - bboxTop + 0.5;
        const bool round = maskKind != kMaskRectangle;
        if (!round || (rx > 0 && ry > 0)) {
            // Held to the mask, because a box set by hand may reach outside the frame and would
            // write past the storage.
            for (int y = std::max(bboxTop, 0); y <= std::min(bboxBottom, h - 1); ++y)
                for (int x = std::max(bboxLeft, 0); x <= std::min(bboxRight, w - 1); ++x) {
                    const double nx = (x - cx) / rx, ny = (y - cy) / ry;
                    const bool solid = maskKind == kMaskRectangle ? true
                                       : maskKind == kMaskEllipse ? nx * nx + ny * ny < 1
                                                                  : std::fabs(nx) + std::fabs(ny) < 1;
                    if (solid) mask[static_cast<size_t>(y) * w + x] = 1;
                }
        }
    }
    if (previous)
        for (size_t i = 0; i < size; ++i)
            mask[i] |= previous[i];
}

void CSprite::CollisionMask(bool separate, int32_t mode, const BitmapBox& rect, int32_t maskKind,
                            uint32_t threshold) {
    if (kind != kKindBitmap) return;
    // Freed before the checks, so a sprite on pages loses its unpacked masks here and can unpack
    // the stored ones again.
    FreeMasks();
    if (OnPages() || bitmaps_.empty() || frameCount <= 0) return;
    if (mode == kBoxAutomatic) {
        BitmapBox box{width, height, -1, -1};
        for (const MemPtr<CBitmap32>& bitmap : bitmaps_) {
            const BitmapBox b = BoxAbove(*bitmap, threshold);
            if (Found(b))
                box = {std::min(box[0], b[0]), std::min(box[1], b[1]), std::max(box[2], b[2]),
                       std::max(box[3], b[3])};
        }
        // If no pixel in any frame is above the threshold, the box becomes the single pixel at 0,
        // 0.
        SetBBoxFields(Found(box) ? box : BitmapBox{0, 0, 0, 0});
        // Trimming goes by any visible pixel, not by the collision threshold, so faint pixels are
        // still drawn. Entries shared with the data file are not altered.
        if (ownsFrameEntries_) TrimEntries();
    } else if (mode == kBoxFullImage) {
        SetBBoxFields(FullBox(width, height));
    } else if (mode == kBoxManual) {
        const int right = std::max(width - 1, 0), bottom = std::max(height - 1, 0);
        // Each side is clamped by itself: {-5, 0, 40, 40} on a 32 x 32 sprite becomes {0, 0, 31,
        // 31}.
        SetBBoxFields({std::clamp(rect[0], 0, right), std::clamp(rect[1], 0, bottom), std::clamp(rect[2], 0, right),
                       std::clamp(rect[3], 0, bottom)});
    }
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height);
    // The box has to be final by now, since the rectangle, ellipse and diamond masks are drawn
    // from its fields.
    uint8_t* masks = MaskStorage(BitmapCount());
    for (size_t i = 0; i < bitmaps_.size(); ++i) {
        const uint8_t* previous = !separate && i > 0 ? masks : nullptr;
        BuildMask(previous, masks + i * size, *bitmaps_[i], maskKind, threshold);
    }
    oneMaskPerFrame = true;
    masksReady_ = true;
}
