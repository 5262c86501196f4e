// Deform keys on a skeleton written for the test: an unweighted mesh, a weighted mesh (offsets of
// each bone's position) and a bounding box moved by their keys, between keys and mixed, read from
// both the 3.x "deform" and the 4.1 "attachments" layout, and dropped with a new attachment.
#include <gtest/gtest.h>

#include "Shim/Spine/Spine_Animation.h"
#include "Shim/Spine/Spine_Bounds.h"
#include "support/SkeletonFiles.h"

namespace {
using namespace spine;

// sheet: a 10 x 10 square on root, its vertex 1 at (10, 0); cloth: weighted, its vertex 1 half on
// root at (10, 0) and half on side (at (20, 0)) at (-10, 0), so at (10, 0); hit: a box at the
// origin. Animation "bend" moves each at 0 s and gives the setup back at 1 s: sheet's vertex 1 by
// (4, 2), cloth's vertex 1 by (2, 0) on both its bones, hit's points by (10, 10).
std::string DeformJson(bool perAttachment) {
    const auto keys = [perAttachment](const std::string& first) {
        const std::string k = "[{\"time\": 0, " + first + "}, {\"time\": 1}]";
        return perAttachment ? "{\"deform\": " + k + "}" : k;
    };
    const std::string square = R"("type": "mesh", "path": "arm", "uvs": [0, 0, 1, 0, 1, 1, 0, 1],
                                   "triangles": [0, 1, 2, 2, 3, 0], "vertices": [0, 0, 10, 0, 10, 10, 0, 10])";
    return R"({
        "skeleton": {"spine": ")" + std::string(perAttachment ? "4.1.00" : "3.8.99") + R"("},
        "bones": [{"name": "root"}, {"name": "side", "parent": "root", "x": 20}],
        "slots": [{"name": "sheet", "bone": "root", "attachment": "sheet"},
                  {"name": "cloth", "bone": "root", "attachment": "cloth"},
                  {"name": "hit", "bone": "root", "attachment": "hit"}],
        "skins": [{"name": "default", "attachments": {
            "sheet": {"sheet": {)" + square + R"(}, "plain": {)" + square + R"(}},
            "cloth": {"cloth": {"type": "mesh", "path": "arm", "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 2],
                                "vertices": [1, 0, 0, 0, 1, 2, 0, 10, 0, 0.5, 1, -10, 0, 0.5, 1, 1, 0, 10, 1]}},
            "hit": {"hit": {"type": "boundingbox", "vertexCount": 3, "vertices": [0, 0, 4, 0, 0, 4]}}
        }}],
        "animations": {"bend": {")" + (perAttachment ? "attachments" : "deform") + R"(": {"default": {
            "sheet": {"sheet": )" + keys(R"("offset": 2, "vertices": [4, 2])") + R"(},
            "cloth": {"cloth": )" + keys(R"("offset": 2, "vertices": [2, 0, 2, 0])") + R"(},
            "hit": {"hit": )" + keys(R"("vertices": [10, 10, 10, 10, 10, 10])") + R"(}
        }}}}
    })";
}

class SpineDeform : public ::testing::Test {
protected:
    SpineDeform() {
        const std::string text = tarn::test::SkeletonAtlasText();
        std::string error;
        EXPECT_TRUE(Atlas_Read(text.data(), text.size(), atlas, error)) << error;
    }
    std::unique_ptr<SkeletonData> Read(const std::string& json) {
        std::string error;
        auto data = SkeletonJson_Read(json.data(), json.size(), atlas, error);
        EXPECT_NE(data, nullptr) << error;
        return data;
    }
    // Vertex i of the slot's attachment in the world.
    static std::pair<float, float> Vertex(const Skeleton& s, int slot, int i) {
        const Slot& at = s.slots[static_cast<size_t>(slot)];
        std::vector<float> world(static_cast<size_t>(at.attachment->vertices.count) * 2);
        s.VerticesWorld(at, *at.attachment, world.data());
        return {world[static_cast<size_t>(2 * i)], world[static_cast<size_t>(2 * i + 1)]};
    }
    static void ExpectAt(std::pair<float, float> got, float x, float y) {
        EXPECT_NEAR(got.first, x, 1e-4);
        EXPECT_NEAR(got.second, y, 1e-4);
    }

