// The skeleton loader and poser: the test skeleton read in both skin layouts, bone tips at
// hand-computed places with y down and flips, every key kind and curve, a mix at its midpoint,
// events passed once per loop, damaged texts refused with their reason, and the bezier solver.
#include <gtest/gtest.h>

#include <cmath>

#include "Shim/Spine/Spine_Animation.h"
#include "support/SkeletonFiles.h"

namespace {
using namespace spine;
using namespace tarn::test;

class SpineTest : public ::testing::Test {
protected:
    SpineTest() {
        const std::string atlasText = SkeletonAtlasText(), json = SkeletonJsonText();
        std::string error;
        EXPECT_TRUE(Atlas_Read(atlasText.data(), atlasText.size(), atlas, error)) << error;
        data = SkeletonJson_Read(json.data(), json.size(), atlas, error);
        EXPECT_NE(data, nullptr) << error;
    }
    ~SpineTest() override { Skeleton::SetYDown(false); }

    // A bone's tip: (length, 0) in its frame.
    static std::pair<float, float> Tip(const Skeleton& s, int bone) {
        float x, y;
        const Bone& b = s.bones[static_cast<size_t>(bone)];
        b.LocalToWorld(b.data->length, 0, x, y);
        return {x, y};
    }
    static void ExpectAt(std::pair<float, float> got, float x, float y) {
        EXPECT_NEAR(got.first, x, 1e-4);
        EXPECT_NEAR(got.second, y, 1e-4);
    }

    Atlas atlas;
    std::unique_ptr<SkeletonData> data;
};

TEST_F(SpineTest, TheTestSkeletonReadsWhole) {
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->version, "3.8.99");
    ASSERT_EQ(data->bones.size(), 3u);
    EXPECT_EQ(data->bones[2].parent, 1);
    ASSERT_EQ(data->slots.size(), 3u);
    EXPECT_FLOAT_EQ(data->slots[1].colour.a, 128 / 255.0f);
    ASSERT_EQ(data->skins.size(), 2u);
    EXPECT_EQ(data->skins[0].name, "default");
    EXPECT_EQ(data->skins[0].entries.size(), 3u);
    const Attachment* mesh = data->skins[0].Find(1, "arm");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->kind, AttachmentKind::Mesh);
    EXPECT_FALSE(mesh->vertices.weighted);
    EXPECT_FLOAT_EQ(mesh->meshUvs[2], 0.5f) << "region uvs onto the page: u = 16/64 + 1 x 16/64";
    EXPECT_EQ(data->skins[1].Find(0, "body")->region->name, "redbody");
    ASSERT_EQ(data->animations.size(), 3u);
    EXPECT_FLOAT_EQ(data->FindAnimation("walk")->duration, 1);
    EXPECT_FLOAT_EQ(data->FindAnimation("wave")->duration, 0.5f);
    EXPECT_FLOAT_EQ(data->FindAnimation("still")->duration, 0);
    EXPECT_TRUE(data->skipped.empty());

    std::string error;
    const std::string older = SkeletonJsonText(false);
    const auto second = SkeletonJson_Read(older.data(), older.size(), atlas, error);
    ASSERT_NE(second, nullptr) << error;
    EXPECT_EQ(second->skins[0].name, "default") << "the default skin first in the older layout too";
    EXPECT_EQ(second->skins[1].name, "red");
}

