// The level menu's confirm on the real map: what each node enters (a level, the tutorial, the
// inventory, a bonus stage) with its sounds, its analytics, its room and its saves; the nodes that
// cannot be entered; the music paused; and a second confirm while the first change runs.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Game/support/Music.h"
#include "Game/WorldMap/MapPlay.h"
#include "Shim/Win32/Win32Types.h"

namespace {
using namespace game;
using tarn::test::BuiltinCallRecord;
using tarn::test::LevelsEntries;
using tarn::test::LevelsSave;
using tarn::test::MapPlay;
using tarn::test::Play;

struct Entry {
    const char* what;
    LevelsEntries levels;
    int key = 0; // pressed on the first resting step: Enter, or Left then Enter in one step
    std::optional<RoomId> room = {};   // none: refused
    std::vector<int> sounds = {};      // besides the fade
    bool fades = false;
    std::optional<double> faseBonus = {};
    const char* bonusKey = nullptr;
    double coins = 20; // the special coins: both bonus stages open
};

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"a level", {{"Level1", 2}, {"Level2", 1}, {"LastPlayed", 2}}, VK_RETURN, rm::room_level2,
         {snd::xEnteringLevel.index}, true},
        {"a cleared level", {{"Level1", 2}, {"Level2", 2}, {"LastPlayed", 2}}, VK_SPACE, rm::room_level2,
         {snd::xEnteringLevel.index}, true},
        {"level 1 before it is cleared", {{"Level1", 1}, {"LastPlayed", 1}}, VK_RETURN, rm::room_tutorial, {}, true},
        {"level 1 cleared", {{"Level1", 2}, {"LastPlayed", 1}}, VK_RETURN, rm::room_level1,
         {snd::xEnteringLevel.index}, true},
        {"the inventory, Left at the end", {{"Level1", 1}, {"LastPlayed", 0}}, VK_LEFT,
         rm::room_inventory, {snd::xSelect.index}, false},
        {"the first bonus stage", {{"Level3", 2}, {"room_memory", 1}, {"LastPlayed", 4}}, VK_RETURN, rm::room_memory,
         {snd::xEnteringLevel.index}, true, 1, "room_memory"},
        {"the second bonus stage", {{"room_memory2", 3}, {"LastPlayed", 8}}, VK_RETURN, rm::room_memory,
         {snd::xEnteringLevel.index}, true, 2, "room_memory2"},
        {"a won bonus stage", {{"room_memory", 2}, {"LastPlayed", 4}}, VK_RETURN},
        {"a locked bonus stage", {{"LastPlayed", 8}}, VK_RETURN, {}, {}, false, {}, nullptr, 10},
        {"a cleared castle", {{"Level10", 2}, {"LastPlayed", 12}}, VK_RETURN},
        {"a locked level", {{"LastPlayed", 5}}, VK_RETURN},
    };
    return entries;
}

// The calls of the level menu's code (the overlay fades the music on its own for some rooms).
std::vector<BuiltinCallRecord> MenusCallsOf(Play& play, const std::string& name) {
    std::vector<BuiltinCallRecord> calls = play.CallsOf(name);
    std::erase_if(calls, [](const BuiltinCallRecord& c) { return c.object != obj::oMenuFases.index; });
    return calls;
}

Play MapOf(const Entry& e) {
    return MapPlay({.save = LevelsSave(e.levels, e.coins)});
}

// On the map with the node selected, at rest after its first step: the key (Left: with Enter in
// the same step) and one step.
void Confirm(Play& play, const Entry& e, bool musicPaused) {
    if (musicPaused) {
        EXPECT_TRUE(tarn::test::PauseMusicForGood(play, SoundId{Trunc(global[musica])}));
    }
    play.Frames(1);
    play.ForgetCalls();
    play.Tap(e.key);
    if (e.key == VK_LEFT) play.Tap(VK_RETURN);
    play.Frames(1);
}

