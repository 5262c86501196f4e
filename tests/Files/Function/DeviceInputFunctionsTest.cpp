// The device-input, GUI-size and application builtins: virtual keys by handle, the mouse devices in
// window and GUI coordinates, the GUI size settings, the application surface, release mode and the
// launch of another game.
#include <gtest/gtest.h>

#include <string>

#include "Builder/GameDataBuilder.h"
#include "Files/Code/Code_Value.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/Function/Function_DsBuiltins.h"
#include "Files/Graphics/Graphics_Support.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/IO/IO_State.h"
#include "Files/IO/IO_VirtualKeys.h"
#include "Files/Run/Run_State.h"
#include "Win32/CommandLine.h"
#include "Win32/GameSwitch.h"
#include "Win32/SavePrePend.h"
#include "support/BuiltinCall.h"
#include "support/CapturingConsole.h"
#include "support/DeviceServicesScope.h"
#include "support/ErrorCapture.h"
#include "support/EventGame.h"
#include "support/GameFolders.h"
#include "support/StdoutCapture.h"

namespace {
using tarn::test::CallBuiltinByName;
using tarn::test::CallNamed;
using tarn::test::CallReal;

// The search resumes one character after the last match began, so overlapping matches count too:
// "aa" occurs twice in "aaa".
int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The builtins under test work on process-wide state, so the fixture prepares that state before
// each test and puts defaults back afterwards. The tests read and write the same state directly to
// check what a builtin did.
class DeviceInput : public ::testing::Test {
protected:
    DeviceInput() {
        game.Load(GameDataBuilder().Header({}).Build());
        folders.Adopt();
        // The virtual key builtins work on this table, so it has to exist before the first
        // virtual_key_add; the destructor frees it.
        IO_VirtualKey_CreateTable();
        // Written straight into the graphics state. The GUI size and the application surface's
        // position are worked out from these 1280 by 800 pixels.
        GR_D3D_State().deviceWidth = 1280;
        GR_D3D_State().deviceHeight = 800;
    }
    ~DeviceInput() override {
        IO_VirtualKey_FreeTable();
        IO_InputState() = IOState{};
        GR_GUI() = GUISettings{};
        GR_ApplicationSurface() = ApplicationSurfaceState{};
        // Has to go with the test: the hook set by the GUI size test counts into a local variable
        // that no longer exists here.
        GUI_Hooks() = GUIHooks{};
        GR_D3D_State().deviceWidth = GR_D3D_State().deviceHeight = 0;
        GR_D3D_State().keepAspect = false;
        Run_State() = RunState{};
        CommandLine() = CommandLineOptions{};
        Win32_SetSavePrePend("");
    }

