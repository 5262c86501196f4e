// The records of all 61 map node objects, each created in the map: the keys, rooms and kinds by
// the level's number and world, the titles, the click fields and the bonus stages' data, checked
// against the objects' own names; the first level leading to the tutorial until it is cleared;
// the bonus stages' animation loop.
#include <gtest/gtest.h>

#include <string>

#include "Game/WorldMap/MapPlay.h"
#include "support/BuiltinCall.h"

namespace {
using namespace game;
using tarn::test::CallNamed;
using tarn::test::LevelsSave;
using tarn::test::MapPlay;
using tarn::test::Play;

// One inventory, ten bonus stages and fifty levels, oFaseFinal being the fiftieth. The loop below
// relies on their object indexes running from 1 to 61 without a gap.
constexpr int kNodes = 61;
// The special-coin total that opens each bonus stage, in stage order. It is read at k - 1, so k
// has to stay within 1 to 10.
constexpr int kBonusUnlock[] = {7, 16, 34, 43, 61, 70, 88, 97, 117, 126};

// The name comes from the runtime's own object table, so the expected record is worked out
// independently of the fields it is compared with.
std::string ObjectName(int object) {
    return CallNamed("object_get_name", {object}).Text();
}

// Text() gives null for a value that holds no text, and a std::string must not be built from null.
// The placeholder turns such a field into a readable mismatch.
std::string Text(const Value& v) {
    return v.Text() ? v.Text() : "(not a text)";
}

// The number at the end of a name ("oLevel37" → 37, "oLevelMemory" → 1).
int NumberIn(const std::string& name, const std::string& prefix) {
    // The prefix is cut off by length and not compared, so the caller has to know already that the
    // name starts with it.
    const std::string digits = name.substr(prefix.size());
    return digits.empty() ? 1 : std::stoi(digits);
}

void ExpectLevelRecord(Inst node, const std::string& name, int position) {
    // oFaseFinal carries no digits to parse, so its number is set by hand.
    const bool final = name == "oFaseFinal";
    const int n = final ? 50 : NumberIn(name, "oLevel");
    // Ten levels to a world: 37 gives world 4 and j 7, while 10 stays in world 1 with j 10.
    const int world = (n + 9) / 10, j = n - 10 * (world - 1);
    // Also true for the final level (50 is world 5, j 10), so the expectations that tell it from a
    // castle must test final first.
    const bool castle = j == 10;
    const std::string w = std::to_string(world);
    EXPECT_EQ(Text(node[faseCarregamento]), "Level" + std::to_string(n));
    EXPECT_EQ(Text(node[destinoCarregamento]), final ? "room_level_final" : "room_level" + std::to_string(n));
    EXPECT_EQ(Text(node[tipoCarregamento]), final ? "casteloFinal" : castle ? "castelo" : "normal");
    EXPECT_EQ(Text(node[tipoDraw]), castle ? "castelo" : "normal");
    EXPECT_EQ(Text(node[txtEngDraw]), final    ? "Final Boss"
                                      : castle ? "Boss - World " + w
                                               : "Level " + std::to_string(j) + "-" + w);
    EXPECT_EQ(Text(node[txtPortDraw]), final    ? "Chefe Final"
                                       : castle ? "Chefe - Mundo " + w
                                                : "Fase " + std::to_string(j) + "-" + w);
    // Level 1 expects the tutorial because the map was started without a save. Levels 2 to 10
    // count on from room_level1, which needs those rooms' indexes to be consecutive; later levels
    // hold -4.
    const int room = n == 1 ? rm::room_tutorial.index : n <= 10 ? rm::room_level1.index + n - 1 : -4;
    EXPECT_EQ(node[destinoClique], room);
    EXPECT_EQ(node[bonusClique], 0);
    EXPECT_EQ(node[localizaBonusClique], -1);
    EXPECT_EQ(Text(node[salvaBonusClique]), "");
    EXPECT_EQ(node[posicaoClique], position);
}

void ExpectBonusRecord(Inst node, const std::string& name, int position) {
    const int k = NumberIn(name, "oLevelMemory");
    const std::string key = k == 1 ? "room_memory" : "room_memory" + std::to_string(k);
    // The record is named after the object, but the save key is the room's: stage 3 has
    // oLevelMemory3 and room_memory3, and stage 1 has no digit in either.
    EXPECT_EQ(Text(node[faseCarregamento]), name);
    EXPECT_EQ(Text(node[destinoCarregamento]), key);
    EXPECT_EQ(Text(node[salvaBonusClique]), key);
    EXPECT_EQ(Text(node[tipoCarregamento]), "bonus");
    EXPECT_EQ(Text(node[tipoDraw]), "bonus");
    EXPECT_EQ(Text(node[txtEngDraw]), "");
    EXPECT_EQ(Text(node[txtPortDraw]), "");
    // All ten stages lead to this one room, so localizaBonusClique is what tells them apart.
    EXPECT_EQ(node[destinoClique], rm::room_memory.index);
    EXPECT_EQ(node[bonusClique], 1);
    EXPECT_EQ(node[localizaBonusClique], k);
    EXPECT_EQ(node[unlock], kBonusUnlock[k - 1]);
    EXPECT_EQ(node[posicaoClique], position);
}

TEST(MapNodeRecords, EveryNodeObjectFillsItsRecordByItsNumberAndWorld) {
    Play play = MapPlay();
    play.Frames(1);
    int bonusStages = 0, castles = 0;
    for (int object = 1; object <= kNodes; ++object) {
        const std::string name = ObjectName(object);
        SCOPED_TRACE(name);
        // A fresh instance is created even for nodes the map already has, and it is checked before
        // another step runs, while mostraInfo is still 0.
        const Inst node = play.Create(ObjectId{object}, 0, 0);
        EXPECT_EQ(node[mostraInfo], 0);
        if (name == "oLevelInventory") {
            EXPECT_EQ(node[posicaoClique], 0);
            EXPECT_EQ(node[destinoClique], rm::room_inventory.index);
            EXPECT_EQ(Text(node[tipoDraw]), "inventario");
            EXPECT_EQ(node[mEntrouInventarioFases], 0);
            EXPECT_EQ(node[sprite_index], spr::sInventory.index);
        } else if (name.starts_with("oLevelMemory")) {
            ExpectBonusRecord(node, name, object - 1);
            ++bonusStages;
        } else {
            ExpectLevelRecord(node, name, object - 1);
            castles += Text(node[tipoDraw]) == "castelo";
        }
    }
    // The totals catch a name that falls into the wrong branch. The five castles are levels 10,
    // 20, 30 and 40 and the final one.
    EXPECT_EQ(bonusStages, 10);
    EXPECT_EQ(castles, 5);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// The first level reads its own state into unlockedTutorial: only a cleared one leads to its room.
TEST(MapNodeRecords, TheFirstLevelLeadsToTheTutorialUntilItIsCleared) {
    const struct {
        std::string save;
        double tutorial;
        RoomId room;
    } cases[] = {
        {"", 0, rm::room_tutorial},
        {LevelsSave({{"Level1", 1}}), 1, rm::room_tutorial},
        {LevelsSave({{"Level1", 2}}), 2, rm::room_level1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tutorial);
        // Each case starts its own map, since the node takes its state from the save it is started
        // with.
        Play play = MapPlay({.save = c.save});
        const Inst level1 = play.First(obj::oLevel1);
        EXPECT_EQ(level1[unlockedTutorial], c.tutorial);
        EXPECT_EQ(level1[destinoClique], c.room.index);
        EXPECT_EQ(level1[posicaoClique], 1);
    }
}

// An open bonus stage animates over frames 1 to 20: the wrap shows frame 1, never the still frame 0.
TEST(MapNodeRecords, AnOpenBonusStageLoopsWithoutItsStillFrame) {
    // A total of 7 just equals the first stage's unlock, which is enough to open it.
    Play play = MapPlay({.save = LevelsSave({}, 7)});
    const Inst bonus = play.First(obj::oLevelMemory);
    ASSERT_EQ(bonus[sprite_index], spr::sMemory.index);
    bool wrapped = false;
    double last = 1;
    // At a speed of 0.3, 80 steps advance 24 frames, more than the 20 of the loop, so at least one
    // wrap falls inside the run.
    for (int frame = 0; frame < 80; ++frame) {
        play.Frames(1);
        const double now = bonus[image_index].AsReal().raw();
        EXPECT_GE(now, 1 - 1e-9);
        // A frame lower than the one before can only come from the wrap.
        wrapped = wrapped || now < last;
        last = now;
    }
    // Without a wrap the lower bound above would hold trivially and prove nothing about the still
    // frame.
    EXPECT_TRUE(wrapped);
}

} // namespace
