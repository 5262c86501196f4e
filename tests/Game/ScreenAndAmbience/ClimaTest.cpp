// The weather on the real game.win: the effect weather by kind every frame, nothing over the intro
// and the title, the effects cleared without it, the draws of the kind every 20 seconds while it is
// on, and a bounded count of raindrops however long it rains.
#include <gtest/gtest.h>

#include "Game/ScreenAndAmbience/AmbienceSupport.h"

namespace {
using namespace game;
using tarn::test::AmbienceRun;
using tarn::test::AmbienceSettings;
using tarn::test::BuiltinCallRecord;
using tarn::test::EnsureControllers;
using tarn::test::Play;

void SetWeather(Play& play, int kind) {
    play.As(Inst(), [&] { global[clima] = kind; });
}

// The calls of a builtin with these arguments (made by one object's code, or by any).
int CallsWith(const Play& play, const std::string& name, const std::vector<Value>& args, int object = -2) {
    int count = 0;
    for (const BuiltinCallRecord& call : play.CallsOf(name))
        count += call.args == args && (object == -2 || call.object == object) ? 1 : 0;
    return count;
}

TEST(Clima, TheEffectWeatherByKindEveryFrame) {
    struct Case {
        int kind;
        int effect; // -1: none
    };
    for (const Case& c : {Case{1, 10}, Case{2, 11}, Case{0, -1}, Case{7, -1}}) {
        SCOPED_TRACE(c.kind);
        Play play(AmbienceRun(rm::room_level1, {.weather = true}));
        EnsureControllers(play);
        SetWeather(play, c.kind);
        play.ForgetCalls();
        play.Frames(5);
        const std::vector<Value> effect = {c.effect, 0, 0, 14000, c_white};
        EXPECT_EQ(CallsWith(play, "effect_create_above", effect), c.effect < 0 ? 0 : 5);
        EXPECT_EQ(play.CallsOf("effect_create_above").size(), c.effect < 0 ? 0u : 5u);
        EXPECT_EQ(CallsWith(play, "draw_set_alpha", {1}, obj::oClima.index), 5)
            << "the draw state is set even without an effect";
        EXPECT_EQ(CallsWith(play, "draw_set_colour", {c_white}, obj::oClima.index), 5);
    }
}

TEST(Clima, NothingOverTheIntroTheTitleOrWhilePausedAndTheEffectsClearedWithoutIt) {
    struct Case {
        RoomId room;
        AmbienceSettings settings;
        int effects, clears;
    };
    const Case cases[] = {
        {rm::room_intro, {.weather = true}, 0, 0},
        {rm::room_title, {.weather = true}, 0, 0},
        {rm::room_level1, {.weather = true, .paused = true}, 0, 0},
        {rm::room_level1, {.weather = false, .details = true}, 0, 5},
        {rm::room_title, {.weather = false, .details = true}, 0, 5},
        {rm::room_level1, {.weather = false, .details = false}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.room.index << " weather " << c.settings.weather << " details "
                                        << c.settings.details << " paused " << c.settings.paused);
        Play play(AmbienceRun(c.room, c.settings));
        KeepPaused(play, c.settings);
        EnsureControllers(play);
        SetWeather(play, 1);
        play.ForgetCalls();
        play.Frames(5);
        EXPECT_EQ(play.CallsOf("effect_create_above").size(), static_cast<size_t>(c.effects));
        EXPECT_EQ(play.CallsOf("effect_clear").size(), static_cast<size_t>(c.clears));
        EXPECT_EQ(play.Count(obj::oFlocoNevePequeno) + play.Count(obj::oGotaChuvaPequena), 0);
    }
}

// The kind is drawn in Create and every 1200 steps after while the effect weather is on; switched
// off, the next firing ends the chain.
TEST(Clima, TheKindIsDrawnEveryTwentySecondsWhileTheWeatherIsOn) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        Play play(AmbienceRun(rm::room_level1, {.weather = on}));
        play.ForgetCalls();
        EnsureControllers(play);
        play.Frames(2401);
        std::vector<int> draws;
        for (const BuiltinCallRecord& call : play.CallsOf("irandom"))
            if (call.args == std::vector<Value>{2}) draws.push_back(call.frame);
        EXPECT_EQ(draws, on ? (std::vector<int>{0, 1200, 2400}) : (std::vector<int>{0}));
        Value armed;
        play.As(play.First(obj::oClima), [&] { armed = Self()[b::alarm][0]; });
        EXPECT_EQ(armed, on ? 1199 : -1);
    }
}

// Ten minutes of medium rain (in a room of few instances, the call log off: 36,000 frames): five
// drops a frame, each living a fifth of the room's 540-pixel height at half speed (216 frames), so
// that the same 1080 are alive at the end of every minute.
TEST(Clima, TheRainsDropsStayBoundedOverTenMinutes) {
    tarn::test::PlayOptions options = AmbienceRun(rm::room_story, {.weather = true});
    options.logCalls = false;
    Play play(options);
    EnsureControllers(play);
    play.As(play.First(obj::oClima), [] {
        global[clima] = 1;
        Self()[b::alarm][0] = -1; // the same weather for the whole run
    });
    for (int minute = 1; minute <= 10; ++minute) {
        play.Frames(3600);
        ASSERT_EQ(play.EffectParticles(), 5 * 216) << "minute " << minute;
    }
}

} // namespace
