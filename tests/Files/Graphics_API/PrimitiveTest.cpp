// The primitive builder by the arrays it hands on (through the recorder hook, which takes each array
// as it is ended): limits and carries, vertex colours, page-entry coordinates; the solid shapes by
// their primitives, face orders and the repeat flag.
#include "Files/Graphics_API/Graphics_Primitive.h"

#include <gtest/gtest.h>

#include <vector>

#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "support/RecordingDevice.h"

namespace {

constexpr int kPointList = 1, kLineList = 2, kLineStrip = 3, kTriangleList = 4, kTriangleStrip = 5,
              kTriangleFan = 6;

struct Part {
    int type;
    std::vector<PrimVertex> vertices;
};

// The recorder hook captures nothing and reaches the store through this function. The store
// outlives a test, so it has to be cleared before each new shape or array.
std::vector<Part>& Recorded() {
    static std::vector<Part> parts;
    return parts;
}

class Primitive : public ::testing::Test {
protected:
    // Puts the recorder in place of the batcher. The first hook is asked whether to record, the
    // second receives each finished array.
    Primitive() {
        Recorded().clear();
        GR_Prim_RecorderHooks() = {[] { return recording; },
                                   [](int type, int count, const PrimVertex* v) {
                                       // The vertices are copied, because the tests read them
                                       // after the builder has gone on to fill its next array.
                                       Recorded().push_back({type, std::vector<PrimVertex>(v, v + count)});
                                   }};
        // The flag is static and keeps its value between tests, so it is set again here in case a
        // test stopped while it was false.
        recording = true;
        Draw_State() = DrawState{};
    }
    // Takes the hooks out again, so that later tests in the same program reach the batcher.
    ~Primitive() override {
        GR_Prim_RecorderHooks() = {};
        Draw_State() = DrawState{};
    }
    // The x of each vertex of a part: the vertices are numbered by x.
    static std::vector<int> Numbers(const Part& p, size_t upTo) {
        std::vector<int> out;
        for (size_t i = 0; i < p.vertices.size() && i < upTo; ++i)
            out.push_back(static_cast<int>(p.vertices[i].x));
        return out;
    }

