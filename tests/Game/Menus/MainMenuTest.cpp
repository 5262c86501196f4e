// The title's main menu on the real game.win: its entries by progress, language and platform, the
// hit boxes laid over them, the draw, the moves by key and the pointer, the actions of its entries,
// and the yielding to the options menu.
#include <gtest/gtest.h>

#include "Game/Menus/OptionsPlay.h"
#include "Game/StoryAndLevelEnd/TransitionSupport.h"
#include "Game/support/EvalAs.h"
#include "Shim/Win32/Win32Types.h"

namespace tarn::test {
namespace {
using namespace game;

constexpr const char* kProgress = "[Levels]\nLevel2=\"1\"\n";

std::vector<int> Entries(Play& play) {
    const Inst menuObject = play.First(obj::oMenuPrincipal);
    std::vector<int> sprites;
    const int count = Trunc(EvalAs(play, menuObject, [] { return fn::array_length_1d(Self()[menu]); }));
    for (int i = 0; i < count; ++i)
        sprites.push_back(Trunc(menuObject[menu][i].Get()));
    return sprites;
}

std::vector<DrawnSprite> HitBoxes(Play& play, ObjectId box) {
    std::vector<DrawnSprite> boxes;
    for (const Inst b : play.All(box))
        boxes.push_back({box.index, b[x].AsReal().raw(), b[y].AsReal().raw()});
    return boxes;
}

Value Selected(Play& play) {
    return play.First(obj::oMenuPrincipal)[mpos];
}

TEST(MainMenu, EntriesByProgressLanguageAndPlatform) {
    const struct {
        const char* name;
        std::optional<std::string> save;
        int osType;
        std::vector<int> entries;
    } cases[] = {
        {"English, no progress",
         std::nullopt,
         os_windows,
         {spr::sBotaoStart.index, spr::sBotaoOptions.index, spr::sBotaoQuit.index}},
        {"English, progress",
         kProgress,
         os_windows,
         {spr::sBotaoContinue.index, spr::sBotaoRestart.index, spr::sBotaoOptions.index,
          spr::sBotaoQuit.index}},
        {"Portuguese, progress, touch",
         std::string(kProgress) + "[preferencias]\nidioma=\"portugues\"\n",
         os_android,
         {spr::sBotaoContinuar.index, spr::sBotaoRecomecar.index, spr::sBotaoOpcoes.index,
          spr::sBotaoSair.index, spr::sBotaoTwitter.index}},
        {"Portuguese, no progress (level 2 below 1)",
         "[Levels]\nLevel2=\"0.9\"\n[preferencias]\nidioma=\"portugues\"\n",
         os_windows,
         {spr::sBotaoComecar.index, spr::sBotaoOpcoes.index, spr::sBotaoSair.index}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play play = TitlePlay({.saveFile = c.save, .osType = c.osType});
        EXPECT_EQ(Entries(play), c.entries);
    }
}

// From the first step: one hit box per entry over the column; the highlight drawn first, then the
// buttons, at frame 0.
TEST(MainMenu, HitBoxesAndTheDrawFollowTheColumn) {
    Play play = TitlePlay();
    play.Frames(1);
    EXPECT_EQ(HitBoxes(play, obj::oHitMenuPrincipal),
              (std::vector<DrawnSprite>{{obj::oHitMenuPrincipal.index, 370, 280},
                                        {obj::oHitMenuPrincipal.index, 370, 340},
                                        {obj::oHitMenuPrincipal.index, 370, 400}}));
    play.ForgetCalls();
    play.Frames(1);
    for (const DrawRecord& d : play.DrawsOf("draw_sprite"))
        if (d.call.object == obj::oMenuPrincipal.index) { EXPECT_EQ(d.call.args.at(1), 0) << "frame 0"; }
    EXPECT_EQ(SpritesDrawn(play, obj::oMenuPrincipal),
              (std::vector<DrawnSprite>{{spr::sSelecionaMenuPrincipal.index, 370, 280},
                                        {spr::sBotaoStart.index, 370, 280},
                                        {spr::sBotaoOptions.index, 370, 340},
                                        {spr::sBotaoQuit.index, 370, 400}}));
}

TEST(MainMenu, UpAndDownMoveWithWrapAndParkThePointer) {
    const struct {
        const char* name;
        std::initializer_list<int> keys;
        int from, to;
    } cases[] = {
        {"up from the first wraps", {VK_UP}, 0, 2},
        {"down from the last wraps", {VK_DOWN}, 2, 0},
        {"S", {'S'}, 0, 1},
        {"W and up count once", {'W', VK_UP}, 2, 1},
        {"up and down cancel", {VK_UP, VK_DOWN}, 1, 1},
        {"left and right do nothing on Windows", {VK_LEFT}, 1, 1},
    };
    Play play = TitlePlay();
    play.Frames(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        play.First(obj::oMenuPrincipal)[mpos] = c.from;
        play.ForgetCalls();
        TapTogether(play, c.keys);
        EXPECT_EQ(Selected(play), c.to);
        const auto parks = play.CallsOf("window_mouse_set");
        ASSERT_EQ(parks.size(), c.from == c.to ? 0u : 1u);
        if (!parks.empty()) { EXPECT_EQ(parks[0].args, (std::vector<Value>{960, 540})); }
    }
}

// A release over Options runs it: options set, the click, and the menu no longer drawn.
TEST(MainMenu, AReleaseOverAnEntryRunsItAndTheMenuYields) {
    Play play = TitlePlay();
    play.Frames(1);
    play.MouseTo(400, 350);
    play.Frames(1);
    EXPECT_EQ(Selected(play), 1) << "hover selects";
    play.MouseButton(1, true);
    play.Frames(1);
    EXPECT_EQ(Global(play, options), 0) << "a press does nothing";
    play.ForgetCalls();
    play.MouseButton(1, false);
    play.Frames(1);
    EXPECT_EQ(Global(play, options), 1);
    EXPECT_EQ(play.SoundsPlayed(), (std::vector<int>{snd::xSelect.index}));
    play.ForgetCalls();
    play.Frames(1);
    EXPECT_TRUE(SpritesDrawn(play, obj::oMenuPrincipal).empty());
    TapTogether(play, {VK_DOWN});
    EXPECT_EQ(Selected(play), 1) << "no input while the options menu is open";
    // Back: the pointer still rests over Options, so its hover undoes a move in the step of the
    // move; the move parks the pointer in the corner for the next step, where a move holds.
    play.As(Inst(), [] { global[options] = 0; });
    TapTogether(play, {VK_DOWN});
    EXPECT_EQ(Selected(play), 1);
    TapTogether(play, {VK_DOWN});
    EXPECT_EQ(Selected(play), 2);
    play.Frames(2);
    EXPECT_EQ(Selected(play), 2);
}

TEST(MainMenu, ContinueGoesToTheMapThroughTheStartOfPlay) {
    Play play = TitlePlay({.saveFile = kProgress});
    play.Frames(1);
    TapTogether(play, {VK_RETURN});
    EXPECT_EQ(play.Count(obj::oTransicao), 1);
    for (int frame = 0; frame < 300 && play.Room() == rm::room_title.index; ++frame)
        play.Frames(1);
    EXPECT_EQ(play.Room(), rm::room_map1.index);
}

// A language switched elsewhere reaches the menu in its next step: the other images, the same
// selection and hit boxes.
TEST(MainMenu, ALanguageChangeRebuildsTheEntries) {
    Play play = TitlePlay({.saveFile = kProgress});
    play.Frames(1);
    play.First(obj::oMenuPrincipal)[mpos] = 2;
    play.As(Inst(), [] { global[idioma] = "portugues"; });
    play.Frames(1);
    EXPECT_EQ(Entries(play), (std::vector<int>{spr::sBotaoContinuar.index, spr::sBotaoRecomecar.index,
                                               spr::sBotaoOpcoes.index, spr::sBotaoSair.index}));
    EXPECT_EQ(Selected(play), 2);
    EXPECT_EQ(play.Count(obj::oHitMenuPrincipal), 4);
}

// On a touch platform the social entry sits in the view's corner; left and right jump to and from
// it (left from the column too, where the entry left alone would select no entry).
TEST(MainMenu, OnATouchPlatformLeftAndRightReachTheSocialEntry) {
    Play play = TitlePlay({.saveFile = kProgress, .osType = os_android});
    play.Frames(1);
    EXPECT_EQ(HitBoxes(play, obj::oHitRedesSociais),
              (std::vector<DrawnSprite>{{obj::oHitRedesSociais.index, 0, 0}}));
    EXPECT_EQ(play.Count(obj::oHitMenuPrincipal), 4);
    const struct {
        int key, from, to;
    } moves[] = {{VK_LEFT, 2, 4}, {VK_RIGHT, 1, 4}, {VK_RIGHT, 4, 0}, {VK_LEFT, 4, 3}, {'A', 0, 4}};
    for (const auto& m : moves) {
        play.First(obj::oMenuPrincipal)[mpos] = m.from;
        TapTogether(play, {m.key});
        EXPECT_EQ(Selected(play), m.to) << m.key << " from " << m.from;
    }
    play.ForgetCalls();
    play.Frames(1);
    const auto drawn = play.DrawsOf("draw_sprite");
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front().call.args.at(0), spr::sSelecionaRedesSociais.index);
    TapTogether(play, {VK_RETURN});
    const auto opened = play.CallsOf("url_open");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].args.at(0).IsText());
}

} // namespace
} // namespace tarn::test
