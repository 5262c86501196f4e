// The render-state cache: what reaches the device, in which order and translation, and the stack.
#include "Files/Graphics_API/Graphics_RenderState.h"

#include "Files/Base/Console.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "support/CapturingConsole.h"
#include "support/RecordingDevice.h"

#include <gtest/gtest.h>

namespace {

// Checks a render state cache by the calls it makes on a recording device. A test sets numbered
// states through the cache, lets it send them, then compares the recorded calls and the values
// read back. The flush in SetUp has to come before the call list is emptied; otherwise the
// defaults would be counted among a test's own calls. Text written to the error console is
// captured, so the stack's messages can be compared whole.
class RenderStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        rs.Flush(); // the defaults are all dirty at first
        scope.device.Forget();
    }
    RecordingDeviceScope scope;
    RenderStateManager& rs = GR_RenderStates();
    tarn::test::CapturingConsole console;
    tarn::test::ScopedConsole errors{ErrorConsole, console};
};

// The states are set in the order 8, 2, 29, 6, 24 and arrive as 2, 6, 8, 24, 29, followed by the
// samplers by stage. Nine values are set and two are only kept, which leaves seven calls.
TEST_F(RenderStateTest, OnlyDirtyStatesAreSentInAscendingOrderWithTheirTranslation) {
    rs.SetRenderState(8, 1);  // cull 1 -> clockwise
    rs.SetRenderState(2, 2);  // fill 2 -> wireframe
    rs.SetRenderState(29, 0); // stencil compare 0 -> always
    rs.SetRenderState(6, 20); // blend outside 2..17 -> zero
    // Five bits are set but only the low four reach the device, so 0x1F arrives as 0xF.
    rs.SetRenderState(24, 0x1F);
    rs.SetRenderState(14, 9);    // kept, not sent
    rs.SetSamplerState(1, 0, 0); // stage 1 magnification point
    rs.SetSamplerState(0, 3, 1); // stage 0 clamp v
    rs.SetSamplerState(0, 4, 0); // kept, not sent
    rs.Flush();
    const auto& c = scope.device.calls;
    // An assertion that ends the test, because the lines below index up to c[6].
    ASSERT_EQ(c.size(), 7u);
    EXPECT_EQ(c[0].a, D3DRS_FILLMODE);
    EXPECT_EQ(c[0].b, static_cast<int>(D3DFILL_WIREFRAME));
    EXPECT_EQ(c[1].a, D3DRS_SRCBLEND);
    EXPECT_EQ(c[1].b, static_cast<int>(D3DBLEND_ZERO));
    EXPECT_EQ(c[2].a, D3DRS_CULLMODE);
    EXPECT_EQ(c[2].b, static_cast<int>(D3DCULL_CW));
    EXPECT_EQ(c[3].a, D3DRS_COLORWRITEENABLE);
    EXPECT_EQ(c[3].b, 0xF);
    EXPECT_EQ(c[4].a, D3DRS_STENCILFUNC);
    EXPECT_EQ(c[4].b, static_cast<int>(D3DCMP_ALWAYS));
    EXPECT_EQ(c[5].what, "samp");
    EXPECT_EQ(c[5].a, 0);
    EXPECT_EQ(c[5].b, D3DSAMP_ADDRESSV);
    EXPECT_EQ(c[5].c, static_cast<int>(D3DTADDRESS_CLAMP));
    EXPECT_EQ(c[6].a, 1);
    EXPECT_EQ(c[6].b, D3DSAMP_MAGFILTER);
    EXPECT_EQ(c[6].c, static_cast<int>(D3DTEXF_POINT));
    // The flush also clears the dirty mark of the two values that are kept and not sent.
    EXPECT_FALSE(rs.AnyDirty());
    EXPECT_EQ(rs.GetRenderState(14), 9);
    EXPECT_EQ(rs.GetSamplerState(0, 4), 0);
}

