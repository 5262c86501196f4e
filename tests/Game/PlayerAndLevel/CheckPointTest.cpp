// oCheckPoint on room_level0's two checkpoints, at (1200, 448) and (2000, 448): the touch that
// makes one the restart point, with its sound, saves and rising text; the overlay and auxCheckpoint
// that hold it off; the last one touched lit; and the restart there after a death.
#include <gtest/gtest.h>

#include "Game/PlayerAndLevel/LevelPlay.h"
#include "Game/support/Music.h"

namespace tarn::test {
namespace {
using namespace game;

const std::string kSave = "[equipado]\r\nhearts=\"2.000000\"\r\npowerup=\"power1\"\r\n"
                          "[Pontuacao]\r\nTotalMoedas=\"12.000000\"\r\n"
                          "[Tempo]\r\nSegundos=\"40.000000\"\r\nMinutos=\"6.000000\"\r\nHoras=\"1.000000\"\r\n"
                          "Total=\"4000.000000\"\r\n";

// room_level0's checkpoints by their x.
Inst CheckPointAt(const Play& play, double at) {
    for (const Inst c : play.All(obj::oCheckPoint))
        if (c[x] == at) return c;
    return Inst();
}

std::vector<DrawRecord> CheckpointTexts(const Play& play) {
    std::vector<DrawRecord> texts;
    for (const DrawRecord& draw : play.DrawsOf("draw_text"))
        if (draw.call.args[2] == "Checkpoint!") texts.push_back(draw);
    return texts;
}

int CheckpointSounds(const Play& play) {
    int sounds = 0;
    for (const int sound : play.SoundsPlayed()) sounds += sound == snd::xCheckpoint.index;
    return sounds;
}

TEST(CheckPoint, TheRecordIsTheGamesOwn) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    ASSERT_EQ(play.Count(obj::oCheckPoint), 2);
    const Inst first = CheckPointAt(play, 1200);
    EXPECT_EQ(obj::oCheckPoint.index, 109);
    EXPECT_EQ(first[y], 448);
    EXPECT_EQ(first[sprite_index], spr::sCheckPoint.index);
    EXPECT_EQ(first[depth], 1);
    EXPECT_EQ(first[posicaoX], 1200);
    EXPECT_EQ(first[posicaoY], 448);
    EXPECT_EQ(first[mostraPontos], 0);
    EXPECT_EQ(first[ALPHA], 1);
    EXPECT_EQ(first[image_speed], 0);
    EXPECT_EQ(first[image_index], 0);
}

TEST(CheckPoint, TheFirstTouchMakesItTheRestartPoint) {
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "music paused" : "music playing");
        Play play({.room = rm::room_level0, .saveFile = kSave, .setUp = StartUpGlobals()});
        ClearLevelForThePlayer(play); // its enemies, coins and pickups gone
        if (paused) {
            ASSERT_TRUE(PauseMusicForGood(play, snd::xFase));
        }
        play.Frames(70); // the clock has ticked once
        const Inst first = CheckPointAt(play, 1200), clock = play.First(obj::oClock);
        EXPECT_EQ(global[moedas], 12);
        PutPlayer(play, 1200, 448);
        play.ForgetCalls();
        play.Frames(1);
        EXPECT_EQ(first[image_index], 1);
        EXPECT_EQ(play.SoundsPlayed(), paused ? std::vector<int>{} : std::vector<int>{snd::xCheckpoint.index});
        EXPECT_EQ(global[checkpoint], first.Id());
        EXPECT_EQ(global[checkpointX], 1200);
        EXPECT_EQ(global[checkpointY], 448);
        EXPECT_EQ(global[checkpointR], rm::room_level0.index);
        EXPECT_EQ(rm::room_level0.index, 7);
        EXPECT_EQ(CallSteps(play, {"ini_open", "ini_write_real", "ini_write_string", "ini_close",
                                   "steam_set_achievement"}),
                  (std::vector<std::string>{"ini_open SaveGame.sav", "ini_write_real equipado hearts",
                                            "ini_write_real Pontuacao TotalMoedas",
                                            "ini_write_string equipado powerup power1", "ini_close",
                                            "ini_open SaveGame.sav", "ini_write_real Tempo Segundos",
                                            "ini_write_real Tempo Minutos", "ini_write_real Tempo Horas",
                                            "ini_write_real Tempo Total", "ini_close",
                                            "steam_set_achievement NovicePlayer"}));
        EXPECT_EQ(play.Ini("equipado", "hearts"), "\"2.000000\"");
        EXPECT_EQ(play.Ini("Pontuacao", "TotalMoedas"), "\"12.000000\"");
        EXPECT_EQ(play.Ini("equipado", "powerup"), "\"power1\"");
        EXPECT_EQ(play.Ini("Tempo", "Segundos"), "\"41.000000\"");
        EXPECT_EQ(play.Ini("Tempo", "Total"), "\"4001.000000\"");
        EXPECT_EQ(global[tempoAuxiliar], clock[levelTime]);
        EXPECT_EQ(clock[levelTime], 1);
        play.ForgetCalls();
        play.Frames(5);
        EXPECT_EQ(first[image_index], 1);
        EXPECT_EQ(CheckpointSounds(play), 0) << "a lit checkpoint does not activate";
        EXPECT_TRUE(CallSteps(play, {"ini_open"}).empty());
    }
}

