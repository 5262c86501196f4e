// The drawing actions by the vertices they give the device (corners and colours, relative positions
// included), and one frame of them read back as pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Files/Function/Function_Action.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Object/Object_Event.h"
#include "Files/Run/Run_Values.h"
#include "support/BuiltinCall.h"
#include "support/InstanceWorld.h"
#include "support/RecordingDevice.h"
#include "support/RunnerDevice.h"

namespace {
using tarn::test::CallBuiltinReals;
using tarn::test::InstanceWorld;

// Calls drawing actions by name on one instance and checks what reaches the graphics device. Most
// tests go through a recording device: an action queues vertices, a flush sends them out, and the
// helpers reduce them to a bounding box or to the colour at a corner. The last two tests skip the
// recording and look at stored colour state and at pixels read back from a small real target. The
// relative flag, draw state and health are shared by all tests, so the fixture puts them back.
struct ColourVertex {
    float x, y, z;
    uint32_t colour; // 0xAARRGGBB
};

constexpr uint32_t kRed = 0xFFFF0000, kLime = 0xFF00FF00, kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00,
                   kNavy = 0xFF000080, kBlack = 0xFF000000;

// The action group and one instance at (100, 50) to draw from.
class ActionDrawingBase : public ::testing::Test {
protected:
    // The registry is emptied before the action group goes in, so names resolve to this group
    // alone. The draw state is reset last, so that a test starts from default drawing settings.
    ActionDrawingBase() {
        Function_Free();
        InitActionFunctions();
        world.AddObject(0, "oDraw");
        self = world.Spawn(0);
        self->SetPosition(100, 50);
        Draw_State() = DrawState{};
    }
    // These values outlive the fixture. A relative flag left on, for example, would shift the next
    // test's coordinates by its instance's position.
    ~ActionDrawingBase() override {
        Function_Free();
        Event_ArgumentRelative() = false;
        Draw_State() = DrawState{};
        Run_Values().health = 100;
    }
    void Act(const char* name, std::initializer_list<double> arguments) { CallBuiltinReals(name, arguments, self); }

    InstanceWorld world;
    CInstance* self;
};

// Adds the recording device to the base fixture. The tests on the base class go without it, since
// one of them needs a device that really draws.
class ActionDrawing : public ActionDrawingBase {
protected:
    // Every vertex drawn since the last call.
    std::vector<ColourVertex> Drawn() {
        // Vertices wait in a batch until it is flushed; without this the last shapes would be
        // missing from the recorded calls.
        GraphicsFlush();
        std::vector<ColourVertex> all;
        for (const RecordingDevice::Call& d : scope.device.Draws())
            for (size_t at = 0; at + sizeof(ColourVertex) <= d.vertices.size(); at += static_cast<size_t>(d.c)) {
                ColourVertex v;
                std::memcpy(&v, &d.vertices[at], sizeof v); // position and colour lead both layouts
                all.push_back(v);
            }
        // Forgetting the calls lets a test draw several shapes in turn and look at each one alone.
        scope.device.Forget();
        return all;
    }
    struct Extent {
        float left, top, right, bottom;
    };
    static Extent ExtentOf(const std::vector<ColourVertex>& v) {
        // The box starts inside out, so the first vertex sets all four sides. With no vertices it
        // stays that way, and a check on any side fails.
        Extent e{1e9f, 1e9f, -1e9f, -1e9f};
        for (const ColourVertex& p : v)
            e = {std::min(e.left, p.x), std::min(e.top, p.y), std::max(e.right, p.x), std::max(e.bottom, p.y)};
        return e;
    }
    // Compares coordinates exactly and returns the first match. A missing corner gives 0, which
    // equals none of the expected colours because they all have alpha 0xFF.
    static uint32_t ColourAt(const std::vector<ColourVertex>& v, float x, float y) {
        for (const ColourVertex& p : v)
            if (p.x == x && p.y == y) return p.colour;
        return 0;
    }

