// Clicks on the map's nodes: a click on a node the cursor is not on selects it (the cursor stands
// there from the next step), one on the node under the cursor enters it by its room with its
// sounds and saves; the looks that refuse a click, a closed gate, a click while a change runs;
// the inventory's count of clicks for the analytics.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Game/support/Music.h"
#include "Game/WorldMap/EnterNode.h"
#include "Game/WorldMap/MapPlay.h"
#include "Shim/Win32/Win32Types.h"

namespace {
using namespace game;
using tarn::test::BuiltinCallRecord;
using tarn::test::ClickOn;
using tarn::test::GateOpen;
using tarn::test::LevelsEntries;
using tarn::test::LevelsSave;
using tarn::test::MapPlay;
using tarn::test::Play;
using tarn::test::Selection;

// Levels 1 to 3 cleared, 4 open, 8 special coins (the first bonus stage open), level 2's first and
// third special coins taken, the cursor on level 1; more keys of "Levels" in place of those.
std::string MapSave(const LevelsEntries& more = {}) {
    LevelsEntries levels = {{"Level1", 2}, {"Level2", 2}, {"Level3", 2}, {"Level4", 1}, {"LastPlayed", 1}};
    for (const auto& [key, value] : more) {
        const auto same = std::find_if(levels.begin(), levels.end(), [&](const auto& k) { return k.first == key; });
        if (same != levels.end())
            same->second = value;
        else
            levels.emplace_back(key, value);
    }
    return LevelsSave(levels, 8) + "[room_level2]\r\nPrimeiraMoedaEspecial=\"1.000000\"\r\n"
                                   "TerceiraMoedaEspecial=\"1.000000\"\r\n";
}

Play OnTheMap(const LevelsEntries& more = {}) {
    return MapPlay({.save = MapSave(more)});
}

std::vector<Value> AnalyticsValues(Play& play) {
    std::vector<Value> values;
    for (const BuiltinCallRecord& call : play.CallsOf("GoogleAnalytics_SendEventExt")) values.push_back(call.args.at(3));
    return values;
}

// The hover flag is the node's own mask against the cursor's box, every step: two nodes under it
// both show it, a locked one too, the rest not.
TEST(MapNodeClick, EveryNodeUnderTheCursorKnowsItIsThere) {
    Play play = OnTheMap();
    const Inst beside = play.Create(obj::oLevel5, 256 + 40, 128); // locked, overlapping the cursor's box
    play.Frames(1);
    EXPECT_EQ(beside[sprite_index], spr::sBlock.index);
    EXPECT_EQ(beside[mostraInfo], 1);
    for (int object = 1; object <= 13; ++object)
        EXPECT_EQ(play.First(ObjectId{object})[mostraInfo], object == obj::oLevel1.index ? 1 : 0) << object;
    play.As(beside, [&] { beside[x] = 256 + 59; });
    play.Frames(1);
    EXPECT_EQ(beside[mostraInfo], 0) << "the cursor's box ends at its pixel 58";
}

// The first click selects without a sound or a write; the second enters; a third while the change
// runs does nothing more.
TEST(MapNodeClick, AClickSelectsTheNodeAndASecondOneEntersIt) {
    Play play = OnTheMap();
    play.Frames(1);
    play.ForgetCalls();
    ClickOn(play, obj::oLevel3);
    EXPECT_EQ(Selection(play), 3);
    const Inst cursor = play.First(obj::oSelecionaFase);
    EXPECT_EQ(cursor[x], 448);
    EXPECT_EQ(cursor[y], 320);
    EXPECT_TRUE(GateOpen(play));
    EXPECT_TRUE(play.SoundsPlayed().empty());
    EXPECT_TRUE(play.CallsOf("ini_write_real").empty());
    EXPECT_EQ(play.Count(obj::oTransicao), 0);
    ClickOn(play, obj::oLevel3);
    EXPECT_EQ(play.SoundsPlayed(), (std::vector<int>{snd::xEnteringLevel.index}));
    EXPECT_EQ(play.Count(obj::oTransicao), 1);
    EXPECT_EQ(global[targetRoom], rm::room_level3.index);
    EXPECT_EQ(play.Ini("Levels", "LastPlayed"), "\"3.000000\"");
    play.ForgetCalls();
    ClickOn(play, obj::oLevel3);
    EXPECT_EQ(play.Count(obj::oTransicao), 1);
    EXPECT_TRUE(play.SoundsPlayed().empty());
    EXPECT_TRUE(play.CallsOf("ini_write_real").empty());
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// What entering each kind of node does, with the music sounding and paused.
TEST(MapNodeClick, EnteringANodeUnderTheCursorGoesToItsRoom) {
    const struct {
        const char* what;
        LevelsEntries more;
        ObjectId node;
        RoomId room;
        std::vector<int> sounds;
        bool fades;
    } cases[] = {
        {"a cleared level, again", {{"LastPlayed", 2}}, obj::oLevel2, rm::room_level2, {snd::xEnteringLevel.index}, true},
        {"level 1 before it is cleared", {{"Level1", 1}}, obj::oLevel1, rm::room_tutorial, {}, true},
        {"the inventory", {{"LastPlayed", 0}}, obj::oLevelInventory, rm::room_inventory, {snd::xSelect.index}, false},
        {"the first bonus stage", {{"LastPlayed", 4}}, obj::oLevelMemory, rm::room_memory, {snd::xEnteringLevel.index},
         true},
    };
    for (const bool paused : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (paused ? ", music paused" : ""));
            Play play = OnTheMap(c.more);
            if (paused) {
                ASSERT_TRUE(tarn::test::PauseMusicForGood(play, SoundId{Trunc(global[musica])}));
            }
            play.Frames(2);
            play.ForgetCalls();
            ClickOn(play, c.node);
            ASSERT_EQ(play.Count(obj::oTransicao), 1);
            EXPECT_EQ(global[targetRoom], c.room.index);
            EXPECT_EQ(play.SoundsPlayed(), paused ? std::vector<int>{} : c.sounds);
            for (const BuiltinCallRecord& call : play.CallsOf("audio_play_sound")) EXPECT_EQ(call.args.at(1), 0);
            size_t fades = 0;
            for (const BuiltinCallRecord& call : play.CallsOf("audio_sound_gain"))
                fades += call.object == c.node.index && call.args == std::vector<Value>{global[musica], 0, 1000};
            EXPECT_EQ(fades, c.fades && !paused ? 1u : 0u);
            EXPECT_EQ(play.Ini("Levels", "LastPlayed"), "\"" + std::to_string(Selection(play)) + ".000000\"");
        }
    }
}

