/*
 * Exercises a 32-bit pixel buffer from its factories through its in-place edits to its export as a
 * TBitmap. Most tests build a tiny image from literal pixels, run one operation and compare the
 * pixels row by row. Pixels are written 0xAARRGGBB, while colours given to the factories carry red
 * in the low byte, so the two forms of one colour look reversed. The CBitmap32 factories hand back
 * an object even for input they refuse, so the tests ask IsValid() instead of comparing with null.
 */
#include "Files/Graphics/Graphics_Bitmap32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <span>

#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Platform/TBitmap.h"

namespace {

// The copy has no bounds check, so the list must hold no more than width * height values. A
// shorter list leaves the rest at the blank's opaque black.
MemPtr<CBitmap32> FromPixels(int width, int height, const std::vector<uint32_t>& pixels) {
    MemPtr<CBitmap32> b = CBitmap32::CreateBlank(width, height, 0);
    std::copy(pixels.begin(), pixels.end(), b->Pixels());
    return b;
}

// Widening before the multiplication keeps the product out of int. The result is a copy, so it can
// serve as a "before" picture while the bitmap is edited.
std::vector<uint32_t> PixelsOf(const CBitmap32& b) {
    return std::vector<uint32_t>(b.Pixels(), b.Pixels() + static_cast<size_t>(b.GetWidth()) * b.GetHeight());
}

TEST(Bitmap32, Constructors) {
    // Sizes of 0 and -3 are both raised to 1, which gives a valid bitmap of one pixel and so a
    // block of 4 bytes.
    const MemPtr<CBitmap32> blank = CBitmap32::CreateBlank(0, -3, 0x563412);
    ASSERT_TRUE(blank->IsValid());
    EXPECT_EQ(blank->GetWidth(), 1);
    EXPECT_EQ(blank->GetHeight(), 1);
    EXPECT_EQ(blank->Pixels()[0], 0xFF123456u) << "the game colour made opaque";
    EXPECT_EQ(blank->GetPixelBlock().size, 4u);

    const MemPtr<CBitmap32> source = FromPixels(3, 2, {1, 2, 3, 4, 5, 6});
    // The arguments are x, y, width and height: columns 1 and 2 of the rows {1, 2, 3} and {4, 5,
    // 6}.
    EXPECT_EQ(PixelsOf(*CBitmap32::CreateFromRegion(*source, 1, 0, 2, 2)),
              (std::vector<uint32_t>{2, 3, 5, 6}));
    // 2 + 2 = 4 passes the width of 3. The region is refused whole, not clipped to the part that
    // fits.
    EXPECT_FALSE(CBitmap32::CreateFromRegion(*source, 2, 0, 2, 1)->IsValid())
        << "the rectangle leaves the source";
    EXPECT_FALSE(CBitmap32::CreateFromRegion(*source, -1, 0, 1, 1)->IsValid());
    EXPECT_EQ(PixelsOf(*CBitmap32::CreateCopy(*source)), PixelsOf(*source));

    TBitmap bits16;
    bits16.SetPixelFormat(kBitmap16Bit);
    bits16.SetWidth(1);
    bits16.SetHeight(1);
    EXPECT_FALSE(CBitmap32::CreateFromAnyBitmap(bits16, false, false)->IsValid()) << "only 24 and 32 bits";
    TBitmap bits32;
    bits32.SetPixelFormat(kBitmap32Bit);
    bits32.SetWidth(1);
    bits32.SetHeight(1);
    const uint32_t translucent = 0x40A0B0C0;
    std::memcpy(bits32.Lock(0, nullptr, nullptr), &translucent, 4);
    EXPECT_EQ(CBitmap32::CreateFromImage(bits32, false, false, true)->Pixels()[0], translucent)
        << "alpha kept";
    EXPECT_EQ(CBitmap32::CreateFromImage(bits32, false, false, false)->Pixels()[0], 0xFFA0B0C0u) << "opaque";
}

TEST(Bitmap32, RemoveBackgroundAndSmoothing) {
    constexpr uint32_t kMagenta = 0xFFFF00FF, kTranslucentMagenta = 0x80FF00FF, kBlue = 0xFF0000FF;
    MemPtr<CBitmap32> b =
        FromPixels(3, 2, {kTranslucentMagenta, kBlue, kMagenta, kMagenta, kMagenta, kMagenta});
    // The cleared pixels right, left and below the blue one take its colour with alpha 0. The
    // outer two of the second row touch blue only diagonally and stay magenta.
    b->RemoveBackground();
    EXPECT_EQ(PixelsOf(*b),
              (std::vector<uint32_t>{0x000000FF, kBlue, 0x000000FF, 0x00FF00FF, 0x000000FF, 0x00FF00FF}))
        << "every magenta pixel clears, whatever its alpha; transparent pixels take a neighbour's colour";

    MemPtr<CBitmap32> opaque = CBitmap32::CreateBlank(3, 3, 0x123456);
    const std::vector<uint32_t> before = PixelsOf(*opaque);
    opaque->SmoothEdges();
    EXPECT_EQ(PixelsOf(*opaque), before) << "nothing transparent, nothing lowered";

    MemPtr<CBitmap32> edge = FromPixels(3, 1, {0x00000000, 0xFF808080, 0x00000000});
    // Each transparent neighbour takes 0x20 off the alpha: 0xFF - 2 * 0x20 = 0xBF. The colour
    // bytes stay as they were.
    edge->SmoothEdges();
    EXPECT_EQ(edge->Pixels()[1], 0xBF808080u) << "lowered once for each transparent neighbour";
}

TEST(Bitmap32, ResizeAlphaAndBox) {
    MemPtr<CBitmap32> b = FromPixels(3, 1, {1, 2, 3});
    // Columns are picked, not blended: 0 * 3 / 2 = 0 and 1 * 3 / 2 = 1 in whole numbers, so the
    // value 3 is dropped.
    b->Resize(2, 1);
    EXPECT_EQ(PixelsOf(*b), (std::vector<uint32_t>{1, 2})) << "source columns 0 and 1";

    MemPtr<CBitmap32> image = FromPixels(2, 1, {0xFF112233, 0x20112233});
    const MemPtr<CBitmap32> mask = FromPixels(2, 1, {0xFF030609, 0xFFFFFFFF});
    // The mask's brightness is the mean of its three colour bytes, and the smaller of that and the
    // old alpha wins: 6 against 0xFF gives 6, 255 against 0x20 leaves 0x20.
    image->SetAlphaFromBitmap(*mask);
    EXPECT_EQ(PixelsOf(*image), (std::vector<uint32_t>{0x06112233, 0x20112233}))
        << "(3 + 6 + 9) / 3 = 6; min kept";

    const MemPtr<CBitmap32> clear = CBitmap32::CreateBlank(10, 10, 0);
    // A blank bitmap is opaque, so its 10 * 10 pixels have to be zeroed by hand to become
    // transparent.
    for (uint32_t& p : std::span(clear->Pixels(), 100))
        p = 0;
    // With no visible pixel the box comes back inverted, left 9 beyond right 0. Otherwise the four
    // numbers are left, top, right and bottom, both ends inclusive, and an alpha of 1 already
    // counts as visible.
    EXPECT_EQ(clear->GetBBox(), (BitmapBox{9, 9, 0, 0}));
    clear->Pixels()[23] = 0x01000000; // (3, 2)
    clear->Pixels()[57] = 0x01000000; // (7, 5)
    EXPECT_EQ(clear->GetBBox(), (BitmapBox{3, 2, 7, 5}));
    EXPECT_EQ(CBitmap32().GetBBox(), (BitmapBox{0, 0, 0, 0})) << "an invalid bitmap";
}

TEST(Bitmap32, Gradients) {
    // Kind 0 runs across with t = x / width, so red is 0, 63.75, 127.5 and 191.25, rounded to
    // 0x00, 0x40, 0x80 and 0xBF.
    const MemPtr<CBitmap32> across = CBitmap32::CreateGradient(4, 1, 0x000000, 0x0000FF, 0);
    EXPECT_EQ(PixelsOf(*across), (std::vector<uint32_t>{0xFF000000, 0xFF400000, 0xFF800000, 0xFFBF0000}))
        << "the last column has t = 3 / 4: the second colour is never reached";
    // Kind 1 runs down: the second row has t = 1 / 2, and half of the blue 0xFF rounds to 0x80.
    const MemPtr<CBitmap32> down = CBitmap32::CreateGradient(1, 2, 0x000000, 0xFF0000, 1);
    EXPECT_EQ(PixelsOf(*down), (std::vector<uint32_t>{0xFF000000, 0xFF000080}));
    // Kind 2 measures the distance to the nearest edge. Pixel 12 is (2, 2), where 0.8 * 255 = 204
    // = 0xCC; a corner has distance 0 and keeps the first colour.
    const MemPtr<CBitmap32> centre = CBitmap32::CreateGradient(5, 5, 0x000000, 0x0000FF, 2);
    EXPECT_EQ(centre->Pixels()[12], 0xFFCC0000u) << "min(2, 2, 2, 2) / 2.5 = 0.8";
    EXPECT_EQ(centre->Pixels()[0], 0xFF000000u);
    // Rings: every ring i < f paints the pixels of its rectangle inside its ellipse, later rings over
    // earlier ones.
    for (const auto& [w, h] : {std::pair{5, 5}, std::pair{9, 7}, std::pair{16, 3}}) {
        const MemPtr<CBitmap32> rings = CBitmap32::CreateGradient(w, h, 0x000000, 0x0000FF, 3);
        std::vector<uint32_t> painted(static_cast<size_t>(w) * h, 0xFF000000);
        // Half the shorter side: 2.5 for 5 x 5, so rings 0, 1 and 2 have t = 0, 0.4 and 0.8. As i
        // stays below f, both half axes stay above zero and the divisions are defined.
        const double f = std::min(w, h) * 0.5;
        for (int i = 0; i < f; ++i)
            for (int y = i; y <= h - 1 - i; ++y)
                for (int x = i; x <= w - 1 - i; ++x) {
                    const double dx = x - w / 2.0, dy = y - h / 2.0, a = (w - 2.0 * i) / 2,
                                 b = (h - 2.0 * i) / 2;
                    if (dx * dx / (a * a) + dy * dy / (b * b) <= 1)
                        painted[static_cast<size_t>(y) * w + x] =
                            0xFF000000 | Colour_MergeRounded(0, 0xFF, i / f) << 16;
                }
        EXPECT_EQ(PixelsOf(*rings), painted) << w << " x " << h;
    }
    // The first colour is red, so opaque black shows that neither colour was used.
    EXPECT_EQ(CBitmap32::CreateGradient(2, 2, 0x0000FF, 0xFFFFFF, 9)->Pixels()[0], 0xFF000000u)
        << "unknown kind";
    EXPECT_EQ(CBitmap32::CreateGradient(-4, 0, 0, 0, 0)->GetWidth(), 1);
}

TEST(Bitmap32, ToTBitmapOrdersBytesForThePngWriter) {
    const MemPtr<CBitmap32> b = FromPixels(1, 1, {0x80102030});
    const MemPtr<TBitmap> t = b->ToTBitmap();
    // On a little-endian machine the pixel lies in memory as 30 20 10 80. The export swaps red and
    // blue and leaves alpha last.
    const uint8_t* p = t->Lock(0, nullptr, nullptr);
    EXPECT_EQ((std::vector<uint8_t>{p[0], p[1], p[2], p[3]}), (std::vector<uint8_t>{0x10, 0x20, 0x30, 0x80}));
    // Unlike the factories, the export reports an invalid bitmap with a null pointer.
    EXPECT_EQ(CBitmap32().ToTBitmap(), nullptr);
}

} // namespace
