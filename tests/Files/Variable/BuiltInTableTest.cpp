/*
 * Checks the table of built-in variables by writing and reading them by name and comparing the
 * result with the instance, room, input and run state behind them. A name is looked up as an id,
 * and the id goes with an instance and an optional array index to Variable_SetValue or
 * Variable_GetValue. The fixture fills the table before a test and afterwards frees it and puts
 * shared state back, because much of that state lives outside the fixture. The tests at the end
 * work without the fixture: one runs a built game to see events raised by a write, the other
 * checks how a program path is cut.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Background/Background_Main.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Record.h"
#include "Files/IO/IO_Main.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_GameClock.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_Values.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Variable/Variable_Accessors.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_BuiltInTable.h"
#include "Files/Variable/Variable_Main.h"
#include "support/CapturingConsole.h"
#include "support/ErrorCapture.h"
#include "support/EventGame.h"
#include "support/GeometryWorld.h"

namespace {
using tarn::test::CapturedConsoles;
using tarn::test::ErrorCapture;
using tarn::test::GeometryWorld;
using tarn::test::SpriteShape;

// The table as engine initialisation fills it, over a running room with one instance.
class BuiltInTableTest : public ::testing::Test {
protected:
    // Object 0 has to exist before an instance of it is placed. The position 10, 20 is what the
    // bounding box test counts from.
    BuiltInTableTest() {
        Variable_BuiltIn_Init();
        geometry.AddObject(0);
        self = geometry.Place(0, 10, 20);
        savedValues = Run_Values();
    }
    // Run values, the pending room, the game header, input and the error flag outlive the fixture.
    // The caption holds a counted reference to a string, so it is cleared through its setter with
    // an undefined value and not overwritten with the saved one. Of the numbers and flags, just
    // those listed are put back.
    ~BuiltInTableTest() override {
        Variable_BuiltIn_Free();
        RunValues& values = Run_Values();
        values.score = savedValues.score;
        values.lives = savedValues.lives;
        values.health = savedValues.health;
        values.showScore = savedValues.showScore;
        values.captionDisplaySet = savedValues.captionDisplaySet;
        Setter_ShareString(values.scoreCaption, &undefinedValue);
        Run_State().pendingRoom = kPendingNone;
        Runner_Game().header.layerMode = false;
        IO_Clear();
        Error_SetOccurred(false);
    }

    // An unknown name is reported with EXPECT, since gtest's ASSERT macros cannot be used in a
    // function that returns a value. The negative id is still returned.
    static int Id(const char* name) {
        const int id = Variable_BuiltIn_Find(name);
        EXPECT_GE(id, 0) << name;
        return id;
    }
    // A string that is read comes with a reference of its own, so a caller that reads text has to
    // release the result, as Text does with ScopedValue.
    ScriptValue Get(const char* name, int index = kNoIndex) {
        ScriptValue out = MakeUndefined();
        EXPECT_TRUE(Variable_GetValue(self, Id(name), index, &out)) << name;
        return out;
    }
    // The kind is checked because the real member means something only for a real value.
    double Real(const char* name, int index = kNoIndex) {
        const ScriptValue out = Get(name, index);
        EXPECT_EQ(out.Kind(), VALUE_REAL) << name;
        return out.real;
    }
    std::string Text(const char* name) {
        ScopedValue out(Get(name));
        const char* text = Value_GetStringText(*out);
        return text ? text : "<none>";
    }
    // Takes over the value and frees it right after the write, so a string lives on only if the
    // setter copied or shared it. A test that needs the value afterwards calls Variable_SetValue
    // itself.
    bool Set(const char* name, ScriptValue value, int index = kNoIndex) {
        const bool taken = Variable_SetValue(self, Id(name), index, &value);
        FreeValue(value);
        return taken;
    }
    bool Set(const char* name, double number, int index = kNoIndex) {
        return Set(name, MakeReal(number), index);
    }

    GeometryWorld geometry;
    // Refers into geometry, which therefore has to be declared before it.
    tarn::test::InstanceWorld& world = geometry.World();
    CInstance* self;
    RunValues savedValues;
    ScriptValue undefinedValue = MakeUndefined();
    // Collects the errors a test provokes, so that their count and last message can be compared.
    ErrorCapture errors;
};

TEST_F(BuiltInTableTest, InstanceVariablesComeFirstAndTheTableEndsWithTheOperatingSystemVariables) {
    // Ids below this one belong to the instance variables, ids from it upward to the global ones.
    const int first = FirstGlobalVariableId();
    EXPECT_EQ(Variable_BuiltIn_Find("x"), 0);
    for (const char* name : {"layer", "phy_col_normal_y", "async_load", "delta_time", "webgl_enabled"})
        EXPECT_LT(Id(name), first) << name;
    EXPECT_EQ(Id("argument_relative"), first);
    EXPECT_EQ(Id("browser_height"), Variable_BuiltIn_Count() - 1);
    EXPECT_LE(Variable_BuiltIn_Count(), kMaxBuiltinVariables);
    // Neighbours that the order of registration fixes.
    const std::vector<std::pair<const char*, const char*>> neighbours = {
        {"timeline_loop", "async_load"},
        {"event_data", "phy_rotation"},
        {"phy_col_normal_y", "display_aa"},
        {"background_showcolour", "background_visible"},
        {"background_alpha", "view_enabled"},
        {"view_current", "view_visible"},
        {"view_camera", "mouse_x"},
        {"font_texture_page_size", "os_type"},
        {"argument", "argument0"},
        {"argument15", "argument_count"},
    };
    // The ids have to be adjacent, so a variable registered between two neighbours breaks the
    // pair.
    for (const auto& [before, after] : neighbours)
        EXPECT_EQ(Id(before) + 1, Id(after)) << before << " " << after;
}

TEST_F(BuiltInTableTest, ReadOnlyVariablesRefuseWritesAndKeepTheirValue) {
    for (const char* name : {"id", "object_index", "bbox_left", "image_number", "sprite_width", "path_index",
                             "instance_count", "fps", "room_first", "game_id", "os_type", "display_aa",
                             "argument_count", "current_time", "event_type", "view_current", "mouse_x"}) {
        const ScriptValue before = Get(name);
        EXPECT_FALSE(Set(name, 12345)) << name;
        EXPECT_FALSE(Variable_BuiltIn_Get(Id(name))->settable) << name;
        ScopedValue after(Get(name));
        // The clock can move between the two reads, so for current_time just the refusal is
        // checked. Values that are not real are not compared either.
        if (before.Kind() == VALUE_REAL && std::strcmp(name, "current_time") != 0) {
            EXPECT_EQ(after->real, before.real) << name;
        }
    }
}

// A number written is read back with the variable's conversion.
struct Conversion {
    const char* name;
    double written;
    double read;
};

// Flags do not share one test. room_persistent needs more than 0.5, so 0.5 reads 0 and 0.6 reads
// 1. visible counts any number that does not round to 0, so -1 is true and 0.4 is false, while
// timeline_running takes -1 as false.
TEST_F(BuiltInTableTest, SettersRoundNarrowAndTestFlagsAsTheirTypeSays) {
    // Halves go to the even neighbour: 2.5 becomes 2 but 3.5 becomes 4, and 255.5 becomes 256.
    // image_blend is narrowed to float first, which turns 2.5000001 into exactly 2.5 and then into
    // 2; rounded directly it would give 3. path_position is held between 0 and 1, its previous
    // value is stored as written, and direction wraps -90 to 270.
    const Conversion cases[] = {
        {"score", 2.5, 2},
        {"score", 3.5, 4},
        {"lives", -0.5, 0},
        {"cursor_sprite", 1.5, 2},
        {"health", 0.25, 0.25},
        {"room_width", 100.5, 100},
        {"room_persistent", 0.6, 1},
        {"room_persistent", 0.5, 0},
        {"show_lives", -3, 0},
        {"visible", -1, 1},
        {"visible", 0.4, 0},
        {"solid", -0.4, 0},
        {"persistent", 2, 1},
        {"timeline_running", 0.4, 0},
        {"timeline_running", -1, 0},
        {"timeline_loop", 0.6, 1},
        {"path_position", 1.5, 1},
        {"path_position", -2, 0},
        {"path_positionprevious", 0.25, 0.25},
        {"image_blend", 2.5000001, 2},
        {"path_endaction", 3.5, 4},
        {"timeline_index", 2.5, 2},
        {"mask_index", 1.5, 2},
        {"image_alpha", 0.5, 0.5},
        {"xstart", 1.0 / 3, static_cast<float>(1.0 / 3)},
        {"direction", -90, 270},
        {"transition_steps", 10, 0},
        {"background_color", 255.5, 256},
    };
    // The comparison is exact, which is why the expected third for xstart is itself narrowed to
    // float.
    for (const Conversion& c : cases) {
        EXPECT_TRUE(Set(c.name, c.written)) << c.name << " := " << c.written;
        EXPECT_EQ(Real(c.name), c.read) << c.name << " := " << c.written;
    }
}

TEST_F(BuiltInTableTest, AlarmsAreAddressedBySlotWithEveryOtherIndexMeaningAlarmZero) {
    // There is no slot 12, so the 5 lands in slot 0, where index -1 and a read without an index
    // find it again. The 7.5 written to slot 3 rounds to 8.
    EXPECT_TRUE(Set("alarm", 5, 12));
    EXPECT_EQ(self->alarms[0], 5);
    EXPECT_TRUE(Set("alarm", 7.5, 3));
    EXPECT_EQ(self->alarms[3], 8);
    EXPECT_EQ(Real("alarm", -1), 5);
    EXPECT_EQ(Real("alarm"), 5);
    EXPECT_EQ(Real("alarm", 3), 8);
}

TEST_F(BuiltInTableTest, ImageSingleSwitchesBetweenAnimationAndOneFrame) {
    self->imageIndex = 2;
    EXPECT_EQ(Real("image_single"), -1); // image_speed 1
    // A frame number sets image_index and stops the animation; from then on the variable reads
    // back that frame.
    Set("image_single", 3);
    EXPECT_EQ(self->imageIndex, 3);
    EXPECT_EQ(self->imageSpeed, 0);
    EXPECT_EQ(Real("image_single"), 3);
    // -1 starts the animation again at speed 1 and leaves the frame where it was.
    Set("image_single", -1);
    EXPECT_EQ(self->imageSpeed, 1);
    EXPECT_EQ(self->imageIndex, 3);
}

TEST_F(BuiltInTableTest, ASpriteIndexWriteTruncatesAndResetsAnImageIndexPastTheFrames) {
    geometry.AddSprite();
    geometry.AddSprite();
    // The third sprite gets index 2, the one that 2.9 has to truncate to; rounding would give 3,
    // which does not exist.
    geometry.AddSprite(SpriteShape{.right = 31, .frames = 4});
    self->imageIndex = 3.9f;
    EXPECT_TRUE(Set("sprite_index", 2.9));
    EXPECT_EQ(self->spriteIndex, 2);
    EXPECT_FLOAT_EQ(self->imageIndex, 3.9f);
    // 3.9 lies within the four frames and kept its fraction, but 6.5 is past them and goes back to
    // 0. The check also runs when the sprite written is the one already set.
    self->imageIndex = 6.5f;
    Set("sprite_index", 2);
    EXPECT_EQ(self->imageIndex, 0);
    EXPECT_EQ(Real("image_number"), 4);
    // The width carries the sign of the scale: 32 pixels times -2 is -64.
    Set("image_xscale", -2);
    EXPECT_EQ(Real("sprite_width"), -64);
    Set("sprite_index", 7); // no such sprite
    EXPECT_EQ(Real("sprite_width"), 0);
    EXPECT_EQ(Real("image_number"), 0);
}

TEST_F(BuiltInTableTest, BoundingBoxReadersSeeAPositionJustWritten) {
    self->SetSpriteIndex(geometry.AddSprite());
    // Reading the box before the move matters: a box kept from this read would still answer 10
    // after x has become 20.
    EXPECT_EQ(Real("bbox_left"), 10);
    Set("x", Real("x") + 10);
    EXPECT_EQ(Real("bbox_left"), 20);
    EXPECT_EQ(Real("bbox_right"), 35);
    EXPECT_EQ(Real("bbox_bottom"), 35);
}

TEST_F(BuiltInTableTest, MotionSettersKeepSpeedAndDirectionInStep) {
    // The components 3 and -4 give speed 5. Turning to 180 keeps that speed, so hspeed becomes -5
    // and vspeed 0, within the error of the float arithmetic.
    Set("hspeed", 3);
    Set("vspeed", -4);
    EXPECT_FLOAT_EQ(Real("speed"), 5);
    Set("direction", 180);
    EXPECT_NEAR(Real("hspeed"), -5, 1e-5);
    EXPECT_NEAR(Real("vspeed"), 0, 1e-5);
}

TEST_F(BuiltInTableTest, ADepthChangeQueuesTheInstanceForOneResortAndTheSameDepthDoesNothing) {
    // The list is shared, so it is emptied first for the counts to hold, and again at the end to
    // leave no entry for this instance behind.
    Run_DepthChangedList().Clear();
    Set("depth", self->depth);
    EXPECT_EQ(Run_DepthChangedList().Count(), 0);
    // The depth goes from 0 to 1 to 2. Both writes are real changes, yet the instance is queued
    // once.
    Set("depth", self->depth + 1);
    Set("depth", self->depth + 1);
    EXPECT_EQ(Run_DepthChangedList().Count(), 1);
    EXPECT_EQ(Real("depth"), 2);
    Run_DepthChangedList().Clear();
}

TEST_F(BuiltInTableTest, ViewAndBackgroundSlotsFollowTheIndexWithSlotZeroOutsideIt) {
    // Index 9 has no view and falls back to slot 0, as does a read without an index. The same
    // holds for background index -1 below.
    EXPECT_TRUE(Set("view_xview", 5, 9));
    EXPECT_EQ(world.Room().views[0].x, 5);
    EXPECT_EQ(Real("view_xview"), 5);
    // A whole-number field: 100.5 is a tie and rounds to the even 100.
    Set("view_hport", 100.5, 3);
    EXPECT_EQ(world.Room().views[3].portHeight, 100);
    Set("background_visible", 1, 7);
    EXPECT_TRUE(world.Room().backgrounds[7].visible);
    Set("background_alpha", 0.25, -1);
    EXPECT_EQ(world.Room().backgrounds[0].alpha, 0.25f);
}

TEST_F(BuiltInTableTest, BackgroundSizeComesFromTheSlotsBackground) {
    const int index = Background_New();
    Background_Get(index)->width = 64;
    // The size is looked up through the index the slot holds. Slot 1 names the 64 wide background;
    // slot 2 holds -1, no background, and reads 0.
    world.Room().backgrounds[1].index = index;
    world.Room().backgrounds[2].index = -1;
    EXPECT_EQ(Real("background_width", 1), 64);
    EXPECT_EQ(Real("background_width", 2), 0);
    Background_Reset();
}

TEST_F(BuiltInTableTest, RoomSpeedIsRefusedBelowOneAndTruncatedOrClockedAbove) {
    world.Room().speed = 60;
    // A refused write reports an error and leaves the old speed of 60 in place.
    EXPECT_FALSE(Set("room_speed", 0.4));
    EXPECT_EQ(world.Room().speed, 60);
    EXPECT_NE(errors.LastMessage().find("Trying to set the room speed to a value <= 0."), std::string::npos);
    EXPECT_TRUE(Set("room_speed", 30.9));
    EXPECT_EQ(Real("room_speed"), 30);
    // In layer mode the speed goes to the game clock with its fraction, and reads come from there.
    // The room still receives the truncated 30.
    Runner_Game().header.layerMode = true;
    EXPECT_TRUE(Set("room_speed", 30.9));
    EXPECT_EQ(Run_GameClock().Fps(), 30.9);
    EXPECT_EQ(Real("room_speed"), 30.9);
    EXPECT_EQ(world.Room().speed, 30);
    // The fixture's destructor does not touch the clock, so the test resets it here.
    Run_GameClock().SetFps(0);
}

TEST_F(BuiltInTableTest, RoomCaptionCopiesAStringAndAnythingElseClearsIt) {
    Set("room_caption", MakeString("Level 1"));
    EXPECT_EQ(Text("room_caption"), "Level 1");
    // A number is not turned into text. The caption becomes an empty string, which Text would show
    // differently from a missing one.
    Set("room_caption", 3);
    EXPECT_EQ(Text("room_caption"), "");
}

TEST_F(BuiltInTableTest, InstanceIdWalksTheActiveListAndAnswersNooneOutsideIt) {
    CInstance* second = geometry.Place(0, 0, 0);
    EXPECT_EQ(Real("instance_count"), 2);
    EXPECT_EQ(Real("instance_id", 0), world.Room().active.Head()->id);
    EXPECT_EQ(Real("instance_id", 1), world.Room().active.Tail()->id);
    // With two instances the valid indexes are 0 and 1. A missing index does not stand for slot 0
    // here, unlike with alarms and views; it answers -4 as well.
    EXPECT_EQ(Real("instance_id", 2), -4);
    EXPECT_EQ(Real("instance_id"), -4);
    EXPECT_NE(second, nullptr);
}

TEST_F(BuiltInTableTest, ScriptArgumentsAreReadByCountAndWrittenIntoTheirSlots) {
    ScriptValue first = MakeReal(1);
    ScriptValue second = MakeString("two");
    ScriptValue* args[] = {&first, &second};
    {
        // The scope works on pointers to the caller's values, so a write to an argument changes
        // first or second itself. When it closes, the argument count is back to 0.
        ScriptArgsScope scope(2, args);
        EXPECT_EQ(Real("argument_count"), 2);
        // A numbered argument past the count reads undefined without an error, whereas argument[2]
        // further down raises one.
        EXPECT_EQ(Get("argument2").Kind(), VALUE_UNDEFINED);
        EXPECT_EQ(Text("argument1"), "two");
        ScopedValue read(Get("argument", 1));
        EXPECT_EQ(read->str, second.str);
        // One reference belongs to second and one to read. The reference from the Text call above
        // has already been released.
        EXPECT_EQ(second.str->refCount, 2);
        EXPECT_TRUE(Set("argument0", 5));
        EXPECT_EQ(first.real, 5);
        // Index 20 lies outside the argument slots and falls back to slot 0, so first changes from
        // 5 to 7.
        EXPECT_TRUE(Set("argument", 7, 20)); // slot 0
        EXPECT_EQ(first.real, 7);
        EXPECT_TRUE(Set("argument5", 3)); // past the arguments given: nothing to write into
        EXPECT_EQ(errors.Count(), 0);
        Get("argument", 2);
        EXPECT_EQ(errors.Count(), 1);
        EXPECT_EQ(errors.LastMessage(), "illegal access of argument, argument is not provided to script");
    }
    EXPECT_EQ(Real("argument_count"), 0);
    FreeValue(second);
}

TEST_F(BuiltInTableTest, AnArgumentNReadWithAnIndexReadsAnElementOfItsArray) {
    ScriptValue array = MakeUndefined();
    // Storing element 3 turns the undefined value into an array.
    Array_SetValue(array, MakeReal(42), 3);
    ScriptValue* args[] = {&array};
    {
        ScriptArgsScope scope(1, args);
        EXPECT_EQ(Real("argument0", 3), 42);
        // The write goes into an element of the array and does not replace the argument with 9.
        Set("argument0", 9, 1);
        EXPECT_EQ(Real("argument0", 1), 9);
    }
    FreeValue(array);
}

TEST_F(BuiltInTableTest, TransitionKindIsLoggedAndReadsZero) {
    // Has to exist before the write, as the message is printed by the setter.
    CapturedConsoles consoles;
    Set("transition_kind", 3);
    EXPECT_TRUE(consoles.error.Contains("BUG: Room transitions don't function well - setting to 0"));
    EXPECT_EQ(Real("transition_kind"), 0);
}

TEST_F(BuiltInTableTest, TheRoomSetterQueuesAnExistingRoomAndRefusesOthers) {
    const int room = Room_Add();
    // Set to something other than 0 so that the setter can be seen clearing it.
    Run_Values().transitionKind = 2;
    // The number is rounded, so room + 0.4 still names the room just added.
    Set("room", room + 0.4);
    EXPECT_EQ(Run_State().pendingRoom, room);
    EXPECT_EQ(Run_Values().transitionKind, 0);
    // The room queued above does not stay pending: the failed write replaces it with the abort
    // value.
    Set("room", room + 5);
    EXPECT_EQ(Run_State().pendingRoom, kPendingAbort); // the fatal error ends the game
    EXPECT_EQ(errors.LastMessage(), "Unexisting room number: " + std::to_string(room + 5));
    Room_Reset();
}

TEST_F(BuiltInTableTest, KeyboardVariablesKeepWhatTheInputPartAccepts) {
    Set("keyboard_lastchar", MakeString("A"));
    EXPECT_EQ(Text("keyboard_lastchar"), "A");
    // A number is not taken as a character code; the last character stays "A".
    Set("keyboard_lastchar", 66);
    EXPECT_EQ(Text("keyboard_lastchar"), "A");
    Set("keyboard_lastchar", MakeString(""));
    EXPECT_EQ(Text("keyboard_lastchar"), "");
    // The bytes C3 A9 are UTF-8 for code point E9. The variable keeps the code point and encodes
    // it again when read, so the two bytes come back without the rest of the string.
    Set("keyboard_lastchar", MakeString("\xC3\xA9t\xC3\xA9"));
    EXPECT_EQ(IO_GetLastChar(), 0xE9) << "the first character, not its first byte";
    EXPECT_EQ(Text("keyboard_lastchar"), "\xC3\xA9");
    // 300 is not accepted as a key and the variable still reads 0, while 65 is kept. Mouse button
    // 4 is turned down in the same way.
    Set("keyboard_key", 300);
    EXPECT_EQ(Real("keyboard_key"), 0);
    Set("keyboard_key", 65);
    EXPECT_EQ(Real("keyboard_key"), 65);
    Set("mouse_button", 4);
    EXPECT_EQ(Real("mouse_button"), 0);
    Set("mouse_button", 2);
    EXPECT_EQ(Real("mouse_button"), 2);
    // Longer text is cut: 1024 of the 1500 characters remain. Writing a number empties the string.
    Set("keyboard_string", MakeString(std::string(1500, 'k').c_str()));
    EXPECT_EQ(Text("keyboard_string").size(), 1024u);
    Set("keyboard_string", 1);
    EXPECT_EQ(Text("keyboard_string"), "");
}

TEST_F(BuiltInTableTest, FlagsOfErrorsAndTheScoreDisplayUseTheirOwnThresholds) {
    // The same 0.5 is true for error_occurred and false for show_score. Writing show_score also
    // records that the display was set, even when the flag ends up false.
    Set("error_occurred", 0.5);
    EXPECT_TRUE(Error_Occurred());
    Run_Values().captionDisplaySet = false;
    Set("show_score", 0.5);
    EXPECT_FALSE(Run_Values().showScore);
    EXPECT_TRUE(Run_Values().captionDisplaySet);
}

TEST_F(BuiltInTableTest, CaptionsShareTheStringTheyWereGiven) {
    EXPECT_EQ(Text("caption_score"), "");
    // Written without the Set helper, which would free the value before its reference count could
    // be checked.
    ScriptValue caption = MakeString("Coins: ");
    EXPECT_TRUE(Variable_SetValue(self, Id("caption_score"), kNoIndex, &caption));
    EXPECT_EQ(Run_Values().scoreCaption, caption.str);
    // One reference is held by the local value and one by the run values. Freeing the local one
    // below leaves the stored caption alive until the fixture clears it.
    EXPECT_EQ(caption.str->refCount, 2);
    EXPECT_EQ(Text("caption_score"), "Coins: ");
    FreeValue(caption);
}

TEST_F(BuiltInTableTest, FontTexturePageSizeKeepsTheLow32BitsOfAnInteger) {
    Set("font_texture_page_size", 2048.7);
    EXPECT_EQ(Real("font_texture_page_size"), 2048);
    // 2 to the power 32 plus 512 has 512 in its low half, and that is what is kept. Reals lose
    // their fraction, so 2048.7 reads 2048, and infinity gives 0.
    Set("font_texture_page_size", MakeInt64((int64_t{1} << 32) + 512));
    EXPECT_EQ(Real("font_texture_page_size"), 512);
    Set("font_texture_page_size", INFINITY);
    EXPECT_EQ(Real("font_texture_page_size"), 0);
    // The destructor does not restore this size, so the test ends on an ordinary value and not on
    // 0.
    Set("font_texture_page_size", 1024);
}

TEST_F(BuiltInTableTest, PointerValuesAndUndefinedHaveTheirKinds) {
    const ScriptValue invalid = Get("pointer_invalid");
    EXPECT_EQ(invalid.Kind(), VALUE_PTR);
    // An invalid pointer is the address with all bits set, distinct from the null pointer.
    EXPECT_EQ(reinterpret_cast<intptr_t>(invalid.ptr), -1);
    EXPECT_EQ(Get("pointer_null").ptr, nullptr);
    EXPECT_EQ(Get("undefined").Kind(), VALUE_UNDEFINED);
}

TEST_F(BuiltInTableTest, PhysicsVariablesWithoutABodyReadNothingAndRefuseWritesByWhatIsMissing) {
    // 77 is a marker: a read that fails has to leave the output untouched.
    ScriptValue out = MakeReal(77);
    EXPECT_FALSE(Variable_GetValue(self, Id("phy_rotation"), kNoIndex, &out));
    EXPECT_FALSE(Variable_GetValue(self, Id("phy_collision_x"), 5, &out));
    EXPECT_EQ(out.real, 77);
    // The room is checked before the object. Without a physics world the message is about the
    // room; once one exists below, the same write fails because the object has no physics.
    EXPECT_FALSE(Set("phy_position_x", 100));
    EXPECT_EQ(errors.LastMessage(),
              "Can not set any physics properties as physics has not been in this room.");
    geometry.Room().physicsWorld = MakeMem<CPhysicsWorld>(0.1f, 60);
    EXPECT_FALSE(Set("phy_position_x", 100));
    EXPECT_EQ(errors.LastMessage(), "Can not set the physics property for object \"object\", as physics have "
                                    "not been enabled for this object.");
    EXPECT_FALSE(Set("phy_bullet", 0.51));
    EXPECT_FALSE(Set("phy_mass", 1));                                      // read-only
    EXPECT_FALSE(Variable_GetValue(self, Id("phy_collision_x"), 5, &out)); // the world has no such point
    EXPECT_EQ(out.real, 77);
    geometry.Room().physicsWorld = nullptr;
}

// The no-more-lives and no-more-health events of a builder-made game, logged as they run.
TEST(BuiltInEventsTest, LosingTheLastLifeOrAllHealthRaisesTheirEventsOnlyOnTheWayDown) {
    // Uses a built game in place of the fixture because the events have to belong to an object
    // that has an instance in the running room.
    tarn::test::EventGame game;
    const int lives = game.Logger("lives");
    const int health = game.Logger("health");
    ASSERT_TRUE(
        game.Load(GameDataBuilder()
                      .Header({})
                      .Objects({ObjectDef{.name = "oPlayer", .events = {{7, 6, lives}, {7, 9, health}}}})
                      .Build()));
    game.World().Spawn(0);
    // Outside the fixture, the table has to be filled here and freed at the end.
    Variable_BuiltIn_Init();
    const RunValues saved = Run_Values();
    // Lives and health are global variables, so no instance is passed.
    auto set = [](const char* name, double number) {
        ScriptValue value = MakeReal(number);
        Variable_SetValue(nullptr, Variable_BuiltIn_Find(name), kNoIndex, &value);
    };
    // Assigned directly, past the setter, so the starting value raises no event. From 1, the write
    // of 0.4 crosses to 0 and raises it; -1 starts from 0 and 5 goes up, so neither does.
    Run_Values().lives = 1;
    set("lives", 0.4); // rounds to 0: the event once
    set("lives", -1);
    set("lives", 5);
    // Health keeps its fraction, so 0.1 still counts as above zero. The step to 0 raises the
    // event, and the one from 0 to -5 does not, though -5 is stored.
    Run_Values().health = 0.1;
    set("health", 0);
    set("health", -5);
    EXPECT_EQ(game.LogOf("lives").size(), 1u);
    EXPECT_EQ(game.LogOf("health").size(), 1u);
    EXPECT_EQ(Run_Values().lives, 5);
    EXPECT_EQ(Run_Values().health, -5);
    Run_Values().lives = saved.lives;
    Run_Values().health = saved.health;
    Variable_BuiltIn_Free();
}

TEST(ProgramDirectoryTest, CutsBeforeTheLastSeparatorAndDropsOneTrailingSeparator) {
    EXPECT_EQ(Variable_ProgramDirectory("/opt/game/tarn"), "/opt/game");
    // Cutting at the last separator leaves "/opt/game/", and dropping one trailing separator gives
    // "/opt/game".
    EXPECT_EQ(Variable_ProgramDirectory("/opt/game//tarn"), "/opt/game");
    EXPECT_EQ(Variable_ProgramDirectory("C:\\Games\\tarn.exe"), "C:\\Games");
    // Without a separator there is no directory part, and the result is empty.
    EXPECT_EQ(Variable_ProgramDirectory("tarn"), "");
}

} // namespace
