// The day-and-night and weather switches of a paused game, on the real ambience controllers: off
// deactivates the controller (the weather's particles cleared too) and stores "false", on wakes it
// with a full delay before its next change and stores "true"; outside a pause nothing happens.
#include <gtest/gtest.h>

#include "Game/Menus/AmbienceToggles.h"
#include "Game/Menus/OptionsPlay.h"
#include "Game/StoryAndLevelEnd/TransitionSupport.h"

namespace {
using namespace game;
using tarn::test::Global;
using tarn::test::Play;

// One row for each switch, so both tests put the two switches through the same steps and differ
// only in the values expected.
struct Case {
    const char* name;
    Value (*toggle)();
    ObjectId controller;
    GlobalVar<VarKind::Real> flag;
    const char* key;
    const char* offLine;
    const char* onLine;
    double delay; // steps
    bool clearsEffects;
};
const Case kCases[] = {
    {"day and night", scr_ciclo_temporal, obj::oTempo, cicloTemporal, "tempo", "Ciclo temporal desligado!\n",
     "Ciclo temporal ligado!\n", 300, false},
    {"weather", scr_clima_dinamico, obj::oClima, particulas, "clima", "Efeitos de clima desligado!\n",
     "Efeitos de clima ligado!\n", 1200, true},
};

void Rain(Play& play) {
    play.As(Inst(), [] { fn::effect_create_above(ef_rain, 0, 0, 2, c_white); });
    play.Frames(1);
}

TEST(AmbienceToggles, OffStopsTheControllerAndOnWakesItWithAFullDelay) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Play play = tarn::test::TitlePlay();
        const Inst controller = play.Create(c.controller, 0, 0);
        play.As(Inst(), [&] {
            global[paused] = 1;
            global[c.flag] = 1;
        });
        // It rains in the day and night row too, because there the particles must survive the
        // toggle. The assert keeps an empty start from passing as a clearing.
        Rain(play);
        ASSERT_GT(play.EffectParticles(), 0);
        // The output keeps growing through the play, so its length at this point lets substr cut
        // out just the line this toggle writes.
        size_t told = play.Output().size();
        play.ForgetCalls();
        play.As(Inst(), [&] { c.toggle(); });
        EXPECT_FALSE(play.IsActive(controller));
        EXPECT_EQ(Global(play, c.flag), 0);
        EXPECT_EQ(play.Ini("preferencias", c.key), "\"false\"");
        EXPECT_EQ(play.Output().substr(told), c.offLine);
        // Comparing the two truths checks both ways: the weather row must end with no particles,
        // the day and night row with some left.
        EXPECT_EQ(play.EffectParticles() == 0, c.clearsEffects);
        EXPECT_EQ(play.SoundsPlayed(), (std::vector<int>{snd::xSelect.index}));

        // Steps pass while the controller is off, and the alarm is then read before another frame
        // runs, so it must be exactly 300 or 1200.
        play.Frames(10);
        told = play.Output().size();
        play.As(Inst(), [&] { c.toggle(); });
        EXPECT_TRUE(play.IsActive(controller));
        EXPECT_EQ(Global(play, c.flag), 1);
        EXPECT_EQ(controller[b::alarm][0], c.delay);
        EXPECT_EQ(play.Ini("preferencias", c.key), "\"true\"");
        EXPECT_EQ(play.Output().substr(told), c.onLine);
    }
}

TEST(AmbienceToggles, OutsideAPauseNothingHappens) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Play play = tarn::test::TitlePlay();
        const Inst controller = play.Create(c.controller, 0, 0);
        // The flag starts at 1, so a toggle that ignored the pause would show by turning it to 0.
        play.As(Inst(), [&] {
            global[paused] = 0;
            global[c.flag] = 1;
        });
        // Drops what the set-up recorded, so that the empty list below speaks for the toggle
        // alone.
        play.ForgetCalls();
        play.As(Inst(), [&] { c.toggle(); });
        EXPECT_TRUE(play.IsActive(controller));
        EXPECT_EQ(Global(play, c.flag), 1);
        EXPECT_TRUE(play.SaveText().empty());
        EXPECT_TRUE(play.Calls().empty());
    }
}

} // namespace
