// The action group on its own: its registration, and the actions' edge cases on instances of a
// geometry world.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Files/Base/Random.h"
#include "Files/Code/Code_Compare.h"
#include "Files/Function/Function_Action.h"
#include "Files/Function/Function_ActionBuiltins.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Object/Object_Event.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Run/Run_Score.h"
#include "support/BuiltinCall.h"
#include "support/ErrorCapture.h"
#include "support/GeometryWorld.h"

namespace {
using tarn::test::CallBuiltinNamed;
using tarn::test::ErrorCapture;
using tarn::test::GeometryWorld;
using tarn::test::HeldValue;
using tarn::test::MarkedReal;

// Registers the action group alone and runs its actions by name on an instance of a small geometry
// world, which serves as both self and other. Arguments go in as script values; the tests then
// check the returned answer, the instance's fields, the particle state or the captured error text.
// Several tests compare two routes to one result, such as plain against marked reals, or an
// action's answer against the comparison function. Registry, particles, relative flag and epsilon
// are shared state, so the fixture clears or restores them around each test.
class ActionFunctions : public ::testing::Test {
protected:
    // The old registry and particles go before the group is registered, so the count test sees
    // just this group and the particle tests start with no system. The sprite must exist before
    // object 0 can use it, and the object before an instance of it is placed.
    ActionFunctions() {
        Function_Free();
        Particle_ResetAll();
        InitActionFunctions();
        sprite = world.AddSprite();
        world.AddObject(0, sprite);
        self = world.Place(0, 100, 50);
    }
    ~ActionFunctions() override {
        Function_Free();
        Particle_ResetAll();
        Event_ArgumentRelative() = false;
        Math_SetEpsilon(1e-10); // the start's tolerance, for a test that changed it
    }
    // The action on self with real arguments; its result a real, NaN when it leaves none.
    double Act(const char* name, std::initializer_list<double> arguments = {}) {
        std::vector<ScriptValue> values;
        for (const double a : arguments)
            values.push_back(MakeReal(a));
        const ScriptValue result = CallBuiltinNamed(name, values, self, self);
        // NaN compares unequal to everything, so an action that leaves no real can't slip through
        // a check against 0 or 1; a test that expects no result asks for NaN explicitly.
        return result.Kind() == VALUE_REAL ? result.real : std::nan("");
    }
    void Relative(bool on) { Event_ArgumentRelative() = on; }
    // The runtime errors shown so far, fatal or not.
    int Reported() const {
        // Counts the marker in the whole captured text, so the number only grows during a test. To
        // check a single call, take the count before it and compare afterwards.
        const std::string output = errors.Output();
        int count = 0;
        for (size_t at = output.find("ERROR!!!"); at != std::string::npos; at = output.find("ERROR!!!", at + 1))
            ++count;
        return count;
    }

