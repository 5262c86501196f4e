// The one gamepad connection handler of the whole game: every carrier that its Create set up writes
// the event's two lines and tunes a pad found; a pad lost, a pad the runner cannot place and an odd
// event only write; a carrier switched off (or not set up) writes nothing. Every room holds a
// carrier and exactly one screen controller, and every carrier's System Event is the handler.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Game/support/CodeWatch.h"
#include "Game/support/Play.h"
#include "Game/support/Occurrences.h"
#include "Game/support/StartUp.h"
#include "support/BuiltinCall.h"

namespace {
using namespace game;
using tarn::test::CallNamed;
using tarn::test::CallReal;
using tarn::test::CodeWatch;
using tarn::test::HeldValue;
using tarn::test::Occurrences;
using tarn::test::Play;
using tarn::test::StartUpGlobals;

using SystemEvent = void (*)(CInstance*, CInstance*, ScriptValue&, int, ScriptValue**);
// Pairs an object with the compiled function of its event 75, so that the tests can look for its
// instances in a room or call its handler directly.
struct Carrier {
    ObjectId object;
    SystemEvent systemEvent; // null while not written
};
// Builds both members from one spelling of the object's name, so a row cannot pair one object with
// another's handler, and a function that is not declared stops the build.
#define GAME_CARRIER(object) Carrier{obj::object, &compiled::tsl_Object_##object##_Other_75}
const Carrier kCarriers[] = {
    GAME_CARRIER(oMemoryGameControl), GAME_CARRIER(oInventory),       GAME_CARRIER(oMenuPrincipal),
    GAME_CARRIER(oMenuOptions),       GAME_CARRIER(oMenuCreditos),    GAME_CARRIER(oMenuPause),
    GAME_CARRIER(oMenuFases),         GAME_CARRIER(oMenuIdioma),      GAME_CARRIER(oMenuDificuldade),
    GAME_CARRIER(oMenuConfirmaSaida), GAME_CARRIER(oMenuConfirmaRecomeco), GAME_CARRIER(oText_OLD),
    GAME_CARRIER(oStory),             GAME_CARRIER(oStoryBoss1),      GAME_CARRIER(oStoryBoss2),
    GAME_CARRIER(oStoryBoss3),        GAME_CARRIER(oStoryBoss4),      GAME_CARRIER(oStoryFinal),
    GAME_CARRIER(oStoryFinalSpecial), GAME_CARRIER(oMundo1),          GAME_CARRIER(oPause),
    GAME_CARRIER(oVenceu),            GAME_CARRIER(oGameOver),        GAME_CARRIER(oInit),
    GAME_CARRIER(oFundoLogo2),        GAME_CARRIER(oScreenResize),    GAME_CARRIER(oScreenResizeCredits),
    GAME_CARRIER(oPlayer),            GAME_CARRIER(oTitle),           GAME_CARRIER(oCamera),
    GAME_CARRIER(oTelaAjuda),         GAME_CARRIER(oTelaTutorial),
};
#undef GAME_CARRIER
// Adding or removing a row has to be matched here, so that a carrier cannot drop out of the table
// unnoticed.
static_assert(sizeof kCarriers / sizeof kCarriers[0] == 32);

// The carrier instances of the room whose handler is on.
int CarriersOn(Play& play) {
    // The tests take their expected number of lines from this count rather than from a fixed
    // number, so they follow whatever the room holds.
    int on = 0;
    for (const Carrier& c : kCarriers)
        for (const Inst i : play.All(c.object)) {
            bool switchedOn = false;
            play.As(i, [&] {
                // An instance that never set the variable gives VALUE_UNSET. That is tested before
                // the conversion to bool, and such an instance counts as off.
                const Value v = i[ligaDetectaControle];
                switchedOn = v.Kind() != VALUE_UNSET && static_cast<bool>(v);
            });
            on += switchedOn;
        }
    return on;
}

double DeadZone(int slot) {
    return CallReal("gamepad_get_axis_deadzone", {static_cast<double>(slot)});
}
double Threshold(int slot) {
    return CallReal("gamepad_get_button_threshold", {static_cast<double>(slot)});
}
// Gives slot 0 values other than the handler's 0.5 and 0.1, so that a later reading tells whether
// the handler has tuned the pad.
void Tune(Play& play, double deadZone, double threshold) {
    play.As(Inst(), [&] {
        fn::gamepad_set_axis_deadzone(0, deadZone);
        fn::gamepad_set_button_threshold(0, threshold);
    });
}

// A system event such as the runner posts, with the map's entries given.
void PostSystemEvent(const HeldValue& type, double padIndex) {
    // The map goes along with the posted event and is not destroyed here. The carriers write their
    // lines only once the caller runs a frame.
    const HeldValue map = CallNamed("ds_map_create", {});
    CallNamed("ds_map_add", {map, "event_type", type});
    CallNamed("ds_map_add", {map, "pad_index", padIndex});
    Async_CreateEventWithDsMap(static_cast<int>(map.Real()), 75);
}

// Goes through a whole connection and loss with a pad on slot 0. Each carrier that is on writes
// its own pair of lines, so with three of them on the pair would appear three times.
TEST(GamepadConnection, APadFoundIsToldAndTunedByEveryCarrierSetUp) {
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
    const int on = CarriersOn(play);
    EXPECT_GE(on, 2) << "the player and the screen controller at least";
    Tune(play, 0.2, 0.7);
    const int connected = play.ConnectPad();
    play.Frames(2);
    EXPECT_EQ(Occurrences(play.Output(), "Event = gamepad discovered\nPad = 0\n"), static_cast<size_t>(on));
    EXPECT_FLOAT_EQ(DeadZone(0), 0.5);
    EXPECT_FLOAT_EQ(Threshold(0), 0.1);
    EXPECT_EQ(play.First(obj::oScreenResize)[pad].Get(), 0) << "the carrier's own pad stays";

    // Moves the values away from 0.5 and 0.1 again. Without this, a handler that also tuned on a
    // loss would leave the same numbers and go unnoticed.
    Tune(play, 0.3, 0.6);
    play.DisconnectPad(connected);
    play.Frames(2);
    EXPECT_EQ(Occurrences(play.Output(), "Event = gamepad lost\nPad = 0\n"), static_cast<size_t>(on));
    EXPECT_FLOAT_EQ(DeadZone(0), 0.3) << "a pad lost changes nothing";
    EXPECT_FLOAT_EQ(Threshold(0), 0.6);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

TEST(GamepadConnection, APadTheRunnerCannotPlaceAndAnOddEventOnlyWrite) {
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
    const int on = CarriersOn(play);
    // The calls are cleared just this once, so the count at the end of the test covers all three
    // events posted below.
    play.ForgetCalls();
    PostSystemEvent("gamepad discovered", -1);
    play.Frames(1);
    EXPECT_EQ(Occurrences(play.Output(), "Event = gamepad discovered\nPad = -1\n"), static_cast<size_t>(on));
    // The number 7 is not turned into text: the line is still written, with nothing after the
    // equals sign.
    PostSystemEvent(7, 0); // an event_type that is no text
    PostSystemEvent("gamepad connected", 0);
    play.Frames(1);
    EXPECT_EQ(Occurrences(play.Output(), "Event = \nPad = 0\n"), static_cast<size_t>(on));
    EXPECT_EQ(Occurrences(play.Output(), "Event = gamepad connected\nPad = 0\n"), static_cast<size_t>(on));
    // One call for each carrier over three events means that neither the 7 nor "gamepad connected"
    // led to any tuning, although both named pad 0.
    EXPECT_EQ(play.CallsOf("gamepad_set_axis_deadzone").size(), static_cast<size_t>(on)) << "the -1 pad's only";
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

TEST(GamepadConnection, ACarrierSwitchedOffWritesNothing) {
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
    // The switch is cleared after the start-up, since the carriers' Create events have turned it
    // on by then.
    for (const Carrier& c : kCarriers)
        for (const Inst i : play.All(c.object)) play.As(i, [&] { i[ligaDetectaControle] = 0; });
    play.ForgetCalls();
    const int connected = play.ConnectPad();
    play.Frames(2);
    EXPECT_EQ(play.Output().find("Event = "), std::string::npos);
    // A carrier that is off stops before it even looks into the event's map.
    EXPECT_TRUE(play.CallsOf("ds_map_find_value").empty());
    play.DisconnectPad(connected);
}

// The runner announces every connected pad again when the game restarts (here into the test's first
// room, the title): the carriers of the room started afresh hear of it.
TEST(GamepadConnection, ARestartAnnouncesTheConnectedPadAgain) {
    // Declared before the watch and the play, since the callback writes into it for as long as
    // they live.
    std::vector<std::string> heard;
    // The event's map is read inside the callback, while the handler is being run, because
    // Async_LoadMap names it only for the length of the event.
    const CodeWatch watch({"tsl_Object_oTitle_Other_75"}, [&](const char*, CInstance*) {
        heard.push_back(CallNamed("ds_map_find_value", {static_cast<double>(Async_LoadMap()), "event_type"}).Text());
    });
    Play play({.room = rm::room_title, .setUp = StartUpGlobals()});
    const int connected = play.ConnectPad();
    play.Frames(2);
    EXPECT_EQ(heard, std::vector<std::string>{"gamepad discovered"});
    play.As(Inst(), [] { CallNamed("game_restart", {}); });
    play.Frames(2);
    // The whole list is compared, so the restart must bring exactly one more announcement to the
    // title's carrier, neither none nor two.
    EXPECT_EQ(heard, (std::vector<std::string>{"gamepad discovered", "gamepad discovered"}));
    play.DisconnectPad(connected);
}

// The first two are carriers as well, but oScreenResizeNoControls is not in kCarriers, so a room
// that uses it needs a carrier from another object.
const std::set<int> kScreenControllers = {obj::oScreenResize.index, obj::oScreenResizeCredits.index,
                                          obj::oScreenResizeNoControls.index};

TEST(GamepadConnection, EveryRoomHoldsOneScreenControllerAndACarrier) {
    Play play({.room = rm::room_title});
    std::set<int> carriers;
    for (const Carrier& c : kCarriers) carriers.insert(c.object.index);
    // Walks the room indices from the intro to level 10, so it covers the rooms numbered between
    // those two. It reads the instances placed in each room's records and does not enter the room.
    for (int room = rm::room_intro.index; room <= rm::room_level10.index; ++room) {
        int controllers = 0, carried = 0;
        for (const RoomInstanceRecord& record : Room_Get(room)->Records()->instances) {
            // A set's count is 0 or 1, so each placed instance adds at most one to either sum, and
            // two controllers in one room would give 2 and fail.
            controllers += kScreenControllers.count(record.object);
            carried += carriers.count(record.object);
        }
        EXPECT_EQ(controllers, 1) << "room " << room;
        EXPECT_GE(carried, 1) << "room " << room;
    }
}

// Every carrier's System Event, run on an instance set up and with a map of the runner's, does what
// the one handler does.
TEST(GamepadConnection, EveryCarriersSystemEventIsTheHandler) {
    Play play({.room = rm::room_title});
    // One instance serves as self for every handler in the table. Its own object is not among the
    // carriers, so its switch has to be turned on by hand or the handlers would write nothing.
    const Inst self = play.First(obj::oScreenResizeNoControls);
    play.As(self, [&] { self[ligaDetectaControle] = 1; });
    const HeldValue map = CallNamed("ds_map_create", {});
    CallNamed("ds_map_add", {map, "event_type", "gamepad discovered"});
    // Pad 3 rather than the 0 of the other tests, so the arguments checked below show that the
    // slot comes from the map.
    CallNamed("ds_map_add", {map, "pad_index", 3});
    // The handlers are called directly and not through a posted event, so the map they read has to
    // be put in place by hand.
    Async_LoadMap() = static_cast<int>(map.Real());
    for (const Carrier& c : kCarriers) {
        ASSERT_NE(c.systemEvent, nullptr) << c.object.index << " has no System Event of its own";
        // The output adds up over the carriers while the recorded calls are dropped at every turn.
        // The text is therefore compared with the count before plus one, and the calls with one.
        const size_t before = Occurrences(play.Output(), "Event = gamepad discovered\nPad = 3\n");
        play.ForgetCalls();
        ScriptValue result = MakeUndefined();
        c.systemEvent(self.Raw(), self.Raw(), result, 0, nullptr);
        EXPECT_EQ(Occurrences(play.Output(), "Event = gamepad discovered\nPad = 3\n"), before + 1) << c.object.index;
        ASSERT_EQ(play.CallsOf("gamepad_set_axis_deadzone").size(), 1u) << c.object.index;
        EXPECT_EQ(play.CallsOf("gamepad_set_axis_deadzone")[0].args, (std::vector<Value>{3, 0.5}));
        EXPECT_EQ(play.CallsOf("gamepad_set_button_threshold")[0].args, (std::vector<Value>{3, 0.1}));
    }
    // The map belongs to this test, unlike one posted with an event. The global lets go of it
    // first, so that it never names a destroyed map.
    Async_LoadMap() = -1;
    CallNamed("ds_map_destroy", {map});
}

} // namespace
