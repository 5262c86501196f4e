// The options menu over the title on the real game.win: its fade and layout as drawn, the gate that
// holds input until the veil is full, its click areas, the moves of the keys across both columns,
// leaving by Back and by the leave keys, the help screen over it, a release where two icons
// overlap, and the touch platforms' nine entries.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>

#include "Game/Menus/MenuComoJogar.h"
#include "Game/Menus/OptionsEntries.h"
#include "Game/Menus/OptionsPlay.h"
#include "Game/StoryAndLevelEnd/TransitionSupport.h"
#include "Game/support/AchievementFake.h"
#include "Game/support/EvalAs.h"
#include "Shim/Win32/Win32Types.h"

namespace {
using namespace game;
using tarn::test::DrawRecord;
using tarn::test::Global;
using tarn::test::Play;

constexpr SpriteId kEnglishEntries[] = {spr::sBotaoQuality, spr::sBotaoDetails,  spr::sBotaoSound,
                                        spr::sBotaoLanguage, spr::sBotaoBack,    spr::sBotaoCreditos,
                                        spr::sBotaoComoJogar};
struct Corner {
    double x, y;
};
constexpr Corner kDesktopCorners[] = {{370, 108}, {370, 168}, {370, 228}, {370, 288},
                                      {370, 348}, {890, 70.2}, {890, 130.2}};

// The runner keeps the draw alpha in 8 bits.
constexpr double kAlphaStep = 1.0 / 255;

// The veil's alpha as the menu set it in the last frame (its first draw_set_alpha).
double VeilAlpha(const Play& play) {
    for (const auto& call : play.CallsOf("draw_set_alpha"))
        if (call.object == obj::oMenuOptions.index) return call.args.at(0).AsReal().raw();
    return -1;
}

void ExpectSprite(const DrawRecord& draw, SpriteId sprite, double frame, Corner at) {
    const std::vector<Value>& args = draw.call.args;
    EXPECT_EQ(args.at(0), sprite.index);
    EXPECT_EQ(args.at(1), frame);
    EXPECT_EQ(args.at(2), at.x);
    EXPECT_EQ(args.at(3), at.y);
    EXPECT_FLOAT_EQ(draw.alpha, 1);
}

// The click areas of an object that the options menu made (the main menu's lie under its own
// entries).
std::vector<Inst> OptionsBoxes(Play& play, ObjectId object) {
    const Inst mainMenu = play.First(obj::oMenuPrincipal);
    const int theMainMenus =
        mainMenu ? Trunc(tarn::test::EvalAs(play, mainMenu, [] { return fn::array_length_1d(Self()[botao]); })) : 0;
    std::vector<Inst> boxes;
    for (const Inst box : play.All(object)) {
        bool mainMenus = false;
        for (int i = 0; i < theMainMenus; ++i) mainMenus |= mainMenu[botao][i] == box.Id();
        if (!mainMenus) boxes.push_back(box);
    }
    return boxes;
}

size_t OptionsBoxCount(Play& play) {
    return OptionsBoxes(play, obj::oHitMenuPrincipal).size() + OptionsBoxes(play, obj::oHitRedesSociais).size();
}

void ExpectBoxesAt(Play& play, ObjectId object, const std::vector<Corner>& corners) {
    const std::vector<Inst> boxes = OptionsBoxes(play, object);
    ASSERT_EQ(boxes.size(), corners.size());
    for (size_t i = 0; i < corners.size(); ++i) {
        // (An instance keeps its place in single precision.)
        EXPECT_NEAR(boxes[i][x].AsReal().raw(), corners[i].x, 1e-4) << i;
        EXPECT_NEAR(boxes[i][y].AsReal().raw(), corners[i].y, 1e-4) << i;
    }
}

// The veil of each of the first 17 drawn frames, the bar, the title over its shadow and the seven
// entries over the highlight at full alpha from the first; an Escape released in the 10th is
// ignored, the 17th opens the gate and the next step makes the click areas.
TEST(OptionsMenu, FadesInDrawnInFullAndTakesInputOnlyOnceTheVeilIsFull) {
    Play play = tarn::test::TitlePlay();
    play.Frames(1);
    const Inst optionsMenu = tarn::test::OpenOptions(play);
    for (int frame = 1; frame <= 17; ++frame) {
        SCOPED_TRACE(frame);
        play.ForgetCalls();
        if (frame == 9) play.Tap(VK_ESCAPE);
        play.Frames(1);
        const auto veil = tarn::test::MenuDraws(play, "draw_rectangle_colour");
        ASSERT_EQ(veil.size(), 1u);
        EXPECT_NEAR(VeilAlpha(play), std::min(0.05 * frame, 0.8), 1e-9);
        EXPECT_NEAR(veil[0].alpha, std::min(0.05 * frame, 0.8), kAlphaStep);
        EXPECT_EQ(veil[0].call.args.at(2), 960);
        EXPECT_EQ(veil[0].call.args.at(3), 540);
        EXPECT_EQ(optionsMenu[liberaMenu], frame == 17 ? 1 : 0);
        if (frame != 1) continue;
        const auto bar = tarn::test::MenuDraws(play, "draw_rectangle");
        ASSERT_EQ(bar.size(), 1u);
        EXPECT_EQ(bar[0].colour, 32896u);
        EXPECT_EQ(bar[0].call.args, (std::vector<Value>{0, 0, 960, 70, 0}));
        const auto title = tarn::test::MenuDraws(play, "draw_text");
        ASSERT_EQ(title.size(), 2u);
        const struct {
            double x, y;
            uint32_t colour;
            float alpha;
        } texts[] = {{483, 18, 0, 0.3f}, {480, 15, 0xFFFFFF, 1}};
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(title[i].call.args, (std::vector<Value>{texts[i].x, texts[i].y, "Options"}));
            EXPECT_EQ(title[i].colour, texts[i].colour);
            EXPECT_NEAR(title[i].alpha, texts[i].alpha, kAlphaStep);
            EXPECT_EQ(title[i].font, fnt::fSmall.index);
            EXPECT_EQ(title[i].halign, fa_center);
            EXPECT_EQ(title[i].valign, fa_top);
        }
        const auto sprites = tarn::test::MenuDraws(play, "draw_sprite");
        ASSERT_EQ(sprites.size(), 8u);
        ExpectSprite(sprites[0], spr::sSelecionaMenuPrincipal, 0, kDesktopCorners[0]);
        for (size_t i = 0; i < 7; ++i) ExpectSprite(sprites[i + 1], kEnglishEntries[i], 0, kDesktopCorners[i]);
    }
    EXPECT_EQ(Global(play, options), 1) << "the Escape of the fade";
    EXPECT_EQ(OptionsBoxCount(play), 0u);
    play.Frames(1);
    ExpectBoxesAt(play, obj::oHitMenuPrincipal, {std::begin(kDesktopCorners), std::begin(kDesktopCorners) + 5});
    ExpectBoxesAt(play, obj::oHitRedesSociais, {std::begin(kDesktopCorners) + 5, std::end(kDesktopCorners)});
}