    // Members are destroyed in reverse order, so the world goes down while the capture is still in
    // place.
    ErrorCapture errors;
    GeometryWorld world;
    int sprite;
    CInstance* self;
};

TEST_F(ActionFunctions, AllActionsAreRegisteredWithTheirCountsAndFlagZero) {
    const std::vector<std::pair<const char*, int>> names = {
        {"action_move", 2}, {"action_set_motion", 2}, {"action_set_hspeed", 1}, {"action_set_vspeed", 1},
        {"action_set_gravity", 2}, {"action_set_friction", 1}, {"action_move_point", 3}, {"action_move_to", 2},
        {"action_move_start", 0}, {"action_move_random", 2}, {"action_snap", 2}, {"action_wrap", 1},
        {"action_reverse_xdir", 0}, {"action_reverse_ydir", 0}, {"action_move_contact", 3}, {"action_bounce", 2},
        {"action_path", 4}, {"action_path_end", 0}, {"action_path_position", 1}, {"action_path_speed", 1},
        {"action_linear_step", 4}, {"action_potential_step", 4}, {"action_create_object", 3},
        {"action_create_object_motion", 5}, {"action_create_object_random", 6}, {"action_change_object", 2},
        {"action_kill_object", 0}, {"action_kill_position", 2}, {"action_set_sprite", 2}, {"action_sprite_set", 3},
        {"action_sprite_transform", 4}, {"action_sprite_color", 2}, {"action_sprite_colour", 2},
        {"action_sound", 2}, {"action_end_sound", 1}, {"action_if_sound", 1}, {"action_previous_room", 0},
        {"action_next_room", 0}, {"action_current_room", 0}, {"action_another_room", 1},
        {"action_if_previous_room", 0}, {"action_if_next_room", 0}, {"action_set_alarm", 2}, {"action_sleep", 2},
        {"action_set_timeline", 2}, {"action_set_timeline_position", 1}, {"action_set_timeline_speed", 1},
        {"action_timeline_set", 4}, {"action_timeline_start", 0}, {"action_timeline_pause", 0},
        {"action_timeline_stop", 0}, {"action_message", 1}, {"action_show_info", 0}, {"action_show_video", 3},
        {"action_end_game", 0}, {"action_restart_game", 0}, {"action_save_game", 1}, {"action_load_game", 1},
        {"action_replace_sprite", 3}, {"action_replace_sound", 2}, {"action_replace_background", 2},
        {"action_set_relative", 1}, {"action_if", 1}, {"action_if_empty", 3}, {"action_if_collision", 3},
        {"action_if_object", 3}, {"action_if_number", 3}, {"action_if_question", 1}, {"action_if_dice", 1},
        {"action_if_mouse", 1}, {"action_if_aligned", 2}, {"action_if_variable", 3}, {"action_execute_script", 6},
        {"action_inherited", 0}, {"action_draw_variable", 3}, {"action_set_score", 1}, {"action_if_score", 2},
        {"action_draw_score", 3}, {"action_highscore_show", 11}, {"action_highscore_clear", 0},
        {"action_set_life", 1}, {"action_if_life", 2}, {"action_draw_life", 3}, {"action_draw_life_images", 3},
        {"action_set_health", 1}, {"action_if_health", 2}, {"action_draw_health", 6}, {"action_set_caption", 6},
        {"action_partsyst_create", 1}, {"action_partsyst_destroy", 0}, {"action_partsyst_clear", 0},
        {"action_parttype_create", 6}, {"action_parttype_create_old", 6}, {"action_parttype_color", 6},
        {"action_parttype_colour", 6}, {"action_parttype_life", 3}, {"action_parttype_speed", 6},
        {"action_parttype_gravity", 3}, {"action_parttype_secondary", 5}, {"action_partemit_create", 6},
        {"action_partemit_destroy", 1}, {"action_partemit_burst", 3}, {"action_partemit_stream", 3},
        {"action_cd_play", 2}, {"action_cd_stop", 0}, {"action_cd_pause", 0}, {"action_cd_resume", 0},
        {"action_cd_present", 0}, {"action_cd_playing", 0}, {"action_set_cursor", 2}, {"action_webpage", 1},
        {"action_fullscreen", 1}, {"action_snapshot", 1}, {"action_effect", 6}, {"action_draw_sprite", 4},
        {"action_draw_background", 4}, {"action_draw_text", 3}, {"action_draw_text_transformed", 6},
        {"action_draw_rectangle", 5}, {"action_draw_gradient_hor", 6}, {"action_draw_gradient_vert", 6},
        {"action_draw_ellipse", 5}, {"action_draw_ellipse_gradient", 6}, {"action_draw_line", 4},
        {"action_draw_arrow", 5}, {"action_color", 1}, {"action_colour", 1}, {"action_font", 2},
        {"action_path_old", 3}, {"action_draw_font", 1}, {"action_draw_font_old", 6}, {"action_fill_color", 1},
        {"action_fill_colour", 1}, {"action_line_color", 1}, {"action_line_colour", 1}, {"action_highscore", 0},
    };
    // The table size and the registry count are checked against the same number, and each name is
    // then looked up. An action added or dropped on one side only fails here, so a new action
    // needs a row above and both numbers raised.
    ASSERT_EQ(names.size(), 136u);
    EXPECT_EQ(Function_Count(), 136);
    for (const auto& [name, count] : names) {
        int id = -1;
        // The assertion ends the test when a name is missing, so the lookups below it are not made
        // with id -1.
        ASSERT_TRUE(Function_Find(name, &id)) << name;
        EXPECT_EQ(Function_Get(id)->argumentCount, count) << name;
        EXPECT_EQ(Function_Get(id)->flag, 0) << name;
    }
    // These seven names must share one function with action_path_old. Comparing the function
    // pointers shows that without calling any of them.
    int nothing = -1, other = -1;
    Function_Find("action_path_old", &nothing);
    for (const char* name : {"action_draw_font", "action_draw_font_old", "action_fill_color", "action_fill_colour",
                             "action_line_color", "action_line_colour", "action_highscore"}) {
        Function_Find(name, &other);
        EXPECT_EQ(Function_Get(other)->function, Function_Get(nothing)->function) << name;
    }
    // Registration alone creates nothing: the system and every slot hold -1, the mark for empty,
    // until an action first needs them.
    const ActionParticleState& particles = Action_Particles();
    EXPECT_EQ(particles.system, -1);
    for (int slot = 0; slot < kActionParticleSlots; ++slot)
        EXPECT_TRUE(particles.types[slot] == -1 && particles.emitters[slot] == -1) << slot;
}

TEST_F(ActionFunctions, MoveTakesANineCharacterGrid) {
    // The nine characters are counted from 0, and a '1' chooses a direction. The held text stays
    // alive for the whole call, and 3 is the speed that each chosen direction should set.
    const auto move = [&](const char* directions) {
        HeldValue text(directions);
        CallBuiltinNamed("action_move", {*text, MakeReal(3)}, self, self);
    };
    // A speed and direction that differ from what the action would set, so that an all-zero grid
    // can be seen to leave both alone.
    self->SetDirection(90);
    self->SetSpeed(2);
    move("000000000");
    EXPECT_FLOAT_EQ(self->speed, 2) << "no direction chosen: nothing changes";
    EXPECT_FLOAT_EQ(self->direction, 90);
    move("000001000");
    EXPECT_FLOAT_EQ(self->speed, 3);
    EXPECT_FLOAT_EQ(self->direction, 0) << "position 5 is right";
    move("000000010");
    EXPECT_FLOAT_EQ(self->direction, 90) << "position 7 is up";
    move("000010000");
    EXPECT_FLOAT_EQ(self->speed, 0) << "the middle stops";
    EXPECT_FLOAT_EQ(self->direction, 0);
    EXPECT_EQ(Reported(), 0);
    // Eight characters instead of nine. The check just above shows that the valid grids reported
    // nothing, so this message comes from the short text.
    move("00001000");
    EXPECT_EQ(errors.LastMessage(), "Wrong argument to action_move().");
}

TEST_F(ActionFunctions, RelativeAlarmsAddOnlyToARunningAlarm) {
    struct Case {
        int before;
        bool relative;
        int expected;
    };
    // With 5 steps left, a relative 3 gives 8 and an absolute one gives 3. An alarm at -1 is not
    // running, so a relative 3 starts it at 3 and not at 2.
    for (const Case c : {Case{5, false, 3}, Case{5, true, 8}, Case{-1, true, 3}}) {
        self->SetAlarm(2, c.before);
        Relative(c.relative);
        Act("action_set_alarm", {3, 2});
        EXPECT_EQ(self->GetAlarm(2), c.expected) << c.before << " " << c.relative;
    }
    // The last case left the relative flag on, which this step relies on. The sum 2147483000 +
    // 1000000 is past the int range, so it stops at the largest int instead of wrapping to a
    // negative alarm.
    self->SetAlarm(2, 2147483000);
    Act("action_set_alarm", {1e6, 2});
    EXPECT_EQ(self->GetAlarm(2), 2147483647) << "kept in range";
}

TEST_F(ActionFunctions, DiceOfOneSideOrLessAlwaysHoldAndOthersDrawSafely) {
    for (const double sides : {1.0, 0.5, -3.0})
        EXPECT_EQ(Act("action_if_dice", {sides}), 1) << sides;
    EXPECT_EQ(Act("action_if_dice", {std::nan("")}), 1) << "NaN reads as 0 sides";
    EXPECT_EQ(Act("action_if_dice", {1e300}), 0) << "a count no draw can take";
    // Two sides should hold about 200 times in 400. The standard deviation is 10, so the limits of
    // 150 and 250 lie five deviations out and a fair draw practically never fails them, though no
    // seed is set here.
    int held = 0;
    for (int i = 0; i < 400; ++i)
        held += Act("action_if_dice", {2}) == 1;
    EXPECT_GT(held, 150);
    EXPECT_LT(held, 250);
}

TEST_F(ActionFunctions, ParticleTypeSlotsMakeTheSystemOnFirstUse) {
    Act("action_parttype_life", {3, 10, 20});
    // This is a reference to the live state, so later actions show through it. The type index is
    // copied further down for that reason: it has to keep the old value for the comparison.
    const ActionParticleState& state = Action_Particles();
    ASSERT_TRUE(ParticleSystem_Exists(state.system));
    ASSERT_GE(state.types[3], 0);
    EXPECT_EQ(ParticleType_Get(state.types[3])->lifeMin, 10);
    EXPECT_EQ(ParticleType_Get(state.types[3])->lifeMax, 20);
    // Only the slot that was named gets a type; its neighbour stays empty.
    EXPECT_EQ(state.types[2], -1);
    const int type = state.types[3];
    Act("action_parttype_gravity", {3, 1, 270});
    EXPECT_EQ(state.types[3], type) << "the slot keeps its type";
    Act("action_parttype_life", {16, 1, 2});
    Act("action_parttype_life", {-1, 1, 2});
    EXPECT_EQ(Reported(), 0) << "a slot out of range is an empty slot: nothing happens";
}

TEST_F(ActionFunctions, BurstsNeedAnEmitterInTheirSlot) {
    // The burst needs both a particle type and an emitter in slot 0, so both are made first. Its 7
    // particles are then counted in the system that the type action created.
    Act("action_parttype_life", {0, 5, 5});
    Act("action_partemit_create", {0, 0, 10, 20, 10, 20});
    Act("action_partemit_burst", {0, 0, 7});
    EXPECT_EQ(ParticleSystem_ParticleCount(Action_Particles().system), 7);
    EXPECT_EQ(Reported(), 0);
    Act("action_partemit_destroy", {0});
    for (const double slot : {0.0, 16.0, -1.0}) {
        // Each pass expects the same message, so the text alone could be left over from the pass
        // before. The count going up by one shows that this call reported it.
        const int before = Reported();
        Act("action_partemit_burst", {slot, 0, 7});
        EXPECT_EQ(Reported(), before + 1) << slot;
        EXPECT_EQ(errors.LastMessage(), "The particle emitter must first be created.");
    }
    // Slot 3 never had an emitter, unlike slot 0, which was emptied; streaming reports it just as
    // bursting does.
    Act("action_partemit_stream", {3, 0, 1});
    EXPECT_EQ(errors.LastMessage(), "The particle emitter must first be created.");
}

TEST_F(ActionFunctions, TheHighscoreTableFillsTheBoxCentredOnTheRoom) {
    struct Drawn {
        float x, y;
    };
    // Being static, the vector can be used by the lambda below without a capture. It also outlives
    // the test, so it is cleared before use in case the test runs again in the same process.
    static std::vector<Drawn> drawn;
    drawn.clear();
    HighscoreTextHooks& hooks = Highscore_TextHooks();
    // The hooks are shared, so a copy is kept and put back right after the action. That has to
    // come before the size assertion, which leaves the test at once when it fails.
    const HighscoreTextHooks saved = hooks;
    hooks.draw = [](float x, float y, const char*, int, int) { drawn.push_back({x, y}); };
    hooks.width = [](const char*, int, int) { return 0.0f; };
    // The room's centre is (320, 240), so the 200 by 200 box runs from 220 to 420 and from 140 to
    // 340. The tenth rank starts at 140 + 9 * 20 = 320.
    world.Room().width = 640;
    world.Room().height = 480;
    Act("action_highscore_show", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    hooks = saved;
    ASSERT_EQ(drawn.size(), 20u) << "ten names and ten scores";
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const Drawn& d : drawn) {
        left = std::min(left, d.x);
        right = std::max(right, d.x);
        top = std::min(top, d.y);
        bottom = std::max(bottom, d.y);
    }
    EXPECT_EQ(left, 220);
    EXPECT_EQ(right, 420) << "scores end at the right edge (their width is 0 here)";
    EXPECT_EQ(top, 140);
    EXPECT_EQ(bottom, 320) << "one rank every 20 pixels down to 340";
}

TEST_F(ActionFunctions, TimeLinesStartAndLoopByTheirOptions) {
    // The third option chooses whether the time line starts, with 0 for yes, and the fourth
    // whether it loops, with 1 for yes. The second call flips both, so neither result can come
    // from a default.
    Act("action_timeline_set", {2, 7, 1, 1});
    EXPECT_EQ(self->timelineIndex, 2);
    EXPECT_FLOAT_EQ(self->timelinePosition, 7);
    EXPECT_FALSE(self->timelineRunning) << "start option 1 leaves it stopped";
    EXPECT_TRUE(self->timelineLoop);
    Act("action_timeline_set", {2, 0, 0, 0});
    EXPECT_TRUE(self->timelineRunning);
    EXPECT_FALSE(self->timelineLoop);
    Act("action_timeline_stop");
    EXPECT_FALSE(self->timelineRunning);
}

TEST_F(ActionFunctions, WrapTwoWrapsBothWays) {
    world.Room().width = 640;
    world.Room().height = 480;
    self->SetPosition(700, 500);
    // Both speeds point the way the instance has already left the room, right and down.
    self->SetHSpeed(2);
    self->SetVSpeed(2);
    Act("action_wrap", {2});
    // Wrapping takes off the room's size and 16 pixels more, so 700 becomes 44 and 500 becomes 4.
    EXPECT_FLOAT_EQ(self->x, 700 - 640 - 16);
    EXPECT_FLOAT_EQ(self->y, 500 - 480 - 16);
    // The position is set again because the first wrap moved it. Option 0 wraps x alone, so y
    // stays at 500 although it lies below the room.
    self->SetPosition(700, 500);
    Act("action_wrap", {0});
    EXPECT_FLOAT_EQ(self->x, 700 - 640 - 16);
    EXPECT_FLOAT_EQ(self->y, 500);
}

TEST_F(ActionFunctions, ARandomJumpWithABoxAsWideAsTheRoomKeepsItsColumnWithoutADraw) {
    world.Room().width = 640;
    world.Room().height = 480;
    // The box reaches from 0 to 640, the full room width, so there is no other column to choose.
    // The height of 15 still leaves many rows.
    world.AddObject(1, world.AddSprite({.right = 640, .bottom = 15}));
    CInstance* wide = world.Place(1, 0, 0);
    Random_Seed(5);
    CallBuiltinNamed("action_move_random", {MakeReal(0), MakeReal(0)}, wide, wide);
    const uint32_t afterAction = Random_Next();
    // Replays the same seed with a single draw and compares the number that follows. If the action
    // had also drawn for the column, its sequence would be one step further on and the two numbers
    // would differ.
    Random_Seed(5);
    Random_Next(); // the row's draw alone
    EXPECT_EQ(afterAction, Random_Next());
    EXPECT_FLOAT_EQ(wide->x, 0);
    EXPECT_GE(wide->y, 0);
    EXPECT_LE(wide->y + 15, 480);
}

TEST_F(ActionFunctions, QuestionsAnswerOneOrZero) {
    // The third argument picks the question: 0 equal, 1 smaller, 2 larger, 3 smaller or equal, 4
    // larger or equal. The 1e-12 between the first two values is below the tolerance of 1e-10.
    EXPECT_EQ(Act("action_if_variable", {1, 1 + 1e-12, 0}), 1) << "within the math epsilon";
    EXPECT_EQ(Act("action_if_variable", {1, 2, 1}), 1);
    EXPECT_EQ(Act("action_if_variable", {1, 2, 4}), 0);
    EXPECT_EQ(Act("action_if_variable", {2, 2, 3}), 1);
    // Self stands at (100, 50), and both coordinates are multiples of their grid steps 50 and 25.
    EXPECT_EQ(Act("action_if_aligned", {50, 25}), 1);
    EXPECT_EQ(Act("action_if_aligned", {30, 0}), 0);
    EXPECT_EQ(Act("action_if_empty", {0, 0, 1}), 1) << "self itself is no other instance";
    EXPECT_EQ(Act("action_if_collision", {0, 0, 1}), 0);
    // The world holds one instance of object 0, so asking for exactly 1 holds, and so does asking
    // for fewer than 2.
    EXPECT_EQ(Act("action_if_number", {0, 1, 0}), 1);
    EXPECT_EQ(Act("action_if_number", {0, 2, 1}), 1);
    HeldValue text("shared");
    // The count is read first because the held text already owns a reference. The answer points at
    // the same string and adds one reference of its own, so the count rises by exactly one while
    // the answer lives.
    const int before = text->str->refCount;
    const HeldValue answer = tarn::test::CallNamed("action_if", {text}, self, self);
    EXPECT_EQ(answer->str, text->str) << "action_if hands back its argument";
    EXPECT_EQ(text->str->refCount, before + 1);
    EXPECT_TRUE(std::isnan(Act("action_set_score", {1}))) << "no result leaves undefined";
}

// The question on two values answers by CompareValues for every pair of kinds: reals and bools
// (compared in the builtin itself) beside integers, texts and undefined, at the edges of the
// tolerance, with NaN and the infinities, and with a changed epsilon.
TEST_F(ActionFunctions, TheVariableQuestionOrdersEveryPairAsCompareValues) {
    ScriptValue marked = MakeReal(3);
    // The number is still 3, but the raw kind no longer equals that of a plain real, so code that
    // tests the raw kind for a plain real has to treat it differently.
    marked.kind |= 0x1000000; // a mark above the kind
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // The values near 3 sit on both sides of the tolerance: 3 + 1e-11 equals 3 at an epsilon of
    // 1e-10 and 3 + 2e-10 doesn't, while at 0.5 both do.
    const HeldValue values[] = {
        MakeReal(3), MakeReal(3 + 1e-11), MakeReal(3 + 2e-10), MakeReal(-3), MakeReal(0), MakeReal(-0.0),
        MakeReal(nan), MakeReal(inf), MakeReal(-inf), MakeBool(true), MakeBool(false), marked, MakeInt32(3),
        MakeInt64(-3), "3", "b", HeldValue(),
    };
    for (const double epsilon : {1e-10, 0.5}) {
        // The builtin takes its tolerance from this global setting, so it must match the epsilon
        // handed to CompareValues below. The fixture's destructor puts the usual value back.
        Math_SetEpsilon(epsilon);
        for (const HeldValue& a : values)
            for (const HeldValue& b : values) {
                const int order = CompareValues(*a, *b, epsilon);
                // The index is the operation number. For 3 against -3 the order is positive, so
                // operations 2 and 4 answer 1 and the other three answer 0.
                const bool answers[] = {order == 0, order < 0, order > 0, order <= 0, order >= 0};
                for (int operation = 0; operation <= 4; ++operation) {
                    const ScriptValue result =
                        CallBuiltinNamed("action_if_variable", {*a, *b, MakeReal(operation)}, self, self);
                    EXPECT_EQ(result.real, answers[operation] ? 1 : 0)
                        << "kinds " << a->kind << " and " << b->kind << ", reals " << a->real << " and "
                        << b->real << ", operation " << operation << ", epsilon " << epsilon;
                }
            }
    }
}

// The operation is read as an int: a fraction truncates, and every operation but 1-4 (NaN, the
// infinities and counts past the range read as 0 or the smallest int) asks for equality.
TEST_F(ActionFunctions, TheVariableQuestionAsksForEqualityOutsideItsFourOperations) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // Two questions tell the operations apart. 1.9 truncates to 1, so 1 against 2 holds and 2
    // against 2 doesn't; 2.5 becomes 2 and neither holds; 3.99 becomes 3 and both hold. Equality
    // gives false, then true.
    const struct {
        double operation;
        bool smaller; // the answer for 1 against 2
        bool equal;   // for 2 against 2
    } cases[] = {
        {1.9, true, false}, {2.5, false, false}, {3.99, true, true}, {4.2, false, true},
        {-1, false, true},  {5, false, true},    {-0.5, false, true}, {1e10, false, true},
        {-3e9, false, true}, {nan, false, true}, {inf, false, true},  {-inf, false, true},
    };
    for (const auto& c : cases) {
        const ScriptValue smaller =
            CallBuiltinNamed("action_if_variable", {MakeReal(1), MakeReal(2), MakeReal(c.operation)}, self, self);
        const ScriptValue equal =
            CallBuiltinNamed("action_if_variable", {MakeReal(2), MakeReal(2), MakeReal(c.operation)}, self, self);
        EXPECT_EQ(smaller.real, c.smaller ? 1 : 0) << "operation " << c.operation;
        EXPECT_EQ(equal.real, c.equal ? 1 : 0) << "operation " << c.operation;
    }
}

