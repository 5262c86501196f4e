// A skeleton's bones, slots and names through ds_maps and ds_lists: setup and current bone values
// round trip (a set reads only the keys present; setup values reach every pose of the sprite), the
// world values of a placed and flipped pose, the refusals, one map per slot and the name lists.
#include <gtest/gtest.h>

#include "Files/Animation/Animation_Skeleton.h"
#include "Files/Support/Support_Data_Structures.h"
#include "support/Containers.h"
#include "support/DsMapRead.h"
#include "support/SkeletonGame.h"

namespace {
using namespace tarn::test;

// Fixture whose maps and lists live in the global containers under integer ids, as a game script
// would hold them. The member order matters: containers is built before world and outlives it.
class SkeletonMaps : public ::testing::Test {
protected:
    // Each group is a key, a number and a text, and a null text marks a numeric entry. With no
    // groups the map starts empty, ready for a get to fill.
    static int NewMap(std::initializer_list<DsMapGroup> groups = {}) {
        return DsMap_CreateWithValues(groups.begin(), static_cast<int>(groups.size()));
    }
    static int NewList() {
        const int list = DS_AllocListSlot();
        // release() hands the new list over to the store, so nothing here frees it.
        DS_Lists().Store(list, MakeMem<CDS_List>().release());
        return list;
    }
    // An id without a list gives an empty vector, because the loop tests the pointer before each
    // read.
    static std::vector<std::string> Texts(int list) {
        std::vector<std::string> texts;
        const CDS_List* l = DS_Lists().Get(list);
        for (int i = 0; l && i < l->Size(); ++i)
            texts.push_back(Value_GetStringText(*l->GetValue(i)));
        return texts;
    }

