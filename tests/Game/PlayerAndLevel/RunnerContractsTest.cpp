// What level play takes from the runner, each checked once on the real game: the rounding of
// lives and score, when an alarm fires (also one set in a Step), collisions in every step of an
// overlap, the ini and highscore builtins, the gamepad event's map, the dead zone, the achievements
// without the service, a key pressed in one step only, place_meeting, the Step of an instance made
// during the Step phase, a paused tune, the fade of a sound's gain, the ids of a room's placed
// instances, the draw alpha, the mask of an instance without one and of one without a sprite, the
// frame kept by a new sprite, the Draw of an invisible instance, and round.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Files/Sound/Audio_Class.h"
#include "Files/Sound/Audio_Main.h"
#include "Game/PlayerAndLevel/LevelPlay.h"
#include "Game/support/Music.h"
#include "Shim/Win32/Win32Types.h"
#include "support/BuiltinCall.h"

namespace tarn::test {
namespace {
using namespace game;

TEST(RunnerContracts, LivesAndScoreStartAsTheyDoAndRoundHalvesToEven) {
    Play play({.room = rm::room_difficulty}); // (the title loads both)
    EXPECT_EQ(Eval(play, [] { return global[lives].Get(); }), -1);
    EXPECT_EQ(Eval(play, [] { return global[score].Get(); }), 0);
    const struct {
        double given, stored;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {2.4, 2}, {2.6, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(Eval(play, [&] { return (global[lives] = c.given).Get(); }), c.stored) << c.given;
        EXPECT_EQ(Eval(play, [&] { return (global[score] = c.given).Get(); }), c.stored) << c.given;
    }
}

TEST(RunnerContracts, AnAlarmSetToNFiresNStepsLater) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    const Inst player = play.First(obj::oPlayer);
    for (const int n : {1, 3}) {
        player[podeSair] = 0;
        player[b::alarm][4] = n;
        play.Frames(n - 1);
        EXPECT_EQ(player[podeSair], 0) << n;
        play.Frames(1);
        EXPECT_EQ(player[podeSair], 1) << n;
    }
    // The blink set in one step shows in the next step's draw: alarms run before the step's events.
    global[tocouInimigo] = 1;
    player[b::alarm][3] = 1;
    play.Frames(1);
    EXPECT_NEAR(player[image_alpha].Get().raw().real, 0.3, 1e-6);
}

// The loss exit arms alarm 1 with 1 in the player's Step: scr_death runs in the next step's alarm
// phase, whatever count the alarm held.
TEST(RunnerContracts, AnAlarmSetInAStepFiresInTheNextStepInPlaceOfItsCount) {
    bool arm = false;
    Play play({.room = rm::room_level0,
               .setUp = StartUpGlobals(),
               .watch = {"tsl_Object_oPlayer_Step_0", "tsl_Object_oPlayer_Alarm_4"},
               .onWatchedRun = [&](const std::string& name, Inst self) {
                   if (name != "tsl_Object_oPlayer_Step_0" || !arm) return;
                   arm = false;
                   self[b::alarm][4] = 1;
               }});
    const Inst player = play.First(obj::oPlayer);
    player[b::alarm][4] = 100;
    play.Frames(10);
    arm = true;
    play.Frames(1);
    const int armedIn = play.FrameCount();
    play.Frames(120);
    std::vector<int> fired;
    for (const CodeRunRecord& run : play.Runs())
        if (run.name == "tsl_Object_oPlayer_Alarm_4") fired.push_back(run.frame);
    EXPECT_EQ(fired, std::vector<int>{armedIn + 1});
}

// A death fades the music to 0 over 1000 ms: 1000 / 16 = 62 steps at 60 a second, in equal parts,
// for the sound and so for every voice of it; a fade shorter than a step takes one; a negative gain
// is 0.
TEST(RunnerContracts, ASoundsGainMovesItsVoicesOverWholeSteps) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    const SoundId sound = snd::xGameOver; // held in memory: its voice has a source at once
    const double voice = CallReal("audio_play_sound", {static_cast<double>(sound.index), 0, 1});
    const auto soundGain = [&] {
        return CallReal("audio_sound_get_gain", {static_cast<double>(sound.index)});
    };
    const auto voiceGain = [&] {
        ALfloat gain = -1;
        alGetSourcef(Audio_SourceName(Audio_FindVoice(static_cast<int32_t>(voice))->sourceIndex), AL_GAIN,
                     &gain);
        return gain;
    };
    const double full = voiceGain();
    ASSERT_GT(full, 0);
    play.As(Inst(), [&] { fn::audio_sound_gain(sound, 0, 1000); });
    const int start = play.FrameCount();
    for (const int steps : {1, 31, 61, 62, 70}) {
        play.Frames(start + steps - play.FrameCount());
        const double expected = steps >= 62 ? 0 : 1 - steps / 62.0;
        EXPECT_NEAR(soundGain(), expected, 1e-5) << steps;
        EXPECT_NEAR(voiceGain(), full * expected, 1e-5) << steps;
    }
    play.As(Inst(), [&] { fn::audio_sound_gain(sound, 1, 5); });
    EXPECT_NEAR(soundGain(), 0, 1e-6) << "not at once";
    play.Frames(1);
    EXPECT_NEAR(soundGain(), 1, 1e-6) << "in one step";
    play.As(Inst(), [&] { fn::audio_sound_gain(sound, -0.5, 0); });
    EXPECT_EQ(soundGain(), 0);
    EXPECT_EQ(voiceGain(), 0);
}

// A death restarts its room: the player's Create, the clock's and the checkpoints' find what they
// left, by the same ids, and the persistent overlay goes on into the new room.
TEST(RunnerContracts, PlacedInstancesKeepTheirIdsAndAPersistentOneGoesOn) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    const auto ids = [&] {
        std::vector<int> all;
        for (const ObjectId object : {obj::oPlayer, obj::oClock, obj::oCheckPoint})
            for (const Inst instance : play.All(object))
                all.push_back(instance.Id());
        return all;
    };
    const std::vector<int> placed = ids();
    ASSERT_EQ(placed.size(), 4u);
    const int overlay = play.Create(obj::oTransicao, 0, 0).Id();
    play.Goto(rm::room_level1);
    play.Goto(rm::room_level0);
    EXPECT_EQ(ids(), placed);
    ASSERT_EQ(play.Count(obj::oTransicao), 1);
    EXPECT_EQ(play.First(obj::oTransicao).Id(), overlay);
}

