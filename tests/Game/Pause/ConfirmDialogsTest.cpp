// The title's confirm-exit and confirm-restart dialogs on the real game.win: their hit boxes, their
// moves (left and right in opposite senses, with wrap; up and down toggling; a one-step stick push
// moving once), their dim and question, closing (the dialog and its hit boxes gone in the next
// step), the exit's end of the run, the restart's new file and room, and the two question scripts.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "Files/Debug/InputQuery_Backend.h"
#include "Game/Menus/OptionsPlay.h"
#include "Game/Pause/ConfirmDialogs.h"
#include "Game/StoryAndLevelEnd/TransitionSupport.h"
#include "Game/support/EvalAs.h"
#include "Shim/Win32/Win32Types.h"
#include "support/ScriptedDialogs.h"

namespace tarn::test {
namespace {
using namespace game;

constexpr const char* kProgress = "[Levels]\nLevel2=\"1\"\n";

struct Opening {
    const char* name;
    ObjectId dialog;
    GlobalVar<VarKind::Real> open;
    std::optional<std::string> save;
    std::initializer_list<int> keys; // from the main menu's first entry
};
const Opening kExit{"exit", obj::oMenuConfirmaSaida, confirmaSaida, std::nullopt, {VK_ESCAPE}};
const Opening kRestart{
    "restart", obj::oMenuConfirmaRecomeco, confirmaRecomeco, kProgress, {VK_DOWN, VK_RETURN}};
const Opening* const kBoth[] = {&kExit, &kRestart};

// The title with its save file, for the dialog.
Play TitleFor(const Opening& opening, std::optional<std::string> save = {}) {
    return TitlePlay({.saveFile = save ? save : opening.save});
}

// The dialog opened from the title, and its first step (its hit boxes) run.
void Open(Play& play, const Opening& opening) {
    play.Frames(1);
    for (const int key : opening.keys)
        TapTogether(play, {key});
    play.Frames(1);
}

Value Selected(Play& play, const Opening& opening) {
    return play.First(opening.dialog)[mpos];
}

std::vector<std::pair<double, double>> HitBoxesAt(Play& play) {
    std::vector<std::pair<double, double>> at;
    for (const Inst box : play.All(obj::oHitConfirmacao))
        at.emplace_back(box[x].AsReal().raw(), box[y].AsReal().raw());
    return at;
}

// With two buttons either sense of left and right reaches the other button; up and down toggle
// after the horizontal move, so that both in one step cancel.
TEST(ConfirmDialogs, HitBoxesAndMoves) {
    const struct {
        const char* name;
        std::initializer_list<int> keys;
        int from, to;
        bool parks;
    } moves[] = {
        {"left from close", {VK_LEFT}, 0, 1, true},
        {"left from confirm wraps", {VK_LEFT}, 1, 0, true},
        {"right from close wraps", {VK_RIGHT}, 0, 1, true},
        {"D", {'D'}, 1, 0, true},
        {"left and right cancel", {VK_LEFT, VK_RIGHT}, 1, 1, false},
        {"up toggles", {VK_UP}, 1, 0, true},
        {"S toggles", {'S'}, 0, 1, true},
        {"left and down cancel", {VK_LEFT, VK_DOWN}, 0, 0, true},
    };
    for (const Opening* opening : kBoth) {
        SCOPED_TRACE(opening->name);
        Play play = TitleFor(*opening);
        Open(play, *opening);
        ASSERT_EQ(play.Count(opening->dialog), 1);
        EXPECT_EQ(Global(play, opening->open), 1);
        EXPECT_EQ(play.First(opening->dialog)[x], 480);
        EXPECT_EQ(play.First(opening->dialog)[y], 270);
        EXPECT_EQ(Selected(play, *opening), 0);
        EXPECT_EQ(HitBoxesAt(play), (std::vector<std::pair<double, double>>{{880, 10}, {450, 270}}));
        for (const auto& m : moves) {
            play.First(opening->dialog)[mpos] = m.from;
            play.ForgetCalls();
            TapTogether(play, m.keys);
            EXPECT_EQ(Selected(play, *opening), m.to) << m.name;
            EXPECT_EQ(play.CallsOf("window_mouse_set").size(), m.parks ? 1u : 0u) << m.name;
        }
        EXPECT_EQ(play.Count(obj::oHitConfirmacao), 2) << "made once";
    }
}

// A stick pushed for one step moves once, and a stick held moves once.
TEST(ConfirmDialogs, AStickPushMovesOnce) {
    for (const Opening* opening : kBoth) {
        SCOPED_TRACE(opening->name);
        Play play = TitleFor(*opening);
        Open(play, *opening);
        const int pad = play.ConnectPad();
        play.Frames(2);
        play.PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 32767);
        play.Frames(1);
        play.PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
        EXPECT_EQ(Selected(play, *opening), 1);
        for (int frame = 1; frame <= 4; ++frame) {
            play.Frames(1);
            EXPECT_EQ(Selected(play, *opening), 1) << "let go after one step (" << frame << ")";
        }
        play.PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32767);
        play.Frames(6);
        EXPECT_EQ(Selected(play, *opening), 0) << "held: moved once";
        play.DisconnectPad(pad);
    }
}

