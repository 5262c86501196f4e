// The vertices each shape hands the device: kinds, counts, the one-pixel offset where each shape puts
// it, circle tables, rounded rectangles, health bars and the user primitive.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Shapes.h"
#include "Files/Graphics/Graphics_UserPrimitive.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "support/RecordingDevice.h"

namespace {
// The parts of a device vertex that the tests compare. The four bytes between y and colour are
// skipped when Drawn copies them.
struct Vertex {
    float x, y;
    uint32_t colour;
};
// One device call. The kind is the Direct3D primitive type: 1 points, 2 line list, 3 line strip, 4
// triangle list, 6 triangle fan. The stride is in bytes.
struct Draw {
    int kind = 0, primitives = 0, stride = 0;
    std::vector<Vertex> v;
};

// Each test calls shape functions, which only queue vertices, then reads them back through Drawn.
// The draw state and circle table are global, so they are put back around each test.
class ShapeVertices : public ::testing::Test {
protected:
    ShapeVertices() { Draw_State() = DrawState{}; }
    ~ShapeVertices() override {
        // The flush comes before the resets and while the recording device still exists, since
        // members are destroyed only after this body. Vertices left in the batch would otherwise
        // outlast the test.
        GraphicsFlush();
        Draw_State() = DrawState{};
        // The precision test changes the circle table, so it is built anew apart from the draw
        // state.
        Draw_InitCircleTable();
    }
    // What reached the device since the last call, each draw's vertices as x, y and colour.
    std::vector<Draw> Drawn() {
        // Queued vertices reach the device only on a flush, so without it the last draws would be
        // missing.
        GraphicsFlush();
        std::vector<Draw> out;
        for (const RecordingDevice::Call& c : scope.device.Draws()) {
            Draw d{c.a, c.b, c.c, {}};
            // Steps by the call's own stride, as shapes differ: 24 bytes for a filled rectangle,
            // 16 for a circle. Both keep x and y at byte 0 and the colour at byte 12, so 16 bytes
            // are enough to read.
            for (size_t at = 0; at + 16 <= c.vertices.size(); at += static_cast<size_t>(c.c)) {
                float xy[2];
                Vertex v{};
                std::memcpy(xy, &c.vertices[at], 8);
                std::memcpy(&v.colour, &c.vertices[at + 12], 4);
                v.x = xy[0];
                v.y = xy[1];
                d.v.push_back(v);
            }
            out.push_back(d);
        }
        // Forgetting the calls lets a test draw and read several times, each result holding only
        // the new draws.
        scope.device.Forget();
        return out;
    }
    static std::vector<float> Xs(const Draw& d) {
        std::vector<float> xs;
        for (const Vertex& v : d.v) xs.push_back(v.x);
        return xs;
    }
    static std::vector<float> Ys(const Draw& d) {
        std::vector<float> ys;
        for (const Vertex& v : d.v) ys.push_back(v.y);
        return ys;
    }
    RecordingDeviceScope scope;
};

TEST_F(ShapeVertices, AlphaIsTheColoursTopByte) {
    struct Case {
        float alpha;
        uint8_t byte;
    };
    // Alpha is clamped to 0..1 and then truncated: 0.5 * 255 = 127.5 gives 127, not 128.
    for (const Case c : {Case{2, 255}, {-1, 0}, {0.5f, 127}}) {
        Draw_SetAlpha(c.alpha);
        EXPECT_EQ(Draw_State().alpha, c.byte) << c.alpha;
        EXPECT_EQ(Draw_State().colour >> 24, c.byte);
    }
    Draw_SetAlpha(0.5f);
    // Colours are given with red in the low byte and stored as ARGB, so 0x0000FF becomes FF0000
    // under the alpha byte 7F.
    Draw_SetColour(0x0000FF);
    EXPECT_EQ(Draw_State().colour, 0x7FFF0000u) << "the colour keeps the alpha set before it";
}

TEST_F(ShapeVertices, FilledRectangleOffsetsOnlyTheFarEdges) {
    // The corners are sorted first, so the near edges are 10 and the far ones 20 + 1 = 21. Two
    // triangles make six vertices, with the corners (21, 21) and (10, 10) given twice.
    Draw_Rectangle(20, 20, 10, 10, false); // corners in either order
    const auto d = Drawn();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].kind, 4);
    EXPECT_EQ(d[0].stride, 24);
    EXPECT_EQ(Xs(d[0]), (std::vector<float>{10, 21, 21, 21, 10, 10}));
    EXPECT_EQ(Ys(d[0]), (std::vector<float>{10, 10, 21, 21, 21, 10}));
    EXPECT_EQ(d[0].v[0].colour, 0xFF000000u);
}

