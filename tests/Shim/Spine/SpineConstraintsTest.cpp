// Constraints on small skeletons written for each test, posed with y up at the origin and compared
// with poses worked out by hand: IK chains of one and two bones (bend direction, mix, stretch and
// compress), a transform constraint's mixes in its four modes, a path constraint's spacing and
// position modes on straight and closed paths, and the update order the constraints' orders give.
#include <gtest/gtest.h>

#include <cmath>

#include "Shim/Spine/Spine_Animation.h"
#include "support/SkeletonFiles.h"

namespace {
using namespace spine;

// EXPECT rather than ASSERT, because ASSERT_* can only be used in a function that returns void. A
// failed read therefore still returns, as a null pointer, and each caller must assert on it before
// it dereferences.
std::unique_ptr<SkeletonData> Read(const std::string& json) {
    static const Atlas kNoAtlas;
    std::string error;
    auto data = SkeletonJson_Read(json.data(), json.size(), kNoAtlas, error);
    EXPECT_NE(data, nullptr) << error;
    return data;
}

// The name must be one of the skeleton's bones, since the index goes straight into the array
// unchecked. The result refers into s, so s must outlive it, and it shows a pose only once
// UpdateWorldTransform has run.
const Bone& BoneOf(const Skeleton& s, const char* name) {
    return s.bones[static_cast<size_t>(s.Data().FindBone(name))];
}

// A bone's world rotation, x scale and y scale.
float Rotation(const Bone& b) {
    return b.WorldRotationX();
}
// Length of the matrix's first column (a, c), which is where the bone's x axis lands in the world.
// Being a length it carries no sign, so a flipped bone reads the same as an unflipped one.
float ScaleX(const Bone& b) {
    return std::hypot(b.a, b.c);
}
// The same for the second column (b, d), the bone's y axis.
float ScaleY(const Bone& b) {
    return std::hypot(b.b, b.d);
}

class SpineConstraints : public ::testing::Test {
protected:
    // The y direction is a static setting shared by all skeletons, and one test turns it down.
    // Resetting it in the destructor also covers a test that an ASSERT ends early, so the next
    // test starts with y up.
    ~SpineConstraints() override { Skeleton::SetYDown(false); }
};

// upper (length 10) and lower (length 10, at upper's end) reach for goal; arm (length 10, at
// (0, -30)) turns towards reach, with hand at its end.
const char* const kIkJson = R"({
    "skeleton": {"spine": "3.8.99"},
    "bones": [
        {"name": "root"},
        {"name": "upper", "parent": "root", "length": 10},
        {"name": "lower", "parent": "upper", "x": 10, "length": 10},
        {"name": "arm", "parent": "root", "y": -30, "length": 10},
        {"name": "hand", "parent": "arm", "x": 10},
        {"name": "goal", "parent": "root", "x": 10, "y": 10},
        {"name": "reach", "parent": "root", "y": -20}
    ],
    "ik": [
        {"name": "two", "bones": ["upper", "lower"], "target": "goal"},
        {"name": "one", "order": 1, "bones": ["arm"], "target": "reach"}
    ]
})";

