// The touch keys of the level and credits controllers: made on the first frame with control on a
// handheld, the movement and jump keys deleted at a pause and made again at the resume, one toggle
// key however often that happens, and only the key samples on Windows.
#include <gtest/gtest.h>

#include "Game/ScreenAndAmbience/HudSupport.h"
#include "Game/support/EvalAs.h"

namespace {
using namespace game;
using namespace tarn::test;
using Key = Play::VirtualKeyRecord;

// The digital layout in a GUI of 960 x 540: left, right, down, jump, up, and the toggle.
const std::vector<Key> kDigital = {{1, 20, 410, 110, 110, 37},  {2, 150, 410, 110, 110, 39},
                                   {3, 700, 410, 110, 110, 40}, {4, 830, 410, 110, 110, 32},
                                   {5, 830, 280, 110, 110, 38}, {6, 880, 80, 60, 60, 73}};

// The HUD's keys among the virtual keys (by their codes: the credits menu and the pause make keys of
// their own), with their handles left out.
std::vector<Key> HudKeys(const Play& play) {
    std::vector<Key> keys;
    for (Key key : play.VirtualKeys())
        for (const Key& hud : kDigital)
            if (key.key == hud.key) keys.push_back((key.handle = 0, key));
    return keys;
}

// A layout without its handles, as HudKeys gives it.
std::vector<Key> Unnumbered(std::vector<Key> keys) {
    for (Key& key : keys) key.handle = 0;
    return keys;
}

void Pause(Play& play, double pausedNow) {
    play.As(Inst(), [&] { global[paused] = pausedNow; });
    play.Frames(1);
}

std::vector<double> SpritesDrawn(const std::vector<DrawRecord>& draws) {
    std::vector<double> sprites;
    for (const DrawRecord& d : Only(draws, "draw_sprite")) sprites.push_back(Arg(d, 0));
    return sprites;
}

TEST(TouchKeys, SixKeysOnceAndTheMovementKeysGoAtEveryPause) {
    Play play(LevelHud(rm::room_level1, os_android));
    SettleTheWindow(play);
    EXPECT_TRUE(HudKeys(play).empty()) << "none before control";
    SetControl(play, 1);
    play.Frames(1);
    EXPECT_EQ(HudKeys(play), Unnumbered(kDigital));
    Pause(play, 1);
    EXPECT_EQ(HudKeys(play), Unnumbered({kDigital[5]})) << "the toggle stays";
    for (int cycle = 0; cycle < 50; ++cycle) {
        Pause(play, 0);
        Pause(play, 1);
    }
    Pause(play, 0);
    EXPECT_EQ(HudKeys(play), Unnumbered(kDigital)) << "the same places again, and one toggle";
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    play.Goto(rm::room_level2);
    SetControl(play, 0);
    play.Frames(1);
    EXPECT_TRUE(HudKeys(play).empty()) << "every key goes with its room";
}

TEST(TouchKeysDraw, TheLayoutsAsDrawn) {
    struct Case {
        const char* layout;
        double shown;
        std::vector<double> sprites;
        size_t circles;
        std::vector<Key> keys;
    };
    const double icon = spr::sTouchControl.index;
    const Case cases[] = {
        {"digitalPad", 1, {icon, double(spr::sEsquerda.index), double(spr::sDireita.index), double(spr::sBaixo.index),
                           double(spr::sPula.index)}, 0, kDigital},
        {"digitalPad", 0, {icon}, 0, kDigital},
        {"analogPad", 1, {}, 4, {{1, 580, 160, 380, 380, 32}}},
        {"none", 1, {}, 0, {}},
    };
    for (const Case& c : cases) {
        Play play(LevelHud(rm::room_level1, os_android));
        SettleTheWindow(play);
        Inst controller = play.First(obj::oScreenResize);
        play.As(controller, [&] {
            global[controlType] = c.layout;
            global[exibeVirtualKeys] = c.shown;
            global[maxHearts] = 0;
            global[lives] = 1;
            controller[gui_x][0] = 120;
            controller[gui_y][0] = 420;
            controller[stick_x][0] = 120;
            controller[stick_y][0] = 420;
            controller[st_radius] = 90;
        });
        SetControl(play, 1);
        const std::vector<DrawRecord> draws = ControllerDrawsOfAFrame(play);
        std::vector<double> sprites = SpritesDrawn(draws);
        ASSERT_GE(sprites.size(), 4u);
        sprites.resize(sprites.size() - 4); // the bar's heart and three special-coin slots come after
        EXPECT_EQ(sprites, c.sprites) << c.layout << " " << c.shown;
        EXPECT_EQ(Only(draws, "draw_circle_colour").size(), c.circles) << c.layout;
        EXPECT_EQ(HudKeys(play), Unnumbered(c.keys)) << c.layout << " " << c.shown;
        EXPECT_EQ(EvalAs(play, controller, [] { return Value(Self()[criaVirtualKeys]); }), 0) << c.layout;
        Pause(play, 1);
        EXPECT_EQ(EvalAs(play, controller, [] { return Value(Self()[criaVirtualKeys]); }), 1) << c.layout;
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

// The up key's sprite shows at a ladder, or swimming with the fourth power-up (set as the HUD
// draws: the player's step writes them).
TEST(TouchKeysDraw, TheUpKeyAtALadderOrSwimmingUpward) {
    struct Case {
        double ladder, swimming;
        const char* powerUp;
        bool shown;
    };
    const Case* now = nullptr;
    PlayOptions options = LevelHud(rm::room_level1, os_android);
    options.watch = {"tsl_Object_oScreenResize_Draw_64"};
    options.onWatchedRun = [&](const std::string&, Inst) {
        if (!now) return;
        global[encostouEscada] = now->ladder;
        global[swim] = now->swimming;
        global[playerPoweredUp] = now->powerUp;
    };
    Play play(options);
    SettleTheWindow(play);
    SetControl(play, 1);
    for (const Case& c : {Case{1, 0, "power0", true}, Case{0, 1, "power4", true}, Case{0, 1, "power2", false},
                          Case{0, 0, "power4", false}}) {
        now = &c;
        const std::vector<double> sprites = SpritesDrawn(ControllerDrawsOfAFrame(play));
        EXPECT_EQ(std::count(sprites.begin(), sprites.end(), spr::sCima.index), c.shown ? 1 : 0)
            << c.ladder << " " << c.swimming << " " << c.powerUp;
    }
    now = nullptr;
}

// On Windows, and in the credits room on any platform, what the keys do there.
TEST(TouchKeys, WindowsOnlySamplesAndTheCreditsRoomMakesFiveDigitalKeysOnce) {
    struct Case {
        RoomId room;
        ObjectId controller;
        int osType;
        std::vector<Key> keys;
    };
    std::vector<Key> five(kDigital.begin(), kDigital.begin() + 5);
    for (Key& key : five) key.handle = 0;
    for (const Case& c : {Case{rm::room_level1, obj::oScreenResize, os_windows, {}},
                          Case{rm::room_credits, obj::oScreenResizeCredits, os_windows, {}},
                          Case{rm::room_credits, obj::oScreenResizeCredits, os_android, five}}) {
        Play play(LevelHud(c.room, c.osType, [] { global[exibeVirtualKeys] = 1; }));
        SettleTheWindow(play);
        play.As(Inst(), [] {
            global[controlType] = "analogPad";
            global[exibeVirtualKeys] = 1;
        });
        SetControl(play, 1);
        play.Hold(vk_right);
        const std::vector<DrawRecord> draws = ControllerDrawsOfAFrame(play, c.controller);
        const Inst controller = play.First(c.controller);
        EXPECT_EQ(EvalAs(play, controller, [] { return Value(Self()[s_right]); }), 1) << c.osType;
        EXPECT_EQ(EvalAs(play, controller, [] { return Value(Self()[s_left]); }), 0) << c.osType;
        EXPECT_EQ(HudKeys(play), c.keys) << c.osType;
        if (c.controller == obj::oScreenResizeCredits) {
            EXPECT_EQ(SpritesDrawn(draws).size(), c.keys.empty() ? 0u : 4u) << "the digital sprites whatever the layout";
        }
        Pause(play, 1);
        Pause(play, 0);
        EXPECT_EQ(HudKeys(play), c.keys) << "never deleted nor made twice";
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

} // namespace
