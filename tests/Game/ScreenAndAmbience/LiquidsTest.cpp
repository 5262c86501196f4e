// The liquids on the real game.win: every surface strip and body of a room shows the same frame at
// every step, one frame every two steps from frame 0; a splash made in a Step shows each of its 60
// frames once and is gone at the step its animation wraps (the runner's Animation End).
#include <gtest/gtest.h>

#include <cmath>

#include "Game/ScreenAndAmbience/AmbienceSupport.h"

namespace {
using namespace game;
using tarn::test::AmbienceRun;
using tarn::test::Play;
using tarn::test::PlayOptions;
using tarn::test::Read;

TEST(Liquids, TheStripsAndBodiesOfARoomStayInStep) {
    struct Case {
        RoomId room;
        ObjectId object;
        int placed;
    };
    const Case cases[] = {
        {rm::modeloTerceiroMundo, obj::oAguaTopoAnimada, 47},
        {rm::modeloTerceiroMundo, obj::oAguaBaixoAnimada, 47},
        {rm::modeloQuintoMundo, obj::oLavaTopoAnimada, 4},
        {rm::modeloQuintoMundo, obj::oLavaBaixoAnimada, 47},
        {rm::modeloQuartoMundo, obj::oCaldaTopoAnimada, 4},
        {rm::modeloQuartoMundo, obj::oCaldaBaixoAnimada, 47},
    };
    Play play(AmbienceRun(rm::modeloTerceiroMundo));
    int start = 0; // the frame the room started after
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object.index);
        if (play.Room() != c.room.index) {
            play.Goto(c.room);
            start = play.FrameCount();
        }
        ASSERT_EQ(play.Count(c.object), c.placed);
        for (int step = 1; step <= 70; ++step) {
            play.Frames(1);
            const double expected = std::fmod((play.FrameCount() - start) * 0.5, 30);
            for (const Inst tile : play.All(c.object)) {
                ASSERT_EQ(Read(play, tile, image_index), expected) << "step " << step;
                ASSERT_EQ(Read(play, tile, image_speed), 0.5);
            }
        }
    }
}

// Made in the Step phase, as the player makes it: the frame's draw shows frame 0, and so on up to
// 59; the step in which the frame wraps raises Animation End and the splash goes before it is drawn
// again.
TEST(Liquids, ASplashShowsEachOfItsFramesOnce) {
    for (const ObjectId splash : {obj::oSplashWater, obj::oSplashSoda}) {
        SCOPED_TRACE(splash.index);
        bool make = false;
        Play* running = nullptr;
        PlayOptions options = AmbienceRun(rm::modeloTerceiroMundo);
        options.watch = {"tsl_Object_oRaiosDeSolAgua_Step_0"};
        options.onWatchedRun = [&](const std::string&, Inst) {
            if (make) running->Create(splash, 480, 300);
            make = false;
        };
        Play play(options);
        running = &play;
        make = true;
        std::vector<int> shown;
        for (int frame = 0; frame < 70; ++frame) {
            play.Frames(1);
            const Inst made = play.First(splash);
            if (!made) break;
            shown.push_back(Trunc(Read(play, made, image_index)));
        }
        std::vector<int> each(60);
        for (int i = 0; i < 60; ++i)
            each[i] = i;
        EXPECT_EQ(shown, each);
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}
} // namespace