// Up and down wrap through both columns; left and right jump across, after the vertical move of the
// same step; every move parks the pointer at the port's corner.
TEST(OptionsMenu, KeysMoveThroughBothColumnsAndJumpAcross) {
    const struct {
        const char* name;
        std::initializer_list<int> keys;
        int from, to;
    } cases[] = {
        {"right from the column to the last icon", {VK_RIGHT}, 2, 6},
        {"left from the column to the first icon", {VK_LEFT}, 3, 5},
        {"right from an icon to Back", {'D'}, 5, 4},
        {"left from an icon to the first entry", {'A'}, 6, 0},
        {"down, then right from the new entry", {VK_DOWN, VK_RIGHT}, 0, 6},
        {"up from the first wraps to the last", {VK_UP}, 0, 6},
        {"down from the last wraps to the first", {'S'}, 6, 0},
        {"up and down cancel", {VK_UP, VK_DOWN}, 2, 2},
    };
    Play play = tarn::test::TitlePlay();
    const Inst optionsMenu = tarn::test::OpenOptionsFully(play);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        optionsMenu[mpos] = c.from;
        play.ForgetCalls();
        tarn::test::TapTogether(play, c.keys);
        EXPECT_EQ(optionsMenu[mpos], c.to);
        const auto parks = play.CallsOf("window_mouse_set");
        if (c.from == c.to) {
            EXPECT_TRUE(parks.empty());
        } else {
            ASSERT_EQ(parks.size(), 1u);
            EXPECT_EQ(parks[0].args, (std::vector<Value>{960, 540}));
        }
        play.Frames(1);
    }
}

