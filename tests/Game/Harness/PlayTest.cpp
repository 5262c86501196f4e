// The harness on the real game.win: it starts as the game starts, goes to rooms, injects input
// frame by frame, sets os_type, and leaves nothing behind for the next run.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Game/support/LevelRoom.h"
#include "Game/support/Play.h"
#include "Game/support/StartUp.h"
#include "Shim/Win32/Win32Types.h"

namespace {
using namespace game;
using tarn::test::Play;
using tarn::test::PlayOptions;
using tarn::test::StartUpGlobals;

TEST(Play, StartsInTheFirstRoomAndRunsFrames) {
    Play play;
    EXPECT_EQ(play.Room(), rm::room_intro.index);
    play.Frames(5);
    EXPECT_EQ(play.FrameCount(), 5);
    EXPECT_TRUE(play.Running());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// The instances the room's records place, by object.
std::map<int, int> PlacedCounts(RoomId room) {
    // An object with no record gets no entry at all, so a reader has to ask count() before at().
    std::map<int, int> counts;
    for (const RoomInstanceRecord& record : Room_Get(room.index)->Records()->instances) ++counts[record.object];
    return counts;
}

TEST(Play, GotoGivesTheRoomsPlacedInstances) {
    Play play({.setUp = StartUpGlobals()});
    play.Goto(rm::room_level1);
    EXPECT_EQ(play.Room(), rm::room_level1.index);
    const std::map<int, int> placed = PlacedCounts(rm::room_level1);
    for (const ObjectId object : {obj::oPlayer, obj::oWall, obj::oPlataforma, obj::oMoeda, obj::oCheckPoint}) {
        int live = 0;
        // The records name exact objects, so the live instances are counted the same way: one that
        // All returns with a different object_index, such as a child object's, is left out.
        for (const Inst i : play.All(object)) live += Trunc(i[object_index]) == object.index;
        EXPECT_EQ(live, placed.count(object.index) ? placed.at(object.index) : 0) << object.index;
    }
    EXPECT_EQ(play.Count(obj::oPlayer), 1);
}

TEST(Play, AKeyReadsHeldForExactlyTheFramesItIsHeld) {
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
    // Asks as the game's code would, from inside As, and carries the answer out through the
    // captured variable.
    const auto held = [&play] {
        bool down = false;
        play.As(Inst(), [&] { down = static_cast<bool>(fn::keyboard_check(VK_RIGHT)); });
        return down;
    };
    EXPECT_FALSE(held());
    play.Hold(VK_RIGHT);
    // A key change is checked only after a frame has run, for the press and for the release alike.
    // The two further frames show that the key stays down without another Hold.
    play.Frames(1);
    EXPECT_TRUE(held());
    play.Frames(2);
    EXPECT_TRUE(held());
    play.Release(VK_RIGHT);
    play.Frames(1);
    EXPECT_FALSE(held());
}

TEST(Play, AVirtualGamepadsButtonReadsHeldWhileItIsDown) {
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
    // The returned number is the harness's handle, used to press and to disconnect. The game's
    // code asks for slot 0 instead.
    const int pad = play.ConnectPad();
    // The frames let the game notice the new pad before its button is asked for.
    play.Frames(2);
    const auto held = [&play] {
        Value down;
        play.As(Inst(), [&] { down = fn::gamepad_button_check(0, 32769); }); // gp_face1
        return down == 1;
    };
    EXPECT_FALSE(held());
    play.PadButton(pad, 0, true); // SDL's A: the first face button
    play.Frames(1);
    EXPECT_TRUE(held());
    play.PadButton(pad, 0, false);
    play.Frames(1);
    EXPECT_FALSE(held());
    // The last frame runs with the pad gone, and the error check after it shows that the game gets
    // through the loss.
    play.DisconnectPad(pad);
    play.Frames(1);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// A pad plugged in during one run is gone with it: the next run's first pad takes slot 0 again.
TEST(Play, APadOfAnEarlierRunHoldsNoSlot) {
    { Play({.room = rm::room_title}).ConnectPad(); }
    // The earlier Play was a temporary, destroyed with its pad at the end of its statement, so
    // this run starts after that one has ended. Had the old pad kept slot 0, the press below would
    // land in another slot and the check would not read 1.
    Play play({.room = rm::room_title});
    const int pad = play.ConnectPad();
    play.Frames(2);
    play.PadButton(pad, 0, true);
    play.Frames(1);
    Value down;
    play.As(Inst(), [&] { down = fn::gamepad_button_check(0, 32769); }); // gp_face1
    EXPECT_EQ(down, 1);
}

TEST(Play, DrawsAreRecordedWithTheStateInForce) {
    Play play({.room = rm::room_title});
    play.As(Inst(), [] {
        // The state is set in the same As as the draw, and the record has to carry the values that
        // stood when draw_text was called.
        fn::draw_set_colour(0x00FF00);
        fn::draw_set_alpha(0.5);
        fn::draw_set_halign(1);
        fn::draw_text(10, 20, "hi");
    });
    const std::vector<tarn::test::DrawRecord> draws = play.DrawsOf("draw_text");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].colour, 0x00FF00u);
    // 0.5 * 255 is 127.5, kept as 127, so the alpha reads back as about 0.498 and not 0.5.
    EXPECT_FLOAT_EQ(draws[0].alpha, 127.0f / 255) << "the alpha is kept as a byte, truncated";
    EXPECT_EQ(draws[0].halign, 1);
    // Arguments are recorded as texts in call order: 0 and 1 are the position, 2 is the string.
    EXPECT_EQ(draws[0].call.args[2], "hi");
}

TEST(Play, ACallIsRecordedWithTheObjectWhoseCodeMadeIt) {
    Play play({.room = rm::room_title});
    const Inst menu = play.Create(obj::oScreenResizeNoControls, 0, 0);
    play.As(menu, [] { fn::show_debug_message("of the controller"); });
    play.As(Inst(), [] { fn::show_debug_message("of the global object"); });
    const std::vector<tarn::test::BuiltinCallRecord> calls = play.CallsOf("show_debug_message");
    // The game's own code may log messages too, so the test asks for at least two and looks at the
    // last two, counted from the end.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].object, obj::oScreenResizeNoControls.index);
    // Code run as Inst() belongs to no object, and its record says -1.
    EXPECT_EQ(calls.back().object, -1);
}

TEST(Play, AScreenshotIsTheFramesPicture) {
    Play play({.pixels = true});
    int width = 0, height = 0;
    const std::vector<uint32_t> frame = play.Screenshot(width, height);
    EXPECT_EQ(width, 960);
    EXPECT_EQ(height, 540);
    // One 32-bit value for each pixel, 960 * 540 = 518400 of them. This has to be an ASSERT
    // because the next check reads frame[0].
    ASSERT_EQ(frame.size(), static_cast<size_t>(width) * height);
    // Counts the pixels equal to the first one. Only a picture of a single colour would give the
    // full size.
    EXPECT_NE(std::count(frame.begin(), frame.end(), frame[0]), static_cast<long>(frame.size()))
        << "room_intro's logo shows; the frame is all " << std::hex << frame[0];
}

TEST(Play, OsTypeReadsWhatTheTestSets) {
    Play play({.room = rm::room_title, .osType = 4});
    Value type;
    play.As(Inst(), [&] { type = global[os_type]; });
    EXPECT_EQ(type, 4);
}

TEST(Play, TheWindowAndTheDisplayHaveTheSizesTheTestGives) {
    Play play({.room = rm::room_title, .window = {{1280, 1024}}, .display = {{1080, 2340}}});
    const auto sizes = [&play] {
        std::vector<int> got;
        play.As(Inst(), [&] {
            // A braced list is evaluated from left to right, so the four numbers come out as
            // window width and height, then display width and height.
            for (const Value& v : {fn::window_get_width(), fn::window_get_height(), fn::display_get_width(),
                                  fn::display_get_height()})
                got.push_back(Trunc(v));
        });
        return got;
    };
    EXPECT_EQ(sizes(), (std::vector<int>{1280, 1024, 1080, 2340}));
    play.WindowSize(0, 0);
    // New sizes are read after a frame has run. A window of 0 by 0 must leave the display's size
    // as it was.
    play.Frames(1);
    EXPECT_EQ(sizes(), (std::vector<int>{0, 0, 1080, 2340})) << "minimised";
    play.WindowSize(800, 600);
    play.DisplaySize(1920, 1080);
    play.Frames(1);
    EXPECT_EQ(sizes(), (std::vector<int>{800, 600, 1920, 1080}));
    EXPECT_TRUE(play.Errors().empty());
}

TEST(Play, TwoRunsOneAfterTheOtherShareNothing) {
    std::string firstFolder;
    {
        Play play({.room = rm::room_title, .saveFile = "[Levels]\nLevel1=1\n"});
        play.As(Inst(), [&] { global[moedas] = 7; });
        // Copied to a string outside the block, because this Play ends before the second one
        // starts and the two folders are compared afterwards.
        firstFolder = play.SaveFolder();
        EXPECT_EQ(play.Ini("Levels", "Level1"), "1");
    }
    Play play({.room = rm::room_title});
    EXPECT_NE(play.SaveFolder(), firstFolder);
    EXPECT_EQ(play.SaveText(), "");
    Value coins;
    play.As(Inst(), [&] { coins = global[moedas]; });
    // The kind is checked and not just the number: 7 left over from the first run would be a real,
    // and so would a global reset to 0.
    EXPECT_EQ(coins.Kind(), VALUE_UNSET) << "the globals start unset again";
}
} // namespace