// The goal at (10, 10) is sqrt(200) away, the hypotenuse of two sides of 10, so the elbow is a
// right angle and both bends have round angles.
TEST_F(SpineConstraints, TwoBonesBendToReachTheGoal) {
    const auto data = Read(kIkJson);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->ik.size(), 2u);
    // Names are resolved to indices in file order: root 0, upper 1, lower 2, arm 3, hand 4, goal
    // 5, reach 6. The tests below index bones by these numbers, so adding or moving a bone in the
    // JSON shifts them.
    EXPECT_EQ(data->ik[0].bones, (std::vector<int>{1, 2}));
    EXPECT_TRUE(data->skipped.empty());
    struct Case {
        const char* what;
        float goalX, goalY;
        int bend;
        float mix;
        bool stretch;
        float upper, lower, tipX, tipY; // world rotations, and the lower bone's tip
    };
    // The sides of a bone of length 10 turned 45 degrees, about 7.07 each. With the upper bone
    // flat and the elbow half turned, the tip is at (10 + 7.07, 7.07).
    const float h = std::sqrt(0.5f) * 10;
    // Rotations are in the world, not relative to the parent: bent the other way, upper stands at
    // 90 and lower lies at 0, though its own joint is turned by -90. Out of reach, the two bones
    // span 20 of the 30 to the goal, and stretching makes up the other 10.
    const Case cases[] = {
        {"bent positively: a right angle at the elbow", 10, 10, 1, 1, false, 0, 90, 10, 10},
        {"bent the other way", 10, 10, -1, 1, false, 90, 0, 10, 10},
        {"half mixed: the elbow half turned", 10, 10, 1, 0.5f, false, 0, 45, 10 + h, h},
        {"out of reach: straight towards it", 30, 0, 1, 1, false, 0, 0, 20, 0},
        {"out of reach, stretched to it", 30, 0, 1, 1, true, 0, 0, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Skeleton s(*data);
        // Bone 5 is goal. Its parent, the root, sits unturned at the origin, so these local values
        // are also its world place.
        s.bones[5].x = c.goalX, s.bones[5].y = c.goalY;
        // The bend, mix and stretch are changed on this skeleton's own constraint, not in the
        // shared data, so each case starts from the setup values again.
        s.ik[0].bendDirection = c.bend;
        s.ik[0].mix = c.mix;
        s.ik[0].stretch = c.stretch;
        s.UpdateWorldTransform();
        const Bone& lower = BoneOf(s, "lower");
        EXPECT_NEAR(Rotation(BoneOf(s, "upper")), c.upper, 1e-3);
        EXPECT_NEAR(Rotation(lower), c.lower, 1e-3);
        float x, y;
        // The tip is the point (10, 0) in the bone's own space. Taking it through the world
        // transform lets the stretch count: unstretched it ends at x 20, stretched at 30.
        lower.LocalToWorld(10, 0, x, y);
        EXPECT_NEAR(x, c.tipX, 1e-3);
        EXPECT_NEAR(y, c.tipY, 1e-3);
    }
    // Room coordinates (y down): the goal at (10, -10) on the screen, reached all the same.
    Skeleton::SetYDown(true);
    // Built after the switch, and from data the loop did not alter, so the goal is back at its
    // setup place (10, 10). With y down that becomes (10, -10) in the world.
    Skeleton s(*data);
    s.UpdateWorldTransform();
    float x, y;
    BoneOf(s, "lower").LocalToWorld(10, 0, x, y);
    EXPECT_NEAR(x, 10, 1e-3);
    EXPECT_NEAR(y, -10, 1e-3);
}

