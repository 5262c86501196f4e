// The 3D group through the registry: which names each mode registers, the matrix builders and their
// errors, products and transformed points, the frustum, the matrix stack and the legacy world stack,
// the light table's checks and packing, and the shape builtins' arguments.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Files/Code/Code_Value.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Graphics.h"
#include "Files/Function/Function_GraphicsBuiltins.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics_API/Graphics_Frustum.h"
#include "Files/Graphics_API/Graphics_Light.h"
#include "Files/Graphics_API/Graphics_Primitive.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Runner/Runner_Game.h"
#include "support/BuiltinCall.h"
#include "support/ErrorCapture.h"
#include "support/RecordingDevice.h"

namespace {
using tarn::test::CallNamed;
using tarn::test::CallReal;
using tarn::test::ErrorCapture;
using tarn::test::HeldValue;

// Copies the reals of the array's first row. A value that is no array, or an array without rows,
// gives an empty vector, so a builtin that returned nothing useful fails in Near as "0 values, not
// 16" instead of reading through a null pointer. The items' kinds are not looked at, so this suits
// arrays of numbers only.
std::vector<double> Reals(const HeldValue& value) {
    std::vector<double> out;
    const ScriptValue& v = *value;
    if (v.Kind() != VALUE_ARRAY || !v.arr || v.arr->rowCount == 0) return out;
    for (int n = 0; n < v.arr->rows[0].length; ++n)
        out.push_back(v.arr->rows[0].items[n].real);
    return out;
}

// The reverse of Reals. The local value is freed once held has been built from it, so the caller
// has only the HeldValue to keep alive.
HeldValue Array(const std::vector<double>& values) {
    ScriptValue made = MakeUndefined();
    Array_FromReals(made, values.data(), static_cast<int>(values.size()));
    HeldValue held(made);
    FreeValue(made);
    return held;
}

// Sends a point through the builtin instead of multiplying here, so a test can tell the order of
// scaling, turning and moving from where one point lands.
std::vector<double> Point(const HeldValue& matrix, double x, double y, double z) {
    return Reals(CallNamed("matrix_transform_vertex", {matrix, x, y, z}));
}

::testing::AssertionResult Near(const std::vector<double>& actual, const std::vector<double>& expected) {
    // The sizes must agree before the loop, which indexes expected by the length of actual.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " values, not " << expected.size();
    // The test is a negated "within 1e-5", not "further than 1e-5": a NaN compares false either
    // way, and only this form makes it a failure.
    for (size_t i = 0; i < actual.size(); ++i)
        if (!(std::fabs(actual[i] - expected[i]) <= 1e-5))
            return ::testing::AssertionFailure()
                   << "value " << i << ": " << actual[i] << ", not " << expected[i];
    return ::testing::AssertionSuccess();
}

// The identity reads the same by rows and by columns, so a comparison with it cannot show a
// transposed matrix; the tests that move points do that.
const std::vector<double> kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Runs each test on a freshly filled registry, with view, projection and world at identity.
// Registry, draw state, lights and matrix stack are global, so whatever a test changes there must
// be put back by the destructor.
class D3DFunctions : public ::testing::Test {
protected:
    explicit D3DFunctions(bool layerMode = false) {
        // Must be set before InitD3DFunctions, which picks the names to register by this mode.
        Runner_Game().header.layerMode = layerMode;
        Function_Free();
        InitD3DFunctions();
        // Turned off before the transforms are set, so that all three identities go in with the
        // flag already off.
        GR_Transform_State().halfPixel = false;
        for (int kind = 0; kind < 3; ++kind)
            GR_D3D_SetTransform(kind, Matrix_Identity());
    }
    // The members are destroyed after this body, so the recording device and the error capture are
    // still there while the state is reset.
    ~D3DFunctions() override {
        Runner_Game().header.layerMode = false;
        Function_Free();
        Draw_State() = DrawState{};
        Light_Table() = LightTable{};
        GR_3D_TransformStackClear();
        GR_Transform_State().halfPixel = true;
    }
    // The message of the error a call raises (fatal or not); the next error is shown again.
    std::string Raised(const char* name, const std::vector<HeldValue>& arguments) {
        // Clearing the text first keeps the message of an earlier call from passing for this
        // one's. An error counts as fatal if it left the suppressed flag set or reached the
        // capture; the flag is then cleared so that the next error is reported again.
        Error_SetLastText(nullptr);
        const int raisedBefore = errors.Count();
        CallNamed(name, arguments);
        if (Error_State().suppressed || errors.Count() > raisedBefore) ++fatal;
        Error_State().suppressed = false;
        return errors.LastMessage();
    }
    // Grows by at most one for each call of Raised. A test that wants the total of its later part
    // alone sets it back to 0.
    int fatal = 0; // fatal errors seen by Raised
    static bool Registered(const char* name) {
        int id = -1;
        return Function_Find(name, &id);
    }
    // Declared before the device scope, so errors are captured from before the device is set up
    // until after it is gone.
    ErrorCapture errors;
    RecordingDeviceScope scope;
};

// The mode goes through the base constructor because the registration happens there; setting it in
// this class's own body would come too late.
class LayerD3DFunctions : public D3DFunctions {
protected:
    LayerD3DFunctions() : D3DFunctions(true) {}
};

// Three of these names, matrix_get, draw_flush and the frustum's, do not start with d3d_; the
// first two are registered in layer mode as well.
TEST_F(D3DFunctions, LegacyDataRegistersTheD3DNamesOnly) {
    for (const char* name : {"d3d_start", "d3d_transform_set_identity", "d3d_light_enable", "d3d_draw_block",
                             "d3d_model_create", "matrix_get", "frustum_build", "draw_flush"})
        EXPECT_TRUE(Registered(name)) << name;
    for (const char* name : {"matrix_stack_push", "draw_light_get", "draw_light_enable", "gpu_set_fog"})
        EXPECT_FALSE(Registered(name)) << name;
    // Compared with a default DrawState, so it relies on earlier tests having put the draw state
    // back.
    EXPECT_EQ(Draw_State().colour, DrawState{}.colour);
}

// An empty matrix stack still has a top: emptiness means that nothing has been pushed, and the
// base matrix, at first the identity, can be read.
TEST_F(LayerD3DFunctions, LayerDataRegistersTheNewerNamesAndStartsInWhite) {
    for (const char* name : {"matrix_stack_push", "draw_light_get", "draw_light_enable", "gpu_set_fog",
                             "gpu_get_state", "matrix_get", "draw_flush"})
        EXPECT_TRUE(Registered(name)) << name;
    for (const char* name :
         {"d3d_start", "d3d_transform_set_identity", "d3d_light_enable", "d3d_model_create"})
        EXPECT_FALSE(Registered(name)) << name;
    EXPECT_EQ(Draw_State().colour, 0xFFFFFFFFu);
    EXPECT_EQ(CallReal("matrix_stack_is_empty"), 1);
    EXPECT_TRUE(Near(Reals(CallNamed("matrix_stack_top", {})), kIdentity));
}

TEST_F(D3DFunctions, MatrixTypesAndMatricesAreChecked) {
    // The values just outside the accepted range of 0 to 2, one at each end.
    for (const double kind : {-1.0, 3.0}) {
        EXPECT_EQ(Raised("matrix_get", {kind}), "Illegal matrix type");
    }
    // An array of the wrong length and a value that is no array take different paths. matrix_set
    // answers both with one message, while matrix_transform_vertex and matrix_multiply tell them
    // apart.
    const HeldValue shortArray = Array({1, 2, 3});
    EXPECT_EQ(Raised("matrix_set", {2, shortArray}), "Illegal matrix");
    EXPECT_EQ(Raised("matrix_set", {2, 7}), "Illegal matrix");
    EXPECT_EQ(Raised("matrix_transform_vertex", {5, 0, 0, 0}), "Illegal argument type");
    EXPECT_EQ(Raised("matrix_transform_vertex", {shortArray, 0, 0, 0}), "Illegal matrix");
    EXPECT_EQ(Raised("matrix_multiply", {shortArray, shortArray}),
              "Illegal matrix expected array with 16 elements");
    EXPECT_EQ(Raised("matrix_multiply", {1, shortArray}), "Illegal argument type expected array");
    // Two matrix types, two matrix_set calls, two transforms and two products make 8.
    EXPECT_EQ(fatal, 8) << "all fatal";
    EXPECT_TRUE(Near(Reals(CallNamed("matrix_get", {2})), kIdentity)) << "nothing was set";
}

TEST_F(D3DFunctions, BuildersAndProducts) {
    // The nine arguments are position, angles in degrees and scale. A quarter turn about z takes
    // (1, 0, 0) to (0, -1, 0), which fixes the direction of positive angles.
    const HeldValue turn = CallNamed("matrix_build", {0, 0, 0, 0, 0, 90, 1, 1, 1});
    EXPECT_TRUE(Near(Point(turn, 1, 0, 0), {0, -1, 0}));
    const HeldValue moved = CallNamed("matrix_build", {5, 6, 7, 0, 0, 0, 2, 3, 4});
    // Scaling comes before moving: x is 1 * 2 + 5 = 7. Moved first, it would be (1 + 5) * 2 = 12.
    EXPECT_TRUE(Near(Point(moved, 1, 1, 1), {7, 9, 11}));

    // A flat orthographic volume, by zero width or by equal near and far planes, quietly gives the
    // identity. The perspective builder does so for equal planes only and raises an error for a
    // zero width.
    EXPECT_TRUE(Near(Reals(CallNamed("matrix_build_projection_ortho", {0, 10, 1, 100})), kIdentity));
    EXPECT_TRUE(Near(Reals(CallNamed("matrix_build_projection_ortho", {10, 10, 5, 5})), kIdentity));
    EXPECT_TRUE(Near(Reals(CallNamed("matrix_build_projection_perspective", {10, 10, 5, 5})), kIdentity));
    EXPECT_EQ(errors.LastReport(), "") << "no error";
    EXPECT_EQ(Raised("matrix_build_projection_perspective", {0, 10, 1, 100}),
              "matrix_build_projection_perspective() - can't have width or height of zero");
    EXPECT_EQ(Raised("matrix_build_projection_perspective_fov", {60, 0, 1, 100}),
              "matrix_build_projection_perspective_fov() - can't have fov or aspect of zero");
    // Half of 90 degrees has a tangent of 1, so the y scale is 1 and the x scale 1 / aspect = 0.5.
    // Depth scales by far / (far - near) = 101 / 100.
    const std::vector<double> fov =
        Reals(CallNamed("matrix_build_projection_perspective_fov", {90, 2, 1, 101}));
    EXPECT_NEAR(fov[5], 1, 1e-6);
    EXPECT_NEAR(fov[0], 0.5, 1e-6);
    EXPECT_NEAR(fov[10], 1.01, 1e-6);
    EXPECT_EQ(fov[11], 1);

    const HeldValue a = CallNamed("matrix_build", {1, 2, 3, 10, 20, 30, 1, 2, 3});
    EXPECT_TRUE(
        Near(Reals(CallNamed("matrix_multiply", {a, CallNamed("matrix_build_identity", {})})), Reals(a)));
    const HeldValue t = CallNamed("matrix_build", {1, 0, 0, 0, 0, 0, 1, 1, 1});
    const HeldValue s = CallNamed("matrix_build", {0, 0, 0, 0, 0, 0, 2, 2, 2});
    // The origin moves to x = 1 and is then doubled to 2; with the factors swapped it would end at
    // 1.
    EXPECT_TRUE(Near(Point(CallNamed("matrix_multiply", {t, s}), 0, 0, 0), {2, 0, 0}))
        << "the first applies first";

    // The eye is 10 units in front of the origin and looks at it, so in view space the origin lies
    // 10 ahead along positive z.
    const HeldValue look = CallNamed("matrix_build_lookat", {0, 0, -10, 0, 0, 0, 0, 1, 0});
    EXPECT_TRUE(Near(Point(look, 0, 0, 0), {0, 0, 10}));
    CallNamed("matrix_set", {0, look});
    EXPECT_TRUE(Near(Reals(CallNamed("matrix_get", {0})), Reals(look)));
}

TEST_F(D3DFunctions, TheFrustumOfTheViewAndProjection) {
    // The planes are global and outlive a test, so they are reset here to let the two checks
    // before frustum_build see the initial ones.
    Frustum_Planes() = FrustumPlanes{};
    EXPECT_EQ(CallReal("frustum_test_sphere", {0, 0, 0, 0}), 1) << "the initial planes";
    EXPECT_EQ(CallReal("frustum_test_sphere", {1, 1, 1, 0}), 0);
    EXPECT_EQ(CallReal("frustum_build"), 0);
    // Identity view and projection: -1 <= x, y <= 1 and 0 <= z <= 1.
    struct Case {
        double x, y, z, radius, inside;
    };
    // A point on a plane is inside. The centre at x = -1.5 is 0.5 beyond the left plane, so a
    // radius of 0.4 does not reach the volume and 0.6 does. A centre that is not a number is
    // expected to count as inside.
    for (const Case& c : {Case{0, 0, 0.5, 0, 1},
                          {-1, 0, 0.5, 0, 1},
                          {-1.5, 0, 0.5, 0.4, 0},
                          {-1.5, 0, 0.5, 0.6, 1},
                          {0, 0, 2, 0, 0},
                          {0, 0, -0.1, 0, 0},
                          {NAN, 0, 0.5, 0, 1}}) {
        // The trace leaves y out because it is 0 in every case.
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.z) + " r " + std::to_string(c.radius));
        EXPECT_EQ(CallReal("frustum_test_sphere", {c.x, c.y, c.z, c.radius}), c.inside);
    }
}

