// The object weather, which the game's file never starts (it holds no room of the names it tests
// for), in a small game of rooms with those names running the game's own oClima and falling objects:
// what each kind of room drops each step from the top edge, and the flakes and drops falling, swaying
// and gone once wholly below the room.
#include <gtest/gtest.h>

#include <map>

#include "Game/ScreenAndAmbience/AmbienceSupport.h"
#include "Game/support/SmallGame.h"

namespace {
using namespace game;
using tarn::test::Play;
using tarn::test::PlayOptions;
using tarn::test::Read;
using tarn::test::SmallGame;

// Rooms 0 to 3.
const SmallGame& WeatherGame() {
    static const SmallGame game = {
        .sprites = {{.name = "sFlocoNeveGrande", .width = 64, .height = 64, .originY = 64, .frames = 2},
                    {.name = "sFlocoNevePequeno", .width = 32, .height = 32, .originY = 32, .frames = 2},
                    {.name = "sGotaChuvaGrande", .width = 32, .height = 96, .originY = 96, .frames = 3},
                    {.name = "sGotaChuvaPequena", .width = 32, .height = 32, .originY = 32, .frames = 3}},
        .objects =
            {{.name = "oClima", .object = obj::oClima, .depth = -1000, .persistent = true},
             {.name = "oFlocoNeveGrande", .object = obj::oFlocoNeveGrande, .sprite = 0, .depth = -999999999},
             {.name = "oFlocoNevePequeno", .object = obj::oFlocoNevePequeno, .sprite = 1, .depth = 999999999},
             {.name = "oGotaChuvaGrande", .object = obj::oGotaChuvaGrande, .sprite = 2, .depth = -999999999},
             {.name = "oGotaChuvaPequena",
              .object = obj::oGotaChuvaPequena,
              .sprite = 3,
              .depth = 999999999}},
        .rooms = {{.name = "room_level13"},
                  {.name = "room_level12"},
                  {.name = "room_level42"},
                  {.name = "room_level1"}}};
    return game;
}

struct WeatherPlay {
    explicit WeatherPlay(int room)
        : play(PlayOptions{.room = RoomId{room},
                           .setUp =
                               [] {
                                   global[particulas] = 0;
                                   global[detalhes] = 1;
                                   global[paused] = 0;
                               },
                           .gameFile = tarn::test::WriteSmallGame(folder, WeatherGame())}) {
        play.Create(obj::oClima, 0, 0);
        play.ForgetCalls();
    }
    tarn::test::TempFolder folder;
    Play play;
};

// The falling objects made in each frame, by object.
std::map<int, std::map<int, int>> MadeByFrame(const Play& play) {
    std::map<int, std::map<int, int>> made;
    for (const auto& call : play.CallsOf("instance_create"))
        ++made[call.frame][Trunc(call.args.at(2))];
    return made;
}

// A flake or drop far enough from the room's sides that its sway never takes it out (one that
// leaves by a side is destroyed there, and a handle kept to it would read another).
// One made in this frame (still at the top edge) away from the sides, where no turn or drift takes it
// out of the room sideways; none when every new one lies near a side.
Inst AwayFromTheSides(Play& play, ObjectId object) {
    const double width = Read(play, room_width).AsReal().raw();
    for (const Inst candidate : play.All(object)) {
        const double at = Read(play, candidate, x).AsReal().raw();
        if (at > 60 && at < width - 60 && Read(play, candidate, y) == 0) return candidate;
    }
    return Inst();
}

// The frames run until one is made away from the sides (the places are random): a few at the most.
Inst FirstAwayFromTheSides(Play& play, ObjectId object) {
    Inst found;
    for (int frame = 0; frame < 10 && !found; ++frame) {
        play.Frames(1);
        found = AwayFromTheSides(play, object);
    }
    return found;
}

TEST(ObjectWeather, EachKindOfRoomDropsItsFlakesOrDropsFromTheTopEdgeEveryStep) {
    struct Case {
        int room;
        std::map<int, int> odd, even; // made in the odd and the even frames
        int randomizes;               // a frame
    };
    const Case cases[] = {
        {0,
         {{obj::oFlocoNevePequeno.index, 8}, {obj::oFlocoNeveGrande.index, 1}},
         {{obj::oFlocoNevePequeno.index, 8}, {obj::oFlocoNeveGrande.index, 1}},
         8 + 9},
        {1,
         {{obj::oFlocoNevePequeno.index, 5}, {obj::oFlocoNeveGrande.index, 1}},
         {{obj::oFlocoNevePequeno.index, 5}},
         -1},
        {2,
         {{obj::oGotaChuvaPequena.index, 8}, {obj::oGotaChuvaGrande.index, 8}},
         {{obj::oGotaChuvaPequena.index, 8}, {obj::oGotaChuvaGrande.index, 8}},
         8 + 16},
        {3, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WeatherGame().rooms[c.room].name);
        WeatherPlay weather(c.room);
        Play& play = weather.play;
        play.Frames(4);
        const auto made = MadeByFrame(play);
        for (int frame = 1; frame <= 4; ++frame) {
            const std::map<int, int>& expected = frame % 2 ? c.odd : c.even;
            const auto in = made.find(frame);
            const std::map<int, int> none;
            EXPECT_EQ(in == made.end() ? none : in->second, expected) << "frame " << frame;
        }
        for (const auto& call : play.CallsOf("instance_create")) {
            EXPECT_EQ(call.args.at(1), 0) << "at the top edge";
            EXPECT_TRUE(call.args.at(0).AsReal() >= 0 && call.args.at(0).AsReal() <= 960);
        }
        if (c.randomizes >= 0) {
            int inFrameTwo = 0;
            for (const auto& call : play.CallsOf("randomize"))
                inFrameTwo += call.frame == 2 ? 1 : 0;
            EXPECT_EQ(inFrameTwo, c.randomizes) << "one a pass of the loop, one in each Create";
        }
        EXPECT_EQ(play.CallsOf("effect_clear").size(), c.room == 3 ? 4u : 0u) << "any other room clears";
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

// The top of a falling object's box (the flakes turn, so their boxes turn with them).
int TopEdge(Inst falling) {
    CInstance* instance = Instance_OfSelf(falling.Raw());
    instance->RefreshBoundingBox();
    return instance->bbox.top;
}

TEST(ObjectWeather, FlakesAndDropsFallUntilWhollyBelowTheRoom) {
    struct Case {
        int room;
        ObjectId object;
        double fall;
        int turn; // how far a step's turn of a degree may move the box's top
    };
    for (const Case& c : {Case{0, obj::oFlocoNevePequeno, 2, 2}, Case{0, obj::oFlocoNeveGrande, 2, 2},
                          Case{2, obj::oGotaChuvaPequena, 6, 0}, Case{2, obj::oGotaChuvaGrande, 8, 0}}) {
        SCOPED_TRACE(c.object.index);
        WeatherPlay weather(c.room);
        Play& play = weather.play;
        const Inst first = FirstAwayFromTheSides(play, c.object);
        ASSERT_TRUE(first);
        const int id = first.Id();
        EXPECT_EQ(Read(play, first, y), 0);
        EXPECT_EQ(Read(play, first, vspeed), c.fall);
        const Real scale = Read(play, first, escala).AsReal();
        EXPECT_TRUE(scale == 0.7 || scale == 0.8 || scale == 0.9 || scale == 1.0) << scale.raw();
        int lastTop = TopEdge(first);
        int gone = 0;
        for (int frame = 2; frame < 700 && !gone; ++frame) {
            play.Frames(1);
            bool alive = false;
            for (const Inst i : play.All(c.object))
                if (i.Id() == id) {
                    alive = true;
                    lastTop = TopEdge(i);
                    ASSERT_LE(lastTop, 540)
                        << "not yet wholly below the room (its top at most the room's height)";
                }
            if (!alive) gone = frame;
        }
        ASSERT_GT(gone, 0);
        EXPECT_GT(lastTop + c.fall + c.turn, 540) << "gone in the step its box left the room";
    }
}

// A flake drifts one pixel a step one way, turns after 30 steps, and turns a degree a step.
TEST(ObjectWeather, AFlakeSwaysEveryHalfSecondAndTurns) {
    WeatherPlay weather(0);
    Play& play = weather.play;
    play.Frames(1);
    const Inst flake = AwayFromTheSides(play, obj::oFlocoNevePequeno);
    ASSERT_TRUE(flake);
    const int side = Trunc(Read(play, flake, lado));
    const double way = side == 0 ? -1 : 1;
    EXPECT_EQ(Read(play, flake, hspeed), way);
    const double x0 = Read(play, flake, x).AsReal().raw();
    play.Frames(30);
    EXPECT_EQ(Read(play, flake, hspeed), -way) << "the sway after 30 steps";
    EXPECT_EQ(Read(play, flake, lado), 1 - side);
    EXPECT_EQ(Read(play, flake, image_angle), 30);
    EXPECT_NEAR(Read(play, flake, x).AsReal().raw(), x0 + 29 * way - way, 1e-9);
    EXPECT_EQ(Read(play, flake, image_speed), 0);
}
} // namespace