TEST_F(ShapeVertices, RectangleOutlineIsAStripAndFourCornerPoints) {
    // Unlike the filled form, both edges move by one: 10 to 11 and 20 to 21. The strip needs a
    // fifth vertex to close, and the points repeat its four corners.
    Draw_Rectangle(10, 10, 20, 20, true);
    const auto d = Drawn();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].kind, 3);
    EXPECT_EQ(Xs(d[0]), (std::vector<float>{11, 21, 21, 11, 11}));
    EXPECT_EQ(Ys(d[0]), (std::vector<float>{11, 11, 21, 21, 11}));
    EXPECT_EQ(d[1].kind, 1);
    EXPECT_EQ(Xs(d[1]), (std::vector<float>{11, 21, 21, 11}));
}

TEST_F(ShapeVertices, ColourRectangleNudgesWholeFarEdges) {
    // The four colours run clockwise from the top left. The fan's fifth vertex repeats the first,
    // colour included.
    Draw_RectangleColour(0, 0, 9, 9, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, false);
    const auto d = Drawn();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].kind, 6);
    // A whole far edge gets 0.01 on top of the one-pixel offset: 9 + 1 + 0.01 = 10.01. The near
    // edge stays at 0.
    EXPECT_EQ(Xs(d[0]), (std::vector<float>{0, 10.01f, 10.01f, 0, 0}));
    EXPECT_EQ(Ys(d[0]), (std::vector<float>{0, 0, 10.01f, 10.01f, 0}));
    EXPECT_EQ(d[0].v[0].colour, 0xFFFF0000u);
    EXPECT_EQ(d[0].v[1].colour, 0xFF00FF00u);
    EXPECT_EQ(d[0].v[2].colour, 0xFF0000FFu);
    EXPECT_EQ(d[0].v[4].colour, 0xFFFF0000u);
    // The far edge 9.5 is not whole, so it gets the offset alone: 9.5 + 1 = 10.5.
    Draw_RectangleColour(0, 0, 9.5f, 9.5f, 0, 0, 0, 0, true);
    const auto outline = Drawn();
    ASSERT_EQ(outline.size(), 1u) << "no corner points";
    EXPECT_EQ(outline[0].kind, 3);
    EXPECT_EQ(Xs(outline[0])[1], 10.5f) << "a fractional edge stays";
}

TEST_F(ShapeVertices, CirclePrecisionIsAMultipleOfFourIn4To64) {
    struct Case {
        int asked, segments;
    };
    // Values between the limits round down to a multiple of four: 30 gives 28. Below and above,
    // the limits hold: 2 gives 4 and 100 gives 64.
    for (const Case c : {Case{30, 28}, {2, 4}, {100, 64}, {24, 24}}) {
        Draw_SetCirclePrecision(c.asked);
        EXPECT_EQ(Draw_CirclePrecision(), c.segments) << c.asked;
    }
}

TEST_F(ShapeVertices, CircleAtDefaultPrecision) {
    // The two circles differ in primitive kind, so they cannot share a draw.
    Draw_Circle(50, 50, 10, false);
    Draw_Circle(50, 50, 10, true);
    const auto d = Drawn();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].kind, 4);
    // 24 segments of one triangle each, 24 * 3 = 72 vertices. The outline below needs 24 rim
    // points and one more to close.
    EXPECT_EQ(d[0].v.size(), 72u);
    EXPECT_EQ(d[0].stride, 16);
    EXPECT_FLOAT_EQ(d[0].v[0].x, 51) << "the centre, offset";
    EXPECT_FLOAT_EQ(d[0].v[1].x, 61) << "rim point 0 is the rightmost";
    EXPECT_EQ(d[1].kind, 3);
    ASSERT_EQ(d[1].v.size(), 25u);
    // Point 6 of 24 is a quarter turn. Screen y grows downward, so the centre's 51 plus the radius
    // 10 is the lowest point.
    EXPECT_FLOAT_EQ(d[1].v[6].y, 61) << "a quarter turn on is the bottom: clockwise on screen";
}