TEST_F(LayerD3DFunctions, TheMatrixStackHoldsFiftyPushes) {
    const HeldValue t = CallNamed("matrix_build", {1, 0, 0, 0, 0, 0, 1, 1, 1});
    CallNamed("matrix_stack_set", {t});
    // The pushed top is the argument times the old top: the origin stays at 0 when doubled and
    // then moves to 1. The other order would give 2.
    CallNamed("matrix_stack_push", {CallNamed("matrix_build", {0, 0, 0, 0, 0, 0, 2, 2, 2})});
    EXPECT_TRUE(Near(Point(CallNamed("matrix_stack_top", {}), 0, 0, 0), {1, 0, 0}))
        << "the argument applies first";
    EXPECT_EQ(CallReal("matrix_stack_is_empty"), 0);
    // Starts at 1 because the push above was the first of the fifty.
    for (int i = 1; i < 50; ++i)
        CallNamed("matrix_stack_push", {});
    EXPECT_EQ(errors.LastReport(), "") << "no error";
    EXPECT_EQ(Raised("matrix_stack_push", {}), "matrix_stack_push() - stack is full");
    EXPECT_EQ(fatal, 1);
    // Fifty pops match the fifty accepted pushes, so the refused one left nothing behind, and the
    // base is still the matrix set at the start.
    for (int i = 0; i < 50; ++i)
        CallNamed("matrix_stack_pop", {});
    EXPECT_EQ(CallReal("matrix_stack_is_empty"), 1);
    EXPECT_TRUE(Near(Reals(CallNamed("matrix_stack_top", {})), Reals(t)));
    CallNamed("matrix_stack_pop", {});
    EXPECT_TRUE(Near(Reals(CallNamed("matrix_stack_top", {})), kIdentity)) << "popping the base resets it";

    // Restarts the count after the full-stack error. Of the four bad calls below two are fatal;
    // the total does not tell which.
    fatal = 0;
    EXPECT_EQ(Raised("matrix_stack_push", {7}), "matrix_stack_push() - argument must be matrix");
    EXPECT_EQ(Raised("matrix_stack_push", {Array({1, 2}), 3}), "matrix_stack_multiply() - matrix not valid");
    EXPECT_EQ(Raised("matrix_stack_set", {7}), "matrix_stack_set() - expects matrix");
    EXPECT_EQ(Raised("matrix_stack_set", {Array({1})}), "matrix_stack_set() - Illegal matrix");
    EXPECT_EQ(fatal, 2);
    EXPECT_EQ(CallReal("matrix_stack_is_empty"), 1);
}

