// The GPU state builtins of layer mode through the registry: setters and getters over the render-state
// manager, their argument checks and encodings, the state stack and the whole state as a ds_map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/Code_Value.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Graphics.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_DsMap.h"
#include "support/BuiltinCall.h"
#include "support/CapturingConsole.h"
#include "support/ErrorCapture.h"

namespace {
using tarn::test::CallNamed;
using tarn::test::CallReal;
using tarn::test::HeldValue;

// Reads the first row of an array result as numbers. Anything that is not an array, or has no
// rows, gives an empty vector, so a wrong result fails the comparison and is not dereferenced.
std::vector<double> Reals(const HeldValue& value) {
    std::vector<double> out;
    const ScriptValue& v = *value;
    if (v.Kind() != VALUE_ARRAY || !v.arr || v.arr->rowCount == 0) return out;
    for (int n = 0; n < v.arr->rows[0].length; ++n)
        out.push_back(v.arr->rows[0].items[n].real);
    return out;
}

// Starts each test from default render states and a registry holding just the graphics group, with
// layer mode switched on before the group is registered. The destructor undoes this and also frees
// the ds_maps that tests create, so tests need not destroy them.
class GpuFunctions : public ::testing::Test {
protected:
    GpuFunctions() {
        Runner_Game().header.layerMode = true;
        Function_Free();
        InitD3DFunctions();
        GR_RenderStates() = RenderStateManager{};
    }
    ~GpuFunctions() override {
        Runner_Game().header.layerMode = false;
        Function_Free();
        GR_RenderStates() = RenderStateManager{};
        DS_FreeAll();
    }
    // The message a call raised, or "".
    std::string Raised(const char* name, const std::vector<HeldValue>& arguments) {
        // Cleared first so that a call which raises nothing reads as an empty message and not as
        // the one from an earlier call.
        Error_SetLastText(nullptr);
        CallNamed(name, arguments);
        return errors.LastMessage();
    }
    // Render and Sampler read the manager directly, so a setter is checked without relying on its
    // matching getter.
    static int Render(int slot) { return GR_RenderStates().GetRenderState(slot); }
    static int Sampler(int stage, int index) { return GR_RenderStates().GetSamplerState(stage, index); }