// "Checkpoint!" with its black shadow at a third of the alpha, centred on its point, rising 0.3
// and fading 0.005 a frame; the last drawn while the alpha is still at least 0 (201 frames).
TEST(CheckPoint, TheTextRisesAndFadesOnce) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    RemoveEnemies(play);
    PutPlayer(play, 1200, 448);
    play.ForgetCalls();
    play.Frames(210);
    const std::vector<DrawRecord> texts = CheckpointTexts(play);
    ASSERT_EQ(texts.size(), 2u * 201);
    for (int frame = 0; frame < 201; frame += 50) {
        SCOPED_TRACE(frame);
        const DrawRecord& shadow = texts[2 * frame];
        const DrawRecord& text = texts[2 * frame + 1];
        const double rise = 0.3 * frame, alpha = 1 - 0.005 * frame;
        EXPECT_EQ(shadow.call.frame, text.call.frame);
        EXPECT_NEAR(shadow.call.args[0].AsReal().raw(), 1203, 1e-9);
        EXPECT_NEAR(shadow.call.args[1].AsReal().raw(), 422 - rise, 1e-9);
        EXPECT_NEAR(text.call.args[0].AsReal().raw(), 1200, 1e-9);
        EXPECT_NEAR(text.call.args[1].AsReal().raw(), 419 - rise, 1e-9);
        EXPECT_EQ(shadow.colour, 0u);
        EXPECT_EQ(text.colour, 0xFFFFFFu);
        EXPECT_NEAR(shadow.alpha, alpha * 0.3, 1.0 / 255);
        EXPECT_NEAR(text.alpha, alpha, 1.0 / 255);
        for (const DrawRecord* d : {&shadow, &text}) {
            EXPECT_EQ(d->font, fnt::fItens.index);
            EXPECT_EQ(d->halign, 1);
            EXPECT_EQ(d->valign, 1);
        }
    }
    EXPECT_EQ(texts.back().call.frame - texts.front().call.frame, 200);
    // The alpha goes back to 1 for what is drawn next.
    for (const DrawRecord& draw : play.DrawsOf("draw_self")) {
        if (draw.call.frame == texts.back().call.frame) {
            EXPECT_EQ(draw.alpha, 1);
        }
    }
}