// Plain reals (read by the question itself) answer as the same reals read by the readers for every
// kind, for every operation at the edges of its int reading and for pairs at the tolerance's edges.
TEST_F(ActionFunctions, TheVariableQuestionOnPlainRealsAnswersAsOnAnyKinds) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, double> pairs[] = {{1, 2}, {2, 1}, {2, 2}, {2, 2 + 1e-11}, {2, 2 + 2e-10},
                                               {-0.0, 0}, {nan, 1}, {1, nan}, {inf, inf}, {-inf, 5}};
    // The list brackets the points where the int reading changes: -0.99 and 0.5 truncate to 0,
    // 1.99 to 1 and 4.99 to 4, while 5 is the first whole number above the known operations.
    const double operations[] = {-1.5, -1, -0.99, -0.0, 0,    0.5,  1,   1.99, 2,   3,
                                 4,    4.99, 5,   5.5,  1e10, -3e9, nan, inf,  -inf};
    for (const auto& [a, b] : pairs)
        for (const double operation : operations) {
            const ScriptValue plain = CallBuiltinNamed(
                "action_if_variable", {MakeReal(a), MakeReal(b), MakeReal(operation)}, self, self);
            // The same three numbers again, marked so that they take the general route. The two
            // routes must agree on all 190 combinations of pair and operation.
            const ScriptValue marked = CallBuiltinNamed(
                "action_if_variable", {MarkedReal(a), MarkedReal(b), MarkedReal(operation)}, self, self);
            // Checks the raw kind, so the answer must be a plain real with no extra bits set.
            EXPECT_EQ(plain.kind, VALUE_REAL);
            EXPECT_EQ(plain.real, marked.real) << a << " against " << b << ", operation " << operation;
        }
}