// The arm starts at (0, -30), so a reach at (0, -20) is exactly its length away and needs no
// scaling. The other distances show compress and stretch acting separately.
TEST_F(SpineConstraints, OneBoneTurnsAndScalesTowardsItsTarget) {
    const auto data = Read(kIkJson);
    ASSERT_NE(data, nullptr);
    struct Case {
        const char* what;
        float reachX, reachY, mix;
        bool compress, stretch;
        float rotation, scale, handX, handY; // the arm's, and the child at its end
    };
    const float h = std::sqrt(0.5f) * 10;
    // Scale is distance over length: 5 / 10 gives 0.5 when compressing, 20 / 10 gives 2 when
    // stretching. The uncompressed near case has stretch on, to show that stretch alone does not
    // shorten the bone. With mix 0 even stretch changes nothing.
    const Case cases[] = {
        {"straight up to it", 0, -20, 1, false, false, 90, 1, 0, -20},
        {"half mixed", 0, -20, 0.5f, false, false, 45, 1, h, -30 + h},
        {"behind: half a turn", -10, -30, 1, false, false, 180, 1, -10, -30},
        {"too near, compressed", 0, -25, 1, true, false, 90, 0.5f, 0, -25},
        {"too near, not compressed", 0, -25, 1, false, true, 90, 1, 0, -20},
        {"too far, stretched", 0, -10, 1, false, true, 90, 2, 0, -10},
        {"no mix: the setup pose", 0, -10, 0, false, true, 0, 1, 10, -30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Skeleton s(*data);
        // Bone 6 is reach, again a child of the unturned root.
        s.bones[6].x = c.reachX, s.bones[6].y = c.reachY;
        s.ik[1].mix = c.mix;
        s.ik[1].compress = c.compress;
        s.ik[1].stretch = c.stretch;
        s.UpdateWorldTransform();
        const Bone& arm = BoneOf(s, "arm");
        // Half a turn may come out as 180 or -180. The remainder brings a difference of 360 to 0,
        // where a plain comparison would fail.
        EXPECT_NEAR(std::remainder(Rotation(arm) - c.rotation, 360.0f), 0, 1e-3);
        EXPECT_NEAR(ScaleX(arm), c.scale, 1e-5);
        EXPECT_NEAR(BoneOf(s, "hand").worldX, c.handX, 1e-3) << "the child placed after the constraint";
        EXPECT_NEAR(BoneOf(s, "hand").worldY, c.handY, 1e-3);
    }
}

// follower (rotation 30, length 10) follows leader (at (10, 20), rotation 90, scales 2 and 3).
const char* const kTransformJson = R"({
    "skeleton": {"spine": "3.8.99"},
    "bones": [
        {"name": "root"},
        {"name": "follower", "parent": "root", "rotation": 30, "length": 10},
        {"name": "leader", "parent": "root", "x": 10, "y": 20, "rotation": 90, "scaleX": 2, "scaleY": 3}
    ],
    "transform": [{"name": "follow", "bones": ["follower"], "target": "leader"}]
})";

// The follower's own pose is rotation 30 at (0, 0) with scale 1, so any part whose mix is 0 must
// still show those values.
TEST_F(SpineConstraints, TransformMixesInEachMode) {
    const auto data = Read(kTransformJson);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->transform[0].mix, (std::array<float, 6>{1, 1, 1, 1, 1, 1})) << "every mix 1 by default";
    struct Case {
        const char* what;
        bool local, relative;
        std::array<float, 6> mix; // rotate, x, y, scale x, scale y, shear y
        float offsetRotation, offsetX;
        float rotation, x, y, scaleX, scaleY;
    };
    // Absolute mixes go part of the way to the leader: half of 30 to 90 is 60, half of 1 to 2 is
    // 1.5. Relative ones add or multiply: 30 + 90 = 120, and locally 30 + 0.5 * 90 = 75. The
    // offset x of 5 runs along the leader's x axis, which points up with scale 2, so it adds 10 to
    // y: (10, 30).
    const Case cases[] = {
        {"world: all of the leader", false, false, {1, 1, 1, 1, 1, 1}, 0, 0, 90, 10, 20, 2, 3},
        {"world: half its rotation", false, false, {0.5f, 0, 0, 0, 0, 0}, 0, 0, 60, 0, 0, 1, 1},
        {"world: its x alone", false, false, {0, 1, 0, 0, 0, 0}, 0, 0, 30, 10, 0, 1, 1},
        {"world: half its x scale", false, false, {0, 0, 0, 0.5f, 0, 0}, 0, 0, 30, 0, 0, 1.5f, 1},
        {"world: offsets in the leader's frame", false, false, {1, 1, 1, 0, 0, 0}, 10, 5, 100, 10, 30, 1, 1},
        {"world, relative: its rotation added, half its place", false, true, {1, 0.5f, 0.5f, 0, 0, 0}, 0, 0, 120, 5, 10, 1, 1},
        {"world, relative: its x scale multiplied", false, true, {0, 0, 0, 1, 0, 0}, 0, 0, 30, 0, 0, 2, 1},
        {"local: its rotation, place and half its x scale", true, false, {1, 1, 1, 0.5f, 0, 0}, 0, 0, 90, 10, 20, 1.5f, 1},
        {"local, relative: half its rotation added", true, true, {0.5f, 1, 0, 1, 0, 0}, 0, 0, 75, 10, 0, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The const on data covers the pointer, not the skeleton data behind it. The cases share
        // that data, so each one sets all four fields and nothing carries over from the case
        // before.
        data->transform[0].local = c.local;
        data->transform[0].relative = c.relative;
        data->transform[0].offsetRotation = c.offsetRotation;
        data->transform[0].offsetX = c.offsetX;
        Skeleton s(*data);
        // The mixes, unlike the modes and offsets, are set on the skeleton's own constraint.
        s.transforms[0].mix = c.mix;
        s.UpdateWorldTransform();
        const Bone& f = BoneOf(s, "follower");
        EXPECT_NEAR(Rotation(f), c.rotation, 1e-3);
        EXPECT_NEAR(f.worldX, c.x, 1e-4);
        EXPECT_NEAR(f.worldY, c.y, 1e-4);
        EXPECT_NEAR(ScaleX(f), c.scaleX, 1e-5);
        EXPECT_NEAR(ScaleY(f), c.scaleY, 1e-5);
    }
}