TEST_F(SpineTest, BoneTipsWithYDownAndFlips) {
    ASSERT_NE(data, nullptr);
    Skeleton s(*data);
    struct Case {
        bool yDown, flipX;
        float x, y;
        std::pair<float, float> arm, hand;
    };
    const Case cases[] = {
        {false, false, 0, 0, {5, 20}, {5, 28}},
        {true, false, 0, 0, {5, -20}, {5, -28}},
        {true, true, 100, 50, {95, 30}, {95, 22}},
    };
    for (const Case& c : cases) {
        Skeleton::SetYDown(c.yDown);
        s.flipX = c.flipX;
        s.x = c.x;
        s.y = c.y;
        s.UpdateWorldTransform();
        ExpectAt(Tip(s, 1), c.arm.first, c.arm.second);
        ExpectAt(Tip(s, 2), c.hand.first, c.hand.second);
    }
    // The region's corners follow its bone: a 16 x 16 square about the root.
    Skeleton::SetYDown(false);
    s.flipX = false;
    s.x = s.y = 0;
    s.UpdateWorldTransform();
    float corners[8];
    s.RegionWorld(s.slots[0], corners);
    EXPECT_FLOAT_EQ(corners[0], -3);
    EXPECT_FLOAT_EQ(corners[1], -8);
    EXPECT_FLOAT_EQ(corners[4], 13);
    EXPECT_FLOAT_EQ(corners[5], 8);
}