    tarn::test::GameFolders folders;
    tarn::test::EventGame game;
    tarn::test::DeviceServicesScope services;
    tarn::test::ErrorCapture errors;
};

TEST_F(DeviceInput, VirtualKeysByHandle) {
    // The arguments are left, top, width, height and key, so the right edge is 10 + 30 = 40 and
    // the bottom 20 + 40 = 60. Handles count from 1 and slots from 0: handle 1 is slot 0.
    EXPECT_EQ(CallReal("virtual_key_add", {10, 20, 30, 40, 65}), 1);
    // A reference into the table, so the flag checks below see what show and hide did to the slot.
    const VirtualKey& first = *IO_VirtualKey_Get(0);
    EXPECT_EQ(first.flags, kVirtualKeyInUse) << "not drawn until shown";
    EXPECT_EQ(first.right, 40);
    EXPECT_EQ(first.bottom, 60);
    CallReal("Tarn_ShowVirtualKey", {1});
    EXPECT_EQ(first.flags, kVirtualKeyInUse | kVirtualKeyVisible);
    CallReal("virtual_key_hide", {1});
    EXPECT_EQ(first.flags, kVirtualKeyInUse);
    // Starts at 1 because one slot is taken already; after the loop the table is full, and the
    // next add gets -1 instead of a handle.
    for (int i = 1; i < kVirtualKeyCount; ++i)
        CallReal("virtual_key_add", {0, 0, 1, 1, 66});
    EXPECT_EQ(CallReal("virtual_key_add", {0, 0, 1, 1, 67}), -1) << "the 129th";
    // The nearest handles outside 1 to 128 and a negative one; each reports an error and the test
    // goes on.
    for (const double handle : {0.0, 129.0, -3.0})
        CallReal("virtual_key_show", {handle});
    EXPECT_EQ(Occurrences(errors.Output(), "Illegal virtual key handle"), 3);
    CallReal("virtual_key_delete", {128});
    EXPECT_EQ(IO_VirtualKey_Get(127)->flags, 0);
    EXPECT_EQ(CallReal("virtual_key_add", {0, 0, 1, 1, 68}), 128) << "the freed slot";
}

TEST_F(DeviceInput, MouseDevicesRawAndThroughTheGuiMatrix) {
    // The device number passed to the builtins is the index into this array.
    IOMouseDevice& device = IO_InputState().mouse[3];
    device.x = 7;
    device.y = 9;
    device.held[0] = 1;
    EXPECT_EQ(CallReal("device_mouse_raw_x", {3}), 7);
    EXPECT_EQ(CallReal("Tarn_MouseYRaw", {3}), 9);
    // Buttons count from 1 in the builtin and from 0 in held, so button 1 reads held[0]. Device 2,
    // asked next, has nothing held.
    EXPECT_EQ(CallReal("device_mouse_check_button", {3, 1}), 1);
    EXPECT_EQ(CallReal("Tarn_MouseCheckButton", {2, 1}), 0);
    EXPECT_EQ(CallReal("device_mouse_raw_x", {10}), 0);
    EXPECT_EQ(CallReal("device_mouse_x", {3}), 7) << "no room view: the window position";
    EXPECT_EQ(CallReal("device_mouse_x_to_gui", {3}), 7);

    // x' = 0.5 x - 3.75, y' = 2 y + 1: (7, 9) maps to (-0.25, 19).
    Matrix4& m = GR_GUI().windowToGUI;
    // Starting from the identity leaves no other term in the matrix. The offsets stand in row 3,
    // so a point is multiplied as a row vector.
    m = Matrix_Identity();
    m.m[0][0] = 0.5f;
    m.m[3][0] = -3.75f;
    m.m[1][1] = 2.0f;
    m.m[3][1] = 1.0f;
    // 0.5 * 7 - 3.75 = -0.25. Rounding down gives -1, where a cast to int would give 0.
    EXPECT_EQ(CallReal("device_mouse_x_to_gui", {3}), -1) << "floored";
    EXPECT_EQ(CallReal("device_mouse_y_to_gui", {3}), 19);
    // Device 10 is out of range. The raw builtin answers 0 for it, but this one writes no result,
    // which reads as undefined.
    EXPECT_EQ(CallBuiltinByName("device_mouse_x_to_gui", {10.0}), "undefined") << "the result left as it was";
    EXPECT_EQ(CallReal("device_get_tilt_x"), 0);
    EXPECT_EQ(CallReal("Tarn_IsKeypadOpen"), 0);
}

TEST_F(DeviceInput, TheGuiSizeFollowsTheBackBufferUntilSet) {
    int applied = 0;
    // The hook's lambda captures nothing, so it reaches the test's counter through a static
    // pointer, set again on each run.
    static int* counter;
    counter = &applied;
    GUI_Hooks().updateTransform = [] { ++*counter; };
    EXPECT_EQ(CallReal("display_get_gui_width"), 1280);
    EXPECT_EQ(CallReal("display_set_gui_size", {320, 180}), 0);
    EXPECT_EQ(CallReal("display_get_gui_width"), 320);
    EXPECT_EQ(CallReal("display_get_gui_height"), 180);
    EXPECT_EQ(applied, 0) << "applied at the next GUI draw";
    // Stands in for being inside the GUI draw events: with this flag set, a size change calls
    // updateTransform immediately, and without it the call above only stored the size.
    GR_GUI().drawingGUI = true;
    // Scale x, scale y, offset x, offset y. Maximising also drops the 320 by 180 set before, so
    // the size reads as the back buffer's again.
    CallReal("display_set_gui_maximise", {2, 3, 10, 20});
    EXPECT_EQ(applied, 1) << "at once while the GUI events run";
    EXPECT_EQ(CallReal("display_get_gui_width"), 1280);
    EXPECT_EQ(CallReal("display_get_gui_height"), 800);
    const GUISettings& gui = GR_GUI();
    EXPECT_TRUE(gui.maximise);
    EXPECT_EQ(gui.scaleX, 2);
    EXPECT_EQ(gui.offsetY, 20);
    CallReal("display_set_gui_maximise", {4});
    EXPECT_EQ(gui.scaleX, 4);
    EXPECT_EQ(gui.scaleY, 1) << "what is not given is reset";
    EXPECT_EQ(gui.offsetX, kGUINoOffset);
    // A fixed size and maximising exclude each other: setting the size clears the flag and puts
    // the scale back to 1.
    CallReal("display_set_gui_size", {100, 50});
    EXPECT_FALSE(gui.maximise);
    EXPECT_EQ(gui.scaleX, 1);
}

TEST_F(DeviceInput, TheApplicationSurfaceSwitchesAndPosition) {
    ApplicationSurfaceState& surface = GR_ApplicationSurface();
    surface.width = 960;
    surface.height = 540;
    // 0.5 still reads as false here, whereas tsl_release_mode below takes 0.5 as on.
    CallReal("application_surface_draw_enable", {0.5});
    EXPECT_FALSE(surface.drawEnabled);
    CallReal("application_surface_enable", {0});
    EXPECT_EQ(CallReal("application_surface_is_enabled"), 0);
    // Switching the surface off notes the width it had.
    EXPECT_EQ(surface.previousWidth, 960);
    CallReal("application_surface_enable", {1});
    EXPECT_EQ(CallReal("application_surface_is_enabled"), 1);

    // With the aspect kept, 960 by 540 fills the width of 1280 and becomes 1280 * 540 / 960 = 720
    // high. The 80 rows left of 800 are halved, which puts the top at 40. The last two elements
    // are the width and height.
    GR_D3D_State().keepAspect = true;
    const tarn::test::HeldValue position = CallNamed("application_get_position", {});
    ASSERT_EQ(position.Kind(), VALUE_ARRAY);
    std::string text;
    for (int i = 0; i < 4; ++i)
        text += std::to_string(static_cast<int>(Array_GetElementForRead(*position, i)->real)) + " ";
    EXPECT_EQ(text, "0 40 1280 720 ");
}

TEST_F(DeviceInput, ReleaseModeInstallsTheUncheckedGridAccessorsFromOneHalf) {
    // Registers the ds_grid builtins; without them the lookups below would find nothing to switch.
    InitDSFunctions();
    int get = -1, set = -1;
    ASSERT_TRUE(Function_Find("ds_grid_get", &get));
    ASSERT_TRUE(Function_Find("ds_grid_set", &set));
    CallReal("tsl_release_mode", {0.5});
    // The entry's function is exchanged in place, so an id looked up before the switch reaches the
    // new accessor. The unchecked versions come with debugMode off, and going below one half
    // restores both.
    EXPECT_EQ(Function_Get(get)->function, F_DsGridGet_Fast);
    EXPECT_EQ(Function_Get(set)->function, F_DsGridSet_Fast);
    EXPECT_FALSE(Run_State().debugMode);
    CallReal("tsl_release_mode", {0.49});
    EXPECT_EQ(Function_Get(get)->function, F_DsGridGet);
    EXPECT_EQ(Function_Get(set)->function, F_DsGridSet);
    EXPECT_TRUE(Run_State().debugMode);
}

TEST_F(DeviceInput, APlayerRunSwitchesGamesWithTheLoadersReturnGame) {
    // Write gives back the full path, which is what the switch is expected to pass on, although
    // the builtin was given only the file name.
    const std::string shipped = folders.program.Write("next.win", "x");
    tarn::test::CapturedConsoles consoles;
    CallBuiltinByName("tng_player_run", {"next.win", "Other", "a", "b"});
    EXPECT_TRUE(consoles.error.Contains("Launching game from tng_player_run..\n"));
    std::vector<std::string> next;
    {
        // The capture ends with this block, so standard output is back before the comparison
        // reports anything.
        tarn::test::StdoutCapture out;
        ASSERT_TRUE(GameSwitch(next));
    }
    EXPECT_EQ(next, (std::vector<std::string>{"-game", shipped})) << "no return game was noted";
    folders.Adopt();

    // With a return game noted, the new command line gains "-exit" and that path after the game.
    // The vector is reused, and the exact comparison shows that the switch replaces its contents
    // instead of adding to them.
    CommandLine().returnGame = "/games/menu.win";
    // This time the game lies in the save folder, which is searched as well as the program folder.
    folders.save.Write("saved.win", "y");
    CallBuiltinByName("tng_player_run", {"saved.win", "", "", ""});
    {
        tarn::test::StdoutCapture out;
        ASSERT_TRUE(GameSwitch(next));
    }
    EXPECT_EQ(next, (std::vector<std::string>{"-game", (folders.save.Path() / "saved.win").string(), "-exit",
                                              "/games/menu.win"}));
}

TEST_F(DeviceInput, RestartAndLaunchArguments) {
    EXPECT_EQ(CallReal("tng_player_restarted"), 0);
    // The answer is the reverse of this flag: a fresh start gives 0.
    Run_State().freshStart = false;
    EXPECT_EQ(CallReal("tng_player_restarted"), 1);
    EXPECT_EQ(CallBuiltinByName("tng_player_launch_args"), "");
    // The scheme in front and the slash at the end are cut off, leaving level/3. Before any
    // arguments were parsed the builtin gave an empty text.
    ParseCommandLine({"zurozaze://level/3/"});
    EXPECT_EQ(CallBuiltinByName("tng_player_launch_args"), "level/3");
}

} // namespace