    FreshContainers containers;
    SkeletonGame world;
};

TEST_F(SkeletonMaps, BoneSetupValuesRoundTrip) {
    CSkeletonInstance pose(world.Hero());
    const int arm = NewMap();
    ASSERT_TRUE(pose.BoneDataGet("arm", arm));
    // MapEntries is compared whole, so a surplus or missing key fails as well as a wrong value.
    EXPECT_EQ(MapEntries(arm), (std::vector<std::string>{"angle=90", "length=10", "parent=root", "x=0", "xscale=1",
                                                         "y=10", "yscale=1"}));
    const int root = NewMap();
    ASSERT_TRUE(pose.BoneDataGet("root", root));
    EXPECT_EQ(MapSize(root), 6) << "the root names no parent";

    // Only x and angle are given, so the hand must keep its length 4, its parent and both scales
    // of 2.
    const int change = NewMap({{"x", 7, nullptr}, {"angle", 45, nullptr}});
    ASSERT_TRUE(pose.BoneDataSet("hand", change));
    // This pose is made after the set and never changed itself, so new values in it must come from
    // the data both poses share.
    CSkeletonInstance other(world.Hero());
    const int hand = NewMap();
    ASSERT_TRUE(other.BoneDataGet("hand", hand)) << "another pose of the sprite";
    EXPECT_EQ(MapEntries(hand), (std::vector<std::string>{"angle=45", "length=4", "parent=arm", "x=7", "xscale=2",
                                                          "y=0", "yscale=2"}))
        << "only the keys present change";

    EXPECT_FALSE(pose.BoneDataGet("tail", arm));
    EXPECT_FALSE(pose.BoneDataGet("arm", 999));
    EXPECT_FALSE(pose.BoneDataSet("arm", 999));
    // The map is a valid one here, which leaves the unknown bone name as the only ground for
    // refusal.
    EXPECT_FALSE(pose.BoneStateSet("tail", change));
}

TEST_F(SkeletonMaps, BoneStateHoldsTheWorldValues) {
    // The direction is static state and must be set before the Update calls: with y down, the arm
    // 10 above the position's y of 50 lands at 40.
    spine::Skeleton::SetYDown(true);
    CSkeletonInstance pose(world.Hero());
    struct Case {
        float xScale;
        double worldX, worldY, worldAngleX, worldSignX;
    };
    // The arm 10 above the root at (5, 0) from the position, turned to point up the screen.
    const Case cases[] = {{1, 105, 40, -90, 1}, {-1, 95, 40, -90, -1}};
    // Flipping mirrors the root's offset, 100 + 5 = 105 against 100 - 5 = 95. The scale still
    // reads 1 in both cases, and only worldSignX tells them apart.
    for (const Case& c : cases) {
        pose.Update({.x = 100, .y = 50, .xScale = c.xScale});
        const int map = NewMap();
        ASSERT_TRUE(pose.BoneStateGet("arm", map));
        EXPECT_NEAR(MapReal(map, "worldX"), c.worldX, 1e-4) << c.xScale;
        EXPECT_NEAR(MapReal(map, "worldY"), c.worldY, 1e-4) << c.xScale;
        EXPECT_NEAR(MapReal(map, "worldAngleX"), c.worldAngleX, 1e-3) << c.xScale;
        EXPECT_NEAR(MapReal(map, "worldScaleX"), 1, 1e-5) << c.xScale;
        EXPECT_EQ(MapReal(map, "worldSignX"), c.worldSignX) << c.xScale;
        EXPECT_EQ(MapReal(map, "worldSignY"), 1) << c.xScale;
        EXPECT_EQ(MapText(map, "parent"), "root");
    }

    const int hand = NewMap();
    ASSERT_TRUE(pose.BoneStateGet("hand", hand));
    // The pose is still flipped from the last case, yet the hand's own scale of 2 comes back
    // positive.
    EXPECT_NEAR(MapReal(hand, "worldScaleX"), 2, 1e-5);
    const int change = NewMap({{"angle", 30, nullptr}, {"xscale", 3, nullptr}});
    ASSERT_TRUE(pose.BoneStateSet("hand", change));
    const int after = NewMap();
    // No Update runs between the set and this get, so the new world scale of 3 has to be worked
    // out without one.
    ASSERT_TRUE(pose.BoneStateGet("hand", after));
    EXPECT_EQ(MapReal(after, "angle"), 30);
    EXPECT_EQ(MapReal(after, "xscale"), 3);
    EXPECT_EQ(MapReal(after, "x"), MapReal(hand, "x")) << "a key not present keeps its value";
    EXPECT_NEAR(MapReal(after, "worldScaleX"), 3, 1e-5) << "the world follows the set";
}

TEST_F(SkeletonMaps, SlotMapsAndNameLists) {
    CSkeletonSprite& hero = world.Hero();
    // Emptying the setup attachment of the third slot makes its map report "(none)" rather than
    // lack the key.
    hero.data->slots[2].attachment.clear();
    const int slots = NewList();
    hero.SlotData(slots);
    const CDS_List* list = DS_Lists().Get(slots);
    ASSERT_EQ(list->Size(), 3);
    const char* const expected[3][3] = {{"body", "root", "body"}, {"arm", "arm", "arm"}, {"hit", "hand", "(none)"}};
    for (int i = 0; i < 3; ++i) {
        // Each list entry is a number holding the id of that slot's own map.
        const int map = static_cast<int>(list->GetValue(i)->real);
        EXPECT_EQ(MapText(map, "name"), expected[i][0]);
        EXPECT_EQ(MapText(map, "bone"), expected[i][1]);
        EXPECT_EQ(MapText(map, "attachment"), expected[i][2]);
    }

    const int animations = NewList(), skins = NewList();
    hero.AnimationList(animations);
    hero.SkinList(skins);
    // Names come in the data's order, not sorted: "still" stays last.
    EXPECT_EQ(Texts(animations), (std::vector<std::string>{"walk", "wave", "still"}));
    EXPECT_EQ(Texts(skins), (std::vector<std::string>{"default", "red"}));
}
} // namespace