// b1, b2 and b3 (lengths 10, 20, 10) along the path in slot track: a straight line from (0, 0) to
// (90, 0), its handles at the thirds (so the curve's parameter is the fraction of its length).
const char* const kPathJson = R"({
    "skeleton": {"spine": "3.8.99"},
    "bones": [
        {"name": "root"},
        {"name": "b1", "parent": "root", "length": 10},
        {"name": "b2", "parent": "b1", "x": 10, "length": 20},
        {"name": "b3", "parent": "b2", "x": 20, "length": 10}
    ],
    "slots": [{"name": "track", "bone": "root", "attachment": "line"}],
    "skins": [{"name": "default", "attachments": {"track": {
        "line": {"type": "path", "constantSpeed": false, "vertexCount": 6,
                 "vertices": [-30, 0, 0, 0, 30, 0, 60, 0, 90, 0, 120, 0], "lengths": [90]},
        "rising": {"type": "path", "vertexCount": 6,
                   "vertices": [-30, -40, 0, 0, 30, 40, 60, 80, 90, 120, 120, 160], "lengths": [150]},
        "square": {"type": "path", "closed": true, "constantSpeed": false, "vertexCount": 12,
                   "vertices": [0, 30, 0, 0, 30, 0, 60, 0, 90, 0, 90, 30, 90, 60, 90, 90, 60, 90, 30, 90, 0, 90, 0, 60],
                   "lengths": [90, 180, 270, 360]}
    }}}],
    "path": [{"name": "along", "bones": ["b1", "b2", "b3"], "target": "track"}]
})";