// A point of two plain reals (read by the action itself) moves self where the same reals read by the
// readers for every kind move a twin, relative or not: NaN and the infinities read as 0, and a real
// rounds to its float.
TEST_F(ActionFunctions, MoveToTakesPlainRealsAsTheReadersTakeThem) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // 16777217 is 2^24 + 1, which a float can't hold and rounds to 16777216. 1e-45 rounds to the
    // smallest float above zero. 0.1 is inexact in both types, and the other points cover negative
    // zero, NaN and the infinities.
    const std::pair<double, double> points[] = {{7.25, -3.5}, {-0.0, 0.1},  {nan, 4},      {5, inf},
                                                {-inf, nan},  {100, 50},    {16777217.0, 1e-45}};
    // A second instance of the same object at the same place, so the argument route is the only
    // difference between the two moves.
    CInstance* twin = world.Place(0, 100, 50);
    for (const bool relative : {false, true})
        for (const auto& [x, y] : points) {
            // Both instances go back to the start before each point; otherwise relative moves
            // would add up and a difference in one point would carry over into the next.
            self->SetPosition(100, 50);
            twin->SetPosition(100, 50);
            Relative(relative);
            CallBuiltinNamed("action_move_to", {MakeReal(x), MakeReal(y)}, self, self);
            CallBuiltinNamed("action_move_to", {MarkedReal(x), MarkedReal(y)}, twin, twin);
            // Bits are compared instead of floats, because == takes -0.0 and 0.0 as equal and
            // finds NaN unequal to itself.
            EXPECT_EQ(std::bit_cast<uint32_t>(self->x), std::bit_cast<uint32_t>(twin->x))
                << x << ", relative " << relative;
            EXPECT_EQ(std::bit_cast<uint32_t>(self->y), std::bit_cast<uint32_t>(twin->y))
                << y << ", relative " << relative;
        }
}