TEST_F(SpineTest, EveryKeyKindAtItsTime) {
    ASSERT_NE(data, nullptr);
    Skeleton s(*data);
    const Animation& walk = *data->FindAnimation("walk");
    struct Case {
        float time;
        float rootX, armRotation, armScale, armShear, grey;
        bool body;
        std::vector<int> order;
    };
    const Case cases[] = {
        {0, 5, 90, 1, 0, 1, true, {0, 1, 2}},
        // Stepped translation, a symmetric bezier at its middle, linear scale, shear and colour.
        {0.5f, 5, 135, 1.5f, 5, 0.5f, false, {1, 2, 0}},
        {1, 15, 180, 2, 10, 0, false, {1, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        s.SetToSetupPose();
        Animation_Apply(walk, s, c.time, false, 1);
        EXPECT_FLOAT_EQ(s.bones[0].x, c.rootX);
        EXPECT_NEAR(s.bones[1].rotation, c.armRotation, 1e-3);
        EXPECT_FLOAT_EQ(s.bones[1].scaleX, c.armScale);
        EXPECT_FLOAT_EQ(s.bones[1].shearX, c.armShear);
        EXPECT_NEAR(s.slots[0].colour.r, c.grey, 1e-6);
        EXPECT_EQ(s.slots[0].attachment != nullptr, c.body);
        EXPECT_EQ(s.drawOrder, c.order);
    }
    EXPECT_FLOAT_EQ(Curve{.kind = 1}.Apply(0.99f), 0);
    // x = t^3 reaches 0.5 at t = 0.794, where y = 0.991.
    EXPECT_NEAR((Curve{.kind = 2, .cx1 = 0, .cy1 = 1, .cx2 = 0, .cy2 = 1}.Apply(0.5f)), 0.991f, 0.002f) << "eased out";
}

// The solver takes two halvings a step; it must land on the very bits of one halving at a time.
TEST(SpineCurveTest, BezierSolvedAsTwentyFourPlainHalvings) {
    const auto at = [](float p1, float p2, float t) {
        const float u = 1 - t;
        return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
    };
    const Curve curves[] = {{2, 0.25f, 0, 0.75f, 1}, {2, 0, 1, 0, 1}, {2, 1, -0.5f, 0.1f, 1.5f}, {2, 0.6f, 0.2f, 0.6f, 0.9f}};
    for (const Curve& c : curves)
        for (const float t : {0.0f, 1e-7f, 0.1f, 0.3333f, 0.5f, 0.77f, 0.999999f, 1.0f}) {
            float lo = 0, hi = 1;
            for (int i = 0; i < 24; ++i) {
                const float mid = (lo + hi) / 2;
                (at(c.cx1, c.cx2, mid) < t ? lo : hi) = mid;
            }
            EXPECT_EQ(c.Apply(t), at(c.cy1, c.cy2, (lo + hi) / 2)) << c.cx1 << " " << c.cy1 << " " << t;
        }
}

TEST_F(SpineTest, AMixAtItsMidpointAndEventsOncePerLoop) {
    ASSERT_NE(data, nullptr);
    Skeleton s(*data);
    AnimationStateData mixes(*data);
    mixes.SetMix("wave", "wave", 1);
    AnimationState state(mixes);
    state.SetAnimation(0, data->FindAnimation("wave"), true);
    state.Update(0.25f);
    state.SetAnimation(0, data->FindAnimation("wave"), true);
    state.Update(0.4f);
    state.Apply(s);
    // From: 0.65 wraps to 0.15, 27 degrees; to: 0.4, 72 degrees; 0.4 of the way: 45 past the setup 90.
    EXPECT_NEAR(s.bones[1].rotation, 135, 1e-3);

    std::vector<std::pair<int, std::string>> fired;
    AnimationState walking(mixes);
    walking.listener = [&](const FiredEvent& e) { fired.emplace_back(e.track, e.data->name + ":" + e.key->stringValue); };
    walking.SetAnimation(1, data->FindAnimation("walk"), true);
    for (int i = 0; i < 24; ++i) { // 2.4 s in tenths
        walking.Update(0.1f);
        walking.Apply(s);
    }
    ASSERT_EQ(fired.size(), 2u) << "at 0.5 s and 1.5 s";
    EXPECT_EQ(fired[0], (std::pair<int, std::string>{1, "step:left"}));
}

TEST_F(SpineTest, DamagedTextsAreRefusedWithTheirReason) {
    const std::string good = SkeletonJsonText();
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    struct Case {
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {good.substr(0, good.size() / 2), "not valid JSON"},
        {replaced(R"("parent": "arm")", R"("parent": "nobody")"), "not an earlier bone"},
        {replaced(R"("bone": "hand")", R"("bone": "foot")"), "no bone foot"},
        {replaced(R"("hit": {"hit")", R"("ghost": {"hit")"), "no slot ghost"},
        {replaced(R"("path": "redbody")", R"("path": "bluebody")"), "not in the atlas"},
        {replaced(R"("triangles": [0, 1, 2, 2, 3, 0])", R"("triangles": [0, 1, 2, 2, 3, 4])"), "triangle index"},
        {replaced(R"("uvs": [0, 0, 1, 0, 1, 1, 0, 1])", R"("uvs": [0, 0, 1, 0, 1, 1, 0])"), "bad uvs"},
        {replaced(R"("vertexCount": 4)", R"("vertexCount": 5)"), "weighted vertex"},
        {replaced(R"({"time": 1, "angle": 90})", R"({"time": -1, "angle": 90})"), "not ascending"},
        {replaced(R"("x": 5})", R"("x": 1e999})"), "not finite"},
        {replaced(R"("name": "step"})", R"("name": "jump"})"), "no event jump"},
        {replaced(R"("still": {})", R"("still": {"bones": [1]})"), "still: bones is not an object"},
        {replaced(R"("still": {})", R"("still": {"slots": [1]})"), "still: slots is not an object"},
        {replaced(R"("still": {})", R"("still": {"bones": {"root": null}})"), "bone root is not an object"},
        {replaced(R"("still": {})", R"("still": {"slots": {"body": 5}})"), "slot body is not an object"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(SkeletonJson_Read(c.text.data(), c.text.size(), atlas, error), nullptr) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    Atlas broken;
    std::string error;
    const std::string outside = "page.png\nsize: 8,8\nr\n  xy: 4, 4\n  size: 8, 8\n";
    EXPECT_FALSE(Atlas_Read(outside.data(), outside.size(), broken, error));
    EXPECT_NE(error.find("outside its page"), std::string::npos) << error;
    const std::string badSize = "page.png\nsize: 8\n";
    EXPECT_FALSE(Atlas_Read(badSize.data(), badSize.size(), broken, error));
}

TEST_F(SpineTest, UnreadFeaturesAreNamed) {
    std::string text = SkeletonJsonText();
    // An IK constraint is read; physics constraints and clipping attachments are not.
    text.insert(text.find("\"slots\""), R"("ik": [{"name": "reach", "bones": ["arm"], "target": "hand"}],
                                          "physics": [{"name": "wobble", "bone": "arm"}], )");
    const std::string box = R"("hit": {"hit": {"type": "boundingbox")";
    text.replace(text.find(box), box.size(), R"("hit": {"clip": {"type": "clipping", "vertexCount": 3, "vertices": [0, 0, 1, 0, 0, 1]},
                                                        "hit": {"type": "boundingbox")");
    std::string error;
    const auto read = SkeletonJson_Read(text.data(), text.size(), atlas, error);
    ASSERT_NE(read, nullptr) << error;
    EXPECT_EQ(read->ik.size(), 1u);
    EXPECT_EQ(read->skipped, (std::vector<std::string>{"physics constraints", "clipping attachment clip"}));
}

// Children at (10, 0) of a parent turned by 90 degrees and scaled by 2, by their way of taking the
// parent's transform ("transform" in 3.x, "inherit" in 4.2); then of a parent mirrored along x.
TEST_F(SpineTest, BonesTakeTheirParentsTransformByTheirMode) {
    const char* const modes[] = {"normal", "onlyTranslation", "noRotationOrReflection", "noScale", "noScaleOrReflection"};
    std::string bones = R"({"name": "root"}, {"name": "parent", "parent": "root", "rotation": 90, "scaleX": 2, "scaleY": 2},
                           {"name": "mirror", "parent": "root", "scaleX": -1})";
    for (const char* mode : modes)
        for (const char* parent : {"parent", "mirror"})
            bones += std::string(", {\"name\": \"") + parent + "-" + mode + "\", \"parent\": \"" + parent +
                     "\", \"x\": 10, \"" + (mode[0] == 'o' ? "inherit" : "transform") + "\": \"" + mode + "\"}";
    const std::string json = R"({"skeleton": {"spine": "4.2.0"}, "bones": [)" + bones + "]}";
    std::string error;
    const auto read = SkeletonJson_Read(json.data(), json.size(), atlas, error);
    ASSERT_NE(read, nullptr) << error;
    EXPECT_TRUE(read->skipped.empty());
    Skeleton s(*read);
    s.UpdateWorldTransform();
    struct Case {
        float rotation, scale, det; // world rotation, x scale, and the determinant's sign (mirrored or not)
    };
    const Case turned[] = {{90, 2, 1}, {0, 1, 1}, {0, 2, 1}, {90, 1, 1}, {90, 1, 1}};
    const Case mirrored[] = {{180, 1, -1}, {0, 1, 1}, {0, 1, 1}, {180, 1, -1}, {180, 1, 1}};
    for (size_t m = 0; m < std::size(modes); ++m) {
        const Bone& t = s.bones[3 + 2 * m];
        const Bone& r = s.bones[4 + 2 * m];
        EXPECT_NEAR(t.WorldRotationX(), turned[m].rotation, 1e-3) << modes[m];
        EXPECT_NEAR(std::hypot(t.a, t.c), turned[m].scale, 1e-5) << modes[m];
        EXPECT_NEAR(t.worldX, 0, 1e-4) << modes[m] << ": placed by the whole parent transform";
        EXPECT_NEAR(t.worldY, 20, 1e-4) << modes[m];
        EXPECT_NEAR(std::fabs(r.WorldRotationX()), mirrored[m].rotation, 1e-3) << modes[m] << " mirrored";
        EXPECT_NEAR(std::hypot(r.a, r.c), mirrored[m].scale, 1e-5) << modes[m] << " mirrored";
        EXPECT_EQ(r.a * r.d - r.b * r.c > 0 ? 1 : -1, mirrored[m].det) << modes[m] << " mirrored";
    }
}
} // namespace