// The dim rises by 0.05 a drawn frame to 0.8 on the 16th; the window, the question with its
// shadow, the highlight and the two buttons follow it.
TEST(ConfirmDialogs, TheDimTheWindowAndTheQuestion) {
    const struct {
        const Opening* opening;
        const char* language;
        const char* question;
    } cases[] = {
        {&kExit, "ingles", "Do you really#want to exit?"},
        {&kExit, "portugues", "Você deseja#realmente sair?"},
        {&kRestart, "ingles", "Do you really want to restart your progress?#All save data will be lost."},
        {&kRestart, "portugues",
         "Você realmente deseja reiniciar seu progresso?#Todos seus dados salvos serão perdidos."},
        {&kExit, "frances", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.opening->name) + " " + c.language);
        const std::string save =
            (c.opening->save ? *c.opening->save : "") + "[preferencias]\nidioma=\"" + c.language + "\"\n";
        Play play = TitlePlay({.saveFile = save});
        play.Frames(1);
        play.ForgetCalls();
        for (const int key : c.opening->keys)
            TapTogether(play, {key});
        play.Frames(17);
        std::vector<double> dims;
        for (const DrawRecord& d : play.DrawsOf("draw_rectangle_colour")) {
            dims.push_back(d.alpha);
            EXPECT_EQ(d.call.args.at(2), 960);
            EXPECT_EQ(d.call.args.at(3), 540 + 400);
        }
        ASSERT_EQ(dims.size(), 18u) << "from the frame that opened it";
        constexpr double kKept = 1.0 / 255; // the draw alpha as the runner keeps it
        EXPECT_NEAR(dims[0], 0.05, kKept);
        EXPECT_NEAR(dims[14], 0.75, kKept);
        EXPECT_NEAR(dims[15], 0.8, kKept) << "the 16th";
        EXPECT_NEAR(dims[17], 0.8, kKept);
        play.ForgetCalls();
        play.Frames(1);
        std::vector<DrawRecord> texts;
        for (const DrawRecord& d : play.DrawsOf("draw_text"))
            if (d.call.object == c.opening->dialog.index) texts.push_back(d);
        int windows = 0;
        for (const DrawRecord& d : play.DrawsOf("draw_self"))
            windows += d.call.object == c.opening->dialog.index;
        EXPECT_EQ(windows, 1) << "the window in the GUI (the room draws it too)";
        EXPECT_EQ(SpritesDrawn(play, c.opening->dialog),
                  (std::vector<DrawnSprite>{{spr::sSelecionaConfirmacao.index, 880, 10},
                                            {spr::sBotaoFecha.index, 880, 10},
                                            {spr::sBotaoConfirma.index, 450, 270}}));
        if (!c.question) {
            EXPECT_TRUE(texts.empty());
            continue;
        }
        ASSERT_EQ(texts.size(), 2u);
        const struct {
            double x, y, alpha;
            uint32_t colour;
        } expected[] = {{483, 153, 0.3f, 0}, {480, 150, 1, 0xFFFFFF}};
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(texts[k].call.args.at(0), expected[k].x);
            EXPECT_EQ(texts[k].call.args.at(1), expected[k].y);
            EXPECT_EQ(texts[k].call.args.at(2), c.question);
            EXPECT_NEAR(texts[k].alpha, expected[k].alpha, 1.0 / 255);
            EXPECT_EQ(texts[k].colour, expected[k].colour);
            EXPECT_EQ(texts[k].font, fnt::fSmall.index);
            EXPECT_EQ(texts[k].halign, fa_center);
            EXPECT_EQ(texts[k].valign, fa_top);
        }
    }
}