// The checkpoint's text sets its alpha and puts it back to 1: what is set stays for later events.
TEST(RunnerContracts, TheDrawAlphaIsClampedAndStaysSet) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    const struct { double set, kept; } cases[] = {{1.5, 1}, {-0.5, 0}, {0.3, 0.3}, {1, 1}};
    for (const auto& c : cases) {
        play.As(Inst(), [&] { fn::draw_set_alpha(c.set); });
        EXPECT_NEAR(CallReal("draw_get_alpha"), c.kept, 1.0 / 255) << c.set;
        play.As(Inst(), [] { fn::draw_text(0, 0, "a"); });
        EXPECT_NEAR(play.DrawsOf("draw_text").back().alpha, c.kept, 1.0 / 255) << c.set;
    }
}

// While a room change is under way the player's coin event does nothing (so the coin stays to be
// met): it runs once in every step of the overlap.
TEST(RunnerContracts, ACollisionEventRunsInEveryStepOfAnOverlap) {
    Play play(
        {.room = rm::room_level0, .setUp = StartUpGlobals(), .watch = {"tsl_Object_oPlayer_Collision_194"}});
    play.Create(obj::oTransicao, 0, 0);
    const Inst player = play.First(obj::oPlayer);
    play.Create(obj::oMoeda, player[x].AsReal().raw(), player[y].AsReal().raw());
    const int first = play.FrameCount() + 1; // the frame the next Frames runs first
    play.Frames(4);
    std::vector<int> frames;
    for (const CodeRunRecord& run : play.Runs())
        frames.push_back(run.frame);
    EXPECT_EQ(frames, (std::vector<int>{first, first + 1, first + 2, first + 3}));
}