TEST_F(ActionFunctions, MissingResourcesAreReported) {
    // Each case pairs an action on an index that doesn't exist with its exact message. The world
    // has only object 0, so 7 names no object.
    struct Case {
        const char* action;
        std::vector<double> arguments;
        std::string message;
    };
    const Case cases[] = {
        {"action_create_object", {7, 0, 0}, "Creating instance for non-existing object: 7"},
        {"action_sound", {99, 0}, "Trying to play non-existing sound."},
        {"action_end_sound", {99}, "Trying to stop non-existing sound."},
        {"action_draw_sprite", {99, 0, 0, 0}, "Trying to draw a non-existing sprite."},
        {"action_draw_background", {99, 0, 0, 0}, "Trying to draw a non-existing background."},
    };
    for (const Case& c : cases) {
        // Act takes an initializer list, which can't be made from a vector at run time, so the
        // values are built by hand here.
        std::vector<ScriptValue> values;
        for (const double a : c.arguments)
            values.push_back(MakeReal(a));
        CallBuiltinNamed(c.action, values, self, self);
        EXPECT_EQ(errors.LastMessage(), c.message) << c.action;
    }
    HeldValue file("no-such-file.png");
    // The file is missing in both calls, which shows the order of the checks: with sprite 99 the
    // missing resource is reported first, and only an existing sprite gets as far as the file.
    CallBuiltinNamed("action_replace_sprite", {MakeReal(99), *file, MakeReal(1)}, self, self);
    EXPECT_EQ(errors.LastMessage(), "Trying to replace non-existing resource.");
    CallBuiltinNamed("action_replace_sprite", {MakeReal(sprite), *file, MakeReal(1)}, self, self);
    EXPECT_EQ(errors.LastMessage(), "File does not exist.");
    // Asking whether a missing sound plays is a plain 0, unlike playing or stopping it, which
    // reports an error.
    EXPECT_EQ(Act("action_if_sound", {99}), 0);
    const int before = Reported();
    // Objects 7 to 10 are all missing. Creating object 7 directly reported an error above, but the
    // random choice skips missing ones, so the count must not move.
    Act("action_create_object_random", {7, 8, 9, 10, 0, 0});
    EXPECT_EQ(Reported(), before) << "none of the four exists: nothing, silently";
}

} // namespace