TEST_F(SpineConstraints, PathSpacingAndPositionModes) {
    const auto data = Read(kPathJson);
    ASSERT_NE(data, nullptr);
    const Attachment* square = data->skins[0].Find(0, "square");
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->kind, AttachmentKind::Path);
    EXPECT_TRUE(square->closed);
    struct Place {
        float x, y;
    };
    // The places are the bones' world origins. The scales are world scales too, so a parent's
    // scale is not multiplied into its child's expected value.
    struct Case {
        const char* what;
        const char* path;
        SpacingMode spacing;
        float space;
        PositionMode positionMode;
        float position;
        RotateMode rotate;
        std::array<Place, 3> bones;
        float rotation; // of b1, degrees
        std::array<float, 3> scales;
    };
    // The rising path goes 90 across and 120 up, a 3-4-5 slope of length 150 at about 53.13
    // degrees. Steps of 50 along it therefore land on (30, 40) and (60, 80).
    const float rise = std::atan2(120.0f, 90.0f) * 180 / 3.14159265f;
    const std::array<float, 3> one = {1, 1, 1};
    const PositionMode percent = PositionMode::Percent, fixed = PositionMode::Fixed;
    const RotateMode tangent = RotateMode::Tangent;
    // Length: 10 + 5 puts b2 at 15, and 20 + 5 more puts b3 at 40. Proportional: half of 90 is 45,
    // split 10 to 20 between b1 and b2, giving 15 and 45; b3's length does not count. Chain scale:
    // 15 / 10, 25 / 20 and 15 / 10. Closed, of 360 around: 350 is 80 down the last side, 450 wraps
    // to 90 and 550 to 190.
    const Case cases[] = {
        {"length: each bone's length and 5", "line", SpacingMode::Length, 5, percent, 0, tangent, {{{0, 0}, {15, 0}, {40, 0}}}, 0, one},
        {"fixed: 20 apart", "line", SpacingMode::Fixed, 20, percent, 0, tangent, {{{0, 0}, {20, 0}, {40, 0}}}, 0, one},
        {"percent: a quarter of the path apart", "line", SpacingMode::Percent, 0.25f, percent, 0, tangent, {{{0, 0}, {22.5f, 0}, {45, 0}}}, 0, one},
        {"proportional: half the path shared by the spaced bones' lengths", "line", SpacingMode::Proportional, 0.5f, percent, 0, tangent, {{{0, 0}, {15, 0}, {45, 0}}}, 0, one},
        {"from a tenth of the way", "line", SpacingMode::Fixed, 20, percent, 0.1f, tangent, {{{9, 0}, {29, 0}, {49, 0}}}, 0, one},
        {"past the end: straight on", "line", SpacingMode::Fixed, 10, fixed, 100, tangent, {{{100, 0}, {110, 0}, {120, 0}}}, 0, one},
        {"before the start: straight back", "line", SpacingMode::Fixed, 10, fixed, -25, tangent, {{{-25, 0}, {-15, 0}, {-5, 0}}}, 0, one},
        {"chain: each bone from the tip of the one before", "line", SpacingMode::Fixed, 20, percent, 0, RotateMode::Chain, {{{0, 0}, {10, 0}, {30, 0}}}, 0, one},
        {"chain scale: each bone scaled to reach the next place", "line", SpacingMode::Length, 5, percent, 0, RotateMode::ChainScale, {{{0, 0}, {15, 0}, {40, 0}}}, 0, {1.5f, 1.25f, 1.5f}},
        {"rising, at constant speed", "rising", SpacingMode::Fixed, 50, percent, 0, tangent, {{{0, 0}, {30, 40}, {60, 80}}}, rise, one},
        {"closed: 350 wraps onto the closing side", "square", SpacingMode::Fixed, 100, fixed, 350, tangent, {{{0, 10}, {90, 0}, {80, 90}}}, -90, one},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A reference into the shared data: the five settings below are all rewritten for each
        // case, before its skeleton is built.
        PathConstraintData& along = data->path[0];
        along.spacingMode = c.spacing;
        along.positionMode = c.positionMode;
        along.rotateMode = c.rotate;
        along.spacing = c.space;
        along.position = c.position;
        Skeleton s(*data);
        // The setup attachment is the line, so the slot has to be given the case's path before the
        // update that places the bones on it.
        s.slots[0].SetAttachment(data->skins[0].Find(0, c.path));
        s.UpdateWorldTransform();
        for (size_t i = 0; i < 3; ++i) {
            // Bone 0 is the root, so b1 to b3 are bones 1 to 3.
            const Bone& b = s.bones[i + 1];
            EXPECT_NEAR(b.worldX, c.bones[i].x, 2e-3) << "b" << i + 1;
            EXPECT_NEAR(b.worldY, c.bones[i].y, 2e-3) << "b" << i + 1;
            EXPECT_NEAR(ScaleX(b), c.scales[i], 1e-4) << "b" << i + 1;
        }
        EXPECT_NEAR(Rotation(s.bones[1]), c.rotation, 1e-3);
    }
}