    Atlas atlas;
};

TEST_F(SpineDeform, KeysMoveTheVerticesOfMeshesAndBoxes) {
    for (const bool perAttachment : {false, true}) {
        SCOPED_TRACE(perAttachment ? "4.1 attachments" : "3.x deform");
        const auto data = Read(DeformJson(perAttachment));
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(data->skipped.empty());
        const Animation& bend = *data->FindAnimation("bend");
        struct Case {
            float time, alpha;
            float sheetX, sheetY, clothX, box;
        };
        const Case cases[] = {
            {0, 1, 14, 2, 12, 10},   // the first key
            {0.5f, 1, 12, 1, 11, 5}, // half way back
            {1, 1, 10, 0, 10, 0},    // the setup vertices again
            {0, 0.5f, 12, 1, 11, 5}, // the first key half mixed into the setup pose
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.time);
            Skeleton s(*data);
            Animation_Apply(bend, s, c.time, false, c.alpha);
            s.UpdateWorldTransform();
            ExpectAt(Vertex(s, 0, 1), c.sheetX, c.sheetY);
            ExpectAt(Vertex(s, 0, 2), 10, 10);
            ExpectAt(Vertex(s, 1, 1), c.clothX, 0);
            ExpectAt(Vertex(s, 1, 2), 20, 10);
            SkeletonBounds bounds;
            bounds.Update(s, true);
            ASSERT_EQ(bounds.Count(), 1);
            EXPECT_NEAR(bounds.Polygon(0).points[0], c.box, 1e-4) << "the box collides where it was moved";
            EXPECT_NEAR(bounds.minY, c.box, 1e-4);
        }
    }
}

TEST_F(SpineDeform, ANewAttachmentDropsTheDeform) {
    const auto data = Read(DeformJson(false));
    ASSERT_NE(data, nullptr);
    Skeleton s(*data);
    Animation_Apply(*data->FindAnimation("bend"), s, 0, false, 1);
    s.UpdateWorldTransform();
    ExpectAt(Vertex(s, 0, 1), 14, 2);
    const Attachment* sheet = s.slots[0].attachment;
    s.slots[0].SetAttachment(data->skins[0].Find(0, "plain"));
    ExpectAt(Vertex(s, 0, 1), 10, 0);
    s.slots[0].SetAttachment(sheet);
    // The keys of sheet move it again only at the next apply.
    ExpectAt(Vertex(s, 0, 1), 10, 0);
    s.SetSlotsToSetupPose();
    EXPECT_TRUE(s.slots[1].deform.empty()) << "the setup pose has no deform";
}

TEST_F(SpineDeform, KeysThatDoNotFitTheirAttachmentAreRefused) {
    const std::string good = DeformJson(false);
    struct Case {
        std::string from, to;
        const char* reason;
    };
    const Case cases[] = {
        {R"("offset": 2, "vertices": [4, 2])", R"("offset": 7, "vertices": [4, 2])", "outside its vertices"},
        {R"("offset": 2, "vertices": [2, 0, 2, 0])", R"("offset": -1, "vertices": [2])", "outside its vertices"},
        {R"("sheet": {"sheet": [)", R"("sheet": {"ghost": [)", "no mesh, box or path ghost"},
        {R"("deform": {"default")", R"("deform": {"red")", "no skin red"},
    };
    for (const Case& c : cases) {
        const std::string refusal = tarn::test::SkeletonRefusal(good, c.from, c.to, atlas);
        EXPECT_NE(refusal.find(c.reason), std::string::npos) << c.reason << ": " << refusal;
    }
}
} // namespace