// Close: the flag cleared with the click; that frame draws no dialog and the main menu again; the
// next step removes the dialog and its hit boxes.
TEST(ConfirmDialogs, CloseRemovesTheDialogInTheNextStep) {
    for (const Opening* opening : kBoth) {
        SCOPED_TRACE(opening->name);
        Play play = TitleFor(*opening);
        Open(play, *opening);
        play.ForgetCalls();
        TapTogether(play, {VK_RETURN});
        EXPECT_EQ(Global(play, opening->open), 0);
        EXPECT_EQ(play.SoundsPlayed(), (std::vector<int>{snd::xSelect.index}));
        EXPECT_TRUE(play.DrawsOf("draw_rectangle_colour").empty());
        EXPECT_FALSE(SpritesDrawn(play, obj::oMenuPrincipal).empty()) << "the main menu draws again";
        EXPECT_EQ(play.Count(opening->dialog), 1);
        EXPECT_EQ(play.Count(obj::oHitConfirmacao), 2);
        play.Frames(1);
        EXPECT_EQ(play.Count(opening->dialog), 0);
        EXPECT_EQ(play.Count(obj::oHitConfirmacao), 0);
        EXPECT_TRUE(play.Running());
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

// The run ends with the frame of the confirm, and the highscore table the title filled is saved.
TEST(ConfirmDialogs, ExitsConfirmEndsTheRunAfterTheFrame) {
    Play play = TitleFor(kExit, "[Pontuacao]\nHighScore=\"500\"\n");
    Open(play, kExit);
    TapTogether(play, {VK_LEFT});
    play.ForgetCalls();
    TapTogether(play, {VK_RETURN});
    EXPECT_FALSE(play.Running());
    EXPECT_EQ(play.SoundsPlayed(), (std::vector<int>{snd::xSelect.index}));
    const int frames = play.FrameCount();
    play.Frames(3);
    EXPECT_EQ(play.FrameCount(), frames);
    std::ifstream table(play.SaveFolder() + "hiscore.dat", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(table)), std::istreambuf_iterator<char>());
    EXPECT_NE(bytes.find("Player 1"), std::string::npos);
}

// What a new game keeps of the file: the settings, the totals, the second character and the play
// time, with their old values, and "tutorial" "false"; nothing else.
TEST(ConfirmDialogs, RestartsConfirmWritesTheNewGameAndGoesToTheDifficulty) {
    const std::string save =
        "[preferencias]\nidioma=\"portugues\"\nidiomaSelecionado=\"true\"\ntempo=\"true\"\nclima=\"false\"\n"
        "filtros=\"0.000000\"\ndetalhes=\"1.000000\"\nsons=\"0.000000\"\ndificuldade=\"hard\"\nplayer=\"1\"\n"
        "[Pontuacao]\nTotalMoedas=\"120.000000\"\nHighScore=\"900.000000\"\nTotalMortes=\"3.000000\"\n"
        "[desbloqueaveis]\nMenina=\"1.000000\"\nMaximoCoracoes=\"3.000000\"\n"
        "[Tempo]\nSegundos=\"5.000000\"\nMinutos=\"4.000000\"\nHoras=\"1.000000\"\nTotal=\"3845.000000\"\n"
        "room_level1=\"60.000000\"\n"
        "[Levels]\nLevel1=\"2.000000\"\nLevel2=\"1.000000\"\n[inventario]\nslot0=\"3.000000\"\n"
        "[room_level1]\nPrimeiraMoedaEspecial=\"1.000000\"\n[equipado]\nhearts=\"3.000000\"\npowerup="
        "\"power2\"\n";
    const std::pair<const char*, const char*> kept[] = {
        {"preferencias", "idioma"},  {"preferencias", "idiomaSelecionado"},
        {"preferencias", "tempo"},   {"preferencias", "clima"},
        {"preferencias", "filtros"}, {"preferencias", "detalhes"},
        {"preferencias", "sons"},    {"Pontuacao", "TotalMoedas"},
        {"Pontuacao", "HighScore"},  {"desbloqueaveis", "Menina"},
        {"Tempo", "Segundos"},       {"Tempo", "Minutos"},
        {"Tempo", "Horas"},          {"Tempo", "Total"}};
    const std::pair<const char*, const char*> gone[] = {
        {"preferencias", "dificuldade"}, {"preferencias", "player"},
        {"Pontuacao", "TotalMortes"},    {"desbloqueaveis", "MaximoCoracoes"},
        {"Tempo", "room_level1"},        {"Levels", "Level2"},
        {"inventario", "slot0"},         {"room_level1", "PrimeiraMoedaEspecial"},
        {"equipado", "hearts"}};
    {
        SCOPED_TRACE("passaTela off: nothing");
        Play play = TitleFor(kRestart, save);
        Open(play, kRestart);
        TapTogether(play, {VK_RIGHT});
        play.As(Inst(), [] { global[passaTela] = 0; });
        const std::string before = play.SaveText();
        TapTogether(play, {VK_RETURN});
        play.Frames(5);
        EXPECT_EQ(play.SaveText(), before);
        EXPECT_EQ(play.Count(obj::oMenuConfirmaRecomeco), 1);
        EXPECT_EQ(Selected(play, kRestart), 1);
        EXPECT_EQ(play.Count(obj::oTransicao), 0);
    }
    Play play = TitleFor(kRestart, save);
    Open(play, kRestart);
    std::vector<std::string> before;
    for (const auto& [section, key] : kept)
        before.push_back(play.Ini(section, key));
    TapTogether(play, {VK_RIGHT});
    TapTogether(play, {VK_RETURN});
    for (size_t k = 0; k < std::size(kept); ++k)
        EXPECT_EQ(play.Ini(kept[k].first, kept[k].second), before[k]) << kept[k].second;
    EXPECT_EQ(play.Ini("preferencias", "tutorial"), "\"false\"");
    for (const auto& [section, key] : gone)
        EXPECT_EQ(play.Ini(section, key), "") << key;
    play.Frames(3);
    EXPECT_EQ(Global(play, confirmaRecomeco), 1) << "the dialog stays until the room changes";
    EXPECT_EQ(play.Count(obj::oMenuConfirmaRecomeco), 1);
    for (int frame = 0; frame < 300 && play.Room() == rm::room_title.index; ++frame)
        play.Frames(1);
    EXPECT_EQ(play.Room(), rm::room_difficulty.index);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// The system box's questions: one per call in the player's language, none in another; yes ends the
// game or writes the new game's file, no changes nothing.
TEST(ConfirmDialogs, TheQuestionScripts) {
    const struct {
        const char* name;
        Value (*script)();
        const char* language;
        DialogButton answer;
        const char* question; // none: nothing asked
        bool ends, newFile;
    } cases[] = {
        {"exit, yes", scr_exit_game, "ingles", DialogButton::Yes, "Do you really want to exit?", true, false},
        {"exit, no", scr_exit_game, "portugues", DialogButton::No, "Você deseja realmente sair?", false,
         false},
        {"exit, another language", scr_exit_game, "frances", DialogButton::Yes, nullptr, false, false},
        {"restart, yes", scr_questao_recomeca, "ingles", DialogButton::Yes,
         "Do you really want to restart your progress?#All save data will be lost.", false, true},
        {"restart, no", scr_questao_recomeca, "portugues", DialogButton::No,
         "Você realmente deseja reiniciar seu progresso?#Todos seus dados salvos serão perdidos.", false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play play = TitlePlay({.saveFile = kProgress});
        play.Frames(1);
        ScriptedDialogs dialogs;
        if (c.question) dialogs.Queue(c.answer);
        play.As(play.First(obj::oTitle), [&c] {
            global[idioma] = c.language;
            c.script();
        });
        ASSERT_EQ(dialogs.Shown().size(), c.question ? 1u : 0u);
        if (c.question) { // the box breaks its line where the text has "#"
            std::string shown = c.question;
            std::replace(shown.begin(), shown.end(), '#', '\r');
            EXPECT_EQ(dialogs.Shown()[0].prompt, shown);
        }
        play.Frames(1);
        EXPECT_EQ(play.Running(), !c.ends);
        EXPECT_EQ(play.Ini("preferencias", "tutorial"), c.newFile ? "\"false\"" : "");
        EXPECT_EQ(play.Ini("Levels", "Level2"), c.newFile ? "" : "\"1\"");
    }
}

} // namespace
} // namespace tarn::test
