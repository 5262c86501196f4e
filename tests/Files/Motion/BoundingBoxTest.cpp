/*
 * Checks the pixel box an instance derives from its sprite or mask, position, scale and angle.
 * Most tests place one instance in a fresh GeometryWorld, change it through its setters, call
 * RefreshBoundingBox and read bbox. The setters mark the box dirty and the refresh clears the
 * mark, so bbox must not be read between the two. Right and bottom name the last pixel covered,
 * not the one after it. Two tables drive the parameterised tests, one for shapes and one for the
 * rounding options.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <ostream>
#include <string>

#include "Files/Code/Code_ByteStream.h"
#include "Files/Collision/Collision_SpatialIndex.h"
#include "support/GeometryWorld.h"

namespace {
using tarn::test::GeometryWorld;
using tarn::test::SpriteShape;

// An empty shape stands for a 16 by 16 sprite with its origin at the top left. The expected box
// lists left, top, right, bottom.
struct BoxCase {
    const char* name;
    SpriteShape shape;
    float x, y, xscale, yscale, angle;
    InstanceBBox expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BoxCase.
// Without it a failure would print the raw bytes of the row.
void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << c.name;
}

class BoundingBoxTable : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoundingBoxTable, EdgesIncludeTheirLastPixel) {
    const BoxCase& c = GetParam();
    GeometryWorld world;
    world.AddObject(0, world.AddSprite(c.shape));
    CInstance* instance = world.Place(0, c.x, c.y);
    instance->SetImageXScale(c.xscale);
    instance->SetImageYScale(c.yscale);
    instance->SetImageAngle(c.angle);
    instance->RefreshBoundingBox();
    // Compared edge by edge, so a failure names the edge that is off.
    EXPECT_EQ(instance->bbox.left, c.expected.left);
    EXPECT_EQ(instance->bbox.top, c.expected.top);
    EXPECT_EQ(instance->bbox.right, c.expected.right);
    EXPECT_EQ(instance->bbox.bottom, c.expected.bottom);
    EXPECT_FALSE(instance->bboxDirty);
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, BoundingBoxTable,
    ::testing::Values(BoxCase{"Unscaled", {}, 10, 20, 1, 1, 0, {10, 20, 25, 35}},
                      BoxCase{"Doubled", {}, 10, 20, 2, 2, 0, {10, 20, 41, 51}},
                      BoxCase{"Mirrored", {}, 100, 0, -1, 1, 0, {84, 0, 99, 15}},
                      BoxCase{"Flipped", {}, 0, 50, 1, -1, 0, {0, 34, 15, 49}},
                      BoxCase{"CentredOrigin", {0, 0, 15, 15, 8, 8}, 10, 10, 1, 1, 0, {2, 2, 17, 17}},
                      BoxCase{"InnerBox", {2, 3, 9, 12, 0, 0}, 0, 0, 1, 1, 0, {2, 3, 9, 12}},
                      BoxCase{"HalfScaleHalfEdge", {}, 0, 0, 0.53125f, 1, 0, {0, 0, 7, 15}},
                      BoxCase{"QuarterTurn", {}, 100, 100, 1, 1, 90, {100, 84, 115, 99}},
                      BoxCase{"EighthTurn", {}, 100, 100, 1, 1, 45, {100, 89, 122, 110}},
                      BoxCase{"HalfTurn", {}, 100, 100, 1, 1, 180, {84, 84, 99, 99}},
                      // Scales past the integer range keep the far edges at its ends.
                      BoxCase{"HugeScale", {}, 10, 20, 4.4e12f, 1, 0, {10, 20, INT32_MAX - 1, 35}},
                      BoxCase{"HugeMirror", {}, 10, 20, -4.4e12f, -3e38f, 0, {INT32_MIN, INT32_MIN, 9, 19}},
                      BoxCase{"HugeTurned", {}, 10, 20, 4.4e12f, 4.4e12f, 30, {10, INT32_MIN, INT32_MAX - 1, INT32_MAX - 1}}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

TEST(BoundingBox, WithoutASpriteIsThePositionTruncated) {
    GeometryWorld world;
    world.AddObject(0);
    CInstance* instance = world.Place(0, 10.7f, -3.7f);
    instance->RefreshBoundingBox();
    EXPECT_EQ(instance->bbox.left, 10);
    EXPECT_EQ(instance->bbox.right, 10);
    // Truncation goes towards zero, so -3.7 gives -3; rounding down would give -4.
    EXPECT_EQ(instance->bbox.top, -3);
    EXPECT_EQ(instance->bbox.bottom, -3);
    EXPECT_FALSE(instance->preciseCollision);
}

TEST(BoundingBox, TheMaskGivesTheBoxAndThePreciseFlag) {
    GeometryWorld world;
    const int sprite = world.AddSprite();
    const int mask = world.AddSprite({0, 0, 3, 3, 0, 0, 1, true});
    world.AddObject(0, sprite);
    CInstance* instance = world.Place(0, 0, 0);
    instance->SetMaskIndex(mask);
    instance->RefreshBoundingBox();
    // The mask's last pixel is 3; the sprite's own box would end at 15.
    EXPECT_EQ(instance->bbox.right, 3);
    EXPECT_TRUE(instance->preciseCollision);
    instance->SetMaskIndex(99); // a mask that does not exist: no fallback to the sprite
    instance->RefreshBoundingBox();
    // The box shrinks to the position, 0, as it does without a sprite.
    EXPECT_EQ(instance->bbox.right, 0);
}

// Edges exactly halfway between two pixels: ties to even, or truncation while the index is on.
struct RoundingCase {
    bool spatialIndex;
    bool keepNearest;
    // Halves are exact in a float, so each x is a true tie.
    float x;
    int left;
};

void PrintTo(const RoundingCase& c, std::ostream* out) {
    *out << "index " << c.spatialIndex << " nearest " << c.keepNearest << " x " << c.x;
}

class HalfEdges : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(HalfEdges, RoundOrTruncateAsTheOptionsSay) {
    const RoundingCase& c = GetParam();
    GeometryWorld world(c.spatialIndex, c.keepNearest);
    world.AddObject(0, world.AddSprite());
    CInstance* instance = world.Place(0, c.x, 0);
    instance->RefreshBoundingBox();
    EXPECT_EQ(instance->bbox.left, c.left);
}

// The 11.5 rows tell the modes apart: ties to even give 12 and truncation gives 11. At 10.5 both
// give 10.
INSTANTIATE_TEST_SUITE_P(
    Options, HalfEdges,
    ::testing::Values(RoundingCase{false, false, 10.5f, 10}, RoundingCase{false, false, 11.5f, 12},
                      RoundingCase{true, false, 10.5f, 10}, RoundingCase{true, false, 11.5f, 11},
                      RoundingCase{true, true, 10.5f, 10}, RoundingCase{true, true, 11.5f, 12},
                      RoundingCase{false, false, -2.5f, -2}),
    [](const ::testing::TestParamInfo<RoundingCase>& info) {
        // Test names may hold only letters, digits and underscores, and must be unique in the
        // suite. So 10.5 is written as 105 tenths, and -2.5 becomes "ListsAtMinus25Tenths".
        const RoundingCase& c = info.param;
        const std::string x = std::to_string(static_cast<int>(c.x * 10));
        return std::string(c.spatialIndex ? "Index" : "Lists") + (c.keepNearest ? "Nearest" : "") + "At" +
               (c.x < 0 ? "Minus" + x.substr(1) : x) + "Tenths";
    });

TEST(BoundingBox, EveryShapingChangeMarksItDirtyAndAnUnchangedValueDoesNot) {
    GeometryWorld world;
    world.AddObject(0, world.AddSprite());
    CInstance* instance = world.Place(0, 5, 5);
    // Refreshing first clears the mark left by the previous change, so the answer belongs to this
    // change alone. The changes add up: each call starts from the values the last one left.
    const auto dirtiedBy = [instance](auto change) {
        instance->RefreshBoundingBox();
        change();
        return instance->bboxDirty;
    };
    EXPECT_FALSE(dirtiedBy([&] { instance->SetPosition(5, 5); }));
    EXPECT_FALSE(dirtiedBy([&] { instance->SetImageXScale(1); }));
    EXPECT_TRUE(dirtiedBy([&] { instance->SetPosition(6, 5); }));
    EXPECT_TRUE(dirtiedBy([&] { instance->SetImageXScale(2); }));
    EXPECT_TRUE(dirtiedBy([&] { instance->SetImageYScale(2); }));
    EXPECT_TRUE(dirtiedBy([&] { instance->SetImageAngle(10); }));
    EXPECT_TRUE(dirtiedBy([&] { instance->SetMaskIndex(0); }));
    // Speed does not shape the box, yet setting it marks the box dirty as well.
    EXPECT_TRUE(dirtiedBy([&] { instance->SetSpeed(3); }));
}

// There is no refresh here: Serialise has to bring the box up to date itself before writing it.
TEST(BoundingBox, ASavedInstanceCarriesItsCurrentBox) {
    GeometryWorld world;
    world.AddObject(0, world.AddSprite());
    CInstance* instance = world.Place(0, 10, 20);
    CodeByteStream stream;
    instance->Serialise(stream);
    int32_t right;
    // Copied out because the byte buffer is not an int32_t object to be read through a cast
    // pointer.
    std::memcpy(&right, stream.Data() + 28 * 4, 4); // the 29th field
    // 10 + 16 - 1.
    EXPECT_EQ(right, 25);
    EXPECT_FALSE(instance->bboxDirty);
}
} // namespace