    RecordingDeviceScope scope;
};

TEST_F(ActionDrawing, RectanglesAndGradientsHaveTheirCornersAndColours) {
    // Action colours keep red in the low byte while vertices keep it in bits 16 to 23, so 0x0000FF
    // arrives as 0xFFFF0000.
    Act("action_colour", {0x0000FF});
    Act("action_draw_rectangle", {10, 20, 30, 40, 0});
    std::vector<ColourVertex> v = Drawn();
    ASSERT_EQ(v.size(), 6u) << "two triangles";
    const Extent filled = ExtentOf(v);
    EXPECT_EQ(filled.left, 10);
    EXPECT_EQ(filled.top, 20);
    EXPECT_EQ(filled.right, 31) << "the far edges one pixel on: 10..30 inclusive";
    EXPECT_EQ(filled.bottom, 41);
    EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](const ColourVertex& p) { return p.colour == kRed; }));

    // The flag stays on for the rest of the test. With the instance at (100, 50), the box 0..20 by
    // 0..10 becomes 100..120 by 50..60, and its far corner lands at (121.01, 61.01).
    Event_ArgumentRelative() = true;
    Act("action_draw_gradient_hor", {0, 0, 20, 10, 0x0000FF, 0x00FF00});
    v = Drawn();
    // The far edges one pixel on, then nudged by 0.01.
    EXPECT_EQ(ColourAt(v, 100, 50), kRed) << "colour 1 on the left, x to both x coordinates";
    EXPECT_EQ(ColourAt(v, 100, 61.01f), kRed);
    EXPECT_EQ(ColourAt(v, 121.01f, 50), kLime);
    EXPECT_EQ(ColourAt(v, 121.01f, 61.01f), kLime);
    Act("action_draw_gradient_vert", {0, 0, 20, 10, 0x0000FF, 0xFF0000});
    v = Drawn();
    EXPECT_EQ(ColourAt(v, 100, 50), kRed) << "colour 1 on top";
    EXPECT_EQ(ColourAt(v, 121.01f, 50), kRed);
    EXPECT_EQ(ColourAt(v, 100, 61.01f), kBlue);
    EXPECT_EQ(ColourAt(v, 121.01f, 61.01f), kBlue);
}

TEST_F(ActionDrawing, EllipsesFillTheirBoxAndGradientsGoFromTheCentre) {
    Event_ArgumentRelative() = true;
    // The box 100..140 by 50..70 moves on by one pixel to 101..141 by 51..71. Its centre is
    // therefore (121, 61), and the rightmost rim vertex lies 20 further at (141, 61).
    Act("action_draw_ellipse_gradient", {0, 0, 40, 20, 0x0000FF, 0x00FF00});
    const std::vector<ColourVertex> v = Drawn();
    const Extent e = ExtentOf(v); // the box one pixel on
    EXPECT_FLOAT_EQ(e.left, 101);
    EXPECT_FLOAT_EQ(e.right, 141);
    EXPECT_NEAR(e.top, 51, 0.01);
    EXPECT_NEAR(e.bottom, 71, 0.01);
    EXPECT_EQ(ColourAt(v, 121, 61), kRed) << "the centre";
    EXPECT_EQ(ColourAt(v, 141, 61), kLime) << "the rim";
    Act("action_draw_ellipse", {0, 0, 40, 20, 1});
    const Extent outline = ExtentOf(Drawn());
    EXPECT_FLOAT_EQ(outline.left, 101);
    EXPECT_FLOAT_EQ(outline.right, 141);
}

