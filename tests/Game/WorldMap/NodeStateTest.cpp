// The state of a map node from the save file: the look by kind and stored value (and, for a bonus
// stage, the special-coin total against its unlock), the bonus stages' write-back, and the map as
// a fresh save folder shows it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Game/WorldMap/MapPlay.h"
#include "Game/WorldMap/NodeState.h"
#include "Game/support/EvalAs.h"
#include "support/BuiltinCall.h"

namespace {
using namespace game;
using tarn::test::CallNamed;
using tarn::test::MapPlay;
using tarn::test::Play;

constexpr double kRandomFrame = -1; // a castle: any whole frame 0 to 14

struct StateCase {
    const char* kind;
    ObjectId object; // the node, whose own sprite is kept where no other is chosen
    const char* key;
    const char* room;
    std::optional<double> stored;
    double total; // the special coins (a bonus stage's unlock is 7)
    SpriteId sprite;
    double frame, speed;
    const char* fileAfter; // the stored value's text afterwards ("" absent)
};

constexpr double kUnlock = 7;
const StateCase kStates[] = {
    {"normal", obj::oLevel1, "Level1", "room_level1", {}, 0, spr::sLevel, 0, 0, ""},
    {"normal", obj::oLevel1, "Level1", "room_level1", 0, 0, spr::sLevel, 0, 0, "\"0.000000\""},
    {"normal", obj::oLevel1, "Level1", "room_level1", 2, 0, spr::sOK, 0, 0, "\"2.000000\""},
    {"normal", obj::oLevel2, "Level2", "room_level2", 0, 0, spr::sBlock, 0, 0, "\"0.000000\""},
    {"normal", obj::oLevel2, "Level2", "room_level2", 1, 0, spr::sLevel, 0, 0, "\"1.000000\""},
    {"normal", obj::oLevel2, "Level2", "room_level2", 3, 0, spr::sLevel, 0, 0, "\"3.000000\""},
    {"castelo", obj::oLevel10, "Level10", "room_level10", {}, 0, spr::sBlockCastelo, kRandomFrame, 0.3, ""},
    {"castelo", obj::oLevel10, "Level10", "room_level10", 1, 0, spr::sCastelo, kRandomFrame, 0.3, "\"1.000000\""},
    {"castelo", obj::oLevel10, "Level10", "room_level10", 2, 0, spr::sOKCastelo, kRandomFrame, 0.3, "\"2.000000\""},
    {"casteloFinal", obj::oFaseFinal, "Level50", "room_level_final", 0, 0, spr::sBlockCasteloFinal, kRandomFrame, 0.3,
     "\"0.000000\""},
    {"casteloFinal", obj::oFaseFinal, "Level50", "room_level_final", 1, 0, spr::sCasteloFinal, kRandomFrame, 0.3,
     "\"1.000000\""},
    {"casteloFinal", obj::oFaseFinal, "Level50", "room_level_final", 2, 0, spr::sOKCasteloFinal, kRandomFrame, 0.3,
     "\"2.000000\""},
    // Won stays won below the threshold, with nothing written.
    {"bonus", obj::oLevelMemory, "oLevelMemory", "room_memory", 2, 0, spr::sOKMemory, 0, 0, "\"2.000000\""},
    {"bonus", obj::oLevelMemory, "oLevelMemory", "room_memory", {}, 6, spr::sBlockMemory, 1, 0, "\"0.000000\""},
    {"bonus", obj::oLevelMemory2, "oLevelMemory2", "room_memory2", 1, 6, spr::sBlockMemory, 2, 0, "\"0.000000\""},
    // Entered but below the threshold: locked again.
    {"bonus", obj::oLevelMemory, "oLevelMemory", "room_memory", 3, 6, spr::sBlockMemory, 1, 0, "\"0.000000\""},
    // The total equal to the unlock opens.
    {"bonus", obj::oLevelMemory, "oLevelMemory", "room_memory", 0, 7, spr::sMemory, 1, 0.3, "\"1.000000\""},
    {"bonus", obj::oLevelMemory, "oLevelMemory", "room_memory", 3, 7, spr::sMemory, 0, 0, "\"3.000000\""},
    {"bonus", obj::oLevelMemory, "oLevelMemory", "room_memory", 1, 200, spr::sMemory, 1, 0.3, "\"1.000000\""},
};

// The file's key for the state: the level's, or the bonus stage's by its room name.
std::string StateKey(const StateCase& c) {
    return std::string(c.kind) == "bonus" ? c.room : c.key;
}

void Store(const StateCase& c) {
    CallNamed("ini_open", {"SaveGame.sav"});
    if (c.stored)
        CallNamed("ini_write_real", {"Levels", StateKey(c).c_str(), *c.stored});
    else
        CallNamed("ini_key_delete", {"Levels", StateKey(c).c_str()});
    CallNamed("ini_write_real", {"desbloqueaveis", "TotalMoedaEspecial", c.total});
    CallNamed("ini_close", {});
}

TEST(MapNodeState, TheLookFollowsTheKindTheStoredValueAndTheSpecialCoins) {
    Play play = MapPlay();
    play.Frames(1);
    for (const StateCase& c : kStates) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.room + " stored " + (c.stored ? std::to_string(*c.stored) : "none") +
                     " total " + std::to_string(c.total));
        const Inst node = play.Create(c.object, 0, 0);
        play.As(node, [&] {
            node[sprite_index] = CallNamed("object_get_sprite", {c.object.index}).Real();
            node[image_index] = 0;
            node[image_speed] = 0;
            node[unlock] = kUnlock;
            Store(c);
            scr_carrega_objeto_fase_mapa(c.key, c.room, c.kind);
        });
        EXPECT_EQ(node[sprite_index], c.sprite.index);
        if (c.frame == kRandomFrame) {
            const double frame = node[image_index].AsReal().raw();
            EXPECT_TRUE(frame >= 0 && frame <= 14 && frame == static_cast<int>(frame)) << frame;
        } else {
            EXPECT_EQ(node[image_index], c.frame);
        }
        EXPECT_NEAR(node[image_speed].AsReal().raw(), c.speed, 1e-6); // kept in single precision
        EXPECT_EQ(play.Ini("Levels", StateKey(c)), c.fileAfter);
    }
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// The special coins of the node's room are read into pegouMoeda; another kind sets only its
// three arguments.
TEST(MapNodeState, ALevelReadsItsRoomsSpecialCoinsAndAnotherKindOnlyItsArguments) {
    Play play = MapPlay({.save = "[room_level3]\r\nPrimeiraMoedaEspecial=\"1.000000\"\r\n"
                                 "TerceiraMoedaEspecial=\"1.000000\"\r\n"});
    const Inst level3 = play.First(obj::oLevel3);
    EXPECT_EQ(level3[pegouMoeda][0], 1);
    EXPECT_EQ(level3[pegouMoeda][1], 0);
    EXPECT_EQ(level3[pegouMoeda][2], 1);
    const Inst node = play.Create(obj::oLevel4, 0, 0);
    play.As(node, [&] {
        node[sprite_index] = spr::sLevel;
        scr_carrega_objeto_fase_mapa("Level4", "room_level4", "inventario");
    });
    EXPECT_EQ(node[sprite_index], spr::sLevel.index);
    EXPECT_STREQ(Value(node[tipo]).Text(), "inventario");
    EXPECT_STREQ(Value(node[fase]).Text(), "Level4");
}

