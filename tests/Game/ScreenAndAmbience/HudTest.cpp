// The level HUD drawn by the screen controller's Draw GUI: the GUI layer sized to the window every
// frame, the hearts, special coins, score and coins while the player has control, the level-end
// bars and banner without it, the play clock, and the texts by language.
#include <gtest/gtest.h>

#include "Game/ScreenAndAmbience/HudSupport.h"
#include "Game/support/EvalAs.h"

namespace {
using namespace game;
using namespace tarn::test;

// The default equality compares the doubles exactly, with no tolerance, so an expected place has
// to come out to the very same value as the drawn one.
struct Placed {
    double x, y;
    bool operator==(const Placed&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Placed; without it a failed comparison prints raw bytes.
void PrintTo(const Placed& p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << ")";
}

// `first` is the index of the x argument, with y right after it: 0 for draw_text and
// draw_rectangle, 2 for draw_sprite, whose sprite and sub-image come before the place.
Placed At(const DrawRecord& d, size_t first = 0) {
    return {Arg(d, first), Arg(d, first + 1)};
}

double GuiWidth(Play& play) {
    return EvalAs(play, Inst(), [] { return fn::display_get_gui_width(); }).AsReal().raw();
}
double GuiHeight(Play& play) {
    return EvalAs(play, Inst(), [] { return fn::display_get_gui_height(); }).AsReal().raw();
}

// The clock line's place gives the picture's right and bottom edges (at right / 2, bottom - 50).
std::function<void()> ClockShown() {
    return [] {
        global[moedas] = 0;
        global[lives] = 1;
    };
}
// Writes straight into the room's oClock, so the Play must already be in a room that holds one.
// With the defaults the line reads 01:07:05, total 0042, level 0007 and best 0100.
void ShowTheClock(Play& play, double h = 1, double m = 7, double s = 5) {
    Inst clock = play.First(obj::oClock);
    play.As(clock, [&] {
        clock[exibeRelogio] = 1;
        clock[hours] = h;
        clock[minutes] = m;
        clock[seconds] = s;
        clock[totalTime] = 42;
        clock[levelTime] = 7;
        clock[tempoFase] = 100;
    });
}

// One Play serves the three cases in turn, so a window size, view or aspect setting lasts until a
// later case replaces it. The first two GUIs keep a width of 960 and take the window's ratio: 960
// * 1024 / 1280 = 768, which puts the clock at 768 - 50 = 718. In the third the height is fixed at
// 720, so the width is 720 * 1920 / 1080 = 1280. The 960 x 720 picture fills 1440 of the window's
// 1920 pixels, or 960 GUI units, and half of that is 480.
TEST(Hud, TheGuiTakesTheWindowsShapeEveryFrame) {
    struct Case {
        PixelSize window;
        int viewHeight; // 0: as the controller fitted it
        bool keepAspect;
        double guiW, guiH;
        Placed clock; // (right / 2, bottom - 50)
    };
    Play play(LevelHud(rm::room_level1, 0, ClockShown()));
    ShowTheClock(play);
    for (const Case& c : {Case{{1920, 1080}, 0, false, 960, 540, {480, 490}},
                          Case{{1280, 1024}, 0, false, 960, 768, {480, 718}},
                          // A view of 960 x 720 kept in its shape in a wide window: bars beside it,
                          // and a GUI as high as the view with the window's shape.
                          Case{{1920, 1080}, 720, true, 1280, 720, {1440.0 / 1920 * 1280 / 2, 670}}}) {
        play.WindowSize(c.window.width, c.window.height);
        SettleTheWindow(play);
        play.KeepAspect(c.keepAspect);
        // (the application surface's size as scr_Resize would set it for that view)
        if (c.viewHeight) play.As(Inst(), [&] {
            // Set after the settling frames, so that the one frame measured next is drawn with
            // this height. The view and the surface change together, as they must agree on the
            // picture's shape.
            global[view_hview][0] = c.viewHeight;
            fn::surface_resize(global[application_surface], 960, c.viewHeight);
        });
        const std::vector<DrawRecord> texts = Only(ControllerDrawsOfAFrame(play), "draw_text");
        EXPECT_EQ(GuiWidth(play), c.guiW) << c.window.width << " x " << c.window.height;
        EXPECT_EQ(GuiHeight(play), c.guiH) << c.window.width << " x " << c.window.height;
        // The clock line is two draws, the shadow and then the white text. The assertion stops the
        // test before texts[1] would read past the end.
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(At(texts[1]), c.clock) << c.window.width << " x " << c.window.height;
    }
    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// Minimised, the window has no size to divide by: the GUI keeps its size and nothing is drawn.
TEST(Hud, AMinimisedWindowKeepsTheGuiAndDrawsNothing) {
    Play play(LevelHud(rm::room_level1, 0, ClockShown()));
    ShowTheClock(play);
    // With control given, the hearts and texts would be drawn at a normal size, so an empty frame
    // here is due to the window alone.
    SetControl(play, 1);
    SettleTheWindow(play);
    play.WindowSize(0, 0);
    EXPECT_TRUE(ControllerDrawsOfAFrame(play).empty());
    EXPECT_TRUE(play.CallsOf("display_set_gui_size").empty());
    // Still the width worked out for 1920 x 1080 before the window shrank.
    EXPECT_EQ(GuiWidth(play), 960);
    play.WindowSize(1920, 1080);
    // No settling frames come between: the first frame after the size returns must draw again.
    EXPECT_FALSE(ControllerDrawsOfAFrame(play).empty()) << "restored";
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// Containers (sub-image 1) then full hearts (0), five to a row from (30, 5), at most fifteen each.
std::vector<std::tuple<double, double, double>> ExpectedHearts(int containers, int full) {
    // The order matters, since the test compares the lists as sequences: the containers come
    // first, the full hearts over them. Heart n = 7 is in column 2 of row 1, at (30 + 104, 5 + 60)
    // = (134, 65); the last one possible, n = 14, is at (238, 125).
    std::vector<std::tuple<double, double, double>> hearts;
    for (const auto& [count, subImage] : {std::pair{containers, 1}, std::pair{full, 0}})
        for (int n = 0; n < std::min(count, 15); ++n)
            hearts.emplace_back(subImage, 30 + 52 * (n % 5), 5 + 60 * (n / 5));
    return hearts;
}

TEST(Hud, HeartsInRowsOfFiveBoundedByContainersAndLives) {
    Play play(LevelHud());
    SettleTheWindow(play);
    SetControl(play, 1);
    // The totals sit around the edges of a row (5, 6, 11) and of the limit (15, 20). Full hearts
    // follow the lives alone: 3 containers with 5 lives expect three containers and five full
    // hearts.
    for (const int most : {0, 3, 5, 6, 11, 15, 20})
        for (const int full : {most - 1, most, most + 2}) {
            // Skips -1 and 0 lives, which arise with no containers; that total is still tried with
            // 2 lives.
            if (full < 1) continue;
            play.As(Inst(), [&] {
                global[maxHearts] = most;
                global[lives] = full;
            });
            std::vector<std::tuple<double, double, double>> drawn;
            for (const DrawRecord& d : Only(ControllerDrawsOfAFrame(play), "draw_sprite"))
                if (Arg(d, 0) == spr::sLife.index) drawn.emplace_back(Arg(d, 1), Arg(d, 2), Arg(d, 3));
            EXPECT_EQ(drawn, ExpectedHearts(most, full)) << most << " containers, " << full << " lives";
        }
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// The bar's texts: the draw state of each and its shadow.
struct Text {
    std::string text;
    Placed at;
    int halign;
    bool operator==(const Text&) const = default;
};
void PrintTo(const Text& t, std::ostream* out) {
    *out << '"' << t.text << "\" at (" << t.at.x << ", " << t.at.y << ") align " << t.halign;
}

// The white texts, each checked against its shadow just before it.
std::vector<Text> WhiteTexts(const std::vector<DrawRecord>& draws) {
    std::vector<Text> texts;
    const std::vector<DrawRecord> all = Only(draws, "draw_text");
    // Steps over pairs, shadow at n - 1 and text at n, so a text drawn without a shadow would
    // shift the pairs after it and fail the checks below. No draws give an empty list.
    for (size_t n = 1; n < all.size(); n += 2) {
        const DrawRecord &shadow = all[n - 1], &text = all[n];
        EXPECT_EQ(shadow.colour, 0u);
        // The tolerance is one step of an alpha kept in eight bits.
        EXPECT_NEAR(shadow.alpha, 0.3, 1.0 / 255);
        // A text at (480, 15) has its shadow at (483, 18).
        EXPECT_EQ(At(shadow), (Placed{Arg(text, 0) + 3, Arg(text, 1) + 3}));
        EXPECT_EQ(TextArg(shadow, 2), TextArg(text, 2));
        EXPECT_EQ(text.colour, 0xFFFFFFu);
        EXPECT_EQ(text.alpha, 1);
        EXPECT_EQ(text.font, fnt::fSmall.index);
        EXPECT_EQ(text.valign, fa_top);
        texts.push_back({TextArg(text, 2), At(text), text.halign});
    }
    return texts;
}

TEST(Hud, TextsInTheLanguageAndNoneInAnother) {
    struct Case {
        const char* language;
        std::vector<Text> inPlay, won, lost;
    };
    const Case cases[] = {
        {"ingles",
         {{"Score: 1200", {480, 15}, fa_center}, {"Coins: 37", {930, 15}, fa_right}},
         {{"Stage Clear!", {480, 15}, fa_center}},
         {{"Game Over", {480, 15}, fa_center}}},
        {"portugues",
         {{"Pontos: 1200", {480, 15}, fa_center}, {"Moedas: 37", {930, 15}, fa_right}},
         {{"Fase Vencida!", {480, 15}, fa_center}},
         {{"Fim de Jogo", {480, 15}, fa_center}}},
        {"klingon", {}, {}, {}},
    };
    for (const Case& c : cases) {
        // Each language gets a new Play, because the language is set before the room starts and
        // the win and loss below leave their globals changed.
        Play play(LevelHud(rm::room_level1, 0, [&] { global[idioma] = c.language; }));
        SettleTheWindow(play);
        play.As(Inst(), [] {
            global[moedas] = 37;
            global[maxHearts] = 3;
            global[lives] = 2;
            // Two entries, so that the score shown, 1200, is seen to be the higher one and not the
            // latest.
            fn::highscore_add("someone", 1200);
            fn::highscore_add("another", 300);
        });
        SetControl(play, 1);
        const std::vector<DrawRecord> inPlay = ControllerDrawsOfAFrame(play);
        EXPECT_EQ(WhiteTexts(inPlay), c.inPlay) << c.language;
        // An unknown language loses the texts but not the pictures: 3 containers, 2 hearts and 3
        // slots make 8 sprites in each case.
        EXPECT_EQ(Only(inPlay, "draw_sprite").size(), 3u + 2 + 3) << c.language << ": containers, hearts and slots";
        SetControl(play, 0);
        play.As(Inst(), [] { global[ganhou] = 1; });
        const Inst won = play.Create(obj::oVenceu, 0, 0);
        const std::vector<DrawRecord> wonBar = ControllerDrawsOfAFrame(play);
        EXPECT_EQ(WhiteTexts(wonBar), c.won) << c.language;
        ASSERT_FALSE(Only(wonBar, "draw_rectangle").empty());
        EXPECT_EQ(Only(wonBar, "draw_rectangle")[0].colour, static_cast<uint32_t>(c_teal));
        // The win is undone, both its object and its global, before the loss is set up, so that
        // the one rectangle expected below is the loss's own.
        play.As(won, [] { fn::instance_destroy(); });
        play.As(Inst(), [] {
            global[ganhou] = 0;
            global[perdeu] = 1;
        });
        play.Create(obj::oGameOver, 0, 0);
        const std::vector<DrawRecord> lostBar = ControllerDrawsOfAFrame(play);
        EXPECT_EQ(WhiteTexts(lostBar), c.lost) << c.language;
        ASSERT_EQ(Only(lostBar, "draw_rectangle").size(), 1u);
        EXPECT_EQ(Only(lostBar, "draw_rectangle")[0].colour, static_cast<uint32_t>(c_red));
        EXPECT_EQ(At(Only(lostBar, "draw_rectangle")[0]), (Placed{0, 0}));
        // Argument 3 is the rectangle's lower edge, so the bar runs from the top of the GUI down
        // to 70.
        EXPECT_EQ(Arg(Only(lostBar, "draw_rectangle")[0], 3), 70);
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

// On type 0 the line shows paused or not; on type 4 it shows when paused. Zeros fill the hours to
// two digits and the totals to four but cut nothing off: 1 gives 01, 100 stays 100 and 42 gives
// 0042.
TEST(Hud, TheClockLineFilledWithZerosOnWindowsAlwaysElsewhereWhenPaused) {
    struct Case {
        int osType;
        double pausedNow;
        double hours;
        const char* language;
        const char* line; // none: not shown
    };
    for (const Case& c : {Case{0, 0, 1, "ingles", "Time: 01:07:05 Total: 0042 Fase: 0007 Best: 0100"},
                          Case{0, 1, 100, "ingles", "Time: 100:07:05 Total: 0042 Fase: 0007 Best: 0100"},
                          Case{0, 0, 1, "portugues", "Tempo: 01:07:05 Total: 0042 Fase: 0007 Melhor: 0100"},
                          Case{0, 0, 1, "klingon", nullptr}, Case{4, 0, 1, "ingles", nullptr},
                          Case{4, 1, 1, "ingles", "Time: 01:07:05 Total: 0042 Fase: 0007 Best: 0100"}}) {
        Play play(LevelHud(rm::room_level1, c.osType, [&] { global[idioma] = c.language; }));
        SettleTheWindow(play);
        play.As(Inst(), [] { global[paused] = 0; });
        // Taken before ShowTheClock sets the switch, and without control, so that neither the
        // clock nor the score and coins add a text.
        const std::vector<DrawRecord> unsetSwitch = ControllerDrawsOfAFrame(play);
        EXPECT_TRUE(Only(unsetSwitch, "draw_text").empty()) << "oClock never sets exibeRelogio itself";
        ShowTheClock(play, c.hours);
        play.As(Inst(), [&] { global[paused] = c.pausedNow; });
        const std::vector<Text> texts = WhiteTexts(ControllerDrawsOfAFrame(play));
        if (!c.line) {
            EXPECT_TRUE(texts.empty()) << c.osType;
        } else {
            ASSERT_EQ(texts.size(), 1u) << c.osType;
            EXPECT_EQ(texts[0], (Text{c.line, {480, 490}, fa_center}));
        }
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

// Without control after a win: the banner from the view's centre, rising 0.06 more and fading by
// 0.003 each frame, drawn 334 times and never again in the room; no sprite in another language.
TEST(Hud, TheWonBannerRisesAndFadesOnce) {
    for (const char* language : {"ingles", "klingon"}) {
        Play play(LevelHud(rm::room_level1, 0, [&] { global[idioma] = language; }));
        SettleTheWindow(play);
        // Set after the settling frames, so that the first frame counted below is the banner's
        // first.
        play.As(Inst(), [] { global[ganhou] = 1; });
        SetControl(play, 0);
        std::vector<DrawRecord> banners;
        // Draw n has alpha 1 - 0.003 * n: n = 333 gives 0.001 and is drawn, n = 334 would give
        // -0.002 and is not, hence 334 draws counting n = 0. The frames left over up to 340 show
        // that it does not come back.
        for (int frame = 0; frame < 340; ++frame)
            for (const DrawRecord& d : Only(ControllerDrawsOfAFrame(play), "draw_sprite")) banners.push_back(d);
        // Made a std::string because comparing two const char* would compare addresses, not
        // letters.
        if (language == std::string("klingon")) {
            EXPECT_TRUE(banners.empty());
            // The fade runs to its end even with no sprite to draw; the checks after this branch
            // index the banners, so it must leave here.
            EXPECT_LT(EvalAs(play, play.First(obj::oScreenResize), [] { return Value(Self()[alphaFim]); }), 0);
            continue;
        }
        ASSERT_EQ(banners.size(), 334u);
        EXPECT_EQ(Arg(banners[0], 0), spr::sTextYouDidIt.index);
        EXPECT_EQ(At(banners[0], 2), (Placed{480, 270 - 32})) << "where the controller's Create put it";
        EXPECT_NEAR(Arg(banners[1], 3), 270 - 0.06 - 32, 1e-9);
        // The last draw is at 270 - 19.98 - 32 = 218.02.
        EXPECT_NEAR(Arg(banners[333], 3), 270 - 333 * 0.06 - 32, 1e-9);
        EXPECT_NEAR(banners[1].alpha, 0.997, 1.0 / 255);
        EXPECT_NEAR(banners[333].alpha, 0.001, 1.0 / 255);
    }
}

TEST(Hud, NoSpecialCoinSlotsInTheLastBossRoomNorWhileTheHelpIsOpen) {
    Play play(LevelHud(rm::room_level10));
    SettleTheWindow(play);
    SetControl(play, 1);
    for (const DrawRecord& d : Only(ControllerDrawsOfAFrame(play), "draw_sprite"))
        EXPECT_NE(Arg(d, 0), spr::sHUDMoedasEspeciais.index);
    // The help is opened with the player still in control, so it alone accounts for the empty
    // frame.
    play.As(Inst(), [] { global[comoJogar] = 1; });
    EXPECT_TRUE(ControllerDrawsOfAFrame(play).empty());
    EXPECT_TRUE(CallsBy(play, "keyboard_check").empty()) << "not even the touch keys' samples";
    // The help stops the drawing but not the sizing of the GUI, which still happens once in that
    // frame.
    EXPECT_EQ(play.CallsOf("display_set_gui_size").size(), 1u);
    EXPECT_EQ(EvalAs(play, play.First(obj::oScreenResize), [] { return Value(Self()[mostraRelogioHUD]); }), 1);
}

} // namespace
