// The transform slots, the 2D view, the older 3D interface (world setters and adders, the world
// stack, the drawing depth) and the visible bounds, on a recording device.
#include "Files/Graphics_API/Graphics_Transform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "support/RecordingDevice.h"

namespace {

// Each test starts from an identity world and an empty world stack, and the saved copies go back
// when it ends. The transform state, the legacy flags and the layer mode are what is kept; a test
// that changes anything else, such as a hook, has to undo it itself. The recording device is
// declared before the copies, so it is built first and destroyed last. The constructor body
// depends on that, because a world setter does nothing without a device.
class Transform : public ::testing::Test {
protected:
    // The copies are taken in the initialiser list, before the body resets the world, so they hold
    // the state from before the test.
    Transform() : saved_(GR_Transform_State()), legacy_(GR_LegacyStates()), layer_(GR_Settings().layerMode) {
        GR_3D_TransformSetIdentity();
        GR_3D_TransformStackClear();
    }
    ~Transform() override {
        GR_Transform_State() = saved_;
        GR_LegacyStates() = legacy_;
        GR_Settings().layerMode = layer_;
    }
    // Slot 2 holds the world matrix; the tests below read the view from slot 0 and the projection
    // from slot 1. Translation lies in row 3, as vectors are multiplied from the left.
    static const Matrix4& World() { return GR_Transform_State().slots[2]; }

    RecordingDeviceScope scope;

private:
    TransformState saved_;
    LegacyStateFlags legacy_;
    bool layer_;
};

// The world matrix persists from case to case, so each case begins with a Set call that replaces
// it. An Add call applies its change after what is already there: translating 1 by 1 and then
// scaling by 2 gives (1 + 1) * 2 = 4, while scaling first gives 1 * 2 + 1 = 3.
TEST_F(Transform, WorldSettersAndAddersByTheVertexTheyMove) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas capture nothing.
        void (*set)();
        float x, y, z; // where (1, 1, 1) goes
    };
    const Case cases[] = {
        {"identity", [] { GR_3D_TransformSetIdentity(); }, 1, 1, 1},
        {"translation", [] { GR_3D_TransformSetTranslation(1, 2, 3); }, 2, 3, 4},
        {"scaling", [] { GR_3D_TransformSetScaling(2, 3, 4); }, 2, 3, 4},
        {"translated then scaled",
         [] {
             GR_3D_TransformSetTranslation(1, 2, 3);
             GR_3D_TransformAddScaling(2, 2, 2);
         },
         4, 6, 8},
        {"scaled then translated",
         [] {
             GR_3D_TransformSetScaling(2, 2, 2);
             GR_3D_TransformAddTranslation(1, 2, 3);
         },
         3, 4, 5},
        {"about z", [] { GR_3D_TransformSetRotationZ(90); }, 1, -1, 1},
        {"about x", [] { GR_3D_TransformSetRotationX(90); }, 1, 1, -1},
        {"about y", [] { GR_3D_TransformSetRotationY(90); }, -1, 1, 1},
        {"about the z axis: as about z", [] { GR_3D_TransformSetRotationAxis(0, 0, 5, 90); }, 1, -1, 1},
        {"twice about z",
         [] {
             GR_3D_TransformSetRotationZ(90);
             GR_3D_TransformAddRotationZ(90);
         },
         -1, -1, 1},
        {"added turns about x, y and an axis",
         [] {
             // The case before leaves a half turn about z, which has to go before the first Add.
             // From (1, 1, 1), the turn about x gives (1, 1, -1), the one about y gives (1, 1, 1),
             // and the half turn about the x axis gives (1, -1, -1).
             GR_3D_TransformSetIdentity();
             GR_3D_TransformAddRotationX(90);
             GR_3D_TransformAddRotationY(90);
             GR_3D_TransformAddRotationAxis(1, 0, 0, 180);
         },
         1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        float x = 1, y = 1, z = 1;
        // The vertex is transformed in place, so its coordinates are set to 1 again for each case.
        // The comparison allows 1e-5 because the sine and cosine of 90 degrees are not exact in
        // floats.
        GR_3D_TransformVertex(x, y, z);
        EXPECT_NEAR(x, c.x, 1e-5);
        EXPECT_NEAR(y, c.y, 1e-5);
        EXPECT_NEAR(z, c.z, 1e-5);
    }
}