namespace {
TEST(Play, ALevelRoomMadeFromASmallMap) {
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
    // Declared outside As so that the room made inside it can be passed to Goto afterwards.
    RoomId made{};
    play.As(Inst(), [&] {
        made = tarn::test::MakeLevelRoom({"#..........#",
                                          "#.@.....o..#",
                                          "############"});
    });
    play.Goto(made);
    EXPECT_EQ(play.Room(), made.index);
    EXPECT_EQ(play.Count(obj::oPlayer), 1);
    EXPECT_EQ(play.Count(obj::oMoeda), 1);
    // Takes the first wall wider than one cell. If there is none, the lambda returns an empty
    // Inst, which fails the check below.
    const Inst floor = [&] {
        for (const Inst wall : play.All(obj::oWall))
            if (wall[image_xscale] > 1) return wall;
        return Inst();
    }();
    EXPECT_TRUE(floor) << "the floor's cells are merged into scaled walls, as the game's levels are";
    play.Frames(5);
    EXPECT_TRUE(play.Errors().empty());
}

TEST(Play, WatchedFunctionsRecordTheirRunsAndStillRun) {
    // A watch on a function the game does not have is refused in the constructor, so a misspelt
    // name cannot pass as a function that never ran.
    EXPECT_THROW(Play({.watch = {"tsl_Object_oNothing_Create_0"}}), std::invalid_argument);
    // Declared before the Play, because the callback holds a reference to it and may be called as
    // long as the Play lives.
    int startsSeen = 0;
    Play play({.room = rm::room_title,
               .watch = {"tsl_Object_oTransicao_Create_0"},
               .onWatchedRun = [&](const std::string&, Inst) { ++startsSeen; }});
    // Two frames first, so that the run is recorded with frame 2 and not with a count still at
    // zero.
    play.Frames(2);
    const Inst made = play.Create(obj::oTransicao, 0, 0);
    // No frame has run since Create, so the object's Create code ran within that call.
    ASSERT_EQ(play.Runs().size(), 1u);
    EXPECT_EQ(play.Runs()[0].name, "tsl_Object_oTransicao_Create_0");
    EXPECT_EQ(play.Runs()[0].frame, 2);
    EXPECT_EQ(play.Runs()[0].self, made.Id());
    EXPECT_EQ(startsSeen, 1);
    EXPECT_FALSE(play.CallsOf("ini_open").empty()) << "the watched function ran its own code too";
}
} // namespace
