// The stage played through: pairs paying their items up to the win with its banner and best time,
// five misses losing it, leaving by the exit key, and the bonus stage recorded on the way back to
// the world map.
#include <gtest/gtest.h>

#include <algorithm>

#include "Game/MemoryGame/MemoryPlay.h"
#include "Shim/Win32/Win32Types.h"

namespace tarn::test {
namespace {
using namespace game;

// Keeps the order of playing and the repeats, and drops sounds not asked for, so a test can
// compare the exact sequence.
std::vector<int> Sounds(const Play& play, std::initializer_list<SoundId> of) {
    std::vector<int> found;
    for (const int sound : play.SoundsPlayed())
        for (const SoundId s : of)
            if (sound == s.index) found.push_back(sound);
    return found;
}

// Every pair clicked; the frames run until the stage would leave.
void WinStage(Play& play) {
    // Pairs is read once, before the first click. Each click runs one frame and no wait follows a
    // found pair, so the whole win takes twelve frames.
    for (const auto& [first, second] : Pairs(play)) {
        Click(play, first);
        Click(play, second);
    }
}

TEST(MemoryStage, TheSixPairsPayTheirItemsWinWithTheBannerAndGoBackToTheMap) {
    Play play(MemoryStageRun({.stage = 3}));
    // Set before the first click because the winning click saves the time. The frames of the
    // clicks must not advance it, as exactly 42 is expected below.
    play.As(play.First(obj::oClock), [] { Self()[levelTime] = 42; });
    WinStage(play);
    EXPECT_EQ(global[memoryCount], 6);
    EXPECT_EQ(global[can_select], 0);
    // Five pairs sound xPowerup; the sixth sounds xLevelSuccess in its place.
    EXPECT_EQ(Sounds(play, {snd::xPowerup, snd::xLevelSuccess}),
              (std::vector<int>{snd::xPowerup.index, snd::xPowerup.index, snd::xPowerup.index, snd::xPowerup.index,
                                snd::xPowerup.index, snd::xLevelSuccess.index}));
    const std::string out = play.Output();
    for (const char* line : {"Encontrou os quadrados", "Encontrou os circulos", "Encontrou os triangulos",
                             "Encontrou os hexagonos", "Encontrou os pentagonos", "Encontrou os retangulos"})
        EXPECT_NE(out.find(line), std::string::npos) << line;
    std::vector<int> prizes;
    for (int cell = 0; cell < 6; ++cell) prizes.push_back(Trunc(global[inventory][cell]));
    // Which prize lands in which cell depends on the order the shapes were found in, so only the
    // set of six is compared.
    std::sort(prizes.begin(), prizes.end());
    EXPECT_EQ(prizes, (std::vector<int>{1, 2, 3, 4, 5, 6})); // each pair's prize in the next empty cell
    EXPECT_EQ(global[inventory][6], -1);
    EXPECT_EQ(play.Ini("Tempo", "room_memory"), "\"42.000000\"");
    EXPECT_EQ(global[tempoAuxiliar], 42);
    std::vector<std::string> written;
    // The second argument is the key. The list fixes the order of writing: a slot as each pair is
    // found, then the play time, then the best time under the room's name.
    for (const BuiltinCallRecord& write : play.CallsOf("ini_write_real")) written.emplace_back(write.args[1].Text());
    EXPECT_EQ(written, (std::vector<std::string>{"slot0", "slot1", "slot2", "slot3", "slot4", "slot5", "Segundos",
                                                 "Minutos", "Horas", "Total", "room_memory"}));

    play.ForgetCalls();
    // One frame short of the leaving point: the banner must be drawn in each of these 299 frames
    // and nothing may be recorded under Levels yet.
    play.Frames(299);
    EXPECT_EQ(play.DrawsOf("draw_sprite").size() > 0, true);
    int banners = 0;
    for (const DrawRecord& draw : play.DrawsOf("draw_sprite"))
        if (draw.call.args[0] == spr::sTextYouDidIt) ++banners;
    EXPECT_EQ(banners, 299);
    EXPECT_EQ(play.Ini("Levels", "room_memory3"), "");
    play.Frames(2);
    // The stage number is part of the key here: stage 3 is recorded as room_memory3, while stage 1
    // in the losing test uses plain room_memory.
    EXPECT_EQ(play.Ini("Levels", "room_memory3"), "\"2.000000\"");
    EXPECT_EQ(global[paused], 0);
    // Leaves time for the transition to finish before the room is checked.
    play.Frames(120);
    EXPECT_EQ(play.Room(), rm::room_map1.index);
}

TEST(MemoryStage, TheBestTimeIsTheLowerOneAndAStoredZeroIsNone) {
    const struct {
        const char* stored;
        double time;
        const char* kept;
    } kCases[] = {{"0", 50, "\"50.000000\""}, {"40", 50, "\"40.000000\""}, {"40", 30, "\"30.000000\""}};
    for (const auto& c : kCases) {
        Play play(MemoryStageRun({.saveFile = std::string("[Tempo]\r\nroom_memory=\"") + c.stored + "\"\r\n"}));
        play.As(play.First(obj::oClock), [&c] { Self()[levelTime] = c.time; });
        WinStage(play);
        EXPECT_EQ(play.Ini("Tempo", "room_memory"), c.kept) << c.stored << " against " << c.time;
    }
}

TEST(MemoryStage, FiveMissesLoseItWithTheLastCardsUpAndNoBanner) {
    Play play(MemoryStageRun({.stage = 1}));
    const auto [first, second] = Miss(play);
    // The same two cards serve for all five misses, so they must be face down again before each
    // new try.
    for (int miss = 0; miss < 5; ++miss) {
        Click(play, first);
        Click(play, second);
        if (miss < 4) {
            // Miss pairs card 0 with 1 or 2, so this normally clicks card 5. It must be ignored:
            // turning it would break the face-up check below and could spoil the count of tries.
            Click(play, 5 == first || 5 == second ? 6 : 5); // a third card while the miss shows
            // Lets the missed cards turn back. The fifth miss has no such wait, which is why its
            // cards are still up afterwards.
            play.Frames(60);
        }
    }
    EXPECT_EQ(global[flipAttempts], 0);
    // The first four misses sound xDamage; the fifth sounds only xGameOver.
    EXPECT_EQ(Sounds(play, {snd::xDamage, snd::xGameOver}),
              (std::vector<int>{snd::xDamage.index, snd::xDamage.index, snd::xDamage.index, snd::xDamage.index,
                                snd::xGameOver.index}));
    for (const Inst card : Cards(play)) {
        const bool up = card == Cards(play)[first] || card == Cards(play)[second];
        EXPECT_EQ(card[flipped], up ? 1 : 0);
    }
    // A loss stays on screen longer than a win: nothing is recorded after 418 frames, against
    // about 300 for the win.
    play.Frames(418);
    EXPECT_EQ(play.Ini("Levels", "room_memory"), "");
    play.Frames(2);
    // A lost stage is recorded with the same 2 as a won one.
    EXPECT_EQ(play.Ini("Levels", "room_memory"), "\"2.000000\"");
    for (const DrawRecord& draw : play.DrawsOf("draw_sprite")) EXPECT_NE(draw.call.args[0], spr::sTextYouDidIt);
}

TEST(MemoryStage, ASecondClickOnAFaceUpCardDoesNothing) {
    Play play(MemoryStageRun());
    Click(play, 0);
    Click(play, 0);
    // Had the second click counted, the card would have been paired with itself and the selection
    // would no longer stand at 1.
    EXPECT_EQ(global[selectionNumber], 1);
    EXPECT_EQ(global[can_select], 1);
}

TEST(MemoryStage, EscapeLeavesWithThePlayTimeSavedAndTheSavedAmbience) {
    const struct {
        const char* preferences;
        double cycle;
    } kCases[] = {{"[preferencias]\r\ntempo=\"true\"\r\nclima=\"false\"\r\n", 1}, {"", 0}};
    for (const auto& c : kCases) {
        Play play(MemoryStageRun({.saveFile = std::string(c.preferences)}));
        play.ForgetCalls(); // the room music's start aside
        play.Tap(VK_ESCAPE);
        play.Frames(1);
        EXPECT_EQ(global[cicloTemporal], c.cycle);
        EXPECT_EQ(global[particulas], 0);
        EXPECT_EQ(global[paused], 0);
        EXPECT_EQ(global[contaTempo], 0);
        EXPECT_EQ(play.Count(obj::oTempo), 1);
        EXPECT_EQ(play.Count(obj::oClima), 1);
        EXPECT_EQ(play.Count(obj::oTransicao), 1);
        // Only the presence of a saved total is checked, not its value.
        EXPECT_NE(play.Ini("Tempo", "Total"), "");
        EXPECT_NE(play.Output().find("Abriu level 1!"), std::string::npos);
        const std::vector<BuiltinCallRecord> gains = play.CallsOf("audio_sound_gain"); // then the overlay's
        ASSERT_GE(gains.size(), 1u);
        // The first gain call is the stage's own: to volume 1 over 500 milliseconds.
        EXPECT_EQ(gains[0].args[1], 1);
        EXPECT_EQ(gains[0].args[2], 500);
        play.Frames(120);
        EXPECT_EQ(play.Room(), rm::room_map1.index);
    }
}

// A stage entered from no bonus node has no key under "Levels": nothing is written, the output
// says so, and the stage still goes back to the map.
TEST(MemoryStage, AStageNumberOfNoBonusNodeRecordsNothing) {
    Play play(MemoryStageRun({.stage = 0}));
    WinStage(play);
    // Same length as the 299 and 2 frames of the winning test, so the moment of recording has
    // passed when the file is read.
    play.Frames(301);
    // The whole section must be absent, so a key written under any other name would also fail
    // here.
    EXPECT_EQ(play.SaveText().find("[Levels]"), std::string::npos);
    EXPECT_NE(play.Output().find("No bonus stage 0: nothing recorded under Levels"), std::string::npos);
    play.Frames(120);
    EXPECT_EQ(play.Room(), rm::room_map1.index);
}

} // namespace
} // namespace tarn::test