// arm turns to reach; follower copies arm's rotation. Their orders say which runs first; "skinned"
// then turns the follower to 45 degrees, only in skin "strong".
TEST_F(SpineConstraints, ConstraintsRunInTheirOrderAndSkinConstraintsOnlyInTheirSkin) {
    // ORDER stands for a number and is not valid JSON until each case replaces it. The search is
    // case-sensitive, so the "order" keys are not matched.
    const std::string json = R"({
        "skeleton": {"spine": "3.8.99"},
        "bones": [
            {"name": "root"},
            {"name": "arm", "parent": "root", "length": 10},
            {"name": "follower", "parent": "root", "x": 50},
            {"name": "reach", "parent": "root", "y": 10}
        ],
        "ik": [{"name": "turn", "order": ORDER, "bones": ["arm"], "target": "reach"}],
        "transform": [
            {"name": "copy", "order": 1, "bones": ["follower"], "target": "arm", "translateMix": 0, "scaleMix": 0, "shearMix": 0},
            {"name": "skinned", "order": 2, "skin": true, "bones": ["follower"], "target": "reach", "rotation": 45,
             "translateMix": 0, "scaleMix": 0, "shearMix": 0}
        ],
        "skins": [{"name": "default"}, {"name": "strong", "transform": ["skinned"]}]
    })";
    struct Case {
        int ikOrder;
        const char* skin;
        float follower;
    };
    // With the IK at 0 the arm has turned to 90 before the copy at 1 takes its rotation. At 5 the
    // copy comes first and takes the arm's setup 0. In the strong skin the third constraint runs
    // last and replaces the copied 90 with the reach bone's 0 plus the offset of 45.
    const Case cases[] = {{0, nullptr, 90}, {5, nullptr, 0}, {0, "strong", 45}};
    for (const Case& c : cases) {
        std::string text = json;
        text.replace(text.find("ORDER"), 5, std::to_string(c.ikOrder));
        const auto data = Read(text);
        ASSERT_NE(data, nullptr);
        Skeleton s(*data);
        // Without a skin name none is set, and the skinned constraint must then leave the follower
        // alone.
        if (c.skin) {
            const std::string name = c.skin;
            ASSERT_TRUE(s.SetSkin(&name));
        }
        s.UpdateWorldTransform();
        // The arm must reach 90 in all the cases; its order changes what the follower sees, not
        // where the arm ends.
        EXPECT_NEAR(Rotation(BoneOf(s, "arm")), 90, 1e-3) << c.ikOrder;
        EXPECT_NEAR(Rotation(BoneOf(s, "follower")), c.follower, 1e-3) << c.ikOrder << " " << (c.skin ? c.skin : "");
    }
}

// Each case swaps one piece of the good IK skeleton for a bad one and looks for the reason within
// the refusal, so the rest of the message may change freely.
TEST_F(SpineConstraints, DamagedConstraintsAreRefused) {
    const std::string good = kIkJson;
    struct Case {
        std::string from, to;
        const char* reason;
    };
    // The from strings repeat the text of kIkJson character for character, spaces included, so a
    // change to that JSON has to be made here as well. In the first case arm is a child of root,
    // not of upper, so the two bones form no chain.
    const Case cases[] = {
        {R"("bones": ["upper", "lower"])", R"("bones": ["upper", "arm"])", "not the first one's child"},
        {R"("bones": ["upper", "lower"])", R"("bones": ["upper", "lower", "hand"])", "more than two bones"},
        {R"("bones": ["upper", "lower"])", R"("bones": [])", "no bones"},
        {R"("target": "goal")", R"("target": "nowhere")", "no bone nowhere"},
        {R"("bones": ["arm"])", R"("bones": ["leg"])", "no bone leg"},
    };
    for (const Case& c : cases) {
        const std::string refusal = tarn::test::SkeletonRefusal(good, c.from, c.to, Atlas{});
        EXPECT_NE(refusal.find(c.reason), std::string::npos) << c.reason << ": " << refusal;
    }
}
} // namespace