TEST(RunnerContracts, TheIniAndHighscoreBuiltins) {
    Play play({.room = rm::room_title});
    const std::string file = play.SaveFolder() + "SaveGame.sav";
    play.As(Inst(), [] {
        fn::ini_open("SaveGame.sav");
        fn::ini_read_real("Tempo", "Total", 0);
        fn::ini_close();
    });
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing set: nothing written";
    play.As(Inst(), [] {
        fn::ini_open("SaveGame.sav");
        fn::ini_write_real("Tempo", "a", 2);
        fn::ini_write_real("Tempo", "b", 1800);
        fn::ini_write_real("Tempo", "c", -0.5);
        fn::ini_write_real("Tempo", "d", 1.0 / 3);
        fn::ini_close();
    });
    EXPECT_EQ(play.Ini("Tempo", "a"), "\"2.000000\"");
    EXPECT_EQ(play.Ini("Tempo", "b"), "\"1800.000000\"");
    EXPECT_EQ(play.Ini("Tempo", "c"), "\"-0.500000\"");
    EXPECT_EQ(play.Ini("Tempo", "d"), "\"0.333333\"");
    const auto written = std::filesystem::last_write_time(file);
    play.As(Inst(), [] {
        fn::ini_open("SaveGame.sav");
        fn::ini_read_real("Tempo", "a", 0);
        fn::ini_close();
    });
    EXPECT_EQ(std::filesystem::last_write_time(file), written);

    for (int score = 100; score >= 10; score -= 10)
        CallNamed("highscore_add", {"t", score});
    play.As(Inst(), [] {
        fn::highscore_add("Player 1", 55);
        fn::highscore_add("Player 1", 10); // not above the tenth (20 now)
        fn::highscore_add("Player 1", 20);
    });
    const double expected[] = {100, 90, 80, 70, 60, 55, 50, 40, 30, 20};
    for (int place = 1; place <= 10; ++place)
        EXPECT_EQ(CallReal("highscore_value", {static_cast<double>(place)}), expected[place - 1]) << place;
    EXPECT_EQ(CallBuiltinByName("highscore_name", {6.0}), "Player 1");
    EXPECT_EQ(CallBuiltinByName("highscore_name", {10.0}), "t") << "an equal score goes after";
}

TEST(RunnerContracts, TheGamepadEventsMapThroughDsMapFindValue) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    play.First(obj::oScreenResize)[ligaDetectaControle] = 0; // the player's handler alone reads the map
    play.First(obj::oPause)[ligaDetectaControle] = 0;
    play.ForgetCalls();
    const int pad = play.ConnectPad();
    play.Frames(2);
    std::vector<std::string> read;
    for (const BuiltinCallRecord& call : play.CallsOf("ds_map_find_value")) {
        const Value& v = call.result;
        read.push_back(std::string(call.args[1].Text()) + "=" +
                       (v.IsText() ? v.Text() : std::to_string(Trunc(v))));
    }
    EXPECT_EQ(read, (std::vector<std::string>{"event_type=gamepad discovered", "pad_index=0",
                                              "event_type=gamepad discovered", "pad_index=0"}));
    play.DisconnectPad(pad);
}

TEST(RunnerContracts, TheDeadZoneRescalesAndRefusesWhatIsOutOfRange) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    const int pad = play.ConnectPad();
    play.Frames(2);
    const auto axis = [&](double at) {
        play.PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, static_cast<int>(at * 32767));
        play.Frames(1);
        return Eval(play, [] { return fn::gamepad_axis_value(0, 32785); }).AsReal().raw(); // gp_axislh
    };
    EXPECT_EQ(axis(0.4), 0) << "inside the player's dead zone of 0.5";
    EXPECT_NEAR(axis(0.75), 0.5, 1e-3);
    EXPECT_NEAR(axis(-1), -1, 1e-3);
    EXPECT_TRUE(play.Errors().empty());
    play.As(Inst(), [] { fn::gamepad_set_axis_deadzone(0, 1.5); });
    ASSERT_EQ(play.Errors().size(), 1u);
    EXPECT_NE(play.Errors()[0].find("Axis dead zone is outside the accepted range"), std::string::npos);
    EXPECT_EQ(CallReal("gamepad_get_axis_deadzone", {0}), 0.5) << "unchanged";
    play.DisconnectPad(pad);
}

TEST(RunnerContracts, TheAchievementBuiltinsAnswerMinusOneWithoutTheService) {
    Play play({.room = rm::room_title});
    EXPECT_EQ(Eval(play, [] { return fn::steam_get_achievement("NovicePlayer"); }), -1);
    EXPECT_EQ(Eval(play, [] { return fn::steam_set_achievement("NovicePlayer"); }), -1);
    EXPECT_EQ(Eval(play, [] { return fn::steam_get_achievement("NovicePlayer"); }), -1) << "nothing happened";
}

TEST(RunnerContracts, AKeyIsPressedOnlyInTheStepItWentDown) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    play.Hold(VK_SPACE);
    const auto read = [&] {
        return std::pair{Eval(play, [] { return fn::keyboard_check_pressed(VK_SPACE); }),
                         Eval(play, [] { return fn::keyboard_check(VK_SPACE); })};
    };
    play.Frames(1);
    EXPECT_EQ(read(), (std::pair{Value(1), Value(1)}));
    play.Frames(1);
    EXPECT_EQ(read(), (std::pair{Value(0), Value(1)}));
}

