// oPortal on the game's own levels: the first touch that ends the level (the spin, the fade under the
// jingle, the clock stopped, the best time saved), the contact steps after it, the clear a second
// later and what follows five seconds later (the level-won screen, the map after the first clear
// of room_level1, the special ending once all is clear); the overlay that holds it all off.
#include <gtest/gtest.h>

#include "Game/PlayerAndLevel/LevelPlay.h"
#include "Game/support/AchievementFake.h"
#include "Game/support/Music.h"

namespace tarn::test {
namespace {
using namespace game;

// A level room's portal.
struct PortalAt {
    RoomId room;
    double x, y;
};
const PortalAt kLevel0{rm::room_level0, 2800, 512};
const PortalAt kLevel1{rm::room_level1, 13808, 352};
const PortalAt kLevel3{rm::room_level3, 13808, 416};

// A player well into the game with no best time saved for any room.
const std::string kNoBestTime =
    "[equipado]\r\nhearts=\"2.5\"\r\npowerup=\"power3\"\r\n[Pontuacao]\r\nTotalMoedas=\"250.000000\"\r\n"
    "[Tempo]\r\nSegundos=\"40.000000\"\r\nMinutos=\"6.000000\"\r\nHoras=\"1.000000\"\r\nTotal=\"4000."
    "000000\"\r\n";

PlayOptions InLevel(const PortalAt& at, const std::string& save = kNoBestTime, StartUp startUp = {}) {
    return {.room = at.room, .saveFile = save, .setUp = StartUpGlobals(std::move(startUp))};
}

// The level cleared for the player, the clock's level time set and the player put on the portal;
// the touch's step runs with the calls of the steps before it forgotten.
void Touch(Play& play, const PortalAt& at, double levelTime) {
    ClearLevelForThePlayer(play);
    play.Frames(2);
    play.First(obj::oClock)[game::levelTime] = levelTime;
    PutPlayer(play, at.x, at.y);
    play.ForgetCalls();
    play.Frames(1);
}

int Sounds(const Play& play, SoundId sound) {
    int n = 0;
    for (const int played : play.SoundsPlayed())
        n += played == sound.index;
    return n;
}

// The asks and sets of the all-clear achievement.
std::vector<std::string> AllClearAsked(const AchievementFake& steam) {
    std::vector<std::string> asked;
    for (const std::string& entry : steam.Log())
        if (entry.ends_with(" AllClear")) asked.push_back(entry);
    return asked;
}

const std::initializer_list<const char*> kFileAndSound = {
    "ini_open",  "ini_read_real",    "ini_write_real",   "ini_write_string",
    "ini_close", "audio_sound_gain", "audio_play_sound", "instance_create"};

TEST(Portal, TheRecordIsTheGamesOwn) {
    for (const PortalAt& at : {kLevel0, kLevel1}) {
        Play play(InLevel(at));
        ASSERT_EQ(play.Count(obj::oPortal), 1);
        const Inst portal = play.First(obj::oPortal);
        EXPECT_EQ(obj::oPortal.index, 110);
        EXPECT_EQ(portal[x], at.x);
        EXPECT_EQ(portal[y], at.y);
        EXPECT_EQ(portal[sprite_index], spr::sPortal.index);
        EXPECT_EQ(portal[image_number], 60);
        EXPECT_EQ(portal[depth], 1);
        EXPECT_EQ(portal[finalizou], 1);
        EXPECT_EQ(portal[voltasTotal], 1);
        EXPECT_EQ(portal[voltas], 0);
        EXPECT_EQ(portal[image_speed], 0);
        EXPECT_EQ(portal[image_index], 0);
        EXPECT_EQ(portal[continuando].Get().IsUnset(), at.room != rm::room_level1)
            << "set in room_level1 only";
    }
}

// room_level0, no best time saved, 95 s played: the touch, the contact after it, the clear and the
// level-won screen.
TEST(Portal, TheFirstTouchEndsTheLevel) {
    Play play(InLevel(kLevel0));
    AchievementFake steam({.unlocked = {"NovicePlayer"}});
    Touch(play, kLevel0, 95);
    const Inst portal = play.First(obj::oPortal);
    EXPECT_EQ(portal[image_speed], 3);
    EXPECT_EQ(portal[finalizou], 0);
    EXPECT_EQ(global[contaTempo], 0);
    EXPECT_EQ(global[tempoAuxiliar], 95);
    EXPECT_EQ(portal[melhorTempoFase], 0);
    EXPECT_EQ(portal[salvaTempoFase], 95);
    EXPECT_EQ(global[ganhou], 1);
    EXPECT_EQ(global[controles], 0);
    EXPECT_EQ(
        CallSteps(play, kFileAndSound),
        (std::vector<std::string>{"audio_sound_gain", "audio_play_sound", "ini_open SaveGame.sav",
                                  "ini_read_real Tempo room_level0", "ini_close", "ini_open SaveGame.sav",
                                  "ini_write_real Tempo Segundos", "ini_write_real Tempo Minutos",
                                  "ini_write_real Tempo Horas", "ini_write_real Tempo Total",
                                  "ini_write_real Tempo room_level0", "ini_close"}));
    const std::vector<BuiltinCallRecord> fade = play.CallsOf("audio_sound_gain");
    ASSERT_EQ(fade.size(), 1u);
    EXPECT_EQ(fade[0].args, (std::vector<Value>{snd::xFase.index, 0, 1000}));
    EXPECT_EQ(play.SoundsPlayed(), std::vector<int>{snd::xLevelSuccess.index});
    EXPECT_EQ(play.CallsOf("audio_play_sound")[0].args,
              (std::vector<Value>{snd::xLevelSuccess.index, 0, false}));
    EXPECT_EQ(steam.Log(), std::vector<std::string>{"get NovicePlayer"}) << "the play-time check, 4000 s";
    EXPECT_EQ(play.Ini("Tempo", "room_level0"), "\"95.000000\"");
    EXPECT_EQ(play.Ini("Tempo", "Total"), "\"4000.000000\"") << "the clock's running total";

    // Every contact step after it: the controls off and won again, nothing else.
    const Inst clock = play.First(obj::oClock);
    for (int step = 1; step < 60; ++step) {
        global[controles] = 1;
        global[ganhou] = 0;
        play.ForgetCalls();
        play.Frames(1);
        ASSERT_EQ(global[controles], 0) << step;
        ASSERT_EQ(global[ganhou], 1) << step;
        ASSERT_TRUE(CallSteps(play, kFileAndSound).empty()) << step;
        if (step == 39) { EXPECT_NE(portal[image_index], 59) << "still spinning"; }
        if (step >= 40) { ASSERT_EQ(portal[image_index], 59) << step; }
    }
    EXPECT_EQ(portal[image_speed], 0);
    EXPECT_EQ(portal[voltas], 1);
    EXPECT_EQ(clock[levelTime], 95) << "stopped";
    EXPECT_EQ(play.Ini("Levels", "Level0"), "") << "not yet";

    // A second after the touch: the level recorded as cleared.
    play.ForgetCalls();
    play.Frames(1);
    EXPECT_EQ(play.Ini("Levels", "Level0"), "\"2.000000\"");
    EXPECT_EQ(play.Ini("Levels", "Level1"), "\"1.000000\"");
    EXPECT_EQ(play.Ini("equipado", "hearts"), "\"2.000000\"");
    EXPECT_EQ(play.Ini("Pontuacao", "TotalMoedas"), "\"250.000000\"");
    EXPECT_EQ(play.Ini("equipado", "powerup"), "\"power3\"");
    EXPECT_EQ(play.CallsOf("GoogleAnalytics_SendEventExt").size(), 1u);
    EXPECT_EQ(global[checkpoint], -4);
    EXPECT_EQ(global[checkpointR], 0);

    // Five seconds after it: the level-won screen, once.
    play.Frames(239);
    EXPECT_EQ(play.Count(obj::oVenceu), 0);
    play.Frames(1);
    EXPECT_EQ(play.Count(obj::oVenceu), 1);
    EXPECT_EQ(play.Count(obj::oTransicao), 0);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

TEST(Portal, WithTheMusicOffNoFadeAndNoJingle) {
    Play play(InLevel(kLevel0));
    ASSERT_TRUE(PauseMusicForGood(play, snd::xFase));
    Touch(play, kLevel0, 95);
    EXPECT_TRUE(play.CallsOf("audio_sound_gain").empty());
    EXPECT_EQ(Sounds(play, snd::xLevelSuccess), 0);
    EXPECT_EQ(play.First(obj::oPortal)[image_speed], 3);
    EXPECT_EQ(play.Ini("Tempo", "room_level0"), "\"95.000000\"");
}

// While an overlay exists (the room's entry transition) the touch does nothing; once it has gone
// the player still on the portal ends the level.
TEST(Portal, NothingWhileAnOverlayExists) {
    Play play(InLevel(kLevel0));
    const Inst overlay = play.Create(obj::oTransicao, 0, 0);
    Touch(play, kLevel0, 95);
    play.Frames(3);
    const Inst portal = play.First(obj::oPortal);
    EXPECT_EQ(portal[finalizou], 1);
    EXPECT_EQ(portal[image_speed], 0);
    EXPECT_EQ(Sounds(play, snd::xLevelSuccess), 0);
    EXPECT_EQ(play.Ini("Tempo", "room_level0"), "");
    EXPECT_NE(global[ganhou], 1);
    play.As(overlay, [] { fn::instance_destroy(); });
    PutPlayer(play, kLevel0.x, kLevel0.y);
    play.Frames(1);
    EXPECT_EQ(portal[finalizou], 0) << "the overlay flagged for deletion counts no more";
    EXPECT_EQ(global[ganhou], 1);
}

// The room's best time after a run: the lowest level time, 0 meaning none saved.
TEST(Portal, TheBestTimeIsTheLowest) {
    const struct {
        double saved, levelTime, after;
    } cases[] = {{0, 95, 95}, {120, 150, 120}, {150, 120, 120}, {120, 120, 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.saved << " saved, " << c.levelTime << " played");
        Play play(InLevel(kLevel0, "[Tempo]\r\nroom_level0=\"" + std::to_string(c.saved) + "\"\r\n"));
        Touch(play, kLevel0, c.levelTime);
        EXPECT_EQ(Number(play.First(obj::oPortal)[salvaTempoFase]), c.after);
        EXPECT_EQ(play.Ini("Tempo", "room_level0"), "\"" + std::to_string(c.after) + "\"");
    }
}

// Five seconds after the touch. room_level1 goes to the map on its first clear ("Level2" still 0
// at the touch) and shows the level-won screen after; with every special coin held and the final
// stage cleared, any other clear ends in the special ending with the all-clear achievement.
TEST(Portal, WhatFollowsFiveSecondsLater) {
    const std::string allClear = "[desbloqueaveis]\r\nTotalMoedaEspecial=\"135.000000\"\r\n"
                                 "[Levels]\r\nLevel50=\"2.000000\"\r\n";
    const struct {
        const char* name;
        PortalAt at;
        std::string save;
        int overlayTo; // -1: the level-won screen
        bool allClear;
    } cases[] = {
        {"room_level1, first clear", kLevel1, "[Levels]\r\nLevel2=\"0.000000\"\r\n", rm::room_map1.index,
         false},
        {"room_level1, cleared before", kLevel1, "[Levels]\r\nLevel2=\"2.000000\"\r\n", -1, false},
        {"room_level3, all clear", kLevel3, allClear, rm::room_story_final_special.index, true},
        {"room_level1, first clear, all clear", kLevel1, allClear, rm::room_map1.index, false},
        {"room_level3, 134 special coins", kLevel3,
         "[desbloqueaveis]\r\nTotalMoedaEspecial=\"134.000000\"\r\n[Levels]\r\nLevel50=\"2.000000\"\r\n", -1,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play play(InLevel(c.at, c.save));
        AchievementFake steam({.locked = {"AllClear"}});
        Touch(play, c.at, 30);
        play.Frames(300);
        const bool screen = c.overlayTo < 0;
        EXPECT_EQ(play.Count(obj::oVenceu), screen ? 1 : 0);
        ASSERT_EQ(play.Count(obj::oTransicao), screen ? 0 : 1);
        if (!screen) {
            const Inst overlay = play.First(obj::oTransicao);
            EXPECT_EQ(overlay[targetRoom], c.overlayTo);
            EXPECT_EQ(global[targetRoom], c.overlayTo);
            EXPECT_EQ(play.First(obj::oPortal)[i], overlay.Id());
        }
        EXPECT_EQ(AllClearAsked(steam), c.allClear
                                            ? (std::vector<std::string>{"get AllClear", "set AllClear"})
                                            : std::vector<std::string>{});
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

// An oVenceu already there when the five seconds are up: no second one.
TEST(Portal, NoSecondLevelWonScreen) {
    Play play(InLevel(kLevel0));
    Touch(play, kLevel0, 95);
    play.Create(obj::oVenceu, 0, 0);
    play.Frames(300);
    EXPECT_EQ(play.Count(obj::oVenceu), 1);
}

} // namespace
} // namespace tarn::test
