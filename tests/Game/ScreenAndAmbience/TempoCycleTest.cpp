// The day and night cycle on the real game.win: the darkness step by step through day, dusk, night
// and dawn at the steps the runner's alarm order gives, the cycle switched off and on again, and the
// frames in which the layer is not drawn.
#include <gtest/gtest.h>

#include <vector>

#include "Game/ScreenAndAmbience/AmbienceSupport.h"

namespace {
using namespace game;
using tarn::test::AmbienceRun;
using tarn::test::EnsureControllers;
using tarn::test::Play;
using tarn::test::Read;

Real Darkness(Play& play) {
    return Read(play, play.First(obj::oTempo), alpha).AsReal();
}

Value AlarmZero(Play& play, Inst instance) {
    Value value;
    play.As(instance, [&] { value = instance[b::alarm][0]; });
    return value;
}

// The darkness after each of the first `frames` frames.
std::vector<double> DarknessByFrame(Play& play, int frames) {
    std::vector<double> seen;
    for (int f = 0; f < frames; ++f) {
        play.Frames(1);
        seen.push_back(Darkness(play).raw());
    }
    return seen;
}

// Made between frames, its Alarm 0 of 300 fires in frame 300 and again every frame until the
// firing of frame 460 finds 0.8 (160 steps of 0.005 make 0.8000000000000006, equal within the
// tolerance) and arms Alarm 1 with 300, which the same step's alarm phase counts down: it fires
// from frame 759, back at 0 by frame 918, and the firing of frame 919 arms the next day, whose
// Alarm 0 (armed after its own phase) fires in frame 1219.
TEST(TempoCycle, DayDuskNightDawnAtTheRunnersAlarmSteps) {
    Play play(AmbienceRun(rm::room_level1));
    EnsureControllers(play);
    const std::vector<double> seen = DarknessByFrame(play, 1230);
    const auto expected = [](int frame) -> double {
        if (frame < 300) return 0;
        if (frame < 460) return 0.005 * (frame - 299);
        if (frame < 759) return 0.8;
        if (frame < 919) return 0.8 - 0.005 * (frame - 758);
        if (frame < 1219) return 0;
        return 0.005 * (frame - 1218);
    };
    for (int frame = 1; frame <= 1230; ++frame) {
        SCOPED_TRACE(frame);
        const Real now = seen[frame - 1];
        ASSERT_TRUE(now == expected(frame)) << now.raw();
        ASSERT_TRUE(now >= 0 && now <= 0.8) << "never past the bounds beyond the tolerance";
    }
    EXPECT_EQ(play.Count(obj::oTempo), 1);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// Switched off in the dusk, the next firing ends the chain and the darkness stays; the toggle's
// alarm of 300 with the cycle on again goes on from there.
TEST(TempoCycle, SwitchedOffItStopsWhereItStandsAndGoesOnFromThere) {
    Play play(AmbienceRun(rm::room_level1));
    EnsureControllers(play);
    play.Frames(379); // 80 steps of dusk
    const Inst tempo = play.First(obj::oTempo);
    ASSERT_TRUE(Darkness(play) == 0.4);
    play.As(Inst(), [] { global[cicloTemporal] = 0; });
    play.Frames(1);
    EXPECT_TRUE(Darkness(play) == 0.4) << "the firing does nothing";
    play.Frames(600);
    EXPECT_TRUE(Darkness(play) == 0.4);
    EXPECT_EQ(AlarmZero(play, tempo), -1) << "no alarm armed";

    play.As(tempo, [&] {
        global[cicloTemporal] = 1;
        tempo[b::alarm][0] = global[room_speed] * tempo[dayLength];
    });
    play.Frames(299);
    EXPECT_TRUE(Darkness(play) == 0.4);
    play.Frames(1);
    EXPECT_TRUE(Darkness(play) == 0.405) << "the dusk goes on where it stood";
}

// With the cycle switched off at creation the first firing ends the chain at once.
TEST(TempoCycle, OffFromTheStartTheFirstFiringEndsTheChain) {
    Play play(AmbienceRun(rm::room_level1, {.cycle = false}));
    EnsureControllers(play);
    play.Frames(700);
    EXPECT_TRUE(Darkness(play) == 0);
    EXPECT_EQ(AlarmZero(play, play.First(obj::oTempo)), -1);
    EXPECT_TRUE(play.DrawsOf("draw_surface_ext").empty()) << "no layer drawn while the cycle is off";
}

// The layer is not drawn while paused, nor in room_intro and room_title, whatever the darkness;
// the alarms run on there.
TEST(TempoCycle, NoLayerWhilePausedNorInTheIntroAndTitle) {
    struct Case {
        RoomId room;
        bool paused;
        bool drawn;
    };
    for (const Case& c : {Case{rm::room_level1, false, true}, Case{rm::room_level1, true, false},
                          Case{rm::room_intro, false, false}, Case{rm::room_title, false, false}}) {
        SCOPED_TRACE(c.room.index);
        Play play(AmbienceRun(c.room, {.paused = c.paused}));
        KeepPaused(play, {.paused = c.paused});
        EnsureControllers(play);
        play.As(play.First(obj::oTempo), [] { Self()[alpha] = 0.5; });
        // The intro hands over to the next screen after four seconds: the room kept, its own
        // objects asleep, for the 301 frames.
        if (c.room == rm::room_intro)
            play.As(play.First(obj::oTempo), [] { fn::instance_deactivate_all(true); });
        play.ForgetCalls();
        play.Frames(301);
        EXPECT_EQ(play.Room(), c.room.index);
        EXPECT_EQ(play.DrawsOf("draw_surface_ext").size(), c.drawn ? 301u : 0u);
        EXPECT_TRUE(Darkness(play) == 0.51) << "Alarm 0 fired in frames 300 and 301";
    }
}
} // namespace