// The player in the air over room_level0, its box 286..313 across and 268..331 down, and room_level0's
// left wall, which ends at x 31.
TEST(RunnerContracts, PlaceMeetingAgainstTheWallsAndTheirChildren) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    ClearLevelForThePlayer(play);
    const Inst player = play.First(obj::oPlayer);
    player[x] = 300;
    player[y] = 300;
    const auto meets = [&](Inst caller, double atX, double atY) {
        bool met = false;
        play.As(caller, [&] { met = static_cast<bool>(fn::place_meeting(atX, atY, obj::oWall)); });
        return met;
    };
    EXPECT_FALSE(meets(player, 300, 300));
    const Inst ground = play.Create(obj::oGround, 290, 290);
    EXPECT_TRUE(meets(player, 300, 300)) << "a child of oWall";
    EXPECT_FALSE(meets(ground, 290, 290)) << "never the caller";
    ground[sprite_index] = -1;
    EXPECT_EQ(ground[mask_index], -1);
    EXPECT_FALSE(meets(player, 300, 300)) << "no mask, no sprite: nothing to meet";
    // The box's left edge is x - 14 rounded to nearest, ties to even: at 45.5 it is 32, clear of the
    // wall. Just below 45.5 in double precision is 45.5 in single precision.
    EXPECT_FALSE(meets(player, 45.5, 448));
    EXPECT_FALSE(meets(player, 45.5 - 1e-9, 448)) << "placed at single precision";
    EXPECT_TRUE(meets(player, 45.49, 448));
    EXPECT_EQ(player[x], 300) << "the caller stays where it was";
    EXPECT_EQ(player[y], 300);
}

// The player's first step on room_level0's floor counts as a landing: it makes a dust puff, whose
// Step (which follows the player's in object order) waits for the next step.
TEST(RunnerContracts, AnInstanceMadeDuringTheStepPhaseHasNoStepInIt) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals(), .watch = {"tsl_Object_oPoeira_Step_0"}});
    ASSERT_EQ(play.Count(obj::oPoeira), 0);
    play.Frames(1);
    ASSERT_EQ(play.Count(obj::oPoeira), 1);
    EXPECT_TRUE(play.Runs().empty());
    play.Frames(1);
    ASSERT_EQ(play.Runs().size(), 1u);
    EXPECT_EQ(play.Runs()[0].frame, 2);
}

TEST(RunnerContracts, APausedTuneIsPlayingAndPaused) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    const auto state = [&] {
        return std::pair{Eval(play, [] { return fn::audio_is_playing(global[musica]); }),
                         Eval(play, [] { return fn::audio_is_paused(global[musica]); })};
    };
    EXPECT_EQ(state(), (std::pair{Value(1), Value(0)}));
    ASSERT_TRUE(PauseMusicForGood(play, snd::xFase));
    EXPECT_EQ(state(), (std::pair{Value(1), Value(1)}));
}

// The level clear knows a level room by its name: the exact text, room_level1 no prefix of
// room_level10's.
TEST(RunnerContracts, ARoomsNameIsItsText) {
    Play play({.room = rm::room_title});
    EXPECT_EQ(Eval(play, [] { return fn::room_get_name(rm::room_level1); }), "room_level1");
    EXPECT_EQ(Eval(play, [] { return fn::room_get_name(rm::room_level10); }), "room_level10");
    EXPECT_EQ(Eval(play, [] { return fn::room_get_name(rm::room_map1); }), "room_map1");
}

// The portal ignores the player while an overlay exists: one destroyed in this step exists no more.
TEST(RunnerContracts, AnInstanceDestroyedExistsNoMoreInTheSameStep) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    const Inst overlay = play.Create(obj::oTransicao, 0, 0);
    play.As(Inst(), [&] {
        EXPECT_EQ(fn::instance_exists(obj::oTransicao), 1);
        for ([[maybe_unused]] Inst s : With(overlay)) fn::instance_destroy();
        EXPECT_EQ(fn::instance_exists(obj::oTransicao), 0);
    });
    EXPECT_EQ(Eval(play, [] { return fn::instance_exists(obj::oTransicao); }), 0);
}