TEST_F(ShapeVertices, WideLineIsAFanAroundTheLine) {
    // Half the width, 2, goes to either side of the line, then everything moves by one: y is 0 + 2
    // + 1 = 3 and 0 - 2 + 1 = -1.
    Draw_LineWidth(0, 0, 10, 0, 4);
    Draw_LineWidth(5, 5, 5, 5, 4); // no length: nothing
    const auto d = Drawn();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].kind, 6);
    EXPECT_EQ(Xs(d[0]), (std::vector<float>{1, 11, 11, 1}));
    EXPECT_EQ(Ys(d[0]), (std::vector<float>{3, 3, -1, -1}));
}

TEST_F(ShapeVertices, TriangleOutlineClosesOnTheFirstCorner) {
    // Three corners give four strip vertices. The last repeats the first in position and colour,
    // so the closing side blends back to the first corner's colour.
    Draw_TriangleColour(0, 0, 10, 0, 0, 10, 0x0000FF, 0x00FF00, 0xFF0000, true);
    const auto d = Drawn();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].kind, 3);
    EXPECT_EQ(Xs(d[0]), (std::vector<float>{1, 11, 1, 1}));
    EXPECT_EQ(d[0].v[3].colour, 0xFFFF0000u);
}

TEST_F(ShapeVertices, RoundRectangleClampedToTheBoxHasNoStraightSides) {
    // Radii of 100 are cut to half the box. With n = 24 the fan is the centre, four arcs of 7
    // points and a closing vertex: 1 + 28 + 1 = 30.
    Draw_RoundRect(0, 0, 9, 9, 100, 100, false);
    const auto d = Drawn();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].kind, 6);
    ASSERT_EQ(d[0].v.size(), 30u) << "n + 6";
    // The box is 1..10.01 after the nudge and offset: centre 5.505, the corners all at the centre.
    EXPECT_FLOAT_EQ(d[0].v[0].x, 5.505f);
    EXPECT_FLOAT_EQ(d[0].v[1].x, 10.01f) << "arc 0 starts at the right, hx = 0";
    // Arc 0 fills vertices 1 to 7 and arc 1 starts at 8 on the same rim point. With no straight
    // side between them the two coincide.
    EXPECT_FLOAT_EQ(d[0].v[7].x, d[0].v[8].x) << "the joining index twice";
    EXPECT_FLOAT_EQ(d[0].v[29].x, d[0].v[1].x) << "the last repeats vertex 1";
    Draw_RoundRect(0, 0, 9, 9, 100, 100, true);
    const auto outline = Drawn();
    EXPECT_EQ(outline[0].kind, 3);
    // In the fan these two differ, 5.505 against 10.01, because vertex 0 is the centre. An outline
    // must leave the centre out.
    EXPECT_FLOAT_EQ(outline[0].v[0].x, outline[0].v[1].x) << "the strip starts on the rim";
}