TEST_F(D3DFunctions, TheWorldTransformAndItsStack) {
    CallReal("d3d_transform_set_translation", {1, 2, 3});
    CallReal("d3d_transform_add_scaling", {2, 2, 2});
    // The translation was set first and the scaling added after it, so x is (1 + 1) * 2 = 4.
    EXPECT_TRUE(Near(Reals(CallNamed("d3d_transform_vertex", {1, 1, 1})), {4, 6, 8}));
    // This stack takes 51 pushes, one more than the matrix stack, and answers a further push with
    // 0 instead of an error.
    for (int i = 0; i < 51; ++i)
        ASSERT_EQ(CallReal("d3d_transform_stack_push"), 1) << i;
    EXPECT_EQ(CallReal("d3d_transform_stack_push"), 0);
    CallReal("d3d_transform_set_identity");
    // Loads the saved transform back over the identity without popping it; the origin then lands
    // at (2, 4, 6), the translation doubled.
    EXPECT_EQ(CallReal("d3d_transform_stack_top"), 1);
    EXPECT_TRUE(Near(Reals(CallNamed("d3d_transform_vertex", {0, 0, 0})), {2, 4, 6}));
    CallReal("d3d_transform_stack_clear");
    EXPECT_EQ(CallReal("d3d_transform_stack_empty"), 1);
    EXPECT_EQ(CallReal("d3d_transform_stack_pop"), 0);
    EXPECT_EQ(CallReal("d3d_transform_stack_discard"), 0);
}

