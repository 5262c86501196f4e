// The difficulty menu before a new game on the real game.win: the description of the highlighted
// entry with its shadow in each language, the click that only highlights before it chooses, no
// hover, and the choice saved, told and clicked only while the music sounds.
#include <gtest/gtest.h>

#include "Game/StoryAndLevelEnd/TransitionSupport.h"
#include "Game/support/Music.h"
#include "Game/support/StartUp.h"
#include "Shim/Win32/Win32Types.h"

namespace {
using namespace game;
using tarn::test::DrawRecord;
using tarn::test::Global;
using tarn::test::Play;

// The music stand-in: a sound held in memory, so that a pause acts at once.
constexpr SoundId kMusic = snd::xJump;
constexpr int kEntryMiddleX[] = {330 + 68, 480 + 68};
constexpr int kEntryMiddleY = 180 + 68;
constexpr double kTextX = 483, kTextY = 540 / 3.5 + 340;

Play DifficultyMenu(const char* language) {
    return Play({.room = rm::room_difficulty, .setUp = tarn::test::StartUpGlobals({.music = kMusic, .then = [language] {
                                                                                       global[idioma] = language;
                                                                                   }})});
}

void ExpectDescription(const std::vector<DrawRecord>& texts, const char* text, uint32_t colour) {
    ASSERT_EQ(texts.size(), 2u);
    const DrawRecord& shadow = texts[0];
    const DrawRecord& line = texts[1];
    for (const DrawRecord* d : {&shadow, &line}) {
        EXPECT_STREQ(d->call.args.at(2).Text(), text);
        EXPECT_EQ(d->call.args.at(0), kTextX);
        EXPECT_EQ(d->font, fnt::fSmall.index);
        EXPECT_EQ(d->halign, 1);
        EXPECT_EQ(d->valign, 0);
    }
    EXPECT_EQ(shadow.call.args.at(1), kTextY + 3);
    EXPECT_EQ(shadow.colour, 0u);
    EXPECT_NEAR(shadow.alpha, 0.3, 1.0 / 255); // kept as a byte
    EXPECT_EQ(line.call.args.at(1), kTextY);
    EXPECT_EQ(line.colour, colour);
    EXPECT_EQ(line.alpha, 1);
}

TEST(DifficultyMenu, DescribesTheHighlightedEntryInThePlayersLanguage) {
    const struct {
        const char* language;
        const char* normal;
        const char* hard;
    } languages[] = {
        {"ingles", "You'll have infinite lives", "Be careful! You'll have just one life!"},
        {"portugues", "Você terá vidas infinitas", "Cuidado! Você terá apenas uma vida!"},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language);
        Play play = DifficultyMenu(l.language);
        play.Frames(1);
        ExpectDescription(play.DrawsOf("draw_text"), l.normal, 0xFFFFFF);
        play.ForgetCalls();
        play.Tap(VK_RIGHT);
        play.Frames(1);
        ExpectDescription(play.DrawsOf("draw_text"), l.hard, 0x00FFFF);
        const auto sprites = play.DrawsOf("draw_sprite");
        ASSERT_EQ(sprites.size(), 3u);
        EXPECT_EQ(sprites[1].call.args.at(0), spr::sBotaoNormal.index);
        EXPECT_EQ(sprites[2].call.args.at(0), spr::sBotaoHard.index);
        // Only the alpha is put back; the font, the alignment and the colour stay.
        const auto alphas = play.CallsOf("draw_set_alpha");
        ASSERT_FALSE(alphas.empty());
        EXPECT_EQ(alphas.back().args.at(0), 1);
    }
    Play other = DifficultyMenu("espanhol");
    other.Frames(1);
    EXPECT_TRUE(other.DrawsOf("draw_text").empty());
    EXPECT_EQ(other.DrawsOf("draw_sprite").size(), 3u);
}

// Space on the hard entry with the music sounding: saved, told, one click, and the story next; with
// the music paused the same but silent.
TEST(DifficultyMenu, AChoiceIsSavedToldAndClickedOnlyWhileTheMusicSounds) {
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "music paused" : "music sounding");
        Play play = DifficultyMenu("ingles");
        if (paused) { ASSERT_TRUE(tarn::test::PauseMusicForGood(play, kMusic)); }
        play.Tap(VK_RIGHT);
        play.Frames(1);
        play.ForgetCalls();
        play.Tap(VK_SPACE);
        play.Frames(1);
        EXPECT_EQ(Global(play, modoDificuldade), "hard");
        EXPECT_EQ(play.Ini("preferencias", "dificuldade"), "\"hard\"");
        EXPECT_TRUE(play.Ini("preferencias", "idiomaSelecionado").empty());
        EXPECT_NE(play.Output().find("Modo Hard Selecionado!\n"), std::string::npos);
        EXPECT_EQ(play.SoundsPlayed(), paused ? std::vector<int>{} : std::vector<int>{snd::xSelect.index});
        EXPECT_EQ(Global(play, targetRoom), rm::room_story.index);
        for (int frame = 0; frame < 300 && play.Room() != rm::room_story.index; ++frame) play.Frames(1);
        EXPECT_EQ(play.Room(), rm::room_story.index);
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

// The first release over the entry not highlighted only highlights it; the next one chooses it.
// Resting the pointer over an entry changes nothing.
TEST(DifficultyMenu, AClickHighlightsBeforeItChoosesAndHoverDoesNothing) {
    Play play = DifficultyMenu("ingles");
    play.MouseTo(kEntryMiddleX[1], kEntryMiddleY);
    play.Frames(3);
    EXPECT_EQ(play.First(obj::oMenuDificuldade)[mpos], 0);
    for (const bool chooses : {false, true}) {
        play.MouseButton(1, true);
        play.Frames(1);
        play.MouseButton(1, false);
        play.Frames(1);
        EXPECT_EQ(play.First(obj::oMenuDificuldade)[mpos], 1);
        EXPECT_EQ(play.Count(obj::oTransicao), chooses ? 1 : 0);
        EXPECT_EQ(play.Ini("preferencias", "dificuldade"), chooses ? "\"hard\"" : "");
    }
}

} // namespace