// The stack top is an index and not a count. 51 pushes fill entries 0 to 50; Discard drops entry
// 50 without loading it, and Pop loads 49 and leaves the index at 48. Every call on an empty stack
// returns false.
TEST_F(Transform, TheWorldStackHoldsFiftyOneMatrices) {
    EXPECT_TRUE(GR_3D_TransformStackEmpty());
    EXPECT_FALSE(GR_3D_TransformStackPop());
    EXPECT_FALSE(GR_3D_TransformStackTop());
    EXPECT_FALSE(GR_3D_TransformStackDiscard());
    for (int i = 0; i < kWorldStackSize; ++i) {
        // Each matrix carries its own index as its x translation, so a later read shows which
        // entry it came from.
        GR_3D_TransformSetTranslation(static_cast<float>(i), 0, 0);
        ASSERT_TRUE(GR_3D_TransformStackPush()) << i;
    }
    // 99 matches no stored entry, so a refused push that still wrote something would show up.
    GR_3D_TransformSetTranslation(99, 0, 0);
    EXPECT_FALSE(GR_3D_TransformStackPush()) << "the 52nd push";
    EXPECT_EQ(GR_Transform_State().worldStack[kWorldStackSize - 1].m[3][0], 50)
        << "the stored matrices unchanged";
    EXPECT_TRUE(GR_3D_TransformStackTop());
    EXPECT_EQ(World().m[3][0], 50) << "the top, kept on the stack";
    EXPECT_TRUE(GR_3D_TransformStackDiscard());
    EXPECT_TRUE(GR_3D_TransformStackPop());
    EXPECT_EQ(World().m[3][0], 49);
    EXPECT_EQ(GR_Transform_State().stackTop, 48);
    GR_3D_TransformStackClear();
    EXPECT_TRUE(GR_3D_TransformStackEmpty());
}

