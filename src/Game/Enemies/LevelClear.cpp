// The common enemy's alarm 3, one second after a boss-flagged member's defeat: the score into the
// highscore table when it beats the best, the level cleared and the next one opened (with the
// hearts and the coin total) in the fifty level rooms, and in every room the checkpoint forgotten
// and the equipped suit saved. The values saved are those of this step, not of the defeat.
#include <string>

#include "Game/Enemies/BossDefeat.h"
#include "Game/Face/Face.h"
#include "Game/PlayerAndLevel/SaveFile.h"

namespace game {

namespace {
constexpr int kLevelRooms = 50;

// n for the room named "room_level<n>" (n from 1 to 50, whole text, case-sensitive), else 0.
int LevelNumber(const Value& room) {
    const Value name = fn::room_get_name(room);
    if (!name.Text()) return 0;
    for (int n = 1; n <= kLevelRooms; ++n)
        if (name.Text() == "room_level" + std::to_string(n)) return n;
    return 0;
}

void SaveLevelCleared(Inst self, int n) {
    {
        const save::Bracket file;
        self[status] = file.Read(save::LevelKey(n + 1));
    }
    const save::Bracket file;
    file.Write(save::kHearts, global[lives]);
    file.Write(save::kTotalMoedas, global[moedas]);
    file.Write(save::LevelKey(n), save::kCleared);
    if (self[status] == save::kLocked) file.Write(save::LevelKey(n + 1), save::kOpen);
}

void ForgetCheckpoint() {
    global[checkpoint] = noone;
    global[checkpointR] = 0;
    global[checkpointX] = 0;
    global[checkpointY] = 0;
}
} // namespace

GAME_EVENT(oInimigoComum, Alarm_3) {
    AddBeatenHighscore();
    if (const int n = LevelNumber(global[room])) SaveLevelCleared(self, n);
    ForgetCheckpoint();
    const save::Bracket file;
    file.Write(save::kPowerUp, global[playerPoweredUp]);
}

} // namespace game