    // Static, so that the hook can read it without holding a pointer to the fixture.
    static inline bool recording = true;
    RecordingDeviceScope scope;
};

// An array holds 1,000 vertices, or 999 for a triangle list so that no triangle is split. What is
// carried over lets the shape continue: a strip repeats its last two, a fan its first and last, a
// line strip its last. The strip of 2,001 gives 0 to 999, then 998 to 1997, then 1996 to 2000,
// which is 5 vertices.
TEST_F(Primitive, FullArraysAreHandedOnWithWhatTheTypeCarries) {
    struct Case {
        const char* what;
        int type, vertices;
        std::vector<int> sizes;
        std::vector<std::vector<int>> starts; // the first vertices of each part after the first
    };
    const Case cases[] = {
        {"triangle list: 999 and the last alone", kTriangleList, 1000, {999, 1}, {{999}}},
        {"strip of 2,001 in three parts",
         kTriangleStrip,
         2001,
         {1000, 1000, 5},
         {{998, 999, 1000}, {1996, 1997, 1998}}},
        {"fan: its first and the last", kTriangleFan, 1500, {1000, 502}, {{0, 999, 1000}}},
        {"line strip: the last", kLineStrip, 1500, {1000, 501}, {{999, 1000}}},
        {"line list: nothing", kLineList, 1500, {1000, 500}, {{1000}}},
        {"points: exactly full", kPointList, 1000, {1000}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorded().clear();
        GR_Prim_Begin(c.type, -1);
        for (int i = 0; i < c.vertices; ++i)
            GR_Prim_Vertex(static_cast<float>(i), 0, 0);
        // Hands on what is left. With exactly 1,000 points there must be one part and no empty
        // second one.
        GR_Prim_End();
        ASSERT_EQ(Recorded().size(), c.sizes.size());
        for (size_t p = 0; p < c.sizes.size(); ++p) {
            EXPECT_EQ(Recorded()[p].type, c.type);
            EXPECT_EQ(Recorded()[p].vertices.size(), static_cast<size_t>(c.sizes[p])) << p;
            // starts has no entry for the first part, so part p is found at p - 1.
            if (p > 0) {
                EXPECT_EQ(Numbers(Recorded()[p], c.starts[p - 1].size()), c.starts[p - 1]) << p;
            }
        }
    }
}

// The facing of a strip's triangles alternates. After three vertices the next triangle, (1, 2,
// new), is an odd one, so the new array must put it in an odd place too. The doubled vertex adds a
// triangle without area in front of it. After an even count two carried vertices are enough.
TEST_F(Primitive, AnOddStripCarriesItsSecondLastTwice) {
    GR_Prim_Begin(kTriangleStrip, -1);
    for (int i = 0; i < 3; ++i)
        GR_Prim_Vertex(static_cast<float>(i), 0, 0);
    GR_Prim_FlushAndCarry();
    // The three carried vertices already count towards the new array.
    EXPECT_EQ(GR_Prim_State().count, 3);
    GR_Prim_End();
    ASSERT_EQ(Recorded().size(), 2u);
    EXPECT_EQ(Numbers(Recorded()[1], 3), (std::vector<int>{1, 1, 2})) << "[A, A, B] keeps the winding";
}

// Variants without a colour take the drawing colour and alpha; the others take their own. Alpha
// 0.5 becomes 0x7F, and 2 is limited to 0xFF. A colour that is passed in also gets bit 0x00010000
// set, so black at alpha 0 is stored as 0x00010000.
TEST_F(Primitive, VertexVariantsStoreColourNormalAndCoordinates) {
    Draw_SetColour(0x0000FF); // red
    Draw_SetAlpha(1);
    Draw_State().colour |= 1; // bit 0 of the drawing colour is cleared in the vertex
    struct Case {
        const char* what;
        void (*add)();
        uint32_t colour;
        float nx, u;
    };
    const Case cases[] = {
        {"plain", [] { GR_Prim_Vertex(1, 2, 3); }, 0xFFFF0000u, 0, 0},
        {"colour", [] { GR_Prim_VertexColour(1, 2, 3, 0x00FF00, 0.5f); }, 0x7F01FF00u, 0, 0},
        {"texture", [] { GR_Prim_VertexTexture(1, 2, 3, 0.25f, 0.5f); }, 0xFFFF0000u, 0, 0.25f},
        {"texture colour", [] { GR_Prim_VertexTextureColour(1, 2, 3, 0.25f, 0.5f, 0xFF0000, 1); },
         0xFF0100FFu, 0, 0.25f},
        {"normal", [] { GR_Prim_VertexNormal(1, 2, 3, 1, 0, 0); }, 0xFFFF0000u, 1, 0},
        {"normal colour", [] { GR_Prim_VertexNormalColour(1, 2, 3, 1, 0, 0, 0, 0); }, 0x00010000u, 1, 0},
        {"normal texture", [] { GR_Prim_VertexNormalTexture(1, 2, 3, 1, 0, 0, 0.25f, 0.5f); }, 0xFFFF0000u, 1,
         0.25f},
        {"all", [] { GR_Prim_VertexNormalTextureColour(1, 2, 3, 1, 0, 0, 0.25f, 0.5f, 0xFFFFFF, 2); },
         0xFFFFFFFFu, 1, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorded().clear();
        GR_Prim_Begin(kPointList, -1);
        c.add();
        GR_Prim_End();
        ASSERT_EQ(Recorded().size(), 1u);
        const PrimVertex& v = Recorded()[0].vertices.at(0);
        EXPECT_EQ(v.colour, c.colour);
        EXPECT_EQ(v.z, 3);
        EXPECT_EQ(v.nx, c.nx);
        EXPECT_EQ(v.u, c.u);
        // Works for each row because the coordinates passed are either 0.25 and 0.5 or left at 0.
        EXPECT_EQ(v.v, c.u * 2);
    }
}

// The entry's image is 16 x 8 at (8, 4) on a 64 x 32 page. So u = 1 becomes (8 + 16) / 64 = 0.375,
// and v = 0.5 becomes (4 + 4) / 32 = 0.25. Values past 1 are carried on and not limited: u = 2
// gives 40 / 64 = 0.625.
TEST_F(Primitive, EntryCoordinatesSpanTheEntrysImageOnItsPage) {
    const int page = GR_Texture_CreateFromObject(GR_TextureObject_Init(64, 32, 1), 64, 32);
    TexturePageEntry entry{8, 4, 16, 8, 0, 0, 16, 8, 16, 8, static_cast<int16_t>(page)};
    TexturePageEntry_Register(&entry);
    // A page entry is passed as its address in the same parameter that otherwise takes a texture
    // id. It is registered first, so that the builder can tell the two apart.
    const auto ref = static_cast<int64_t>(reinterpret_cast<intptr_t>(&entry));
    struct Case {
        float u, v, pageU, pageV;
    };
    const Case cases[] = {{0, 0, 0.125f, 0.125f}, {1, 1, 0.375f, 0.375f}, {2, 0.5f, 0.625f, 0.25f}};
    GR_Prim_Begin(kPointList, ref);
    // The builder has already resolved the entry to its page's texture.
    EXPECT_EQ(GR_Prim_State().textureId, page);
    for (const Case& c : cases)
        GR_Prim_VertexTexture(0, 0, 0, c.u, c.v);
    GR_Prim_End();
    ASSERT_EQ(Recorded().size(), 1u);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_FLOAT_EQ(Recorded()[0].vertices[i].u, cases[i].pageU) << i;
        EXPECT_FLOAT_EQ(Recorded()[0].vertices[i].v, cases[i].pageV) << i;
    }
    Recorded().clear();
    GR_Prim_Begin(kPointList, page);
    GR_Prim_VertexTexture(0, 0, 0, 1, 1);
    GR_Prim_End();
    EXPECT_EQ(Recorded().at(0).vertices.at(0).u, 1) << "a texture id keeps the coordinates";
    // The entry is a local variable, so it must leave the register before its address goes out of
    // use.
    TexturePageEntry_Unregister(&entry);
    GR_Texture_Free(page);
}

// With the recorder off the triangle goes to the batcher and reaches the device at the flush. Type
// 7 is none of the six kinds; its vertex must neither be drawn nor spoil the batch before it.
TEST_F(Primitive, WithoutTheRecorderTheBatcherDrawsAndBadTypesDrawNothing) {
    recording = false;
    GR_Prim_Begin(kTriangleList, -1);
    for (int i = 0; i < 3; ++i)
        GR_Prim_Vertex(static_cast<float>(i), 0, 0);
    GR_Prim_End();
    GR_Prim_Begin(7, -1);
    GR_Prim_Vertex(0, 0, 0);
    GR_Prim_End();
    // The batch is held until something sends it, so without this no draw would have been seen
    // yet.
    GraphicsFlush();
    recording = true;
    ASSERT_EQ(scope.device.Draws().size(), 1u);
    EXPECT_EQ(scope.device.Draws()[0].a, D3DPT_TRIANGLELIST);
    EXPECT_EQ(VerticesOf<PrimVertex>(scope.device.Draws()[0]).size(), 3u);
    EXPECT_TRUE(Recorded().empty());
}

// The counts follow from the steps. A ring of n steps has n + 1 points, as the first is repeated
// to close it: 4 steps make a strip of 10 and caps of 6 with their centre. Steps are kept within 3
// to 128, so 1 gives a strip of 8, and 500 gives 258 and a fan of 130.
TEST_F(Primitive, ShapesByTheirPrimitives) {
    struct Case {
        const char* what;
        void (*draw)();
        std::vector<std::pair<int, int>> parts; // type and vertex count
    };
    const Case cases[] = {
        {"block", [] { GR_Prim_DrawBlock(0, 0, 0, 1, 1, 1, -1, 1, 1); }, {{kTriangleList, 36}}},
        {"closed cylinder",
         [] { GR_Prim_DrawCylinder(0, 0, 0, 1, 1, 1, -1, 1, 1, true, 4); },
         {{kTriangleFan, 6}, {kTriangleStrip, 10}, {kTriangleFan, 6}}},
        {"open cylinder, steps up to 3",
         [] { GR_Prim_DrawCylinder(0, 0, 0, 1, 1, 1, -1, 1, 1, false, 1); },
         {{kTriangleStrip, 8}}},
        {"closed cone, steps down to 128",
         [] { GR_Prim_DrawCone(0, 0, 0, 1, 1, 1, -1, 1, 1, true, 500); },
         {{kTriangleStrip, 258}, {kTriangleFan, 130}}},
        {"ellipsoid of 5 steps: 3 bands",
         [] { GR_Prim_DrawEllipsoid(0, 0, 0, 1, 1, 1, -1, 1, 1, 5); },
         {{kTriangleStrip, 12}, {kTriangleStrip, 12}, {kTriangleStrip, 12}}},
        {"wall", [] { GR_Prim_DrawWall(0, 0, 0, 3, 4, 1, -1, 1, 1); }, {{kTriangleFan, 4}}},
        {"floor", [] { GR_Prim_DrawFloor(0, 0, 0, 3, 1, 4, -1, 1, 1); }, {{kTriangleFan, 4}}},
        {"wall of no length", [] { GR_Prim_DrawWall(1, 1, 0, 1, 1, 5, -1, 1, 1); }, {}},
        {"floor of no length", [] { GR_Prim_DrawFloor(1, 0, 1, 1, 5, 1, -1, 1, 1); }, {}},
    };
    // Both starting values are tried, since a shape that left the repeat flag at one fixed value
    // would pass with just the other.
    for (const bool repeat : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            GR_D3D_SetRepeat(repeat);
            Recorded().clear();
            c.draw();
            EXPECT_EQ(GR_D3D_GetRepeat(), repeat) << "put back after the shape";
            std::vector<std::pair<int, int>> parts;
            for (const Part& p : Recorded())
                parts.emplace_back(p.type, static_cast<int>(p.vertices.size()));
            EXPECT_EQ(parts, c.parts);
        }
}

// Each face takes six vertices, so faces start at 0, 6, 12, 18, 24 and 30. Texture coordinates run
// up to the repeat counts 5 and 6 rather than to 1. Facing depends on the vertex order, which is
// why the second face is listed in a different one from the first.
TEST_F(Primitive, BlockFacesAndTheirOrders) {
    GR_Prim_DrawBlock(0, 0, 0, 2, 3, 4, -1, 5, 6);
    ASSERT_EQ(Recorded().size(), 1u);
    const std::vector<PrimVertex>& v = Recorded()[0].vertices;
    struct Expect {
        int index;
        float x, y, z, nz, u, v;
    };
    const Expect cases[] = {
        {0, 0, 0, 0, -1, 0, 0},
        {1, 0, 3, 0, -1, 0, 6},
        {2, 2, 3, 0, -1, 5, 6},
        {4, 2, 0, 0, -1, 5, 0},
        // Face 2 goes a, d, c, c, b, a.
        {6, 0, 0, 4, 1, 0, 0},
        {7, 2, 0, 4, 1, 5, 0},
        {8, 2, 3, 4, 1, 5, 6},
        {10, 0, 3, 4, 1, 0, 6},
    };
    for (const Expect& e : cases) {
        SCOPED_TRACE(e.index);
        EXPECT_EQ(v[e.index].x, e.x);
        EXPECT_EQ(v[e.index].y, e.y);
        EXPECT_EQ(v[e.index].z, e.z);
        EXPECT_EQ(v[e.index].nz, e.nz);
        EXPECT_EQ(v[e.index].u, e.u);
        EXPECT_EQ(v[e.index].v, e.v);
    }
    // One vertex of each remaining face is enough to tell which way it looks: +y, +x, -y, -x.
    EXPECT_EQ(v[12].ny, 1);
    EXPECT_EQ(v[18].nx, 1);
    EXPECT_EQ(v[24].ny, -1);
    EXPECT_EQ(v[30].nx, -1);
}

TEST_F(Primitive, CylinderCapsUseOneCoordinate) {
    GR_Prim_DrawCylinder(0, 0, 0, 2, 2, 1, -1, 3, 4, true, 8);
    ASSERT_EQ(Recorded().size(), 3u);
    // Parts 0 and 2 are the caps, with the side strip between them. All vertices of a cap share
    // one coordinate, so a cap shows a single point of the texture: (0, 4) on the first and (0, 0)
    // on the last.
    for (const size_t cap : {size_t{0}, size_t{2}})
        for (const PrimVertex& p : Recorded()[cap].vertices) {
            EXPECT_EQ(p.u, 0);
            EXPECT_EQ(p.v, cap == 0 ? 4 : 0);
        }
    const PrimVertex& last = Recorded()[1].vertices.back();
    EXPECT_FLOAT_EQ(last.u, 3) << "the strip goes round to h";
    // Vertex 0 is the centre. Vertex 1 and the last one are the two ends of the closed rim, so
    // they must meet.
    EXPECT_FLOAT_EQ(Recorded()[2].vertices[1].y, Recorded()[2].vertices.back().y)
        << "the bottom goes backwards";
}

} // namespace