TEST_F(LayerD3DFunctions, LightsAreCheckedAndReadBack) {
    EXPECT_EQ(Reals(CallNamed("draw_light_get", {3})), (std::vector<double>{0, 0, 0, 0, 0, 0, 0}));
    CallReal("draw_light_define_direction", {2, 0, 0, 2, 0x0080FF});
    CallReal("draw_light_enable", {2, 1});
    // The items are enabled, type, x, y, z, range and colour. The direction (0, 0, 2) comes back
    // at unit length and reversed, as z = -1, and the colour gains a full alpha byte.
    EXPECT_EQ(Reals(CallNamed("draw_light_get", {2})),
              (std::vector<double>{1, 0, 0, 0, -1, 1, double(0xFF0080FFu)}));
    CallReal("draw_light_define_point", {1, 5, 6, 7, 100, 0xFFFFFF});
    // The first item is 0 because defining a light does not enable it.
    EXPECT_EQ(Reals(CallNamed("draw_light_get", {1})),
              (std::vector<double>{0, 1, 5, 6, 7, 100, 4294967295.0}));
    CallReal("draw_light_define_ambient", {0x123456});
    EXPECT_EQ(CallReal("draw_light_get_ambient"), double(0x123456));
    CallReal("draw_set_lighting", {1});
    EXPECT_EQ(CallReal("draw_get_lighting"), 1);

    for (const double index : {-1.0, 8.0}) {
        EXPECT_EQ(Raised("draw_light_enable", {index, 1}),
                  "Light index out of range - must be between 0 and 7 (inclusive)");
    }
    EXPECT_EQ(Raised("draw_light_get", {8}), "draw_light_get() - light index out of range");
    EXPECT_EQ(Raised("draw_light_get", {1, 2}),
              "draw_light_get() - wrong number of arguments - should take light index");
    // Unlike the matrix errors, none of the light errors is fatal.
    EXPECT_EQ(fatal, 0);
}