// The player stands on a checkpoint while an overlay runs, or before one has finished
// (auxCheckpoint 0 or unset): nothing, until both are over and the player still overlaps it.
TEST(CheckPoint, NothingUntilTheEntryTransitionHasFinished) {
    const struct {
        const char* name;
        std::optional<double> auxCheckpoint;
        bool overlay;
    } cases[] = {{"auxCheckpoint 0", 0, false}, {"unset", std::nullopt, false}, {"an overlay", 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play play({.room = rm::room_level0, .setUp = StartUpGlobals({.auxCheckpoint = c.auxCheckpoint})});
        ClearLevelForThePlayer(play); // its enemies, coins and pickups gone
        const Inst overlay = c.overlay ? play.Create(obj::oTransicao, 0, 0) : Inst();
        if (c.overlay) play.As(Inst(), [] { global[auxCheckpoint] = 1; });
        PutPlayer(play, 1200, 448);
        play.ForgetCalls();
        play.Frames(10);
        const Inst first = CheckPointAt(play, 1200);
        EXPECT_EQ(first[image_index], 0);
        EXPECT_EQ(global[checkpointR], 0);
        EXPECT_TRUE(play.SoundsPlayed().empty());
        EXPECT_TRUE(CheckpointTexts(play).empty());
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
        if (c.overlay) play.As(overlay, [] { fn::instance_destroy(); });
        else play.As(Inst(), [] { global[auxCheckpoint] = 1; });
        play.Frames(1);
        EXPECT_EQ(first[image_index], 1);
        EXPECT_EQ(global[checkpoint], first.Id());
        EXPECT_EQ(CheckpointSounds(play), 1);
    }
}

// Falls out of room_level0 and skips the wait at once; runs until the overlay that restarts the room
// has gone. The frame in which the room started again.
int DieAndRestart(Play& play) {
    PutPlayer(play, 112, 900);
    play.Frames(1);
    play.First(obj::oPlayer)[b::alarm][1] = 1;
    int restart = 0;
    for (int frame = 0; frame < 200 && (restart == 0 || play.Count(obj::oTransicao) > 0); ++frame) {
        play.ForgetCalls();
        play.Frames(1);
        if (restart == 0 && !play.CallsOf("room_goto").empty()) restart = play.FrameCount();
    }
    return restart;
}

TEST(CheckPoint, TheLastOneTouchedIsTheRestartPoint) {
    Play play({.room = rm::room_level0, .saveFile = kSave, .setUp = StartUpGlobals()});
    RemoveEnemies(play);
    const int firstId = CheckPointAt(play, 1200).Id(), secondId = CheckPointAt(play, 2000).Id();
    PutPlayer(play, 1200, 448);
    play.Frames(100);
    PutPlayer(play, 2000, 448);
    play.Frames(2);
    EXPECT_EQ(CheckPointAt(play, 2000)[image_index], 1);
    EXPECT_EQ(CheckPointAt(play, 1200)[image_index], 0);
    EXPECT_EQ(global[checkpoint], secondId);
    EXPECT_EQ(global[checkpointX], 2000);
    // Back at the first: the restart point again, with its sound and saves but no second text.
    const Inst first = CheckPointAt(play, 1200);
    const Value textAt = first[posicaoY], alpha = first[ALPHA];
    play.Frames(30);
    PutPlayer(play, 1200, 448);
    play.ForgetCalls();
    play.Frames(1);
    EXPECT_EQ(global[checkpoint], firstId);
    EXPECT_EQ(global[checkpointX], 1200);
    EXPECT_EQ(CheckpointSounds(play), 1);
    EXPECT_EQ(CallSteps(play, {"ini_open"}).size(), 2u);
    EXPECT_TRUE(first[ALPHA] < alpha) << "its text goes on from where it was";
    EXPECT_TRUE(first[posicaoY] < textAt);
    const Value levelTimeThere = global[tempoAuxiliar];
    EXPECT_EQ(levelTimeThere, 2);

    const int restart = DieAndRestart(play);
    ASSERT_GT(restart, 0);
    ASSERT_EQ(play.Count(obj::oTransicao), 0);
    EXPECT_EQ(CheckPointAt(play, 1200).Id(), firstId) << "the room's own id again";
    EXPECT_EQ(CheckPointAt(play, 2000).Id(), secondId);
    const Inst player = play.First(obj::oPlayer);
    EXPECT_EQ(player[x], 1200);
    EXPECT_NEAR(player[y].AsReal().raw(), 448, 1) << "placed there, then its first steps of gravity onto the floor";
    EXPECT_EQ(play.First(obj::oClock)[levelTime], levelTimeThere);
    EXPECT_EQ(CheckPointAt(play, 1200)[image_index], 1);
    EXPECT_EQ(CheckPointAt(play, 2000)[image_index], 0);
    RemoveEnemies(play); // the restart brought them back: one would hurt the player, with its save
    play.ForgetCalls();
    play.Frames(30);
    EXPECT_EQ(CheckpointSounds(play), 0);
    EXPECT_TRUE(CheckpointTexts(play).empty());
    EXPECT_TRUE(CallSteps(play, {"ini_open"}).empty());
}

// The restarted room's checkpoint shows lit from its first step, while the overlay still runs.
TEST(CheckPoint, TheRestartPointShowsLitFromItsFirstStep) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    RemoveEnemies(play);
    PutPlayer(play, 2000, 448);
    play.Frames(1);
    ASSERT_EQ(global[checkpoint], CheckPointAt(play, 2000).Id());
    PutPlayer(play, 112, 900);
    play.Frames(1);
    play.First(obj::oPlayer)[b::alarm][1] = 1;
    while (play.CallsOf("room_goto").empty() && play.FrameCount() < 100) {
        play.ForgetCalls();
        play.Frames(1);
    }
    ASSERT_EQ(play.Count(obj::oTransicao), 1);
    play.Frames(1);
    EXPECT_EQ(CheckPointAt(play, 2000)[image_index], 1);
    EXPECT_EQ(CheckPointAt(play, 1200)[image_index], 0);
    EXPECT_EQ(play.Count(obj::oTransicao), 1) << "the overlay still lightens the room";
}

// A restart point in another room: the restarted room starts at the placed position, at 0.
TEST(CheckPoint, ARestartPointElsewhereLeavesThePlacedStart) {
    Play play({.room = rm::room_level0, .setUp = AfterCheckpointIn(rm::room_level1)});
    RemoveEnemies(play);
    ASSERT_GT(DieAndRestart(play), 0);
    const Inst player = play.First(obj::oPlayer);
    EXPECT_EQ(player[x], 112);
    EXPECT_NEAR(player[y].AsReal().raw(), 448, 1) << "placed there, then its first steps of gravity onto the floor";
    EXPECT_EQ(play.First(obj::oClock)[levelTime], 0);
    EXPECT_EQ(CheckPointAt(play, 1200)[image_index], 0);
}

} // namespace
} // namespace tarn::test