// A fresh save folder: the first level open, every other level and the castle locked, both bonus
// stages locked (and written so), the inventory as it is; the selection on the inventory.
TEST(MapNodeState, AFreshSaveFolderShowsTheFirstLevelOpenAndTheRestLocked) {
    Play play = MapPlay();
    EXPECT_EQ(play.First(obj::oLevel1)[sprite_index], spr::sLevel.index);
    EXPECT_EQ(play.First(obj::oLevel1)[destinoClique], rm::room_tutorial.index);
    for (const ObjectId level : {obj::oLevel2, obj::oLevel3, obj::oLevel4, obj::oLevel5, obj::oLevel6, obj::oLevel7,
                                 obj::oLevel8, obj::oLevel9}) {
        EXPECT_EQ(play.First(level)[sprite_index], spr::sBlock.index);
    }
    const Inst castle = play.First(obj::oLevel10);
    EXPECT_EQ(castle[sprite_index], spr::sBlockCastelo.index);
    EXPECT_NEAR(castle[image_speed].AsReal().raw(), 0.3, 1e-6);
    const Inst memory1 = play.First(obj::oLevelMemory), memory2 = play.First(obj::oLevelMemory2);
    EXPECT_EQ(memory1[sprite_index], spr::sBlockMemory.index);
    EXPECT_EQ(memory1[image_index], 1);
    EXPECT_EQ(memory2[sprite_index], spr::sBlockMemory.index);
    EXPECT_EQ(memory2[image_index], 2);
    EXPECT_EQ(play.First(obj::oLevelInventory)[sprite_index], spr::sInventory.index);
    EXPECT_EQ(play.Ini("Levels", "room_memory"), "\"0.000000\"");
    EXPECT_EQ(play.Ini("Levels", "room_memory2"), "\"0.000000\"");
    EXPECT_EQ(tarn::test::Selection(play), 0);
    const Inst cursor = play.First(obj::oSelecionaFase);
    EXPECT_EQ(cursor[x], 128);
    EXPECT_EQ(cursor[y], 192);
    play.Frames(1);
    EXPECT_TRUE(tarn::test::GateOpen(play));
    EXPECT_EQ(tarn::test::EvalAs(play, Inst(), [] { return Value(global[view_xview][0]); }), 0);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

} // namespace