// The bonus stage's number goes to the global faseBonus; the node's own faseBonus is its flag.
TEST(MapNodeClick, EnteringABonusStageRecordsItsNumberAndItsEntry) {
    Play play = OnTheMap({{"LastPlayed", 4}});
    play.Frames(2);
    ClickOn(play, obj::oLevelMemory);
    EXPECT_EQ(global[faseBonus], 1);
    EXPECT_EQ(play.First(obj::oLevelMemory)[faseBonus], 1);
    EXPECT_EQ(play.First(obj::oLevelMemory)[localizaBonus], 1);
    EXPECT_EQ(play.Ini("Levels", "room_memory"), "\"3.000000\"");
    EXPECT_EQ(global[targetRoom], rm::room_memory.index);
}

// A locked level, a won bonus stage, a cleared castle, and any node while the cursor glides: no
// selection, no move, no sound, no write.
TEST(MapNodeClick, RefusedLooksAndAGlidingCursorTakeNoClick) {
    const struct {
        const char* what;
        LevelsEntries more;
        ObjectId node;
        bool gliding;
    } cases[] = {
        {"a locked level", {}, obj::oLevel5, false},
        {"a won bonus stage", {{"room_memory", 2}}, obj::oLevelMemory, false},
        {"a cleared castle", {{"Level10", 2}, {"LastPlayed", 11}}, obj::oLevel10, false},
        {"an open level while the cursor glides", {}, obj::oLevel3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Play play = OnTheMap(c.more);
        play.Frames(1);
        if (c.gliding) {
            play.Tap(VK_RIGHT);
            play.Frames(1);
        }
        const int selection = Selection(play);
        const Inst cursor = play.First(obj::oSelecionaFase);
        const Value destination = cursor[destinoX];
        play.ForgetCalls();
        ClickOn(play, c.node);
        EXPECT_EQ(Selection(play), selection);
        EXPECT_EQ(cursor[destinoX], destination);
        EXPECT_EQ(play.Count(obj::oTransicao), 0);
        EXPECT_TRUE(play.SoundsPlayed().empty());
        EXPECT_TRUE(play.CallsOf("ini_write_real").empty());
    }
}

// Every click on the inventory is counted and told, the one that only selects and the one that
// the running change refuses too; a new visit counts from 1. Before the map's first step its hover
// flag is already a number for the entering routine.
TEST(MapNodeClick, TheInventoryCountsEveryClickForTheAnalytics) {
    Play play = OnTheMap();
    const Inst inventory = play.First(obj::oLevelInventory);
    play.As(inventory, [&] {
        scr_entra_fase(inventory[posicaoClique], inventory[destinoClique], inventory[bonusClique],
                       inventory[localizaBonusClique], inventory[salvaBonusClique]);
    });
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    EXPECT_EQ(Selection(play), 0);
    play.Frames(2); // the hover flags follow the cursor a step behind
    ClickOn(play, obj::oLevel1);
    ASSERT_EQ(Selection(play), 1);
    ClickOn(play, obj::oLevelInventory);
    EXPECT_EQ(Selection(play), 0);
    ClickOn(play, obj::oLevelInventory);
    EXPECT_EQ(global[targetRoom], rm::room_inventory.index);
    ClickOn(play, obj::oLevelInventory);
    EXPECT_EQ(AnalyticsValues(play), (std::vector<Value>{1, 2, 3}));
    EXPECT_EQ(play.Count(obj::oTransicao), 1);
    play.Goto(rm::room_map1);
    play.Frames(1);
    play.ForgetCalls();
    ClickOn(play, obj::oLevelInventory);
    EXPECT_EQ(AnalyticsValues(play), (std::vector<Value>{1}));
}

} // namespace
