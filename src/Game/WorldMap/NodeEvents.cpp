// The events of the 61 map node objects: each Create fills its record by its map position; each
// Step tells whether the cursor stands on the node (its own mask against the cursor's box), and
// while it does the node draws its information header in the GUI layer; a
// click runs the entering routine with the node's click fields (the inventory counts its clicks
// for the analytics first); the bonus stages' Animation End keeps their open loop on frames 1 to
// 20 (frame 0 is the still picture of an entered stage).
#include "Game/WorldMap/EnterNode.h"
#include "Game/WorldMap/MapNodes.h"
#include "Game/WorldMap/NodeCreate.h"
#include "Game/WorldMap/NodePanel.h"

namespace game {
namespace {
void ShowWhetherTheCursorIsOn(Inst self) {
    self[mostraInfo] = fn::place_meeting(self[x], self[y], obj::oSelecionaFase) ? 1 : 0;
}

void DrawTheHeaderWhileTheCursorIsOn(Inst self) {
    if (self[mostraInfo]) scr_mostra_info_fase(self[txtEngDraw], self[txtPortDraw], self[tipoDraw]);
}

void EnterByClick(Inst self) {
    scr_entra_fase(self[posicaoClique], self[destinoClique], self[bonusClique], self[localizaBonusClique],
                   self[salvaBonusClique]);
}
} // namespace
} // namespace game

#define GAME_MAP_NODE_OF_ANY_KIND(object)                        \
    GAME_EVENT(object, Create_0) {                               \
        map::CreateNode(self, map::PositionOf(obj::object));     \
    }                                                            \
    GAME_EVENT(object, Step_0) {                                 \
        ShowWhetherTheCursorIsOn(self);                          \
    }                                                            \
    GAME_EVENT(object, Draw_64) {                                \
        DrawTheHeaderWhileTheCursorIsOn(self);                   \
    }
#define GAME_MAP_NODE(object)           \
    GAME_MAP_NODE_OF_ANY_KIND(object)   \
    GAME_EVENT(object, Mouse_4) {       \
        EnterByClick(self);             \
    }
#define GAME_MAP_BONUS_LOOP(object) \
    GAME_EVENT(object, Other_7) {   \
        self[image_index] = 1;      \
    }

namespace game {

GAME_MAP_NODE_OF_ANY_KIND(oLevelInventory)
// Every click is counted and told, also one that only selects or that is refused.
GAME_EVENT(oLevelInventory, Mouse_4) {
    self[mEntrouInventarioFases] += 1;
    fn::GoogleAnalytics_SendEventExt("ui_action", "entrou_inventario_fases", "extended", self[mEntrouInventarioFases]);
    EnterByClick(self);
}
GAME_MAP_NODE(oLevel1)
GAME_MAP_NODE(oLevel2)
GAME_MAP_NODE(oLevel3)
GAME_MAP_NODE(oLevelMemory)
GAME_MAP_NODE(oLevel4)
GAME_MAP_NODE(oLevel5)
GAME_MAP_NODE(oLevel6)
GAME_MAP_NODE(oLevelMemory2)
GAME_MAP_NODE(oLevel7)
GAME_MAP_NODE(oLevel8)
GAME_MAP_NODE(oLevel9)
GAME_MAP_NODE(oLevel10)
GAME_MAP_NODE(oLevel11)
GAME_MAP_NODE(oLevel12)
GAME_MAP_NODE(oLevel13)
GAME_MAP_NODE(oLevelMemory3)
GAME_MAP_NODE(oLevel14)
GAME_MAP_NODE(oLevel15)
GAME_MAP_NODE(oLevel16)
GAME_MAP_NODE(oLevelMemory4)
GAME_MAP_NODE(oLevel17)
GAME_MAP_NODE(oLevel18)
GAME_MAP_NODE(oLevel19)
GAME_MAP_NODE(oLevel20)
GAME_MAP_NODE(oLevel21)
GAME_MAP_NODE(oLevel22)
GAME_MAP_NODE(oLevel23)
GAME_MAP_NODE(oLevelMemory5)
GAME_MAP_NODE(oLevel24)
GAME_MAP_NODE(oLevel25)
GAME_MAP_NODE(oLevel26)
GAME_MAP_NODE(oLevelMemory6)
GAME_MAP_NODE(oLevel27)
GAME_MAP_NODE(oLevel28)
GAME_MAP_NODE(oLevel29)
GAME_MAP_NODE(oLevel30)
GAME_MAP_NODE(oLevel31)
GAME_MAP_NODE(oLevel32)
GAME_MAP_NODE(oLevel33)
GAME_MAP_NODE(oLevelMemory7)
GAME_MAP_NODE(oLevel34)
GAME_MAP_NODE(oLevel35)
GAME_MAP_NODE(oLevel36)
GAME_MAP_NODE(oLevelMemory8)
GAME_MAP_NODE(oLevel37)
GAME_MAP_NODE(oLevel38)
GAME_MAP_NODE(oLevel39)
GAME_MAP_NODE(oLevel40)
GAME_MAP_NODE(oLevel41)
GAME_MAP_NODE(oLevel42)
GAME_MAP_NODE(oLevel43)
GAME_MAP_NODE(oLevelMemory9)
GAME_MAP_NODE(oLevel44)
GAME_MAP_NODE(oLevel45)
GAME_MAP_NODE(oLevel46)
GAME_MAP_NODE(oLevelMemory10)
GAME_MAP_NODE(oLevel47)
GAME_MAP_NODE(oLevel48)
GAME_MAP_NODE(oLevel49)
GAME_MAP_NODE(oFaseFinal)

GAME_MAP_BONUS_LOOP(oLevelMemory)
GAME_MAP_BONUS_LOOP(oLevelMemory2)
GAME_MAP_BONUS_LOOP(oLevelMemory3)
GAME_MAP_BONUS_LOOP(oLevelMemory4)
GAME_MAP_BONUS_LOOP(oLevelMemory5)
GAME_MAP_BONUS_LOOP(oLevelMemory6)
GAME_MAP_BONUS_LOOP(oLevelMemory7)
GAME_MAP_BONUS_LOOP(oLevelMemory8)
GAME_MAP_BONUS_LOOP(oLevelMemory9)
GAME_MAP_BONUS_LOOP(oLevelMemory10)

} // namespace game