TEST_F(RenderStateTest, ReturningToTheDeviceValueClearsTheDirtyBit) {
    // The device already holds 1 for this state, so 0 makes it dirty and 1 makes it clean again
    // without a call.
    rs.SetRenderState(12, 0);
    EXPECT_TRUE(rs.AnyDirty());
    rs.SetRenderState(12, 1);
    EXPECT_FALSE(rs.AnyDirty());
    rs.Flush();
    EXPECT_TRUE(scope.device.calls.empty());
    // Index 36 is one past the last render state and stage 8 one past the last stage; both read as
    // 0.
    EXPECT_EQ(rs.GetRenderState(36), 0);
    EXPECT_EQ(rs.GetSamplerState(8, 0), 0);
}

TEST_F(RenderStateTest, InvalidateResendsEveryRenderStateButOnlyStageZeroSamplers) {
    // No Flush follows: Invalidate sends the states itself.
    rs.Invalidate();
    EXPECT_EQ(scope.device.Count("rs"), 29);  // 36 less the 7 kept ones
    EXPECT_EQ(scope.device.Count("samp"), 4); // stage 0 indices 0..3
}

TEST_F(RenderStateTest, StackOverflowAndUnderflowReportAndKeepTheStack) {
    // Entry i is saved with state 10 equal to i, so each later Pop shows which entry it restored.
    for (int i = 0; i < 32; ++i) {
        rs.SetRenderState(10, i);
        rs.Push();
    }
    rs.SetRenderState(10, 99);
    // The 33rd push is refused: 99 is not saved, and the next Pop brings back 31.
    rs.Push();
    EXPECT_EQ(console.Text(), "GPU state stack has run out of space\n");
    EXPECT_EQ(rs.StackDepth(), 32);
    rs.Pop();
    EXPECT_EQ(rs.GetRenderState(10), 31);
    for (int i = 0; i < 31; ++i)
        rs.Pop();
    EXPECT_EQ(rs.GetRenderState(10), 0);
    console.Clear();
    rs.SetRenderState(10, 7);
    rs.Pop(); // at depth 0: entry 0 again
    EXPECT_EQ(console.Text(), "Attempting to drop below bottom of GPU state stack\n");
    EXPECT_EQ(rs.GetRenderState(10), 0);
}

TEST_F(RenderStateTest, LegacySettersWriteTheirStates) {
    GR_D3D_SetBlendMode(1);
    EXPECT_EQ(rs.GetRenderState(6), 5);
    EXPECT_EQ(rs.GetRenderState(7), 2);
    EXPECT_EQ(rs.GetRenderState(35), 2);
    GR_D3D_SetBlendMode(3);
    EXPECT_EQ(rs.GetRenderState(6), 1);
    EXPECT_EQ(rs.GetRenderState(7), 4);
    GR_D3D_SetCulling(true);
    EXPECT_EQ(rs.GetRenderState(8), 2);
    // Red and blue give bits 0 and 2, so the mask is 1 + 4 = 5.
    GR_D3D_SetColourWriteEnable(true, false, true, false);
    EXPECT_EQ(rs.GetRenderState(24), 5);
    GR_D3D_SetInterpolation(false);
    GR_D3D_SetRepeat(true);
    for (int stage = 0; stage < 8; ++stage) {
        EXPECT_EQ(rs.GetSamplerState(stage, 0), 0);
        EXPECT_EQ(rs.GetSamplerState(stage, 2), 0);
    }
    EXPECT_FALSE(GR_D3D_GetInterpolation());
    EXPECT_TRUE(GR_D3D_GetRepeat());
    // No table or vertex fog on the device: fog stays off.
    GR_D3D_State().caps.RasterCaps = 0;
    GR_D3D_SetFog(true, 0x0000FF, 0, 100);
    EXPECT_EQ(rs.GetRenderState(13), 0);
    GR_D3D_State().caps.RasterCaps = D3DPRASTERCAPS_FOGTABLE;
    GR_D3D_SetFog(true, 0x0000FF, 0, 100);
    EXPECT_EQ(rs.GetRenderState(13), 1);
    EXPECT_EQ(rs.GetRenderState(16), 3);
    // The colour goes in with red in its low byte and is stored as opaque ARGB: 0x0000FF becomes
    // 0xFFFF0000. The cast keeps the comparison unsigned, as the top bit is set.
    EXPECT_EQ(static_cast<uint32_t>(rs.GetRenderState(15)), 0xFFFF0000u);
}

} // namespace