// With neither mode on, the depth is stored as 0 whatever is passed. With either one on, it is
// clamped to -16000 to 16000; infinity clamps like a large number, and NaN becomes 0.
TEST_F(Transform, DepthIsKeptOnlyInLayerOr3DMode) {
    struct Case {
        bool layer, mode3D;
        float depth, stored;
    };
    const Case cases[] = {
        {false, false, 100, 0},         {true, false, 100, 100},      {false, true, -20, -20},
        {false, true, 20000, 16000},    {true, true, -1e30f, -16000}, {true, false, std::nanf(""), 0},
        {true, false, INFINITY, 16000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        GR_Settings().layerMode = c.layer;
        GR_LegacyStates().mode3D = c.mode3D;
        GR_D3D_SetDepth(c.depth);
        EXPECT_EQ(GR_D3D_GetDepth(), c.stored);
    }
}

// The sign of m[1][1] decides which way y runs: -2 / 50 in 2D and +2 / 50 in 3D. The half pixel
// moves x by -0.5 * 2 / 100 = -0.01. Both 2D rows have the perspective flag on and still expect an
// m[2][3] of 0, so the flag counts in 3D mode alone. In the perspective row, 0.5 is the view's
// height over its width, 50 / 100.
TEST_F(Transform, The2DViewTurnsYDownAndThe3DViewUp) {
    TransformState& t = GR_Transform_State();
    t.viewportWidth = 100;
    t.viewportHeight = 50;
    struct Case {
        const char* what;
        bool mode3D, perspective, halfPixel;
        float m22, m34, m41;
    };
    const Case cases[] = {
        {"2D", false, true, true, -2.0f / 50, 0, -0.01f},
        {"2D without the half pixel", false, true, false, -2.0f / 50, 0, 0},
        {"3D orthographic", true, false, true, 2.0f / 50, 0, -0.01f},
        {"3D perspective", true, true, true, 2.0f / 0.5f, 1, -0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GR_LegacyStates().mode3D = c.mode3D;
        GR_LegacyStates().perspective = c.perspective;
        t.halfPixel = c.halfPixel;
        GR_D3D_SetView(0, 0, 100, 50, 0);
        EXPECT_FLOAT_EQ(t.slots[1].m[1][1], c.m22);
        EXPECT_FLOAT_EQ(t.slots[1].m[2][3], c.m34);
        EXPECT_NEAR(t.slots[1].m[3][0], c.m41, 1e-7);
        // The view's centre lies on the look-at axis: it ends at the origin of view space.
        const Matrix4& v = t.slots[0];
        // This multiplies the point (50, 25, 0) by the view matrix; with z at 0 the third row
        // drops out.
        EXPECT_NEAR(50 * v.m[0][0] + 25 * v.m[1][0] + v.m[3][0], 0, 1e-3);
        EXPECT_NEAR(50 * v.m[0][1] + 25 * v.m[1][1] + v.m[3][1], 0, 1e-3);
    }
}

// An unturned view gets a margin of between half a unit and one on every side, and the edges are
// then truncated towards zero: 10.5 becomes 9, 70 stays 70, and an edge just below 0 becomes 0
// rather than -1. A turned view gets no margin. At 30 degrees the half width is 50 * 0.866 + 25 *
// 0.5 = 55.8, so the edges are 50 - 55.8 = -5.8, stored as -5, and 105.8, stored as 105.
TEST_F(Transform, ViewRectangles) {
    struct Case {
        float x, y, w, h, angle;
        int left, top, right, bottom;
    };
    const Case cases[] = {
        {10.5f, 20, 100, 50, 0, 9, 19, 111, 70},
        {0, 0, 100, 50, 0.0009f, 0, 0, 100, 50}, // below the threshold: the margin, truncated
        {0, 0, 100, 50, 30, -5, -21, 105, 71},   // the bounding box of the turned rectangle
        {0, 0, 100, 50, -30, -5, -21, 105, 71},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        GR_D3D_ComputeViewRect(c.x, c.y, c.w, c.h, c.angle);
        const TransformState& t = GR_Transform_State();
        EXPECT_EQ(t.viewLeft, c.left);
        EXPECT_EQ(t.viewTop, c.top);
        EXPECT_EQ(t.viewRight, c.right);
        EXPECT_EQ(t.viewBottom, c.bottom);
    }
}

TEST_F(Transform, VisibleBoundsFollowEveryTransformChange) {
    TransformState& t = GR_Transform_State();
    GR_D3D_ComputeViewRect(0.5f, 0.5f, 99, 49, 0); // 0, 0, 100, 50
    // The bounds are the view rectangle taken back through the world transform, so moving the
    // world by (10, 20) moves them by (-10, -20).
    GR_3D_TransformSetTranslation(10, 20, 0);
    GR_D3D_UpdateViewBounds();
    EXPECT_EQ((std::vector<int>{t.boundsLeft, t.boundsTop, t.boundsRight, t.boundsBottom}),
              (std::vector<int>{-10, -20, 90, 30}));
    EXPECT_FALSE(t.visibleBoundsDirty);
    // Writing the field directly does not set the dirty flag, so the next update leaves the old
    // bounds. The new edge first counts once a transform changes: 1000 / 2 = 500 under the
    // scaling, then 1000 - 10 = 990 when the pushed translation is loaded again.
    t.viewRight = 1000;
    GR_D3D_UpdateViewBounds();
    EXPECT_EQ(t.boundsRight, 90) << "nothing changed, nothing computed";
    GR_3D_TransformStackPush();
    GR_3D_TransformSetScaling(2, 2, 1);
    GR_D3D_UpdateViewBounds();
    EXPECT_EQ(t.boundsRight, 500);
    EXPECT_TRUE(GR_3D_TransformStackTop());
    EXPECT_TRUE(t.visibleBoundsDirty) << "the top of the stack refreshes the bounds too";
    GR_D3D_UpdateViewBounds();
    EXPECT_EQ(t.boundsRight, 990);
}

TEST_F(Transform, SetsReachTheDeviceAndTheShaderHook) {
    // Static storage lets the lambda count without a capture. The counter outlives the test, so it
    // is zeroed again for a repeated run.
    static int refreshed = 0;
    refreshed = 0;
    GR_Transform_Hooks().shaderMatrices = [] { ++refreshed; };
    const Matrix4 projection = GR_Transform_State().slots[1];
    GR_3D_TransformSetTranslation(1, 2, 3);
    // Despite its name, this call takes an eye, a target and an up vector and changes the view;
    // the projection slot keeps its values.
    GR_3D_SetProjection({0, 0, -10}, {0, 0, 0}, {0, 1, 0});
    // The fixture does not restore the hooks, so the hook is removed before anything is checked.
    // The count of 2 is one refresh for the world change and one for the view change.
    GR_Transform_Hooks().shaderMatrices = nullptr;
    EXPECT_EQ(refreshed, 2);
    const TransformState& t = GR_Transform_State();
    EXPECT_FLOAT_EQ(t.worldView.m[3][2], 13) << "world x view: 3 in front, the eye 10 behind";
    EXPECT_EQ(t.slots[1].m[3][0], projection.m[3][0]) << "the projection as it was";
    EXPECT_EQ(t.slots[1].m[1][1], projection.m[1][1]);
}

// A plain TEST without the fixture has no recording device. The setter then leaves the world slot
// as it was.
TEST(TransformWithoutDevice, SettingDoesNothing) {
    const Matrix4 before = GR_Transform_State().slots[2];
    GR_3D_TransformSetTranslation(7, 7, 7);
    EXPECT_EQ(GR_Transform_State().slots[2].m[3][0], before.m[3][0]);
}

} // namespace
