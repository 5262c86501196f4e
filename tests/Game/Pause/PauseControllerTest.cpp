// oPause in room_level1 of the real game.win: its on-screen keys, the freeze into the snapshot and
// the wake, the dimmed menu as drawn frame by frame, and the keys that act while it dims.
#include <gtest/gtest.h>

#include "Game/Pause/PausePlay.h"
#include "Game/support/Music.h"

namespace tarn::test {
namespace {
using namespace game;

// Plays a level through pausing and resuming, and checks the result in global flags, instance
// counts and the recorded built-in calls and draws. A test starts a Play, calls FreeToAct because
// the pause key does nothing while controles is 0, then taps a key and runs frames so that it
// takes effect. ForgetCalls marks where the records start to count, so it comes before the press
// or frame being judged. The creation test leaves it out, since the keys it reads through
// KeysAdded and compares in ExpectKeys are added while the room starts.
struct KeyAdded {
    double x, y, width, height, code;
};

std::vector<KeyAdded> KeysAdded(const Play& play) {
    std::vector<KeyAdded> keys;
    for (const BuiltinCallRecord& call : play.CallsOf("virtual_key_add")) {
        KeyAdded key{};
        // The pointers follow the argument order of virtual_key_add, so args[0] lands in x and
        // args[4] in code. Reordering this list would mix up the fields without a compile error.
        double* fields[] = {&key.x, &key.y, &key.width, &key.height, &key.code};
        for (size_t i = 0; i < 5; ++i) *fields[i] = Number(call.args[i]);
        keys.push_back(key);
    }
    return keys;
}

void ExpectKeys(const std::vector<KeyAdded>& got, const std::vector<KeyAdded>& want) {
    // A differing count ends the helper here, before want[i] could be read past its end. Only the
    // helper returns; the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        // Positions get a tolerance because a value such as 70.2 has no exact binary form; sizes
        // and codes are whole numbers and must match exactly.
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9);
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9);
        EXPECT_EQ(got[i].width, want[i].width);
        EXPECT_EQ(got[i].height, want[i].height);
        EXPECT_EQ(got[i].code, want[i].code);
    }
}

// Order matters, as ExpectKeys compares by index. The main column steps by 60 from y 108, so its
// fifth key is at 108 + 4 * 60 = 348, and keys 53 high leave a gap of 7.
const std::vector<KeyAdded> kEntryKeys = {
    {370, 108, 220, 53, 'C'}, {370, 168, 220, 53, 'R'}, {370, 228, 220, 53, 'M'},
    {370, 288, 220, 53, 'O'}, {370, 348, 220, 53, 'L'}, {890, 70.2, 70, 70, 'H'},
};