TEST(MapConfirm, EachNodeEntersItsRoomWithItsSoundsAndSaves) {
    for (const bool paused : {false, true}) {
        for (const Entry& e : Entries()) {
            SCOPED_TRACE(std::string(e.what) + (paused ? ", music paused" : ""));
            Play play = MapOf(e);
            Confirm(play, e, paused);
            const std::string lastPlayed = play.Ini("Levels", "LastPlayed");
            EXPECT_EQ(play.Count(obj::oTransicao), e.room ? 1 : 0);
            if (!e.room) {
                EXPECT_TRUE(play.SoundsPlayed().empty());
                EXPECT_TRUE(play.CallsOf("ini_write_real").empty());
                continue;
            }
            EXPECT_EQ(global[targetRoom], e.room->index);
            EXPECT_EQ(lastPlayed, "\"" + std::to_string(tarn::test::Selection(play)) + ".000000\"");
            EXPECT_EQ(play.SoundsPlayed(), paused ? std::vector<int>{} : e.sounds);
            const auto fades = MenusCallsOf(play, "audio_sound_gain");
            ASSERT_EQ(fades.size(), e.fades && !paused ? 1u : 0u);
            if (!fades.empty()) {
                EXPECT_EQ(fades[0].args, (std::vector<Value>{global[musica], 0, 1000}));
            }
            if (e.faseBonus) {
                EXPECT_EQ(global[faseBonus], *e.faseBonus);
                EXPECT_EQ(play.Ini("Levels", e.bonusKey), "\"3.000000\"");
            }
        }
    }
}

// The inventory clicks at priority 1 and is counted for the analytics whatever the music (the
// extension call without its library answers the real 0).
TEST(MapConfirm, TheInventoryClicksAtPriorityOneAndIsCounted) {
    const Entry& inventory = Entries()[4];
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "music paused" : "music playing");
        Play play = MapOf(inventory);
        Confirm(play, inventory, paused);
        EXPECT_EQ(tarn::test::Selection(play), 0);
        const auto clicks = play.CallsOf("audio_play_sound");
        ASSERT_EQ(clicks.size(), paused ? 0u : 1u);
        if (!paused) {
            EXPECT_EQ(clicks[0].args, (std::vector<Value>{snd::xSelect.index, 1, false}));
        }
        const auto told = play.CallsOf("GoogleAnalytics_SendEventExt");
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].args, (std::vector<Value>{"ui_action", "entrou_inventario_fases", "extended", 1}));
        EXPECT_EQ(told[0].result, 0) << "no analytics library: the real 0";
        EXPECT_TRUE(told[0].result.IsReal());
        EXPECT_EQ(play.First(obj::oMenuFases)[mEntrouInventarioFases], 1);
        EXPECT_EQ(play.Ini("Levels", "LastPlayed"), "\"0.000000\"");
    }
}

// The resting cursor reopens the gate after a confirm: a second one while the change runs makes
// no second overlay, no sound and no write.
TEST(MapConfirm, ASecondConfirmWhileTheChangeRunsDoesNothing) {
    Play play = MapOf(Entries()[0]);
    Confirm(play, Entries()[0], false);
    ASSERT_EQ(play.Count(obj::oTransicao), 1);
    play.Frames(1);
    ASSERT_TRUE(tarn::test::GateOpen(play));
    play.ForgetCalls();
    play.Tap(VK_RETURN);
    play.Frames(1);
    EXPECT_EQ(play.Count(obj::oTransicao), 1);
    EXPECT_TRUE(play.SoundsPlayed().empty());
    EXPECT_TRUE(play.CallsOf("ini_write_real").empty());
    EXPECT_TRUE(MenusCallsOf(play, "audio_sound_gain").empty());
    for (int frame = 0; frame < 300 && play.Room() == rm::room_map1.index; ++frame) play.Frames(1);
    EXPECT_EQ(play.Room(), rm::room_level2.index);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

} // namespace
