// The 4.x fields on a skeleton written for the test: rotations keyed by "value" and turned through
// as keyed, one-axis timelines, curves of four numbers per value with the control points' times and
// values, the colour split into rgb and alpha, and the constraints' mixes by their 4.x names.
#include <gtest/gtest.h>

#include "Shim/Spine/Spine_Animation.h"
#include "support/SkeletonFiles.h"

namespace {
using namespace spine;

std::unique_ptr<SkeletonData> Read(const std::string& json) {
    std::string error;
    auto data = SkeletonJson_Read(json.data(), json.size(), Atlas{}, error);
    EXPECT_NE(data, nullptr) << error;
    return data;
}

// Between keys at 0 s and 1 s: arm turns from 0 to 270 degrees, moves along x from 0 to 10 by a
// curve whose control points both lie at the value 10, and scales along y from 1 to 3; body's colour
// goes from white to black while its alpha holds at 1; the IK mix eases in from 0 to 1 by a curve
// whose control points lie at 0; the transform mixes go from 0 to 1.
const char* const kJson = R"({
    "skeleton": {"spine": "4.0.64"},
    "bones": [
        {"name": "root"},
        {"name": "arm", "parent": "root", "length": 10},
        {"name": "leg", "parent": "root"},
        {"name": "goal", "parent": "root", "x": 10}
    ],
    "slots": [{"name": "body", "bone": "root"}],
    "ik": [{"name": "reach", "bones": ["arm"], "target": "goal", "mix": 0}],
    "transform": [{"name": "copy", "bones": ["leg"], "target": "arm", "mixRotate": 0.5, "mixX": 0, "mixScaleX": 0,
                   "mixShearY": 0}],
    "animations": {"move": {
        "bones": {"arm": {
            "rotate": [{"value": 0}, {"time": 1, "value": 270}],
            "translatex": [{"curve": [0.25, 10, 0.75, 10]}, {"time": 1, "value": 10}],
            "scaley": [{}, {"time": 1, "value": 3}]
        }},
        "slots": {"body": {
            "rgb": [{"color": "ffffff"}, {"time": 1, "color": "000000"}],
            "alpha": [{"value": 1, "curve": "stepped"}, {"time": 1, "value": 0}]
        }},
        "ik": {"reach": [{"mix": 0, "curve": [0.5, 0, 0.5, 0, 0.5, 0, 0.5, 0]}, {"time": 1}]},
        "transform": {"copy": [{"mixRotate": 0, "mixX": 0}, {"time": 1}]}
    }}
})";

TEST(SpineVersion4, FieldsAndCurvesAtTheirTimes) {
    const auto data = Read(kJson);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->major, 4);
    EXPECT_TRUE(data->skipped.empty());
    EXPECT_EQ(data->transform[0].mix, (std::array<float, 6>{0.5f, 0, 0, 0, 0, 0})) << "mixY and mixScaleY follow x";
    Skeleton s(*data);
    Animation_Apply(*data->FindAnimation("move"), s, 0.5f, false, 1);
    const Bone& arm = s.bones[1];
    EXPECT_NEAR(arm.rotation, 135, 1e-3) << "turned through as keyed, not the short way";
    EXPECT_NEAR(arm.x, 8.75f, 1e-3) << "the curve's values: 3/8 x 10 + 3/8 x 10 + 1/8 x 10";
    EXPECT_FLOAT_EQ(arm.y, 0) << "a one-axis timeline leaves the other";
    EXPECT_FLOAT_EQ(arm.scaleX, 1);
    EXPECT_NEAR(arm.scaleY, 2, 1e-5);
    const Colour& body = s.slots[0].colour;
    EXPECT_NEAR(body.r, 0.5f, 1e-5);
    EXPECT_NEAR(body.b, 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(body.a, 1) << "stepped alpha";
    EXPECT_NEAR(s.ik[0].mix, 0.125f, 1e-4) << "eased: 1/8 at the middle";
    EXPECT_EQ(s.transforms[0].mix[kMixRotate], 0.5f);
    EXPECT_EQ(s.transforms[0].mix[kMixY], 0.5f) << "mixY follows mixX";
    EXPECT_EQ(s.transforms[0].mix[kMixScaleX], 1) << "the keys' default";

    // The same rotation keys in a 3.x file turn the short way.
    std::string older = kJson;
    older.replace(older.find("4.0.64"), 6, "3.8.99");
    older.replace(older.find("\"curve\": [0.25, 10, 0.75, 10]"), 29, "\"curve\": \"stepped\"");
    older.replace(older.find("\"curve\": [0.5, 0, 0.5, 0, 0.5, 0, 0.5, 0]"), 41, "\"curve\": \"stepped\"");
    const auto third = Read(older);
    ASSERT_NE(third, nullptr);
    Skeleton t(*third);
    Animation_Apply(*third->FindAnimation("move"), t, 0.5f, false, 1);
    EXPECT_NEAR(t.bones[1].rotation, -45, 1e-3);
}

TEST(SpineVersion4, CurvesMustGiveFourNumbersForEachValue) {
    const std::string refusal = tarn::test::SkeletonRefusal(kJson, "[0.25, 10, 0.75, 10]", "[0.25, 10, 0.75]", Atlas{});
    EXPECT_NE(refusal.find("four numbers a value"), std::string::npos) << refusal;
}
} // namespace
