// Debug drawing against a recording target: the world through the library's interface (flags,
// colours, shapes and contact pairs) and an instance's own fixtures and joints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Files/Code/Code_Instance.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Physics/PhysicsDebugRender.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "support/PhysicsGame.h"

namespace {
using tarn::test::PhysicsBox;
using tarn::test::PhysicsCircle;
using tarn::test::PhysicsGame;

// What was drawn, one line a primitive: "colour c", "line x1 y1 x2 y2", "triangle", "ellipse ...".
class RecordingTarget : public PhysicsDrawTarget {
public:
    // Operations are kept in call order, so a test can tell from the front of the list which
    // colour came before the shapes. The colour stays a packed number and is matched through
    // Colour() below.
    void SetColour(uint32_t colour) override { ops.push_back("colour " + std::to_string(colour)); }
    void Line(float x1, float y1, float x2, float y2) override { ops.push_back("line " + Numbers({x1, y1, x2, y2})); }
    void Triangle(float, float, float, float, float, float) override { ops.push_back("triangle"); }
    void Ellipse(float x1, float y1, float x2, float y2, bool outline) override {
        ops.push_back(std::string(outline ? "ellipse " : "disc ") + Numbers({x1, y1, x2, y2}));
    }
    int Count(const std::string& start) const {
        int n = 0;
        // With a start position of 0, rfind can match only at the beginning of the text, so the
        // result is 0 or npos.
        for (const std::string& op : ops)
            n += op.rfind(start, 0) == 0 ? 1 : 0;
        return n;
    }
    bool Has(const std::string& op) const { return std::find(ops.begin(), ops.end(), op) != ops.end(); }
    std::vector<std::string> ops;

private:
    // Rounds to whole pixels, so the small errors of scaling to the library's units and back don't
    // break a comparison of texts.
    static std::string Numbers(std::initializer_list<float> values) {
        std::string text;
        for (const float v : values)
            text += (text.empty() ? "" : " ") + std::to_string(static_cast<int>(std::lround(v)));
        return text;
    }
};

std::string Colour(int r, int g, int b) {
    return "colour " + std::to_string(Colour_MakeRGB(r, g, b));
}

// Object 0 a static box, object 1 a dynamic box, object 2 a dynamic circle, object 3 no body.
class DebugDrawScene : public ::testing::Test {
protected:
    DebugDrawScene() {
        const int hit = game.Logger("hit");
        EXPECT_TRUE(game.Load(GameDataBuilder()
                                  .Header({})
                                  .Sprites({"s"})
                                  .Objects({PhysicsBox("oFloor", 20, 10, 0, {{4, 1, hit}}),
                                            PhysicsBox("oCrate", 10, 10, 1, {{4, 0, hit}}),
                                            PhysicsCircle("oBall", 10, 1), ObjectDef{.name = "oPlain", .sprite = 0}})
                                  .Build()));
        // The scale turns 100 pixels into 10 library units, which is why the tests multiply body
        // positions by 10 to get pixels.
        game.MakeWorld(0.1f, 60);
        Physics_SetDrawTarget(&target);
    }
    // The target is a member registered by its address. It has to be taken out before the members
    // go, or the next debug drawing would call into a destroyed object.
    ~DebugDrawScene() override { Physics_SetDrawTarget(nullptr); }
    double Id(const CInstance* instance) const { return instance->id; }