TEST(PauseController, CreateMakesTheEntryKeysAndOnATouchSystemThePauseKey) {
    struct Case {
        int osType;
        std::vector<KeyAdded> keys;
    };
    // The pause key is made first, ahead of the entry keys, and carries code 13, the code of
    // Enter.
    std::vector<KeyAdded> touch = {{450, 440, 60, 60, 13}};
    touch.insert(touch.end(), kEntryKeys.begin(), kEntryKeys.end());
    touch.push_back({890, 130.2, 70, 70, 'K'});
    touch.push_back({890, 190.2, 70, 70, 'V'});
    for (const Case& c : {Case{os_windows, kEntryKeys}, Case{os_android, touch}}) {
        SCOPED_TRACE(c.osType);
        Play play(PausableLevel(c.osType));
        FreeToAct(play);
        ExpectKeys(KeysAdded(play), c.keys);
        EXPECT_EQ(global[paused], 0);
        EXPECT_EQ(global[clicaSom], 0) << "the level music plays";
        EXPECT_EQ(global[tocaSom], 1);
        // The touch system adds nine keys but has eight menu entries, because the pause key is not
        // an entry of the menu.
        EXPECT_EQ(fn::array_length_1d(Pause(play)[menu]), c.osType == os_windows ? 6 : 8);
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

// Enter freezes the level: the view drawn into a snapshot (the player at its place in the view, an
// invisible instance left out), everything asleep but the pause, the screen controller and the
// clock, the clock stopped and the music down; the menu dims in over 16 drawn frames.
TEST(PauseController, EnterFreezesTheLevelIntoTheSnapshot) {
    for (const bool playerVisible : {true, false}) {
        SCOPED_TRACE(playerVisible ? "player visible" : "player invisible");
        // Declared before the Play whose callback holds a reference to it, so it outlives that
        // callback.
        std::vector<double> drawnAt;
        PlayOptions options = PausableLevel();
        options.watch = {"tsl_Object_oPlayer_Draw_0"};
        options.onWatchedRun = [&drawnAt](const std::string&, Inst self) {
            drawnAt.push_back(Number(self[x]));
            drawnAt.push_back(Number(self[y]));
        };
        Play play(options);
        FreeToAct(play);
        play.Frames(2);
        // The player goes far to the right and ten frames let the view follow. With the view still
        // at 0, room and view coordinates would be equal and the snapshot check below could not
        // tell them apart.
        PutPlayer(play, 1500, 300);
        play.Frames(10);
        const Inst player = play.First(obj::oPlayer);
        player[visible] = playerVisible ? 1 : 0;
        play.Frames(1);
        const double px = Number(player[x]), py = Number(player[y]);
        const double viewX = Number(Eval(play, [] { return global[view_xview][0].Get(); }));
        const double viewY = Number(Eval(play, [] { return global[view_yview][0].Get(); }));
        ASSERT_GT(viewX, 0) << "the view has followed the player in";
        // Counts the player's draws up to now. Each one pushed two numbers into drawnAt, which
        // ForgetCalls does not touch, so the count later gives the place where the pause's own
        // draws begin.
        const int watched = static_cast<int>(play.Runs().size());
        play.ForgetCalls();
        play.Tap(VK_RETURN);
        play.Frames(1);

        EXPECT_EQ(global[paused], 1);
        EXPECT_EQ(play.Count(obj::oPlayer), 0) << "asleep";
        EXPECT_GT(play.Deactivated().size(), 10u);
        EXPECT_EQ(play.Count(obj::oScreenResize), 1);
        EXPECT_EQ(play.Count(obj::oClock), 1);
        EXPECT_EQ(play.Count(obj::oPause), 1);
        const Value snapshot = Pause(play)[sprite];
        EXPECT_TRUE(Eval(play, [&] { return fn::surface_exists(snapshot); }));
        EXPECT_EQ(Eval(play, [&] { return fn::surface_get_width(snapshot); }), 960);
        EXPECT_EQ(Eval(play, [&] { return fn::surface_get_height(snapshot); }), 540);
        // In the snapshot the player is drawn relative to the view: with the view at x 1020, a
        // player at 1500 would be drawn at 480. An invisible player must add no draw at all.
        const std::vector<double> expected =
            playerVisible ? std::vector<double>{px - viewX, py - viewY} : std::vector<double>{};
        // Skips x and y of each earlier draw: after 13 draws the first 26 numbers are dropped.
        const std::vector<double> inSnapshot(drawnAt.begin() + 2 * watched, drawnAt.end());
        EXPECT_TRUE(Near(inSnapshot, expected));
        // The handle taken before the pause still reads the sleeping player, which Count no longer
        // finds. Its room position must survive being drawn at view coordinates.
        EXPECT_EQ(Number(player[x]), px) << "put back";
        EXPECT_EQ(Number(player[y]), py);
        EXPECT_EQ(play.SoundsPlayed(), std::vector<int>{snd::xPause.index});
        const std::vector<BuiltinCallRecord> gains = play.CallsOf("audio_sound_gain");
        ASSERT_EQ(gains.size(), 1u);
        EXPECT_EQ(gains[0].args[1], 0.3);
        EXPECT_EQ(gains[0].args[2], 500);
        EXPECT_EQ(global[contaTempo], 0);
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

TEST(PauseController, TheMenuDimsInAsDrawnAndTakesNoInputMeanwhile) {
    Play play(PausableLevel());
    FreeToAct(play);
    play.Frames(2);
    play.ForgetCalls();
    play.Tap(VK_RETURN);
    play.Frames(1);
    for (int frame = 1; frame <= 16; ++frame) {
        SCOPED_TRACE(frame);
        // Frame 1 is the one that handled Enter and has already run above, so the loop runs a new
        // frame only from 2 on.
        if (frame > 1) {
            play.ForgetCalls();
            // Once the menu is open these keys would move the selection, resume and leave for the
            // map. Pressed during the dimming they must be dropped, not kept for later.
            if (frame == 3) play.Tap(VK_DOWN);
            if (frame == 4) play.Tap(VK_SPACE);
            if (frame == 5) play.Tap('M');
            play.Frames(1);
        }
        const std::vector<DrawRecord> surfaces = play.DrawsOf("draw_surface");
        ASSERT_EQ(surfaces.size(), 1u);
        EXPECT_EQ(surfaces[0].call.args[1], 0) << "where the snapshot was captured";
        EXPECT_EQ(surfaces[0].call.args[2], 0);
        const std::vector<DrawRecord> black = play.DrawsOf("draw_rectangle_colour");
        ASSERT_EQ(black.size(), 1u);
        // The black deepens by 0.05 a frame: 0.05 on the first, 0.4 on the eighth and 0.8 on the
        // sixteenth.
        EXPECT_NEAR(black[0].alpha, 0.05 * frame, kDrawAlphaStep);
        const std::vector<DrawRecord> label = play.DrawsOf("draw_text");
        ASSERT_EQ(label.size(), 1u);
        EXPECT_EQ(label[0].call.args[0], 480);
        EXPECT_EQ(label[0].call.args[1], 440);
        EXPECT_EQ(label[0].call.args[2], "- paused -");
        EXPECT_EQ(label[0].colour, 4235519u);
        EXPECT_EQ(label[0].alpha, 1);
        const std::vector<DrawRecord> sprites = play.DrawsOf("draw_sprite");
        ASSERT_EQ(sprites.size(), 7u) << "the highlight and six buttons";
        EXPECT_EQ(sprites[0].call.args[0], spr::sSelecionaMenuPrincipal.index);
        EXPECT_EQ(sprites[1].call.args[0], spr::sBotaoResume.index);
        EXPECT_EQ(sprites[6].call.args[0], spr::sBotaoComoJogar.index);
        EXPECT_EQ(Pause(play)[mpos], 0) << "no input while it dims";
        EXPECT_EQ(play.Count(obj::oTransicao), 0);
    }
    EXPECT_EQ(Pause(play)[liberaMenu], 0);
    play.Frames(1);
    EXPECT_EQ(Pause(play)[liberaMenu], 1) << "the 17th frame";
    EXPECT_EQ(Number(Pause(play)[atualAlpha]), 0.8);
}

TEST(PauseController, EnterResumesAtOnceWhileTheMenuDims) {
    Play play(PausableLevel());
    FreeToAct(play);
    play.Tap(VK_RETURN);
    // Four frames bring the dimming to 0.2 of its 0.8, so the menu is not open yet and the second
    // Enter is handled by the pause itself.
    play.Frames(4);
    play.Tap(VK_RETURN);
    play.Frames(1);
    EXPECT_EQ(global[paused], 0) << "Enter resumes at once";
    EXPECT_EQ(play.Count(obj::oPlayer), 1);
}

// Resuming by the menu's first entry: everything awake, the snapshot freed, the clock counting
// from a full second, the music back up; the next pause dims from 0 again.
TEST(PauseController, ResumeWakesTheLevel) {
    Play play(PausableLevel());
    FreeToAct(play);
    play.Frames(2);
    PauseToTheMenu(play);
    // Kept from before the resume, so that the check afterwards asks about this very surface.
    const Value snapshot = Pause(play)[sprite];
    // Shows further down that there was something to wake; without it an empty list after the
    // resume would prove little.
    const size_t asleep = play.Deactivated().size();
    play.ForgetCalls();
    play.Tap(VK_SPACE);
    play.Frames(1);
    EXPECT_EQ(global[paused], 0);
    EXPECT_TRUE(play.Deactivated().empty());
    EXPECT_GT(play.Count(obj::oPlayer) + play.Count(obj::oInimigoComum), 0);
    EXPECT_GT(asleep, 10u);
    EXPECT_FALSE(Eval(play, [&] { return fn::surface_exists(snapshot); }));
    EXPECT_EQ(global[contaTempo], 1);
    EXPECT_EQ(play.First(obj::oClock)[b::alarm][0], 60);
    EXPECT_EQ(play.SoundsPlayed(), std::vector<int>{snd::xPause.index});
    const std::vector<BuiltinCallRecord> gains = play.CallsOf("audio_sound_gain");
    ASSERT_EQ(gains.size(), 1u);
    EXPECT_EQ(gains[0].args[1], 1);
    play.Frames(1);
    EXPECT_EQ(play.Count(obj::oHitMenuPrincipal) + play.Count(obj::oHitRedesSociais), 0)
        << "the hit boxes gone in the step after";
    // Clears the first pause's draws. A dimming that went on from 0.8 would show in the single
    // rectangle read below, which must be back at 0.05.
    play.ForgetCalls();
    play.Tap(VK_RETURN);
    play.Frames(1);
    const std::vector<DrawRecord> black = play.DrawsOf("draw_rectangle_colour");
    ASSERT_EQ(black.size(), 1u);
    EXPECT_NEAR(black[0].alpha, 0.05, kDrawAlphaStep);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

} // namespace
} // namespace tarn::test