// The portal arms its alarms in its collision with the player: they count from the next step's
// alarm phase, as one set in a Step does.
TEST(RunnerContracts, AnAlarmSetInACollisionEventCountsFromTheNextStep) {
    bool arm = false;
    Play play({.room = rm::room_level0,
               .setUp = StartUpGlobals(),
               .watch = {"tsl_Object_oPlayer_Collision_194", "tsl_Object_oPlayer_Alarm_4"},
               .onWatchedRun = [&](const std::string& name, Inst self) {
                   if (name != "tsl_Object_oPlayer_Collision_194" || !arm) return;
                   arm = false;
                   self[b::alarm][4] = 3;
               }});
    play.Create(obj::oTransicao, 0, 0); // the coin stays while an overlay exists
    const Inst player = play.First(obj::oPlayer);
    player[b::alarm][4] = -1;
    arm = true;
    play.Create(obj::oMoeda, Number(player[x]), Number(player[y]));
    play.Frames(1);
    const int armedIn = play.FrameCount();
    play.Frames(10);
    std::vector<int> fired;
    for (const CodeRunRecord& run : play.Runs())
        if (run.name == "tsl_Object_oPlayer_Alarm_4") fired.push_back(run.frame);
    EXPECT_EQ(fired, std::vector<int>{armedIn + 3});
}

// A platform at (900, 100) in room_level1's open air, a graphic below it as the caller: with mask
// -1 the sprite's shape is the mask; with neither, no collision test meets the platform (a
// rectangle test by boxes would still meet the point box at its position itself).
TEST(RunnerContracts, AMaskOfMinusOneIsTheSpritesAndAShapelessPlatformIsMetByNothing) {
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
    ClearLevelForThePlayer(play);
    const Inst platform = play.Create(obj::oPlataforma, 900, 100);
    const Inst caller = play.Create(obj::oPlataformaObjeto, 900, 400);
    const auto met = [&] {
        std::vector<bool> found;
        play.As(caller, [&] {
            found = {static_cast<bool>(fn::place_meeting(900, 100 + 56, obj::oWall)),
                     static_cast<bool>(fn::position_meeting(910, 110, obj::oPlataforma)),
                     fn::instance_place(900, 100 + 56, obj::oPlataforma) == platform.Id(),
                     fn::collision_rectangle(920, 110, 930, 120, obj::oWall, false, true) == platform.Id()};
        });
        return found;
    };
    const std::vector<bool> none(4, false), all(4, true);
    const struct {
        int sprite, mask;
        bool meets;
    } cases[] = {{-1, -1, false},
                 {spr::sPlataforma.index, -1, true},
                 {-1, spr::sPlataforma.index, true},
                 {spr::sPlataforma.index, spr::sPlataforma.index, true},
                 {-1, -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sprite " << c.sprite << " mask " << c.mask);
        platform[sprite_index] = c.sprite;
        platform[mask_index] = c.mask;
        EXPECT_EQ(met(), c.meets ? all : none);
    }
}

// A new sprite keeps the frame below its frame count and starts again at 0 at or past it.
TEST(RunnerContracts, WritingTheSpriteKeepsTheFrameWithinTheNewSprite) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    const Inst player = play.First(obj::oPlayer);
    player[sprite_index] = spr::sPlayerAndando;
    const double frames = Number(player[image_number]);
    ASSERT_GT(frames, 2);
    const struct {
        double before, after;
    } cases[] = {{frames - 1, frames - 1},
                 {frames - 1.5, frames - 1.5},
                 {frames - 0.5, frames - 0.5},
                 {frames, 0},
                 {frames + 2, 0},
                 {0, 0}};
    for (const auto& c : cases) {
        player[sprite_index] = spr::sPlayer;
        player[image_index] = c.before;
        player[sprite_index] = spr::sPlayerAndando;
        EXPECT_EQ(player[image_index], c.after) << c.before;
    }
}

// The invisible platforms' Draw never runs; the visible graphic's does, every frame.
TEST(RunnerContracts, AnInvisibleInstancesDrawNeverRuns) {
    Play play({.room = rm::room_level1,
               .setUp = StartUpGlobals(),
               .watch = {"tsl_Object_oPlataforma_Draw_0", "tsl_Object_oPlataformaMovelHorizontal_Draw_0",
                         "tsl_Object_oPlataformaObjeto_Draw_0"}});
    play.Frames(3);
    std::vector<std::string> ran;
    for (const CodeRunRecord& run : play.Runs())
        ran.push_back(run.name);
    EXPECT_EQ(ran, std::vector<std::string>(3, "tsl_Object_oPlataformaObjeto_Draw_0"));
}

TEST(RunnerContracts, RoundHalvesToEven) {
    Play play({.room = rm::room_title});
    const struct {
        double given, rounded;
    } cases[] = {{100.5, 100}, {101.5, 102}, {383.4, 383}, {0.5, 0}, {-0.5, 0}, {-1.5, -2}, {2.6, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(Eval(play, [&] { return fn::round(c.given); }), c.rounded) << c.given;
}

} // namespace
} // namespace tarn::test