TEST_F(ActionDrawing, AHealthBarAtHalfIsHalfFullInItsMiddleColour) {
    Run_Values().health = 50;
    Event_ArgumentRelative() = true;
    Act("action_draw_health", {0, 0, 100, 10, 8, 0});
    const std::vector<ColourVertex> v = Drawn();
    // The parts of the bar are told apart by colour alone, which works because back, bar and
    // border each have a different one here.
    std::vector<ColourVertex> back, bar;
    for (const ColourVertex& p : v) {
        if (p.colour == kNavy) back.push_back(p);
        if (p.colour == kYellow) bar.push_back(p);
    }
    ASSERT_EQ(back.size(), 5u) << "back colour 8 is navy, a fan";
    ASSERT_EQ(bar.size(), 5u) << "red to lime through yellow: yellow at 50";
    // The bar runs from 100 to 200, so health 50 ends it at 150, and the far edge adds 1.01 to
    // give 151.01. The back spans the whole width to 201.01.
    const Extent b = ExtentOf(back), f = ExtentOf(bar);
    EXPECT_EQ(b.left, 100);
    EXPECT_EQ(b.right, 201.01f);
    EXPECT_EQ(f.left, 100);
    EXPECT_EQ(f.right, 151.01f) << "half full";
    EXPECT_EQ(f.top, 50);
    EXPECT_EQ(f.bottom, 61.01f);
    EXPECT_TRUE(std::any_of(v.begin(), v.end(), [](const ColourVertex& p) { return p.colour == kBlack; }))
        << "the border";
    Run_Values().health = 80;
    Act("action_draw_health", {0, 0, 100, 10, 0, 0});
    for (const ColourVertex& p : Drawn())
        EXPECT_NE(p.colour, kNavy) << "back colour 0: black";
}

// Colours are read as the drawing builtins read them: the 32-bit int's bits, so a value past the
// int range reads as 0x80000000 there and here alike.
TEST_F(ActionDrawingBase, ColoursReadAsTheDrawingBuiltinsReadThem) {
    struct Case {
        double argument;
        uint32_t colour; // draw_get_colour's 24 bits
        uint32_t blend;  // image_blend
    };
    // -1 has all bits set, so it gives 0xFFFFFF in 24 bits and 0xFFFFFFFF in the blend. The two
    // values past the range become 0x80000000, whose low 24 bits are 0.
    const Case cases[] = {
        {0x0000FF, 0x0000FF, 0x0000FF},
        {-1, 0xFFFFFF, 0xFFFFFFFF},
        {2147483648.0, 0, 0x80000000},
        {4294967295.0, 0, 0x80000000},
    };
    for (const Case& c : cases) {
        Act("action_colour", {c.argument});
        EXPECT_EQ(Draw_GetColour() & 0xFFFFFF, c.colour) << c.argument;
        Act("action_sprite_colour", {c.argument, 1});
        EXPECT_EQ(self->imageBlend, c.blend) << c.argument;
    }
}

TEST_F(ActionDrawingBase, OneFrameOfActionsShowsOnTheScreen) {
    RunnerDevice device(64, 64);
    ASSERT_TRUE(device.Ok());
    device.Clear(kBlack);
    // At the origin the coordinates below mean the same whether or not they are taken as relative.
    self->SetPosition(0, 0);
    Act("action_colour", {0x00FF00});
    Act("action_draw_rectangle", {4, 4, 20, 20, 0});
    Act("action_draw_gradient_hor", {30, 4, 60, 20, 0x0000FF, 0xFF0000});
    Run_Values().health = 50;
    Act("action_draw_health", {4, 40, 60, 56, 8, 0});
    const std::vector<uint32_t> screen = device.Read(0, 0, 64, 64);
    const auto at = [&](int x, int y) { return screen[y * 64 + x]; };
    EXPECT_EQ(at(12, 12), kLime);
    EXPECT_EQ(at(2, 2), kBlack);
    // The shift binds tighter than the mask, so this takes the red byte. Column 32 is 2 of 30
    // pixels into the gradient, leaving red near 238, well above 0xC0; column 58 mirrors it for
    // blue.
    EXPECT_GT(at(32, 12) >> 16 & 0xFF, 0xC0u) << "red on the left of the gradient";
    EXPECT_GT(at(58, 12) & 0xFF, 0xC0u) << "blue on the right";
    // The bar spans 4..60, so at health 50 it ends near column 32: 16 falls inside it and 50 on
    // the bare back.
    EXPECT_EQ(at(16, 48), kYellow) << "the bar's left half";
    EXPECT_EQ(at(50, 48), kNavy) << "the back on the right";
}

} // namespace
