// The one helper that makes the persistent controllers oTempo and oClima: one of each through a walk
// over the game's rooms with the helper called every frame (as the pause object's Step calls it), and
// never a second one beside a deactivated controller.
#include <gtest/gtest.h>

#include "Game/ScreenAndAmbience/AmbienceSupport.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"

namespace {
using namespace game;
using tarn::test::AmbienceRun;
using tarn::test::EnsureControllers;
using tarn::test::ErrorsWith;
using tarn::test::Play;

// The room's instances of the object, awake or asleep.
int Held(const Play& play, ObjectId object) {
    int asleep = 0;
    for (const Inst i : play.Deactivated())
        asleep += Trunc(i[object_index]) == object.index ? 1 : 0;
    return play.Count(object) + asleep;
}

TEST(AmbienceControllers, OneOfEachThroughAWalkOverTheRooms) {
    Play play(AmbienceRun(rm::room_title, {.weather = true}));
    EnsureControllers(play);
    const int tempo = play.First(obj::oTempo).Id();
    for (const RoomId next : {rm::room_map1, rm::room_level1, rm::room_level2, rm::room_credits}) {
        SCOPED_TRACE(next.index);
        const int from = play.Room();
        play.As(Inst(), [&] { ChangeRoom(next); });
        for (int frame = 0; frame < 400 && play.Room() != next.index; ++frame) {
            play.ForgetCalls();
            play.Frames(1);
            EnsureControllers(play);
            ASSERT_EQ(Held(play, obj::oTempo), 1) << "frame " << play.FrameCount();
            ASSERT_EQ(Held(play, obj::oClima), 1) << "frame " << play.FrameCount();
            if (play.Room() == rm::room_title.index && from == rm::room_title.index) {
                EXPECT_TRUE(play.CallsOf("surface_set_target").empty()) << "no night layer over the title";
                EXPECT_TRUE(play.CallsOf("effect_create_above").empty()) << "no weather over the title";
            }
        }
        ASSERT_EQ(play.Room(), next.index);
        play.Frames(60);
        EXPECT_EQ(play.First(obj::oTempo).Id(), tempo) << "the same controller, carried along";
    }
    EXPECT_EQ(ErrorsWith(play, "Trying to use non-existing surface."), 0);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// A controller switched off by its settings toggle sleeps: the helper makes no second one, and once
// every instance wakes (as at the next room change) there is still one.
TEST(AmbienceControllers, ADeactivatedControllerIsNotMadeASecondTime) {
    for (const ObjectId controller : {obj::oTempo, obj::oClima}) {
        SCOPED_TRACE(controller.index);
        Play play(AmbienceRun(rm::room_level1));
        EnsureControllers(play);
        play.As(Inst(), [&] { fn::instance_deactivate_object(controller); });
        play.Frames(1);
        ASSERT_EQ(play.Count(controller), 0);
        EnsureControllers(play);
        EXPECT_EQ(Held(play, controller), 1);
        play.As(Inst(), [] { fn::instance_activate_all(); });
        play.Frames(1);
        EXPECT_EQ(play.Count(controller), 1);
        EXPECT_EQ(play.Count(obj::oTempo) + play.Count(obj::oClima), 2);
    }
}
} // namespace