TEST_F(D3DFunctions, ShapeBuiltinsPassTheirClosedFlagAndSteps) {
    // Static because the hook below is a lambda without captures and can reach only such a
    // variable. It is cleared first since it keeps its contents if the test runs again in the same
    // process.
    static std::vector<std::pair<int, int>> parts;
    parts.clear();
    // With the first hook answering true, each finished primitive is handed to the second, which
    // notes its type and vertex count.
    GR_Prim_RecorderHooks() = {
        [] { return true; }, [](int type, int count, const PrimVertex*) { parts.emplace_back(type, count); }};
    CallReal("d3d_draw_cylinder", {0, 0, 0, 1, 1, 1, -1, 1, 1, 0, 1});
    CallReal("d3d_draw_cone", {0, 0, 0, 1, 1, 1, -1, 1, 1, 1, 1000});
    CallReal("d3d_draw_ellipsoid", {0, 0, 0, 1, 1, 1, -1, 1, 1, 3});
    CallReal("d3d_draw_wall", {1, 1, 0, 1, 1, 5, -1, 1, 1});
    CallReal("d3d_primitive_begin", {4});
    CallReal("d3d_vertex_normal_texture_colour", {1, 2, 3, 0, 0, 1, 0.5, 0.25, 0x0000FF, 1});
    CallReal("d3d_primitive_end");
    GR_Prim_RecorderHooks() = {};
    // A strip takes two vertices a step plus a closing pair: 1 step is raised to 3 and gives 8,
    // 1000 is cut to 128 and gives 258. The open cylinder has no fans; the closed cone adds one of
    // 130. The last entry is a triangle list of a single vertex, passed on as it is.
    EXPECT_EQ(parts, (std::vector<std::pair<int, int>>{{5, 8}, {5, 258}, {6, 130}, {5, 8}, {5, 8}, {4, 1}}))
        << "3 and 128 steps, two bands, a wall of no length draws nothing";
}

} // namespace