    tarn::test::ErrorCapture errors;
    tarn::test::CapturedConsoles consoles;
};

TEST_F(GpuFunctions, SettersStoreTheirEncodingsAndAnswerMinusOne) {
    struct Case {
        const char* name;
        std::vector<HeldValue> arguments;
        int slot, value;
    };
    // Each row gives the slot a setter writes and the number expected there. A switch set to 0.7
    // is stored as 1. The four colour switches are packed into bits from the first upwards, so 1,
    // 0, 1, 0 becomes 1 + 4 = 5.
    const Case cases[] = {
        {"gpu_set_blendenable", {0}, 12, 0},
        {"gpu_set_ztestenable", {1}, 1, 1},
        {"gpu_set_zfunc", {5}, 9, 5},
        {"gpu_set_zwriteenable", {0.7}, 4, 1},
        {"gpu_set_cullmode", {2}, 8, 2},
        {"gpu_set_alphatestenable", {1}, 5, 1},
        {"gpu_set_alphatestref", {40}, 10, 40},
        {"gpu_set_alphatestfunc", {7}, 11, 7},
        {"gpu_set_colourwriteenable", {1, 0, 1, 0}, 24, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CallNamed(c.name, c.arguments).Real(), -1);
        EXPECT_EQ(Render(c.slot), c.value);
    }
    // The name without _ext sets the stages together, while the _ext forms take a stage first.
    // Repeat is stored inverted, as a clamp: turning it off on stage 3 writes 1 there, yet the
    // getter below still answers 0 for repeat.
    CallNamed("gpu_set_texfilter", {1});
    CallNamed("gpu_set_texrepeat_ext", {3, 0});
    CallNamed("gpu_set_tex_mip_bias_ext", {2, 1.5});
    CallNamed("gpu_set_tex_mip_enable_ext", {6, 1});
    for (int stage = 0; stage < 8; ++stage) {
        EXPECT_EQ(Sampler(stage, 0), 1);
        EXPECT_EQ(Sampler(stage, 1), 1);
        EXPECT_EQ(Sampler(stage, 2), stage == 3 ? 1 : 0) << "clamp on stage 3 only";
        EXPECT_EQ(Sampler(stage, 9), stage == 6 ? 1 : RenderStateManager{}.GetSamplerState(stage, 9))
            << "the per-stage mip switch";
    }
    // Sampler slots are read as ints, so a fractional bias has to be encoded to fit; 1.5 must come
    // back unchanged.
    EXPECT_EQ(CallReal("gpu_get_tex_mip_bias_ext", {2}), 1.5);
    EXPECT_EQ(CallReal("gpu_get_tex_mip_enable_ext", {6}), 1);
    EXPECT_EQ(CallReal("gpu_get_texrepeat_ext", {3}), 0);
    EXPECT_EQ(CallReal("gpu_get_texfilter"), 1);
}

TEST_F(GpuFunctions, BlendModesAndTheirReadings) {
    CallReal("gpu_set_blendmode", {1});
    EXPECT_EQ(CallReal("gpu_get_blendmode"), 1);
    EXPECT_EQ(Reals(CallNamed("gpu_get_blendmode_ext", {})), (std::vector<double>{5, 2}));
    // These factors match no simple mode, so gpu_get_blendmode answers -1. Slot 33 tells whether
    // alpha has its own factors.
    CallReal("gpu_set_blendmode_ext_sepalpha", {5, 6, 2, 2});
    EXPECT_EQ(CallReal("gpu_get_blendmode"), -1);
    EXPECT_EQ(Render(33), 1);
    EXPECT_EQ(Reals(CallNamed("gpu_get_blendmode_ext_sepalpha", {})), (std::vector<double>{5, 6, 2, 2}));
    HeldValue pair = CallNamed("gpu_get_blendmode_ext_sepalpha", {});
    // The array holds 5, 6, 2, 2, and just the first two are used. The pair 5, 6 reads back as
    // mode 0, and the separate alpha switch goes off again.
    CallNamed("gpu_set_blendmode_ext", {pair});
    EXPECT_EQ(CallReal("gpu_get_blendmode"), 0) << "an array of at least two";
    EXPECT_EQ(Render(33), 0);
    EXPECT_EQ(Raised("gpu_set_blendmode_ext", {7}),
              "gpu_set_blendmode_ext() - invalid array (must be 2 values)");
    EXPECT_EQ(Raised("gpu_set_blendmode_ext_sepalpha", {pair, 1}),
              "gpu_set_blendmode_ext_sepalpha() - should be passed four parameters");
}

TEST_F(GpuFunctions, FogKeepsItsColourAndRangeWhenTurnedOff) {
    CallReal("gpu_set_fog", {1, 255, 10, 20});
    // Turning fog off ignores the other three arguments, so the reading keeps 10 and 20. The
    // colour 255 is red in the low byte; it is stored with red and blue swapped and full alpha,
    // 0xFFFF0000, and read as the unsigned number 4294901760.
    CallReal("gpu_set_fog", {0, 0x00FF00, 0, 100});
    EXPECT_EQ(Reals(CallNamed("gpu_get_fog", {})), (std::vector<double>{0, 4294901760.0, 10, 20}));
    // The getter's array can be passed straight back as the single argument. An array of two
    // values is rejected.
    HeldValue four = CallNamed("gpu_get_fog", {});
    CallNamed("gpu_set_fog", {four});
    EXPECT_EQ(Render(13), 0);
    EXPECT_EQ(Raised("gpu_set_fog", {CallNamed("gpu_get_blendmode_ext", {})}),
              "gpu_set_fog() - invalid array (must be 4 values)");
    EXPECT_EQ(Raised("gpu_set_fog", {1, 2}),
              "gpu_set_fog() - wrong number of parameters (parameters are (enable, color, start, end))");
}

TEST_F(GpuFunctions, WrongCountsStagesAndAnisotropy) {
    EXPECT_EQ(Raised("gpu_set_zfunc", {1, 2}), "gpu_set_zfunc() - should be passed a single parameter");
    EXPECT_EQ(Raised("gpu_set_texfilter_ext", {1}),
              "gpu_set_texfilter_ext() - incorrect number of parameters, should be (stage,linear)");
    EXPECT_EQ(Raised("gpu_get_blendenable", {1}), "gpu_get_blendenable() - shouldn't take any arguments");
    // Messages are compared word for word, and the name inside one can differ from the name
    // called, as here with the _r ending.
    EXPECT_EQ(Raised("gpu_get_colorwriteenable", {1}),
              "gpu_get_colorwriteenable_r() - shouldn't take any arguments");
    EXPECT_EQ(CallReal("gpu_get_tex_max_aniso_ext", {1, 2}), -1) << "the default after a wrong count";
    EXPECT_EQ(errors.LastMessage(), "gpu_get_texmaxaniso_ext() - should take stage index");

    EXPECT_EQ(Raised("gpu_set_texfilter_ext", {8, 1}), "") << "a stage outside 0..7 does nothing, silently";
    EXPECT_EQ(CallReal("gpu_get_tex_mip_filter_ext", {9}), -1);
    // 0 and 17 lie just outside the range on either side. Each of the two calls logs one line to
    // the console, including the one for stage 9, which would have been silent had the stage been
    // looked at first.
    for (const double value : {0.0, 17.0}) {
        consoles.error.Clear();
        CallReal("gpu_set_tex_max_aniso", {value});
        CallReal("gpu_set_tex_max_aniso_ext", {9, value});
        EXPECT_EQ(consoles.error.Lines().size(), 2u) << "the value is checked before the stage";
        EXPECT_TRUE(consoles.error.Contains("gpu_set_tex_max_aniso() - value must be between 1 and 16"));
    }
    EXPECT_EQ(CallReal("gpu_get_tex_max_aniso"), Sampler(0, 8));
    CallReal("gpu_set_tex_max_aniso", {16});
    EXPECT_EQ(CallReal("gpu_get_tex_max_aniso_ext", {7}), 16);

    int id = -1;
    // A fixed count stands in the registry, while -1 leaves the check to the builtin itself;
    // gpu_set_fog is called with one, two and four arguments in the test above.
    for (const auto& [name, count] : {std::pair{"gpu_get_tex_max_aniso", 0},
                                      {"gpu_get_tex_max_aniso_ext", 1},
                                      {"gpu_set_tex_mip_enable_ext", 2},
                                      {"gpu_set_fog", -1}}) {
        ASSERT_TRUE(Function_Find(name, &id)) << name;
        EXPECT_EQ(Function_Get(id)->argumentCount, count) << name;
    }
}

TEST_F(GpuFunctions, TheStateStackHoldsThirtyTwoLevels) {
    // Set before the first push, so it belongs to the saved state and must still be there after
    // the last pop.
    CallReal("gpu_set_cullmode", {1});
    for (int i = 0; i < 32; ++i) {
        CallReal("gpu_push_state");
        CallReal("gpu_set_zfunc", {double(i % 7 + 1)});
    }
    EXPECT_FALSE(consoles.error.Contains("GPU state stack has run out of space"));
    // The 33rd push finds the stack full and logs a message. It adds no level, so 32 pops are
    // enough to get back to the first push.
    CallReal("gpu_push_state");
    EXPECT_TRUE(consoles.error.Contains("GPU state stack has run out of space\n"));
    for (int i = 0; i < 32; ++i)
        CallReal("gpu_pop_state");
    EXPECT_EQ(Render(9), RenderStateManager{}.GetRenderState(9)) << "the state of the first push";
    EXPECT_EQ(Render(8), 1);
}

TEST_F(GpuFunctions, TheWholeStateAsAMapAndBack) {
    // Fractional values are chosen so that the trip through the map also shows that fractions
    // survive.
    CallReal("gpu_set_fog", {1, 255, 10.5, 20});
    CallReal("gpu_set_tex_mip_bias_ext", {5, -2.25});
    const int map = static_cast<int>(CallReal("gpu_get_state"));
    ASSERT_NE(DS_GetMap(map), nullptr);
    EXPECT_EQ(DS_GetMap(map)->Size(), 98);
    // A full copy, taken before the manager is reset to defaults. Without the reset the comparison
    // below would pass even if gpu_set_state did nothing.
    const RenderStateManager before = GR_RenderStates();
    GR_RenderStates() = RenderStateManager{};
    CallReal("gpu_set_state", {double(map)});
    for (int slot = 0; slot < RenderStateManager::kRenderStates; ++slot)
        EXPECT_EQ(Render(slot), before.GetRenderState(slot)) << slot;
    for (int stage = 0; stage < 8; ++stage)
        for (int index = 0; index < 10; ++index)
            EXPECT_EQ(Sampler(stage, index), before.GetSamplerState(stage, index)) << stage << "/" << index;

    // Keys that are not strings and stages outside 0..7 are passed over; a bare prefix is stage 0.
    const DsMapGroup groups[] = {
        {"maxaniso9", 4, nullptr}, {"maxaniso", 3, nullptr}, {"cullmode", 2, nullptr}};
    const int odd = DsMap_CreateWithValues(groups, 3);
    DS_GetMap(odd)->Add(MakeReal(12), MakeReal(0));
    CallReal("gpu_set_state", {double(odd)});
    // The 3 comes from the bare prefix; the 4 given for stage 9 must not have landed here.
    EXPECT_EQ(Sampler(0, 8), 3);
    EXPECT_EQ(Render(8), 2);
    EXPECT_EQ(Raised("gpu_set_state", {99}), "gpu_set_state() - ds_map index is invalid");
    EXPECT_EQ(Raised("gpu_set_state", {}),
              "gpu_set_state() - wrong number of arguments - should take ds_map");
}

} // namespace
