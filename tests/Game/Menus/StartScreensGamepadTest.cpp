// The one gamepad connection handler as the start screens carry it, on the real game.win: a
// pad found is told and tuned, a pad lost only told, nothing while the carrier's switch is off,
// an event type that is no text told as "Event = " alone, and each carrier of the start screens
// tells once.
#include <gtest/gtest.h>

#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Game/StoryAndLevelEnd/TransitionSupport.h"
#include "Game/support/StartUp.h"
#include "support/BuiltinCall.h"

namespace {
using namespace game;
using tarn::test::CallReal;
using tarn::test::Play;

// The output from `from` on.
std::string Told(const Play& play, size_t from) {
    return play.Output().substr(from);
}

// A system event with this map, as the runner queues a connection change.
void PostSystemEvent(const DsMapGroup (&entries)[2]) {
    int map;
    {
        const DSLock lock;
        map = DsMap_CreateWithValues(entries, 2);
    }
    Async_CreateEventWithDsMap(map, kOtherSystemEvent);
}

TEST(StartScreensGamepad, APadFoundIsToldAndTunedAndAPadLostOnlyTold) {
    Play play;
    play.As(Inst(), [] {
        fn::gamepad_set_axis_deadzone(0, 0.2);
        fn::gamepad_set_button_threshold(0, 0.7);
    });
    size_t from = play.Output().size();
    const int first = play.ConnectPad();
    play.Frames(2);
    EXPECT_EQ(Told(play, from), "Event = gamepad discovered\nPad = 0\n");
    EXPECT_EQ(CallReal("gamepad_get_axis_deadzone", {0}), 0.5);
    EXPECT_NEAR(CallReal("gamepad_get_button_threshold", {0}), 0.1, 1e-6);

    const int second = play.ConnectPad();
    play.Frames(2);
    from = play.Output().size();
    play.ForgetCalls();
    play.DisconnectPad(second);
    play.Frames(2);
    EXPECT_EQ(Told(play, from), "Event = gamepad lost\nPad = 1\n");
    EXPECT_TRUE(play.CallsOf("gamepad_set_axis_deadzone").empty());
    EXPECT_TRUE(play.CallsOf("gamepad_set_button_threshold").empty());
    EXPECT_EQ(play.First(obj::oInit)[pad], 0) << "the carrier's own slot stays";
    play.DisconnectPad(first);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

TEST(StartScreensGamepad, NothingWhileTheCarriersSwitchIsOff) {
    Play play;
    play.First(obj::oInit)[ligaDetectaControle] = 0;
    const size_t from = play.Output().size();
    play.ForgetCalls();
    const int pad = play.ConnectPad();
    play.Frames(2);
    EXPECT_EQ(Told(play, from), "");
    EXPECT_TRUE(play.CallsOf("ds_map_find_value").empty());
    EXPECT_TRUE(play.CallsOf("gamepad_set_axis_deadzone").empty());
    play.DisconnectPad(pad);
}

// A type that is no text adds nothing to its line (and raises nothing); a slot that names no pad
// is told and its settings are ignored.
TEST(StartScreensGamepad, OddEventsAreToldWithoutHarm) {
    Play play;
    const size_t from = play.Output().size();
    PostSystemEvent({{"event_type", 3, nullptr}, {"pad_index", 0, nullptr}});
    play.Frames(1);
    PostSystemEvent({{"event_type", 0, "gamepad discovered"}, {"pad_index", -1, nullptr}});
    play.Frames(1);
    EXPECT_EQ(Told(play, from), "Event = \nPad = 0\nEvent = gamepad discovered\nPad = -1\n");
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// Each carrier of the start screens has the handler: one instance each, so one telling.
TEST(StartScreensGamepad, EveryStartScreenCarriesTheHandlerOnce) {
    for (const RoomId room : {rm::room_intro, rm::room_intro2, rm::room_idioma, rm::room_difficulty}) {
        SCOPED_TRACE(room.index);
        Play play({.room = room, .setUp = tarn::test::StartUpGlobals({.musicPlaying = false})});
        const size_t from = play.Output().size();
        const int pad = play.ConnectPad();
        play.Frames(2);
        EXPECT_EQ(Told(play, from), "Event = gamepad discovered\nPad = 0\n");
        play.DisconnectPad(pad);
    }
}

} // namespace
