// oPlayer's keys on the real game: the control map of the keyboard and the gamepad, the keys kept
// while the player has lost or won or the game is paused, and all of them 0 during a room change.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "Game/PlayerAndLevel/LevelPlay.h"
#include "Shim/Win32/Win32Types.h"

namespace tarn::test {
namespace {
using namespace game;

// The seven keys of the step, in the order the player reads them.
struct Keys {
    double right, left, down, up, jump, jumpHeld, running;
    bool operator==(const Keys&) const = default;
};
Keys KeysOf(Inst player) {
    return {Number(player[key_right]), Number(player[key_left]), Number(player[key_down]),
            Number(player[key_up]),    Number(player[key_jump]), Number(player[key_jump_held]),
            Number(player[key_running])};
}
void PrintTo(const Keys& k, std::ostream* out) {
    *out << k.right << " " << k.left << " " << k.down << " " << k.up << " " << k.jump << " " << k.jumpHeld << " "
         << k.running;
}

TEST(PlayerInput, EachKeyOfTheKeyboard) {
    const struct {
        int key;
        Keys first, next; // in the step it goes down, and held on
    } cases[] = {
        {VK_RIGHT, {1, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0}},
        {'D', {1, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0}},
        {VK_LEFT, {0, -1, 0, 0, 0, 0, 0}, {0, -1, 0, 0, 0, 0, 0}},
        {'A', {0, -1, 0, 0, 0, 0, 0}, {0, -1, 0, 0, 0, 0, 0}},
        {VK_DOWN, {0, 0, 1, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0}},
        {'S', {0, 0, 1, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0}},
        {VK_UP, {0, 0, 0, 1, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0}},
        {'W', {0, 0, 0, 1, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0}},
        {VK_SPACE, {0, 0, 0, 0, 1, 1, 0}, {0, 0, 0, 0, 0, 1, 0}},
        {VK_SHIFT, {0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 1}},
    };
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    ClearLevelForThePlayer(play);
    const Inst player = play.First(obj::oPlayer);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        play.Hold(c.key);
        play.Frames(1);
        EXPECT_EQ(KeysOf(player), c.first);
        play.Frames(1);
        EXPECT_EQ(KeysOf(player), c.next);
        play.Release(c.key);
        play.Frames(1);
        EXPECT_EQ(KeysOf(player), (Keys{0, 0, 0, 0, 0, 0, 0}));
    }
    play.Hold(VK_RIGHT);
    play.Hold('A');
    play.Frames(1);
    EXPECT_EQ(player[key_right], 1);
    EXPECT_EQ(player[key_left], -1);
    EXPECT_EQ(player[move], 0);
}

TEST(PlayerInput, DuringARoomChangeEveryKeyIs0) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    ClearLevelForThePlayer(play);
    const Inst player = play.First(obj::oPlayer);
    for (const int key : {VK_RIGHT, VK_UP, VK_SPACE, VK_SHIFT}) play.Hold(key);
    play.Frames(1);
    EXPECT_EQ(KeysOf(player), (Keys{1, 0, 0, 1, 1, 1, 1}));
    play.Create(obj::oTransicao, 0, 0);
    play.Frames(1);
    EXPECT_EQ(KeysOf(player), (Keys{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_LT(player[hsp], 0.5) << "slowing by friction";
}

// Lost, won or paused: every key keeps the last step's value after release; lost or won, the
// intent is 0 all the same.
TEST(PlayerInput, LostWonOrPausedTheKeysStayAsTheyWere) {
    const struct {
        const char* name;
        GlobalVar<VarKind::Real> state;
        double move;
    } cases[] = {{"perdeu", perdeu, 0}, {"ganhou", ganhou, 0}, {"paused", paused, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
        ClearLevelForThePlayer(play);
        const Inst player = play.First(obj::oPlayer);
        play.Hold(VK_LEFT);
        play.Frames(2);
        global[c.state] = 1;
        play.Release(VK_LEFT);
        play.Hold(VK_SPACE);
        play.Frames(2);
        EXPECT_EQ(KeysOf(player), (Keys{0, -1, 0, 0, 0, 0, 0}));
        EXPECT_EQ(player[move], c.move);
    }
}

// A pad in slot 0: the stick counts past the dead zone of 0.5 only; the pad's buttons as the keys.
TEST(PlayerInput, TheGamepadInSlot0) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    ClearLevelForThePlayer(play);
    const Inst player = play.First(obj::oPlayer);
    const int pad = play.ConnectPad();
    play.Frames(2);
    const struct {
        int axis;
        double at;
        Keys keys;
    } sticks[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 0.4, {0, 0, 0, 0, 0, 0, 0}},
        {SDL_CONTROLLER_AXIS_LEFTX, 0.75, {1, 0, 0, 0, 0, 0, 0}},
        {SDL_CONTROLLER_AXIS_LEFTX, -0.75, {0, -1, 0, 0, 0, 0, 0}},
        {SDL_CONTROLLER_AXIS_LEFTY, 0.75, {0, 0, 1, 0, 0, 0, 0}},
        {SDL_CONTROLLER_AXIS_LEFTY, -0.4, {0, 0, 0, 0, 0, 0, 0}},
        {SDL_CONTROLLER_AXIS_LEFTY, -0.75, {0, 0, 0, 1, 0, 0, 0}},
    };
    for (const auto& s : sticks) {
        SCOPED_TRACE(s.at);
        play.PadAxis(pad, s.axis, static_cast<int>(s.at * 32767));
        play.Frames(1);
        EXPECT_EQ(KeysOf(player), s.keys);
        play.PadAxis(pad, s.axis, 0);
    }
    const struct {
        int button;
        Keys keys;
    } buttons[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {1, 0, 0, 0, 0, 0, 0}},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {0, -1, 0, 0, 0, 0, 0}},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {0, 0, 1, 0, 0, 0, 0}},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, {0, 0, 0, 1, 0, 0, 0}},
        {SDL_CONTROLLER_BUTTON_X, {0, 0, 0, 0, 0, 0, 1}},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.button);
        play.PadButton(pad, b.button, true);
        play.Frames(1);
        EXPECT_EQ(KeysOf(player), b.keys);
        play.PadButton(pad, b.button, false);
    }
    play.Frames(30); // at rest on the floor
    play.ForgetCalls();
    play.PadButton(pad, SDL_CONTROLLER_BUTTON_A, true);
    play.Frames(1);
    EXPECT_EQ(KeysOf(player), (Keys{0, 0, 0, 0, 1, 1, 0}));
    EXPECT_EQ(player[vsp], -10);
    play.Frames(3);
    EXPECT_EQ(player[key_jump], 0) << "held, not pressed again";
    EXPECT_EQ(play.SoundsPlayed(), std::vector<int>{snd::xJump.index}) << "one jump";
    play.DisconnectPad(pad);
}

} // namespace
} // namespace tarn::test