    PhysicsGame game;
    RecordingTarget target;
};

TEST_F(DebugDrawScene, FlagsSelectWhatTheLibraryDrawsInItsColours) {
    game.Spawn(0, 100, 100);
    // 48 is 16 and 32 together, so the bits are tried alone and combined. The list is never
    // cleared here: one operation from an earlier round would fail the later ones too.
    for (const double flags : {0.0, 16.0, 32.0, 48.0}) {
        game.Call("physics_world_draw_debug", {flags});
        EXPECT_TRUE(target.ops.empty()) << flags;
    }
    game.Call("physics_world_draw_debug", {1});
    // The static box: two filled triangles in the library's static colour (0.5, 0.9, 0.5).
    EXPECT_EQ(target.ops.front(), Colour(128, 230, 128));
    // A box has four corners and fills as two triangles. No line means that the shape flag alone
    // draws neither outlines nor contacts.
    EXPECT_EQ(target.Count("triangle"), 2);
    EXPECT_EQ(target.Count("line"), 0);
}

TEST_F(DebugDrawScene, ShapesAndPairsDrawTheContactsBetweenTouchingFixtures) {
    game.Spawn(0, 100, 100);
    game.Spawn(1, 100, 85); // resting on the floor
    // The library finds contacts while it steps, so without these steps there would be no pair to
    // draw.
    game.Steps(5);
    game.Call("physics_world_draw_debug", {1 + 64});
    // The expected numbers fit a factor of 256 with the fraction dropped: 0.3 gives 76.8, so 76,
    // and 0.9 gives 230.4, so 230. Rounding 0.3 times 255 would give 77 instead.
    EXPECT_TRUE(target.Has(Colour(76, 230, 230))); // the pair colour (0.3, 0.9, 0.9)
    EXPECT_GE(target.Count("line"), 1);
    // Two triangles for each of the two boxes.
    EXPECT_EQ(target.Count("triangle"), 4);
    // The recording adds up over calls, so the triangles above have to go before their absence can
    // be checked.
    target.ops.clear();
    game.Call("physics_world_draw_debug", {64});
    EXPECT_EQ(target.Count("triangle"), 0);
    EXPECT_GE(target.Count("line"), 1);
}

TEST_F(DebugDrawScene, AnInstanceDrawsItsOwnFixturesAroundItsBodyAndItsJoints) {
    CInstance* plain = game.Spawn(3, 200, 100);
    const double fixture = game.Call("physics_fixture_create");
    game.Call("physics_fixture_set_circle_shape", {fixture, 5});
    game.Call("physics_fixture_set_density", {fixture, 1});
    // The offset pulls the body away from the instance's position. Drawing round the instance and
    // drawing round the body therefore give different numbers, and the test can tell them apart.
    game.Call("physics_fixture_bind_ext", {fixture, Id(plain), 30, 0});
    game.Call("physics_draw_debug", {}, plain);
    // The circle round the body's position, whatever its offset; the current colour is kept.
    const b2Vec2 body = PhysicsGame::BodyOf(plain)->GetPosition();
    ASSERT_NE(body.x * 10, 200); // the offset moved the body
    const int x = static_cast<int>(std::lround(body.x * 10));
    // Exactly one operation also proves that no colour was set. With x at 170, for instance,
    // radius 5 gives "ellipse 165 95 175 105", and "ellipse" rather than "disc" says that only the
    // outline is drawn.
    ASSERT_EQ(target.ops.size(), 1u);
    EXPECT_EQ(target.ops[0], "ellipse " + std::to_string(x - 5) + " 95 " + std::to_string(x + 5) + " 105");

    target.ops.clear();
    CInstance* floor = game.Spawn(0, 100, 100);
    CInstance* crate = game.Spawn(1, 300, 100);
    game.Call("physics_joint_revolute_create", {Id(floor), Id(crate), 120, 100, 0, 0, 0, 0, 0, 0, 0});
    game.Call("physics_draw_debug", {}, crate);
    // The joint's anchor at 120, 100 is marked by two diagonals reaching 2 pixels to each side,
    // from 118 to 122 and from 98 to 102.
    EXPECT_TRUE(target.Has("line 118 98 122 102"));
    EXPECT_TRUE(target.Has("line 118 102 122 98"));
    EXPECT_EQ(target.Count("line"), 4 + 2); // the box's edges and the cross

    // Nothing and no report for an instance without a body.
    target.ops.clear();
    CInstance* bare = game.Spawn(3, 10, 10);
    // Compared with a count taken just before, so only a report from this call matters.
    const int before = game.ErrorCount();
    game.Call("physics_draw_debug", {}, bare);
    EXPECT_TRUE(target.ops.empty());
    EXPECT_EQ(game.ErrorCount(), before);
}

TEST_F(DebugDrawScene, APulleysGroundLineIsDrawnOnceForEachInstanceThatDraws) {
    CInstance* left = game.Spawn(1, 100, 200);
    CInstance* right = game.Spawn(1, 300, 200);
    // An assertion that stops the test, since the drawings below need the joint to exist.
    ASSERT_GT(game.Call("physics_joint_pulley_create",
                        {Id(left), Id(right), 100, 50, 300, 50, 0, 0, 0, 0, 1, 0}), 0);
    for (CInstance* instance : {left, right})
        game.Call("physics_draw_debug", {}, instance);
    // Both instances hold the same joint and each draws it whole. The line between the two ground
    // points therefore appears twice, which only Count can show.
    EXPECT_EQ(target.Count("line 100 50 300 50"), 2);
    // The lines from each box up to its own ground point: from 100, 200 to 100, 50 on the left,
    // and the same at x = 300 on the right.
    EXPECT_TRUE(target.Has("line 100 200 100 50"));
    EXPECT_TRUE(target.Has("line 300 200 300 50"));
}
} // namespace
