// Bounding boxes, collision masks and the precise tests of sprite frames placed at instances: the
// edge cases of each mapping, the mask kinds and modes, and frame against frame checked against a
// brute-force overlap of the placed masks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>

#include "Files/Collision/Collision_Precise.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Collision.h"
#include "support/Bitmaps.h"

namespace {

using Solid = std::function<bool(int, int)>;

// A run-time sprite whose masks follow `solid` (opaque where it holds, clear elsewhere), one mask
// per frame.
MemPtr<CSprite> MaskSprite(int w, int h, const std::vector<Solid>& frames, int xOrigin = 0, int yOrigin = 0) {
    MemPtr<CSprite> sprite = MakeMem<CSprite>();
    for (size_t f = 0; f < frames.size(); ++f) {
        const MemPtr<TBitmap> image =
            MakeBitmap(w, h, [&](int x, int y) { return frames[f](x, y) ? 0xFF102030u : 0u; });
        // The first frame creates the sprite and fixes its size and origin; later frames can only
        // be added to a sprite that has them.
        if (f == 0)
            sprite->CreateFromBitmap(*image, true, false, false, true, xOrigin, yOrigin, true);
        else
            sprite->AddBitmapFrame(*image, false, false, true);
    }
    // The masks are made last, once every frame is in. The leading true asks for one mask per
    // frame, and a tolerance of 0 makes any pixel with some alpha solid.
    sprite->CollisionMask(true, CSprite::kBoxFullImage, {}, CSprite::kMaskPrecise, 0);
    return sprite;
}

const Solid kAll = [](int, int) { return true; };

CollisionMask Placed(const CSprite& s, int x, int y, InstanceBBox box, float xScale = 1, float yScale = 1,
                     float angle = 0, int frame = 0) {
    // The result keeps a pointer to the sprite, so the sprite must outlive it. The box is taken as
    // given and not worked out from scale or angle, which lets a test pass one that does not fit
    // the frame.
    return CollisionMask{&s, frame, box, x, y, xScale, yScale, angle};
}

// The frame's room rectangle, unscaled and unturned.
InstanceBBox FrameBox(const CSprite& s, int x, int y) {
    // Right and bottom are inclusive, hence the - 1: a 32-wide sprite with origin 0 placed at x =
    // 0 spans 0 to 31.
    return {x - s.xOrigin, y - s.yOrigin, x - s.xOrigin + s.width - 1, y - s.yOrigin + s.height - 1};
}

std::array<int32_t, 4> Box(const CSprite& s) {
    return {s.bboxLeft, s.bboxTop, s.bboxRight, s.bboxBottom};
}

TEST(PreciseCollision, MappingEdgeCases) {
    const MemPtr<CSprite> corner = MaskSprite(32, 32, {[](int x, int y) { return x == 31 && y == 31; }});
    const MemPtr<CSprite> origin = MaskSprite(32, 32, {[](int x, int y) { return x == 0 && y == 0; }});
    const MemPtr<CSprite> next = MaskSprite(32, 32, {[](int x, int y) { return x == 1 && y == 1; }});
    const MemPtr<CSprite> block = MaskSprite(4, 4, {kAll});
    const MemPtr<CSprite> dot = MaskSprite(1, 1, {kAll});
    struct Case {
        const char* what;
        CollisionMask a, b;
        bool expected;
    };
    // In the first two cases the boxes share only room pixel (31, 31); the solid pixel of `next`
    // falls on (32, 32). At scale 2, room x 9 maps to (9 - 10) / 2 = -0.5, which counts as column
    // 0 unless the sprite is turned. In the last case both sprites stand at (0, 0) and their masks
    // would meet, so the boxes alone decide.
    const Case cases[] = {
        {"boxes meeting in one pixel, both solid there", Placed(*corner, 0, 0, FrameBox(*corner, 0, 0)),
         Placed(*origin, 31, 31, FrameBox(*origin, 31, 31)), true},
        {"boxes meeting in one pixel, one mask empty there", Placed(*corner, 0, 0, FrameBox(*corner, 0, 0)),
         Placed(*next, 31, 31, FrameBox(*next, 31, 31)), false},
        {"x scale 2: half a local pixel left of the frame is column 0",
         Placed(*block, 10, 0, {9, 0, 17, 7}, 2, 2), Placed(*dot, 9, 0, {9, 0, 9, 0}), true},
        {"the same turned by 0.001 degrees lies outside", Placed(*block, 10, 0, {9, 0, 17, 7}, 2, 2, 0.001f),
         Placed(*dot, 9, 0, {9, 0, 9, 0}), false},
        {"a zero scale never maps inside", Placed(*block, 10, 0, {9, 0, 17, 7}, 0, 2),
         Placed(*dot, 10, 0, {10, 0, 10, 0}), false},
        {"nor does a NaN scale turned", Placed(*block, 10, 0, {9, 0, 17, 7}, std::nanf(""), 2, 30),
         Placed(*dot, 10, 0, {10, 0, 10, 0}), false},
        {"disjoint boxes", Placed(*block, 0, 0, {0, 0, 3, 3}), Placed(*dot, 0, 0, {5, 5, 5, 5}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PreciseCollision(c.a, c.b), c.expected);
    }
}

TEST(PreciseCollision, OneMaskServesEveryFrameAndAFrameWithoutMasksIsSolid) {
    // Frame 0 is solid only in column 0 and frame 1 only in column 3, so a dot at room (3, 0)
    // tells which frame's mask was read.
    const MemPtr<CSprite> stripes =
        MaskSprite(4, 4, {[](int x, int) { return x == 0; }, [](int x, int) { return x == 3; }});
    const MemPtr<CSprite> dot = MaskSprite(1, 1, {kAll});
    const CollisionMask atThree = Placed(*dot, 3, 0, {3, 0, 3, 0});
    EXPECT_FALSE(PreciseCollision(Placed(*stripes, 0, 0, {0, 0, 3, 3}, 1, 1, 0, 0), atThree));
    EXPECT_TRUE(PreciseCollision(Placed(*stripes, 0, 0, {0, 0, 3, 3}, 1, 1, 0, 1), atThree));
    EXPECT_TRUE(PreciseCollision(Placed(*stripes, 0, 0, {0, 0, 3, 3}, 1, 1, 0, -1), atThree)) << "-1 is frame 1";
    // Frame 0 is clear at column 3 and missed the dot above. Without masks it hits, so the frame's
    // own pixels no longer count.
    stripes->FreeMasks();
    EXPECT_TRUE(PreciseCollision(Placed(*stripes, 0, 0, {0, 0, 3, 3}, 1, 1, 0, 0), atThree))
        << "no masks: solid over the frame";
}

TEST(PreciseCollision, MatchesTheOverlapOfThePlacedMasks) {
    // The fixed seed repeats the same runs with a given standard library, so the run number in a
    // failure can be found again. Another library may draw other numbers from the same seed.
    std::mt19937 random(7);
    const auto in = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    int hits = 0;
    for (int run = 0; run < 400; ++run) {
        MemPtr<CSprite> sprites[2];
        CollisionMask placed[2];
        std::set<std::pair<int, int>> solid[2];
        for (int k = 0; k < 2; ++k) {
            const int w = in(1, 12), h = in(1, 12);
            std::vector<uint8_t> bits(static_cast<size_t>(w) * h);
            for (uint8_t& b : bits)
                b = in(0, 1) == 0;
            // The lambda refers to the local bits, which is fine because the masks are built
            // before MaskSprite returns and the function is not kept.
            sprites[k] = MaskSprite(w, h, {[&](int x, int y) { return bits[y * w + x] != 0; }}, in(-3, 8),
                                    in(-3, 8));
            // About one sprite in six loses its masks and must then be treated as solid all over.
            if (in(0, 5) == 0) sprites[k]->FreeMasks();
            const CSprite& s = *sprites[k];
            const int x = in(0, 8), y = in(0, 8);
            const InstanceBBox frame = FrameBox(s, x, y);
            // Boxes smaller or larger than the frame: the test keeps to the box and to the frame.
            const InstanceBBox box{frame.left + in(-2, 2), frame.top + in(-2, 2), frame.right + in(-2, 2),
                                   frame.bottom + in(-2, 2)};
            placed[k] = Placed(s, x, y, box);
            // Walking the frame's own pixels and then testing the box gives what lies in both. A
            // box larger than its frame therefore adds nothing.
            for (int ly = 0; ly < h; ++ly)
                for (int lx = 0; lx < w; ++lx) {
                    // This is the forward mapping for scale 1 and no angle, the only placement
                    // used here: the origin goes to (x, y), so local pixel 0 lands at x - xOrigin.
                    const int rx = x - s.xOrigin + lx, ry = y - s.yOrigin + ly;
                    // The mask is checked before the bits, since a sprite whose masks were freed
                    // is solid whatever its bits say.
                    const bool set = !s.MaskOf(0) || bits[ly * w + lx];
                    if (set && rx >= box.left && rx <= box.right && ry >= box.top && ry <= box.bottom)
                        solid[k].insert({rx, ry});
                }
        }
        bool overlap = false;
        // The two sprites overlap when a room pixel is in both sets.
        for (const auto& p : solid[0])
            overlap = overlap || solid[1].count(p) > 0;
        hits += overlap;
        ASSERT_EQ(PreciseCollision(placed[0], placed[1]), overlap) << "run " << run;
    }
    // Together the two limits ask for 41 to 359 hits in 400 runs, so a test that gives one answer
    // all the time could not pass.
    EXPECT_GT(hits, 40) << "both answers occur";
    EXPECT_LT(hits, 360);
}

TEST(SpriteInstanceTests, PointsRectanglesEllipsesAndLines) {
    const MemPtr<CSprite> block = MaskSprite(16, 16, {kAll});
    const MemPtr<CSprite> pixel = MaskSprite(32, 32, {[](int x, int y) { return x == 15 && y == 5; }});
    const CollisionMask unit = Placed(*block, 0, 0, {0, 0, 15, 15});
    // The point tests leave the box at its default and still find points far from (0, 0): a point
    // is checked against the placed frame, not against the box.
    EXPECT_TRUE(Sprite_CollisionPoint(Placed(*block, 0, 0, {}, 1, 1, 0.00005f), 0, 10)) << "counts as unturned";
    // Turning (0, 10) back by 0.0002 degrees moves it about 0.00003 to the left, enough for the
    // floor to give column -1.
    EXPECT_FALSE(Sprite_CollisionPoint(Placed(*block, 0, 0, {}, 1, 1, 0.0002f), 0, 10))
        << "turned back a little: just left of column 0, floored to -1";
    EXPECT_TRUE(Sprite_CollisionPoint(Placed(*block, 0, 0, {}, 2, 2), 31, 31)) << "scaled: 15.5 floors to 15";
    // 32 / 2 = 16, one past the last column, 15.
    EXPECT_FALSE(Sprite_CollisionPoint(Placed(*block, 0, 0, {}, 2, 2), 32, 0));
    EXPECT_FALSE(Sprite_CollisionPoint(Placed(*block, 0, 0, {}, 0, 1), 1, 1)) << "a zero scale";
    EXPECT_FALSE(Sprite_CollisionPoint(unit, -1, 0));

    const CollisionMask dot = Placed(*pixel, 0, 0, {0, 0, 31, 31});
    EXPECT_EQ(Sprite_CollisionLine(dot, 10, 5, 20, 5), Sprite_CollisionRectangle(dot, {10, 5, 20, 5}));
    EXPECT_TRUE(Sprite_CollisionLine(dot, 10, 5, 20, 5)) << "a horizontal line is a rectangle";
    // This vertical line runs one column right of the only solid pixel, (15, 5).
    EXPECT_FALSE(Sprite_CollisionLine(dot, 16, 0, 16, 31));
    // The line rises 10 over 20 columns, so at x = 15 it is at y = 5. The next line starts one
    // lower and passes (15, 6), a miss.
    EXPECT_TRUE(Sprite_CollisionLine(dot, 5, 0, 25, 10)) << "sampled per column: (15, 5) lies on it";
    EXPECT_FALSE(Sprite_CollisionLine(dot, 5, 1, 25, 11));
    // Here y changes more than x. At row 5, halfway from 3 to 7, x is halfway from 14 to 16, which
    // is 15.
    EXPECT_TRUE(Sprite_CollisionLine(dot, 14, 3, 16, 7)) << "steep: sampled per row";

    EXPECT_TRUE(Sprite_CollisionRectangle(dot, {15, 5, 15, 5}));
    EXPECT_FALSE(Sprite_CollisionRectangle(dot, {16, 0, 31, 31}));
    // At scale 2 the solid pixel (15, 5) covers room x 30 to 31 and y 10 to 11, exactly this
    // rectangle.
    EXPECT_TRUE(Sprite_CollisionRectangle(Placed(*pixel, 0, 0, {0, 0, 63, 63}, 2, 2), {30, 10, 31, 11}))
        << "scaled through the turned mapping";
    // This ellipse is centred on (15, 5). In the next check the same pixel is a corner of the
    // bounding rectangle, which the ellipse does not reach.
    EXPECT_TRUE(Sprite_CollisionEllipse(dot, {13, 3, 17, 7}));
    EXPECT_FALSE(Sprite_CollisionEllipse(dot, {15, 5, 25, 15})) << "(15, 5) is the rectangle's corner";
    EXPECT_FALSE(Sprite_CollisionRectangle(Placed(*pixel, 0, 0, {}, 1, 1), {0, 0, 31, 31}))
        << "the scan keeps to the instance's box";
}

TEST(SpriteBoundingBox, ModesAndTheirEdgeCases) {
    const MemPtr<CSprite> clear = MaskSprite(64, 48, {[](int, int) { return false; }});
    clear->transparent = true;
    // Full image comes first so that the box is known, 0, 0, 63, 47, before automatic mode works
    // out its own.
    clear->SetBBoxMode(CSprite::kBoxFullImage);
    clear->SetBBoxMode(CSprite::kBoxAutomatic);
    // The search starts with left and top at their highest and right and bottom at 0, and each
    // pixel found would widen the box. With none it stays inverted, while CollisionMask below
    // gives all zeros for the same clear sprite.
    EXPECT_EQ(Box(*clear), (std::array{63, 47, 0, 0})) << "no pixel: the box starts inverted";
    clear->CollisionMask(true, CSprite::kBoxAutomatic, {}, CSprite::kMaskPrecise, 0);
    EXPECT_EQ(Box(*clear), (std::array{0, 0, 0, 0})) << "the mask's automatic box of a clear sprite";
    clear->SetBBoxMode(CSprite::kBoxFullImage);
    EXPECT_EQ(Box(*clear), (std::array{0, 0, 63, 47}));
    clear->SetBBoxMode(3);
    EXPECT_EQ(clear->bboxMode, CSprite::kBoxFullImage) << "mode 3 does nothing";
    // Read unsigned, -1 becomes a very large number, so it is refused just as mode 3 is.
    clear->SetBBoxMode(-1);
    EXPECT_EQ(clear->bboxMode, CSprite::kBoxFullImage) << "read unsigned";
    clear->SetBBox({1, 2, 3, 4});
    EXPECT_EQ(Box(*clear), (std::array{0, 0, 63, 47})) << "a box is set in manual mode only";
    clear->SetBBoxMode(CSprite::kBoxManual);
    clear->SetBBox({-1, 2, 300, 4});
    EXPECT_EQ(Box(*clear), (std::array{-1, 2, 300, 4})) << "as given";
    // SetBBox kept -1 and 300 as given, but here -5 becomes 0 and 500 becomes 63 and 47, the last
    // column and row. Mask code can then index by the box.
    clear->CollisionMask(true, CSprite::kBoxManual, {-5, -5, 500, 500}, CSprite::kMaskRectangle, 0);
    EXPECT_EQ(Box(*clear), (std::array{0, 0, 63, 47})) << "a mask's manual box is clamped";

    const MemPtr<CSprite> ring = MaskSprite(9, 9, {[](int x, int y) { return (x == 2 || x == 6) && y > 1; }});
    ring->CollisionMask(true, CSprite::kBoxAutomatic, {}, CSprite::kMaskPrecise, 0);
    EXPECT_EQ(Box(*ring), (std::array{2, 2, 6, 8}));
    // The radius comes from the whole 9 x 9 frame. The box just found is 5 x 7, whose diagonal is
    // only 8.6.
    EXPECT_EQ(ring->boundingRadius, 13) << "sqrt(9^2 + 9^2) = 12.7";
}

TEST(SpriteMasks, KindsSharedMasksAndTheTolerance) {
    // Mask bytes are 0 or 1, stored row by row, so their sum down a column is the number of solid
    // pixels in frame 0.
    const auto column = [](const CSprite& s, int x) {
        int solid = 0;
        for (int y = 0; y < s.height; ++y)
            solid += s.MaskOf(0)[y * s.width + x];
        return solid;
    };
    const MemPtr<CSprite> s = MaskSprite(11, 11, {kAll});
    // The box is one column wide, so the ellipse has a half-width of 0, which an ellipse formula
    // cannot divide by. The centre column must still be solid over all 11 rows.
    s->CollisionMask(true, CSprite::kBoxManual, {5, 0, 5, 10}, CSprite::kMaskEllipse, 0);
    EXPECT_EQ(column(*s, 4) + column(*s, 6), 0) << "a 1-pixel-wide ellipse: only its centre column";
    EXPECT_EQ(column(*s, 5), 11);
    // The box's centre is (5, 5), so the left point is (0, 5): one solid pixel in column 0, and
    // none at the corner.
    s->CollisionMask(true, CSprite::kBoxManual, {0, 0, 10, 10}, CSprite::kMaskDiamond, 0);
    EXPECT_EQ(s->MaskOf(0)[5 * 11 + 5], 1);
    EXPECT_EQ(s->MaskOf(0)[0], 0);
    EXPECT_EQ(column(*s, 0), 1) << "the diamond's left point";
    // The edges are inclusive: rows 3 to 5 make 3 solid pixels in column 3, and column 5 is past
    // the right edge at 4.
    s->CollisionMask(true, CSprite::kBoxManual, {2, 3, 4, 5}, CSprite::kMaskRectangle, 0);
    EXPECT_EQ(column(*s, 3), 3);
    EXPECT_EQ(column(*s, 5), 0);
    // Empty masks are not the same as no masks: these never hit, whereas a sprite with its masks
    // freed counts as solid.
    s->CollisionMask(true, CSprite::kBoxFullImage, {}, 9, 0);
    EXPECT_EQ(column(*s, 3), 0) << "an unknown kind gives empty masks";

    MemPtr<CSprite> faint = MakeMem<CSprite>();
    faint->CreateFromBitmap(*MakeBitmap(4, 4, [](int, int) { return 0x64FFFFFFu; }), true, false, false, true, 0,
                            0, true);
    // The alpha is 0x64 = 100, and a pixel is solid only when its alpha is above the tolerance:
    // 100 > 99 holds, 100 > 100 does not.
    faint->CollisionMask(true, CSprite::kBoxAutomatic, {}, CSprite::kMaskPrecise, 99);
    EXPECT_EQ(faint->MaskOf(0)[0], 1) << "alpha 100 is above a tolerance of 99";
    faint->CollisionMask(true, CSprite::kBoxAutomatic, {}, CSprite::kMaskPrecise, 100);
    EXPECT_EQ(faint->MaskOf(0)[0], 0);
    // The tolerance also applies to the automatic box: no pixel passes it, so the box is all
    // zeros, as for a clear sprite.
    EXPECT_EQ(Box(*faint), (std::array{0, 0, 0, 0}));

    const MemPtr<CSprite> halves =
        MaskSprite(2, 1, {[](int x, int) { return x == 0; }, [](int x, int) { return x == 1; }});
    // With false one mask serves all frames: column 0 from frame 0 and column 1 from frame 1
    // together make both pixels solid.
    halves->CollisionMask(false, CSprite::kBoxFullImage, {}, CSprite::kMaskPrecise, 0);
    EXPECT_EQ(halves->MaskOf(1)[0] + halves->MaskOf(1)[1], 2) << "shared: frame 0's mask joins every frame";
    // Separate masks are made afresh from the bitmaps, so nothing of the shared one remains: frame
    // 1 is clear in column 0 again.
    halves->CollisionMask(true, CSprite::kBoxFullImage, {}, CSprite::kMaskPrecise, 0);
    EXPECT_EQ(halves->MaskOf(1)[0], 0);
}

} // namespace
