/*
 * Checks the table of named constants that scripts can look up, both the built-in rows and those a
 * game defines. The fixture fills the table before a test and empties it afterwards, and also
 * resets the sprites, the game header and the steam setting, which are global and would leak into
 * the next test. Which rows exist is decided while the table is being filled, so a test that
 * changes a setting has to free the table and fill it again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Files/Code/Code_Constant.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Sprite/Sprite_Main.h"
#include "support/CapturingConsole.h"

namespace {
using tarn::test::CapturedConsoles;

bool g_platformAdded = false;
void AddPlatform() {
    g_platformAdded = true;
    Code_Constant_AddReal("os_platform_test", 99);
}

// A missing name gives -12345, which no test expects, so it shows up as a failed comparison
// instead of a null dereference.
double Value(const char* name) {
    const ScriptValue* value = Code_Constant_Find(name);
    return value ? value->real : -12345;
}

class ConstantTest : public ::testing::Test {
protected:
    // AddPlatform is handed over as a callback, so its row os_platform_test appears in the table
    // next to the built-in ones.
    ConstantTest() { Code_Constant_Init(AddPlatform); }
    ~ConstantTest() override {
        Code_Constant_Free();
        Sprite_Reset();
        Runner_Game().header = GameHeader{};
        Runner_Game().settings.steam = false;
    }

    CapturedConsoles console;
};

TEST_F(ConstantTest, BuiltinNamesHoldTheirValues) {
    struct Case {
        const char* name;
        double value;
    };
    // vk_left and VK_LEFT both give 37 because Code_Constant_Find ignores case.
    const Case cases[] = {
        {"self", -1},
        {"local", -7},
        {"pi", 3.1415927410125732},
        {"pr_trianglefan", 6},
        {"c_orange", 4235519},
        {"c_silver", 12632256},
        {"bm_inv_dest_colour", 10},
        {"bm_src_alpha_sat", 11},
        {"vk_left", 37},
        {"VK_LEFT", 37},
        {"vk_f12", 123},
        {"vk_numpad9", 105},
        {"vk_ralt", 165},
        {"gp_axisrv", 32788},
        {"ev_clean_up", 12},
        {"ev_joystick1_button1", 21},
        {"ev_joystick2_down", 34},
        {"ev_global_middle_release", 58},
        {"ev_user15", 25},
        {"ev_system_event", 75},
        {"cr_beam", -4},
        {"cr_size_nesw", -6},
        {"cr_size_all", -22},
        {"os_uwp", 18},
        {"os_psp", 2},
        {"phy_joint_angle", 8},
        {"phy_joint_motor_speed", 7},
        {"phy_joint_frequency", 18},
        {"ugc_match_ControllerBindings", 11},
        {"buffer_text", 13},
        {"buffer_seek_end", 2},
        {"dll_stdcall", 1},
        {"os_platform_test", 99},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Value(c.name), c.value) << c.name;
    EXPECT_TRUE(g_platformAdded);
    EXPECT_EQ(Code_Constant_Find("tf_linear"), nullptr) << "layer-mode rows are left out";
    EXPECT_EQ(Code_Constant_Find("ev_gesture_tap"), nullptr);
    EXPECT_EQ(Code_Constant_Find("no_such_constant"), nullptr);
}

TEST_F(ConstantTest, TheAudioNamesResolveToTheirSecondBlock) {
    const ScriptValue* found = Code_Constant_Find("audio_3d");
    EXPECT_EQ(found->real, 2.0);
    // The newest entry wins: it lies after the physics block.
    const ScriptValue* physics = Code_Constant_Find("phy_debug_render_collision_pairs");
    // Comparing the two addresses compares positions in the table: a higher address means a later
    // row.
    EXPECT_GT(found, physics);
}

TEST_F(ConstantTest, LayerModeAndTheDllLockChangeTheRows) {
    // The constructor has already filled the table with both settings off. Without this call and
    // the new Init below, the changed settings would have no effect on the rows.
    Code_Constant_Free();
    Runner_Game().header.layerMode = true;
    Runner_Game().settings.steam = true;
    Code_Constant_Init();
    EXPECT_EQ(Value("tf_anisotropic"), 2);
    EXPECT_EQ(Value("mip_markedonly"), 2);
    EXPECT_EQ(Value("ev_pre_create"), 14);
    EXPECT_EQ(Value("ev_gesture_rotate_end"), 12);
    EXPECT_EQ(Value("ev_global_gesture_tap"), 64);
    EXPECT_EQ(Value("ev_global_gesture_rotate_end"), 76);
    // With the settings off, os_psp resolves to 2, as the first test shows.
    EXPECT_EQ(Code_Constant_Find("os_psp"), nullptr);
    EXPECT_EQ(Code_Constant_Find("dll_cdecl"), nullptr);
}

TEST_F(ConstantTest, AssetLookupPrefersAssetsAndMatchesConstantsExactly) {
    ScriptValue result = MakeUndefined();
    // This lookup is case-sensitive, unlike Code_Constant_Find, and a failed one still writes -1
    // to the result.
    EXPECT_FALSE(Code_Constant_FindAsset("VK_LEFT", &result));
    EXPECT_EQ(result.real, -1.0);
    EXPECT_TRUE(Code_Constant_FindAsset("vk_left", &result));
    EXPECT_EQ(result.real, 37.0);

    Sprite_New();
    // An added constant holds 0 whatever its text says, so the sprite needs an index other than 0
    // to tell the two apart. The first sprite takes the lower index.
    const int sprite = Sprite_New(); // named "__newsprite1"
    Code_Constant_AddDefinition("__newsprite1", "5");
    EXPECT_TRUE(Code_Constant_FindAsset("__newsprite1", &result));
    EXPECT_EQ(result.real, sprite);
}

TEST_F(ConstantTest, AGameConstantDoesNotShadowABuiltinOne) {
    ASSERT_TRUE(Code_Constant_AddDefinition("c_red", "0"));
    ASSERT_TRUE(Code_Constant_AddDefinition("C_RED", "0"));
    // Both definitions were accepted, yet the lookup that ignores case still reaches the built-in
    // 255 and not the 0 of the added rows.
    EXPECT_EQ(Value("c_red"), 255.0);
    EXPECT_EQ(Value("C_Red"), 255.0);
    ScriptValue result = MakeUndefined();
    ASSERT_TRUE(Code_Constant_FindAsset("c_red", &result));
    EXPECT_EQ(result.real, 255.0);
    ASSERT_TRUE(Code_Constant_FindAsset("C_RED", &result));
    EXPECT_EQ(result.real, 0.0) << "the game's own constant of that exact spelling";
}

TEST_F(ConstantTest, DefinitionsAreTrimmedAndCheckedByName) {
    const int before = Code_Constant_Count();
    EXPECT_TRUE(Code_Constant_AddDefinition("  LEVEL_MAX\t", "10"));
    EXPECT_EQ(Code_Constant_Count(), before + 1);
    EXPECT_EQ(Value("level_max"), 0.0) << "the value text is not evaluated";
    EXPECT_TRUE(Code_Constant_AddDefinition("\xC3\xA9name\xC3\xA9", "1")) << "bytes from 128 up are trimmed";
    EXPECT_NE(Code_Constant_Find("name"), nullptr);

    struct Case {
        const char* name;
        const char* shown;
    };
    // The second column is the name after trimming, so three spaces are reported as an empty name.
    for (const Case& c :
         {Case{"9lives", "9lives"}, Case{"max-speed", "max-speed"}, Case{"", ""}, Case{"   ", ""}}) {
        // Clearing the console ties the message to this row rather than an earlier one.
        console.error.Clear();
        EXPECT_FALSE(Code_Constant_AddDefinition(c.name, "0"));
        EXPECT_TRUE(console.error.Contains(std::string("Constant name ") + c.shown + "  is not valid."))
            << console.error.Text();
    }
    const ConstantDefinition definitions[] = {{"good", "1"}, {"bad name", "2"}, {"never_reached", "3"}};
    // Preparation stops at the first bad name and does not undo the rows before it: good stays,
    // never_reached is not added.
    EXPECT_FALSE(Code_Constant_Prepare(definitions, 3));
    EXPECT_NE(Code_Constant_Find("good"), nullptr);
    EXPECT_EQ(Code_Constant_Find("never_reached"), nullptr);
    EXPECT_TRUE(Code_Constant_IsValidName("_a1"));
    EXPECT_FALSE(Code_Constant_IsValidName(nullptr));
}

} // namespace