// Back clicks while the music is heard, the leave keys and buttons on their release never do; either way the
// menu hands back (options 0, mpos 0), its click areas go and the next opening fades anew.
TEST(OptionsMenu, BackAndTheLeaveKeysHandBackAndTheNextOpeningFadesAnew) {
    const struct {
        const char* name;
        int key;    // a key, or
        int button; // a button of the pad
        size_t clicks;
    } cases[] = {{"Back", VK_RETURN, -1, 1},
                 {"Escape", VK_ESCAPE, -1, 0},
                 {"Backspace", VK_BACK, -1, 0},
                 {"face 2", 0, SDL_CONTROLLER_BUTTON_B, 0},
                 {"select", 0, SDL_CONTROLLER_BUTTON_BACK, 0}};
    Play play = tarn::test::TitlePlay();
    const int pad = play.ConnectPad();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Inst optionsMenu = tarn::test::OpenOptionsFully(play);
        optionsMenu[mpos] = c.key == VK_RETURN ? 4 : 2;
        play.ForgetCalls();
        if (c.key) {
            tarn::test::TapAndRelease(play, c.key);
        } else {
            play.PadButton(pad, c.button, true);
            play.Frames(1);
            EXPECT_EQ(Global(play, options), 1) << "a leave goes on the release";
            play.PadButton(pad, c.button, false);
            play.Frames(1);
        }
        const std::vector<int> sounds = play.SoundsPlayed();
        play.ForgetCalls();
        play.Frames(1);
        EXPECT_EQ(Global(play, options), 0);
        EXPECT_EQ(optionsMenu[mpos], 0);
        EXPECT_EQ(optionsMenu[liberaMenu], 0);
        EXPECT_EQ(OptionsBoxCount(play), 0u);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), snd::xSelect.index),
                  static_cast<long>(c.clicks));
        EXPECT_TRUE(tarn::test::MenuDraws(play, "draw_sprite").empty());
        tarn::test::OpenOptions(play);
        play.ForgetCalls();
        play.Frames(1);
        EXPECT_NEAR(VeilAlpha(play), 0.05, 1e-9);
        play.Frames(tarn::test::kFramesToOpen);
        EXPECT_EQ(Global(play, options), 1);
        play.As(Inst(), [] { global[options] = 0; });
        play.Frames(2);
    }
    play.DisconnectPad(pad);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// Help suspends the menu under one help screen; closing the screen (its close key gone) gives the
