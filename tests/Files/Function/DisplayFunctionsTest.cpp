// The display, window and presentation builtins of the graphics group on the runner's window: the
// constant and stored answers, the timing method's inverted reading, the vertex-buffer methods, the
// alternate sync and its display-update request, the draw-event switch and the window's own state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Graphics.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/Run/Run_Values.h"
#include "Files/Support/Support_Timing.h"
#include "support/BuiltinCall.h"
#include "support/CapturingConsole.h"
#include "support/RunnerDevice.h"

namespace {
using tarn::test::CallBuiltinByName;
using tarn::test::CallNamed;
using tarn::test::CallReal;

// Registers the graphics group into an emptied builtin table for each test. The 64 by 48 device is
// the size the window builtins must answer.
class DisplayFunctions : public ::testing::Test {
protected:
    DisplayFunctions() : device(64, 48) {
        Function_Free();
        InitGraphicsFunctions();
    }
    // Undoes the settings these tests change outside the fixture: the draw-event switch, the sleep
    // margin and the anti-alias level. The vertex-buffer method is not among them, so its test
    // resets that by hand.
    ~DisplayFunctions() override {
        Function_Free();
        Run_Values().drawEvents = true;
        Timing_SetSleepMargin(kDefaultSleepMargin);
        Graphics_SwfAntiAlias() = SwfAntiAlias{};
    }
    RunnerDevice device;
    tarn::test::CapturedConsoles consoles;
};

TEST_F(DisplayFunctions, ConstantAndStoredAnswers) {
    struct Case {
        const char* name;
        double answer;
    };
    // The display width depends on the machine, so it is compared with the platform layer's answer
    // instead of a literal.
    for (const Case& c : {Case{"display_get_orientation", 0},
                          {"window_get_visible", 1},
                          {"window_get_showborder", 0},
                          {"window_get_showicons", 0},
                          {"window_get_stayontop", 0},
                          {"window_get_sizeable", 0},
                          {"display_get_width", double(GR_Display_GetWidth())}})
        EXPECT_EQ(CallReal(c.name), c.answer) << c.name;
    EXPECT_EQ(CallReal("display_set_ui_visibility", {1}), 0);

    // The out-of-range 5 is tried while the reading is 1. Had it been taken for a plain "on", the
    // reading would have turned to 0, so the unchanged 1 shows that it was ignored.
    CallReal("display_set_timing_method", {0});
    EXPECT_EQ(CallReal("display_get_timing_method"), 1) << "inverted";
    CallReal("display_set_timing_method", {5});
    EXPECT_EQ(CallReal("display_get_timing_method"), 1) << "other values change nothing";
    CallReal("display_set_timing_method", {1});
    EXPECT_EQ(CallReal("display_get_timing_method"), 0);

    CallReal("display_set_sleep_margin", {3});
    EXPECT_EQ(CallReal("display_get_sleep_margin"), 3);
    // The level read back is a whole number and not below zero: 1.5 gives 1 and -2 gives 0.
    CallReal("draw_set_swf_aa_level", {1.5});
    EXPECT_EQ(CallReal("draw_get_swf_aa_level"), 1);
    CallReal("draw_set_swf_aa_level", {-2});
    EXPECT_EQ(CallReal("draw_get_swf_aa_level"), 0);
    // The builtin has no getter in this test, so the switch is read straight from the run values;
    // the destructor turns it on again.
    CallReal("draw_enable_drawevent", {0});
    EXPECT_FALSE(Run_Values().drawEvents);
}

TEST_F(DisplayFunctions, VertexBufferMethodsAndTheDisplayUpdateRequest) {
    // The setter answers 0 even when it accepts the value, so only the getter shows whether a
    // method was taken.
    EXPECT_EQ(CallReal("display_set_windows_vertex_buffer_method", {2}), 0);
    EXPECT_EQ(CallReal("display_get_windows_vertex_buffer_method"), 2);
    CallReal("display_set_windows_vertex_buffer_method", {3});
    EXPECT_EQ(CallReal("display_get_windows_vertex_buffer_method"), 2) << "3 changes nothing";
    CallReal("display_set_windows_vertex_buffer_method", {0});

    // With the legacy flag set the request is refused as a whole: an error line is written, the
    // getter stays at 0 and no device reset is asked for. Zeroing deferredReset first is what
    // gives its later check a meaning.
    GR_D3D_State().legacySystem = true;
    GR_Window_State().deferredReset = 0;
    CallReal("display_set_windows_alternate_sync", {1});
    EXPECT_TRUE(consoles.error.Contains("Alternate Vsync not supported on Windows XP\n"));
    EXPECT_EQ(CallReal("display_get_windows_alternate_sync"), 0);
    EXPECT_EQ(GR_Window_State().deferredReset, 0);
    GR_D3D_State().legacySystem = false;
    // The same call with the flag cleared stores the value and asks for the reset through
    // deferredReset, since the new sync takes a device reset to apply.
    CallReal("display_set_windows_alternate_sync", {1});
    EXPECT_EQ(CallReal("display_get_windows_alternate_sync"), 1);
    EXPECT_EQ(GR_Window_State().deferredReset, 1);

    // The call above left the request at 1; without this line the last check would pass even if
    // display_reset did nothing.
    GR_Window_State().deferredReset = 0;
    CallReal("display_reset", {4, 1});
    EXPECT_EQ(GR_Window_State().deferredReset, 1) << "the next frame resets the device";
}

TEST_F(DisplayFunctions, TheWindowsOwnState) {
    CallBuiltinByName("window_set_caption", {std::string("Caption of tarn")});
    EXPECT_EQ(CallBuiltinByName("window_get_caption"), "Caption of tarn");
    // Set through the "colour" spelling and read through "color", so both names must reach the
    // same stored value.
    CallReal("window_set_colour", {double(0x123456)});
    EXPECT_EQ(CallReal("window_get_color"), double(0x123456)) << "without the alpha byte";
    CallReal("window_set_cursor", {-1});
    EXPECT_EQ(CallReal("window_get_cursor"), -1);
    EXPECT_EQ(CallReal("window_get_width"), 64);
    EXPECT_EQ(CallReal("window_get_height"), 48);

    // The answer is one flat row with eight numbers for each adapter: 8 for one, 16 for two. The
    // kind is asserted first because arr is only meaningful in an array value.
    const tarn::test::HeldValue rects = CallNamed("window_get_visible_rects", {0, 0, 10, 10});
    ASSERT_EQ(rects.Kind(), VALUE_ARRAY);
    // An array without rows counts as length 0, so rows[0] is not read when there is none.
    const int length = rects->arr->rowCount ? rects->arr->rows[0].length : 0;
    EXPECT_EQ(length, 8 * static_cast<int>(GR_D3D_State().adapters.size()));
}

} // namespace