TEST_F(ShapeVertices, HealthBarColourMergesByAmount) {
    struct Case {
        float amount;
        uint32_t colour;
    };
    // min red, mid green (0x008000), max blue; halfway from mid to max: blue 127.5 rounds to even 128.
    for (const Case c : {Case{50, 0xFF008000u}, {75, 0xFF004080u}}) {
        // Back and border are switched off, so the bar itself is the only draw and vertex 0
        // belongs to it.
        Draw_Healthbar(0, 0, 100, 10, c.amount, 0, 0x0000FF, 0x008000, 0xFF0000, 0, false, false);
        const auto d = Drawn();
        ASSERT_EQ(d.size(), 1u) << c.amount;
        // At 75 the merge is halfway between mid and max: green falls from 0x80 to 0x40 while blue
        // rises from 0 to 0x80.
        EXPECT_EQ(d[0].v[0].colour, c.colour) << c.amount;
        EXPECT_FLOAT_EQ(d[0].v[1].x, c.amount + 1.01f) << "grows rightward to amount percent";
    }
    Draw_Healthbar(0, 0, 100, 10, 0, 0x808080, 0, 0, 0, 0, true, true);
    EXPECT_EQ(Drawn().size(), 2u) << "amount 0: back and border only";
}

TEST_F(ShapeVertices, ArrowHeadAndButtonPieces) {
    // A line without length has no direction for a head, so nothing is queued.
    Draw_Arrow(0, 0, 0, 0, 5);
    EXPECT_TRUE(Drawn().empty());
    Draw_Arrow(0, 0, 30, 0, 6);
    auto d = Drawn();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].kind, 2);
    EXPECT_EQ(d[1].kind, 4);
    // The tip is the line's end after the offset, 30 + 1 = 31. The base lies the size 6 behind it
    // at 25, and a third of the size, 2, to either side of y = 1.
    EXPECT_EQ(Xs(d[1]), (std::vector<float>{25, 31, 25}));
    EXPECT_EQ(Ys(d[1]), (std::vector<float>{3, 1, -1}));
    Draw_Button(0, 0, 20, 20, true);
    d = Drawn();
    ASSERT_EQ(d.size(), 1u) << "two triangles and a rectangle share one list";
    // 3 + 3 + 6 vertices. Vertex 0 starts the first triangle and vertex 3 the second, so the two
    // colours checked are the light and dark edges.
    EXPECT_EQ(d[0].v.size(), 12u);
    EXPECT_EQ(d[0].v[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(d[0].v[3].colour, 0xFF808080u);
}

TEST_F(ShapeVertices, UserPrimitiveSubmitsWholePrimitivesAndAgainOnASecondEnd) {
    Draw_PrimitiveBegin(4, -1);
    // A triangle list takes vertices in threes, so of these four only 0, 1 and 2 form a whole
    // primitive.
    for (int i = 0; i < 4; ++i) Draw_Vertex(static_cast<float>(i), 0);
    Draw_PrimitiveEnd();
    Draw_PrimitiveBegin(4, -1);
    for (int i = 10; i < 13; ++i) Draw_Vertex(static_cast<float>(i), 0);
    Draw_PrimitiveEnd();
    // Ending does not empty the vertex buffer, only a new begin does. The three triangles 0-2,
    // 10-12 and 10-12 then merge into one draw.
    Draw_PrimitiveEnd();
    const auto d = Drawn();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].primitives, 3);
    EXPECT_EQ(Xs(d[0]), (std::vector<float>{0, 1, 2, 10, 11, 12, 10, 11, 12}))
        << "the fourth vertex stays out of the list, the second end submits again";
}

TEST_F(ShapeVertices, UserPrimitiveKeeps1001VerticesAndDrawsNothingForUnknownKinds) {
    Draw_PrimitiveBegin(3, -1);
    // Vertices past the capacity are dropped and the count stays there. This primitive is never
    // ended, so the next begin discards it undrawn.
    for (int i = 0; i < 1100; ++i) Draw_Vertex(0, 0);
    EXPECT_EQ(Draw_PrimitiveCount(), kUserPrimitiveCapacity);
    Draw_PrimitiveBegin(7, -1);
    Draw_Vertex(0, 0);
    Draw_Vertex(1, 1);
    Draw_Vertex(2, 2);
    Draw_PrimitiveEnd();
    // Two vertices of a triangle strip make 2 - 2 = 0 triangles, so a known kind can draw nothing
    // as well.
    Draw_PrimitiveBegin(5, -1);
    Draw_Vertex(0, 0);
    Draw_Vertex(1, 1);
    Draw_PrimitiveEnd();
    EXPECT_TRUE(Drawn().empty());
}
} // namespace
