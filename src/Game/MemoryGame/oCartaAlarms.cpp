// oCarta's alarms: alarm 0 turns a missed try's two cards back for the next try; alarm 1, on the
// card that ended the stage, records the bonus stage as played and leaves for the world map.
#include "Game/Face/Face.h"
#include "Game/MemoryGame/MemoryShapes.h"
#include "Game/PlayerAndLevel/SaveFile.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"

namespace game {
using namespace memory;

namespace {
constexpr int kFirstStage = 1, kLastStage = 10;

// The stage's "Levels" key := 2, won or lost. A stage number that no bonus node gives (the stage
// was not entered from the map) has no key: nothing is written, and the output says so.
void RecordStagePlayed(Inst self) {
    const int32_t stage = Trunc(global[faseBonus]);
    if (global[faseBonus] < kFirstStage || global[faseBonus] > kLastStage || global[faseBonus] != stage) {
        fn::show_debug_message(Value("No bonus stage ") + fn::string(global[faseBonus]) +
                               ": nothing recorded under Levels");
        return;
    }
    const save::RealKey key = save::BonusStageKey(stage);
    self[salvaFaseBonus] = Value(key.key);
    const save::Bracket file;
    file.Write(key, save::kCleared);
}
} // namespace

GAME_EVENT(oCarta, Alarm_0) {
    for (int row = 0; row < 2; ++row)
        for (Inst card : With(global[match].At(row, 1))) card[flipped] = 0;
    global[selectionNumber] = 0;
    ClearMatch();
    global[can_select] = 1;
}

GAME_EVENT(oCarta, Alarm_1) {
    RecordStagePlayed(self);
    global[paused] = 0;
    ChangeRoom(rm::room_map1);
}

} // namespace game
