// The four settings switches as the options menu runs them over the title: the filter and the
// effects flipped from a fresh save (the first press switches off what the menu shows on, or on
// where the platform's default is off), the sound switched off and on from what is heard, and the
// language swapped with the menu's entries and title built again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "Game/Menus/OptionsPlay.h"
#include "Game/Menus/SettingsToggles.h"
#include "Game/StoryAndLevelEnd/TransitionSupport.h"
#include "Game/support/EvalAs.h"
#include "Game/support/RoomNameFake.h"
#include "Shim/Win32/Win32Types.h"

namespace {
using namespace game;
using tarn::test::Global;
using tarn::test::Play;

// Enter on the entry; the calls of that frame are kept.
void Confirm(Play& play, Inst optionsMenu, int entry) {
    optionsMenu[mpos] = entry;
    play.ForgetCalls();
    tarn::test::TapTogether(play, {VK_RETURN});
}

long Clicks(const Play& play) {
    const std::vector<int> sounds = play.SoundsPlayed();
    return std::count(sounds.begin(), sounds.end(), snd::xSelect.index);
}

// The frame the entry is drawn at in the next frame.
Value DrawnFrame(Play& play, SpriteId sprite) {
    play.ForgetCalls();
    play.Frames(1);
    for (const auto& draw : tarn::test::MenuDraws(play, "draw_sprite"))
        if (draw.call.args.at(0) == sprite.index) return draw.call.args.at(1);
    return Value();
}

// Each press flips the setting as stored, applies it, clicks, and shows in the next draw.
TEST(SettingsToggles, FilterAndEffectsFlipFromAFreshSave) {
    const struct {
        const char* name;
        int osType;
        int entry;
        SpriteId sprite;
        const char* key;
        bool firstOn; // the state the first press gives
    } cases[] = {
        {"filter, Windows", os_windows, 0, spr::sBotaoQuality, "filtros", false},
        {"filter, Android", os_android, 0, spr::sBotaoQuality, "filtros", true},
        {"effects", os_windows, 1, spr::sBotaoDetails, "detalhes", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play play = tarn::test::TitlePlay({.osType = c.osType, .display = tarn::test::PixelSize{960, 540}});
        const Inst optionsMenu = tarn::test::OpenOptionsFully(play);
        EXPECT_EQ(DrawnFrame(play, c.sprite), c.firstOn ? 1 : 0);
        for (const bool on : {c.firstOn, !c.firstOn}) {
            SCOPED_TRACE(on ? "on" : "off");
            Confirm(play, optionsMenu, c.entry);
            EXPECT_EQ(play.Ini("preferencias", c.key), on ? "\"1.000000\"" : "\"0.000000\"");
            EXPECT_EQ(Clicks(play), 1);
            if (c.entry == 0) {
                const auto resets = play.CallsOf("display_reset");
                ASSERT_EQ(resets.size(), 1u);
                EXPECT_EQ(resets[0].args, (std::vector<Value>{on ? 2 : 0, on}));
                const auto filtering = play.CallsOf("texture_set_interpolation");
                ASSERT_EQ(filtering.size(), 1u);
                EXPECT_EQ(filtering[0].args.at(0), on);
            } else {
                EXPECT_EQ(Global(play, detalhes), on ? 1 : 0);
            }
            EXPECT_EQ(DrawnFrame(play, c.sprite), on ? 0 : 1);
        }
    }
}

// With the title's music heard the sound entry switches everything off, silently; again, it
// resumes what was paused and clicks.
TEST(SettingsToggles, SoundGoesOffFromWhatIsHeardAndComesBack) {
    Play play = tarn::test::TitlePlay();
    const Inst optionsMenu = tarn::test::OpenOptionsFully(play);
    const Value music = Global(play, musica);
    // A tune's stream drops a pause that comes before its worker has started it.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto paused = [&] { return tarn::test::EvalAs(play, Inst(), [&] { return fn::audio_is_paused(music); }); };
    size_t told = play.Output().size();
    Confirm(play, optionsMenu, 2);
    EXPECT_TRUE(paused());
    EXPECT_EQ(play.CallsOf("audio_pause_all").size(), 1u);
    EXPECT_EQ(play.Output().substr(told), "Pause música: 1\nParou de tocar música!!\n");
    EXPECT_EQ(play.Ini("preferencias", "sons"), "\"0.000000\"");
    EXPECT_EQ(Clicks(play), 0);
    EXPECT_EQ(Global(play, clicaSom), 1);
    EXPECT_EQ(Global(play, tocaSom), 0);
    EXPECT_EQ(DrawnFrame(play, spr::sBotaoSound), 1);

    told = play.Output().size();
    Confirm(play, optionsMenu, 2);
    EXPECT_FALSE(paused());
    EXPECT_EQ(play.Output().substr(told), "Continuou a tocar música!!\nPausa música: 0\n");
    EXPECT_EQ(play.Ini("preferencias", "sons"), "\"1.000000\"");
    EXPECT_EQ(Clicks(play), 1);
    EXPECT_EQ(DrawnFrame(play, spr::sBotaoSound), 0);
}

// With no voice of the music at all, the entry starts it: looping, at priority 10, full gain.
TEST(SettingsToggles, SoundStartsMusicThatHasNoVoice) {
    Play play = tarn::test::TitlePlay();
    const Inst optionsMenu = tarn::test::OpenOptionsFully(play);
    play.As(Inst(), [] { global[musica] = snd::xFase; });
    const size_t told = play.Output().size();
    Confirm(play, optionsMenu, 2);
    const auto plays = play.CallsOf("audio_play_sound");
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(plays[0].args, (std::vector<Value>{snd::xFase.index, 10, true}));
    const auto gains = play.CallsOf("audio_sound_gain");
    ASSERT_EQ(gains.size(), 1u);
    EXPECT_EQ(gains[0].args, (std::vector<Value>{snd::xFase.index, 1, 0}));
    EXPECT_EQ(play.Output().substr(told), "Começou a tocar música!!\nPausa música: 0\n");
    EXPECT_EQ(Global(play, clicaSom), 0);
}

// The language swaps in memory and in the file, the entries and the title follow in the next draw
// and the selection stays; twice is back to English. Outside the title the options entries are not
// the ones built again. Any other language changes nothing but clicks.
TEST(SettingsToggles, LanguageSwapsAndTheMenuIsBuiltAgain) {
    Play play = tarn::test::TitlePlay();
    const Inst optionsMenu = tarn::test::OpenOptionsFully(play);
    const struct {
        const char* language;
        const char* line;
        const char* title;
        SpriteId first, back;
    } steps[] = {{"portugues", "Idioma português selecionado!\n", "Opções", spr::sBotaoQualidade, spr::sBotaoVoltar},
                 {"ingles", "Idioma inglês selecionado!\n", "Options", spr::sBotaoQuality, spr::sBotaoBack}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.language);
        const size_t told = play.Output().size();
        Confirm(play, optionsMenu, 3);
        EXPECT_EQ(Global(play, idioma), step.language);
        EXPECT_EQ(play.Ini("preferencias", "idioma"), std::string("\"") + step.language + "\"");
        EXPECT_EQ(play.Output().substr(told), step.line);
        EXPECT_EQ(Clicks(play), 1);
        EXPECT_EQ(optionsMenu[mpos], 3);
        play.ForgetCalls();
        play.Frames(1);
        const auto texts = tarn::test::MenuDraws(play, "draw_text");
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[1].call.args.at(2), step.title);
        const auto sprites = tarn::test::MenuDraws(play, "draw_sprite");
        ASSERT_EQ(sprites.size(), 8u);
        EXPECT_EQ(sprites[1].call.args.at(0), step.first.index);
        EXPECT_EQ(sprites[5].call.args.at(0), step.back.index);
    }
    {
        // Outside the title the caller is the pause menu: its entries are built again by the pause
        // menu's script, in the new language.
        const tarn::test::RoomNameFake elsewhere(rm::room_title.index, "room_level1");
        play.As(optionsMenu, [] { scr_idioma(); });
        EXPECT_EQ(Global(play, idioma), "portugues");
        EXPECT_EQ(tarn::test::EvalAs(play, optionsMenu, [] { return Value(Self()[menu][0]); }),
                  spr::sBotaoContinuar.index);
    }
    play.As(Inst(), [] { global[idioma] = "frances"; });
    const std::string saved = play.SaveText();
    play.ForgetCalls();
    play.As(optionsMenu, [] { scr_idioma(); });
    EXPECT_EQ(Global(play, idioma), "frances");
    EXPECT_EQ(play.SaveText(), saved);
    EXPECT_EQ(Clicks(play), 1);
}

} // namespace
