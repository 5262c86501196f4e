/*
 * Packs small generated pictures into pages and checks both the places returned and the pixels
 * written. The tests cover trimming and sharing, the borders drawn around a tile, the opening of
 * further pages and the refusal of a picture that does not fit. Inputs are moved into the packer,
 * so the checks work from the result alone, whose places follow the order of the inputs.
 */
#include "Tool/Packer.h"

#include <gtest/gtest.h>

namespace {
// A w x h picture, clear but for an opaque rectangle of one colour.
Image Picture(int w, int h, Rect opaque, uint32_t rgba) {
    Image image(w, h);
    // The shift takes the colour's bytes from the top down: 0xFF0000FF gives 255, 0, 0, 255 for
    // channels 0 to 3.
    for (int y = opaque.y; y < opaque.y + opaque.height; ++y)
        for (int x = opaque.x; x < opaque.x + opaque.width; ++x)
            for (int c = 0; c < 4; ++c) image.At(x, y)[c] = static_cast<uint8_t>(rgba >> (24 - 8 * c));
    return image;
}
} // namespace

TEST(Packer, TrimsToTheOpaquePixelsAndSharesIdenticalPictures) {
    std::vector<PackInput> inputs;
    inputs.push_back({Picture(64, 64, {10, 20, 8, 4}, 0xFF0000FF)});
    inputs.push_back({Picture(64, 64, {30, 5, 8, 4}, 0xFF0000FF)}); // the same picture elsewhere in its frame
    inputs.push_back({Picture(64, 64, {10, 20, 8, 4}, 0x00FF00FF)});
    inputs.push_back({Image(16, 16)}); // empty: one clear pixel
    const PackResult result = Pack_Pages(std::move(inputs), 256, 2);
    ASSERT_EQ(result.pages.size(), 1u);
    // Red, green and the single clear pixel; the second red picture adds none.
    EXPECT_EQ(result.distinct, 3);
    const PackPlace& a = result.places[0];
    const PackPlace& b = result.places[1];
    EXPECT_EQ(std::make_tuple(a.xOffset, a.yOffset, a.width, a.height, a.frameWidth), std::make_tuple(10, 20, 8, 4, 64));
    EXPECT_EQ(std::make_tuple(b.xOffset, b.yOffset), std::make_tuple(30, 5));
    // Both red pictures point at the same pixels on the page, and their offsets alone tell them
    // apart.
    EXPECT_EQ(std::make_tuple(a.page, a.x, a.y), std::make_tuple(b.page, b.x, b.y));
    EXPECT_NE(std::make_tuple(a.x, a.y), std::make_tuple(result.places[2].x, result.places[2].y));
    EXPECT_EQ(std::make_tuple(result.places[3].width, result.places[3].height, result.places[3].frameWidth), std::make_tuple(1, 1, 16));
    const uint8_t* red = result.pages[0].At(a.x, a.y);
    EXPECT_EQ(std::vector<uint8_t>(red, red + 4), (std::vector<uint8_t>{0xFF, 0, 0, 0xFF}));
}

TEST(Packer, ExtrudesWrappingOrClampingAndOpensPagesAsNeeded) {
    // Channel 0 holds 10 * x + y, so a border pixel shows where it was copied from: 32 is column
    // 3, row 2.
    Image tile(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) tile.At(x, y)[0] = static_cast<uint8_t>(10 * x + y), tile.At(x, y)[3] = 255;
    std::vector<PackInput> inputs;
    inputs.push_back({tile, false, Extrude::Wrap});
    inputs.push_back({tile, false, Extrude::Clamp});
    inputs.push_back({tile, false, Extrude::WrapX});
    // Subtracting i changes the lowest byte, the alpha, to 255, 254 and 253. Without that the
    // three squares would be identical and share one place.
    for (int i = 0; i < 3; ++i) inputs.push_back({Picture(100, 100, {0, 0, 100, 100}, 0x0000FFFFu - i), false});
    const PackResult result = Pack_Pages(std::move(inputs), 128, 2);
    EXPECT_EQ(result.pages.size(), 3u); // one 100-pixel square per page; the tiles beside the first
    const PackPlace& wrap = result.places[0];
    const Image& page = result.pages[wrap.page];
    EXPECT_EQ(page.At(wrap.x - 1, wrap.y)[0], 30);     // left of column 0: column 3
    EXPECT_EQ(page.At(wrap.x + 4, wrap.y + 1)[0], 1);  // right of column 3: column 0
    EXPECT_EQ(page.At(wrap.x, wrap.y - 1)[0], 3);      // above row 0: row 3
    const PackPlace& clamp = result.places[1];
    // Clamping repeats the nearest column: row 2 gives 2 to the left, from column 0, and 32 to the
    // right, from column 3.
    EXPECT_EQ(result.pages[clamp.page].At(clamp.x - 1, clamp.y + 2)[0], 2);
    EXPECT_EQ(result.pages[clamp.page].At(clamp.x + 4, clamp.y + 2)[0], 32);
    // Tiled across only: wrapped left and right, its own rows above and below.
    const PackPlace& across = result.places[2];
    const Image& acrossPage = result.pages[across.page];
    EXPECT_EQ(acrossPage.At(across.x - 1, across.y + 2)[0], 32);
    EXPECT_EQ(acrossPage.At(across.x + 1, across.y - 1)[0], 10);
    EXPECT_EQ(acrossPage.At(across.x + 1, across.y + 4)[0], 13);
    EXPECT_EQ(acrossPage.At(across.x - 1, across.y - 1)[0], 30); // the corner: column 3 of row 0
}

TEST(Packer, RefusesAPictureLargerThanAPage) {
    std::vector<PackInput> inputs;
    // 127 is less than the page's 128 and must still be refused, so a picture needs more room than
    // its own pixels.
    inputs.push_back({Picture(127, 8, {0, 0, 127, 8}, 0xFFFFFFFF), false});
    EXPECT_THROW(Pack_Pages(std::move(inputs), 128, 2), std::runtime_error);
}