// menu back as it was, with no new fade. A key that could not be made closes without an error.
TEST(OptionsMenu, TheHelpScreenSuspendsTheMenuUntilItCloses) {
    Play play = tarn::test::TitlePlay();
    const Inst optionsMenu = tarn::test::OpenOptionsFully(play);
    optionsMenu[mpos] = 6;
    tarn::test::TapTogether(play, {VK_RETURN});
    EXPECT_EQ(Global(play, comoJogar), 1);
    ASSERT_EQ(play.Count(obj::oTelaAjuda), 1);
    const Inst help = play.First(obj::oTelaAjuda);
    EXPECT_EQ(help[x], 480);
    EXPECT_EQ(help[y], 270);
    play.As(optionsMenu, [] { scr_menu_options(); });
    EXPECT_EQ(play.Count(obj::oTelaAjuda), 1) << "a second Help";
    play.ForgetCalls();
    play.Hold(VK_ESCAPE);
    play.Frames(2);
    EXPECT_TRUE(tarn::test::MenuDraws(play, "draw_sprite").empty());
    EXPECT_EQ(Global(play, options), 1) << "no leave under the help screen";
    EXPECT_EQ(optionsMenu[liberaMenu], 1);
    EXPECT_EQ(optionsMenu[mpos], 6);
    play.Release(VK_ESCAPE);
    play.Frames(2);
    EXPECT_EQ(play.Count(obj::oTelaAjuda), 0) << "closed as Escape is let go";
    EXPECT_FALSE(tarn::test::MenuDraws(play, "draw_sprite").empty()) << "the menu back";

    for (const bool madeKey : {true, false}) {
        SCOPED_TRACE(madeKey ? "its close key" : "no close key");
        optionsMenu[mpos] = 6;
        play.As(optionsMenu, [] { scr_menu_options(); });
        const Inst help = play.First(obj::oTelaAjuda);
        if (!madeKey)
            play.As(help, [] {
                fn::virtual_key_delete(Self()[key_fecha]);
                Self()[key_fecha] = -1;
            });
        const Value key = help[key_fecha];
        play.ForgetCalls();
        play.As(help, [] { scr_menu_como_jogar(); });
        EXPECT_EQ(Global(play, comoJogar), 0);
        EXPECT_EQ(play.SoundsPlayed(), (std::vector<int>{snd::xSelect.index}));
        const auto deletes = play.CallsOf("virtual_key_delete");
        if (madeKey) {
            ASSERT_EQ(deletes.size(), 1u);
            EXPECT_EQ(deletes[0].args.at(0), key);
        } else {
            EXPECT_TRUE(deletes.empty());
        }
        play.Frames(1);
        EXPECT_NEAR(VeilAlpha(play), 0.8, 1e-9) << "no new fade";
    }
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// Resting the pointer on an entry selects it every step.
// Where the credits and help icons overlap, a release runs one action: Help, the icon drawn on top.
TEST(OptionsMenu, ThePointerSelectsByHoverAndAReleaseWhereIconsOverlapRunsTheUpperOneAlone) {
    Play play = tarn::test::TitlePlay();
    const Inst optionsMenu = tarn::test::OpenOptionsFully(play);
    play.MouseTo(480, 200);
    play.Frames(1);
    EXPECT_EQ(optionsMenu[mpos], 1);
    optionsMenu[mpos] = 3;
    play.Frames(1);
    EXPECT_EQ(optionsMenu[mpos], 1) << "selected again while the pointer rests";

    play.MouseTo(900, 135);
    play.MouseButton(1, true);
    play.Frames(1);
    play.MouseButton(1, false);
    play.Frames(1);
    EXPECT_EQ(Global(play, comoJogar), 1);
    EXPECT_EQ(play.Count(obj::oTelaAjuda), 1);
    EXPECT_EQ(play.Count(obj::oTransicao), 0) << "no Credits";
    EXPECT_EQ(optionsMenu[mpos], 6);
}

// On a touch platform: nine entries, four icons down the side, right from the column to the last;
// the leaderboards and the achievements show the platform's screen when signed in, else ask to sign
// in. (The display has the title's size.)
TEST(OptionsMenu, ATouchPlatformHasNineEntriesWithFourIcons) {
    Play play = tarn::test::TitlePlay({.osType = os_android, .display = tarn::test::PixelSize{960, 540}});
    const Inst optionsMenu = tarn::test::OpenOptionsFully(play);
    EXPECT_EQ(tarn::test::EvalAs(play, optionsMenu, [] { return fn::array_length_1d(Self()[menu]); }), 9);
    ExpectBoxesAt(play, obj::oHitRedesSociais, {{890, 70.2}, {890, 130.2}, {890, 190.2}, {890, 250.2}});
    EXPECT_EQ(OptionsBoxes(play, obj::oHitMenuPrincipal).size(), 5u);
    tarn::test::TapTogether(play, {VK_RIGHT});
    EXPECT_EQ(optionsMenu[mpos], 8);
    const struct {
        int entry;
        bool signedIn;
        const char* line;
    } cases[] = {{7, false, "login"},
                 {8, false, "login"},
                 {7, true, "show leaderboards"},
                 {8, true, "show achievements"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const tarn::test::AchievementFake service({.mobile = true, .signedIn = c.signedIn});
        optionsMenu[mpos] = c.entry;
        play.ForgetCalls();
        tarn::test::TapTogether(play, {VK_RETURN});
        EXPECT_EQ(service.Log(), (std::vector<std::string>{c.line}));
        EXPECT_EQ(play.SoundsPlayed(), (std::vector<int>{snd::xSelect.index}));
    }
}

} // namespace
