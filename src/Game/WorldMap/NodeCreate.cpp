/*
 * Fills a new map node's fields from the kind and number that NodeAt gives for its position.
 * CreateNode picks a routine by kind, and each routine sets the click fields and the titles. All
 * but the inventory's also set three load fields and then call LoadState, which hands them to
 * scr_carrega_objeto_fase_mapa, so they must be set before it.
 */
#include "Game/WorldMap/NodeCreate.h"

#include <string>

#include "Game/PlayerAndLevel/SaveFile.h"
#include "Game/WorldMap/MapNodes.h"
#include "Game/WorldMap/NodeState.h"

namespace game::map {
namespace {
constexpr int kLevelsPerWorld = 10;
// The special coins that open bonus stage K (index K − 1).
constexpr int kUnlockTotals[] = {7, 16, 34, 43, 61, 70, 88, 97, 117, 126};

struct Titles {
    std::string english, portuguese;
};

Titles LevelTitles(const MapNode& node) {
    if (node.kind == NodeKind::FinalCastle) return {"Final Boss", "Chefe Final"};
    // Rounds up so that a world's tenth level stays in it: level 10 gives 19 / 10 = 1, level 11
    // gives 20 / 10 = 2.
    const int world = (node.number + kLevelsPerWorld - 1) / kLevelsPerWorld;
    const std::string w = std::to_string(world);
    if (node.kind == NodeKind::Castle) return {"Boss - World " + w, "Chefe - Mundo " + w};
    // The place comes before the world: level 14 is the fourth of world 2 and reads "4-2".
    const std::string place = std::to_string(node.number - kLevelsPerWorld * (world - 1)) + "-" + w;
    return {"Level " + place, "Fase " + place};
}

const char* StateKind(NodeKind kind) {
    switch (kind) {
    case NodeKind::Castle: return "castelo";
    case NodeKind::FinalCastle: return "casteloFinal";
    case NodeKind::Bonus: return "bonus";
    default: return "normal";
    }
}

void SetLoadFields(Inst self, const MapNode& node) {
    const bool final = node.kind == NodeKind::FinalCastle;
    self[faseCarregamento] = "Level" + std::to_string(node.number);
    // The final castle's room name carries no number, though its faseCarregamento still does.
    self[destinoCarregamento] = final ? std::string("room_level_final") : "room_level" + std::to_string(node.number);
    self[tipoCarregamento] = StateKind(node.kind);
}

void SetClickFields(Inst self, int position, const Value& room, int bonus, const std::string& bonusKey) {
    self[posicaoClique] = position;
    self[destinoClique] = room;
    // Both fields follow from bonus: 0 gives 0 and -1, while stage 3 gives 1 and 3.
    self[bonusClique] = bonus > 0 ? 1 : 0;
    self[localizaBonusClique] = bonus > 0 ? bonus : -1;
    self[salvaBonusClique] = bonusKey;
}

void SetTitles(Inst self, const Titles& titles, const char* drawKind) {
    self[txtEngDraw] = titles.english;
    self[txtPortDraw] = titles.portuguese;
    self[tipoDraw] = drawKind;
}

void LoadState(Inst self) {
    scr_carrega_objeto_fase_mapa(self[faseCarregamento], self[destinoCarregamento], self[tipoCarregamento]);
}

void CreateLevel(Inst self, int position, const MapNode& node) {
    SetLoadFields(self, node);
    SetClickFields(self, position, NodeRoom(node), 0, "");
    // Both kinds of castle draw as "castelo"; the load kind from StateKind still tells them apart.
    SetTitles(self, LevelTitles(node), node.kind == NodeKind::Level ? "normal" : "castelo");
    LoadState(self);
}

// The first level takes its state first, then the click leads to the tutorial until it is cleared.
void CreateFirstLevel(Inst self, int position, const MapNode& node) {
    SetLoadFields(self, node);
    LoadState(self);
    {
        // The inner block ends the file access as soon as the one value is read.
        const save::Bracket file;
        // The level menu's confirm reads this field on oLevel1 to choose between the tutorial and
        // the level.
        self[unlockedTutorial] = file.Read(save::LevelKey(1));
    }
    const Value room = self[unlockedTutorial] == save::kCleared ? Value(rm::room_level1) : Value(rm::room_tutorial);
    SetClickFields(self, position, room, 0, "");
    SetTitles(self, LevelTitles(node), "normal");
}

void CreateBonus(Inst self, int position, const MapNode& node) {
    const std::string key = save::BonusStageKey(node.number).key;
    // The first stage's name has no number: stage 1 gives "oLevelMemory", stage 2 "oLevelMemory2".
    self[faseCarregamento] = node.number == 1 ? std::string("oLevelMemory") : "oLevelMemory" + std::to_string(node.number);
    self[destinoCarregamento] = key;
    self[tipoCarregamento] = StateKind(node.kind);
    SetClickFields(self, position, rm::room_memory, node.number, key);
    SetTitles(self, {}, "bonus");
    // Stage 3 takes index 2, a total of 34. It is set ahead of LoadState, as the load fields are.
    self[unlock] = kUnlockTotals[node.number - 1];
    LoadState(self);
}

// The inventory keeps its sprite: it has no state.
void CreateInventory(Inst self, int position) {
    SetClickFields(self, position, rm::room_inventory, 0, "");
    SetTitles(self, {}, "inventario");
    self[mEntrouInventarioFases] = 0;
}
} // namespace

// mostraInfo first, for every node: a click in the map's first step reads it before any Step.
void CreateNode(Inst self, int position) {
    self[mostraInfo] = 0;
    const MapNode node = NodeAt(position);
    switch (node.kind) {
    case NodeKind::Inventory: CreateInventory(self, position); break;
    case NodeKind::Bonus: CreateBonus(self, position, node); break;
    default:
        // Levels and castles arrive here. Bonus stage 1 also has number 1, but its own case has
        // already taken it.
        if (node.number == 1)
            CreateFirstLevel(self, position, node);
        else
            CreateLevel(self, position, node);
    }
}

} // namespace game::map
