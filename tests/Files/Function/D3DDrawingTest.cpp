// Legacy 3D drawing through the builtins on the runner's device: a perspective projection, depth
// hiding a far face, fog and a directional light changing what a block shows.
#include <gtest/gtest.h>

#include <vector>

#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Graphics.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Graphics_API/Graphics_Light.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "support/BuiltinCall.h"
#include "support/OffscreenDevice.h"
#include "support/RunnerDevice.h"

namespace {
using tarn::test::CallReal;

constexpr int kSide = 64;
constexpr double kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kWhite = 0xFFFFFF;

class D3DDrawing : public ::testing::Test {
protected:
    D3DDrawing() : device(kSide, kSide) {
        Function_Free();
        InitD3DFunctions();
        CallReal("d3d_start");
        CallReal("d3d_set_hidden", {1});
        // From z = -10 towards the origin, 60 degrees of view, depth 1..100.
        CallReal("d3d_set_projection_ext", {0, 0, -10, 0, 0, 0, 0, 1, 0, 60, 1, 1, 100});
        GR_D3D_Clear(0xFF000000, 1, 0, 3);
    }
    ~D3DDrawing() override {
        CallReal("d3d_set_lighting", {0});
        CallReal("d3d_set_fog", {0, 0, 0, 0});
        CallReal("d3d_end");
        Function_Free();
        Draw_State() = DrawState{};
        Light_Table() = LightTable{};
    }
    // A square facing the camera at depth z, side 2 * half, in one colour.
    static void Square(double half, double z, double colour) {
        CallReal("d3d_primitive_begin", {5});
        for (const auto& [x, y] : {std::pair{-half, -half}, {-half, half}, {half, -half}, {half, half}})
            CallReal("d3d_vertex_colour", {x, y, z, colour, 1});
        CallReal("d3d_primitive_end");
    }
    uint32_t At(int x, int y) { return device.Read(x, y, 1, 1)[0]; }

    RunnerDevice device;
};

TEST_F(D3DDrawing, FarThingsAreSmallerAndHiddenBehindNearOnes) {
    ASSERT_TRUE(device.Ok());
    Square(2, 0, kRed);
    Square(2, 10, kGreen); // as large, twice as far: half as wide on the screen, behind the red
    Square(8, 10, kBlue);  // behind both, around them
    const std::vector<uint32_t> row = device.Read(0, 32, kSide, 1);
    // The red square's half side, 2 at distance 10, is 2 / (10 tan 30 degrees) of the half-width: 11
    // pixels; the blue one's, 8 at distance 20, 22 pixels. A vertex colour of its own keeps bit 0 of red.
    EXPECT_EQ(row[32], 0xFFFF0000u) << "the near face hides the far ones";
    EXPECT_EQ(row[32 + 10], 0xFFFF0000u);
    EXPECT_EQ(row[32 + 12], 0xFF0100FFu) << "beyond the red, the blue far square";
    EXPECT_EQ(row[32 + 21], 0xFF0100FFu);
    EXPECT_EQ(row[32 + 23], 0xFF000000u);
}

TEST_F(D3DDrawing, FogTintsWithDistance) {
    Square(20, 50, kWhite);
    const uint32_t clear = At(32, 32);
    GR_D3D_Clear(0xFF000000, 1, 0, 3);
    CallReal("d3d_set_fog", {1, kRed, 10, 70});
    Square(20, 50, kWhite);
    const uint32_t fogged = At(32, 32);
    EXPECT_EQ(clear, 0xFFFFFFFFu);
    EXPECT_EQ(fogged >> 16 & 0xFF, 0xFFu) << std::hex << fogged;
    EXPECT_LT(fogged & 0xFF, 0xC0u) << "blue fades towards the red fog";
}

TEST_F(D3DDrawing, ADirectionalLightShadesABlock) {
    CallReal("d3d_transform_set_rotation_y", {30});
    Draw_SetColour(0xFFFFFF);
    CallReal("d3d_draw_block", {-2, -2, -2, 2, 2, 2, -1, 1, 1});
    const uint32_t unlit = At(32, 32);
    GR_D3D_Clear(0xFF000000, 1, 0, 3);
    CallReal("d3d_set_lighting", {1});
    CallReal("d3d_light_define_ambient", {0x202020});
    CallReal("d3d_light_define_direction", {0, 0, 0, 1, kWhite}); // travelling away from the camera
    CallReal("d3d_light_enable", {0, 1});
    CallReal("d3d_draw_block", {-2, -2, -2, 2, 2, 2, -1, 1, 1});
    const uint32_t lit = At(32, 32);
    CallReal("d3d_light_enable", {0, 0});
    GR_D3D_Clear(0xFF000000, 1, 0, 3);
    CallReal("d3d_draw_block", {-2, -2, -2, 2, 2, 2, -1, 1, 1});
    const uint32_t dark = At(32, 32);
    CallReal("d3d_transform_set_identity");
    EXPECT_EQ(unlit, 0xFFFFFFFEu) << "the draw colour, bit 0 of blue cleared";
    EXPECT_GT(lit & 0xFF, dark & 0xFF) << std::hex << lit << " against " << dark;
    EXPECT_LT(lit & 0xFF, 0xFFu) << "the face is turned from the light";
    EXPECT_TRUE(PixelNear(dark, 0xFF202020, 2)) << "ambient only, " << std::hex << dark;
}

} // namespace
