// scr_salva_fase: a level finished. A level room is known by its exact name, "room_level0" to
// "room_level10"; every other room still gets the analytics record, the score, the restart point
// cleared and the suit saved. A level key only moves up: the next level opens only when it was
// locked, and "Level11" opens after room_level10 though no such room exists.
#include <optional>
#include <string>

#include "Game/PlayerAndLevel/Achievements.h"
#include "Game/PlayerAndLevel/Progress.h"
#include "Game/PlayerAndLevel/SaveFile.h"

namespace game {
namespace {

constexpr int kLastLevel = 10;

// The level number of the room, by its name.
std::optional<int> LevelOf(const Value& room) {
    const Value name = fn::room_get_name(room);
    if (!name.IsText()) return std::nullopt;
    for (int level = 0; level <= kLastLevel; ++level)
        if (name == "room_level" + std::to_string(level)) return level;
    return std::nullopt;
}

void KeepTheBestScore() {
    if (!(fn::highscore_value(1) < global[score])) return;
    fn::highscore_add("Player 1", global[score]);
    const save::Bracket file;
    file.Write(save::kHighScore, global[score]);
}

void RecordTheClear(Inst self, int level) {
    {
        const save::Bracket file;
        self[status] = file.Read(save::LevelKey(level + 1));
    }
    {
        const save::Bracket file;
        file.Write(save::kHearts, global[lives]);
        file.Write(save::kTotalMoedas, global[moedas]);
        file.Write(save::LevelKey(level), save::kCleared);
        if (self[status] == save::kLocked) file.Write(save::LevelKey(level + 1), save::kOpen);
    }
    if (level == 1) achievement::Grant(achievement::kLevel1Cleared);
    if (level == kLastLevel) achievement::Grant(achievement::kWorldCleared);
}

} // namespace

Value scr_salva_fase() {
    GAME_SCRIPT_FRAME(scr_salva_fase);
    const Inst self = Self();
    self[mPassouFase] = 1;
    fn::GoogleAnalytics_SendEventExt("player_action", "passou_fase", "extended", self[mPassouFase]);
    KeepTheBestScore();
    if (const std::optional<int> level = LevelOf(global[room])) RecordTheClear(self, *level);
    global[checkpoint] = noone;
    global[checkpointR] = 0;
    global[checkpointX] = 0;
    global[checkpointY] = 0;
    const save::Bracket file;
    file.Write(save::kPowerUp, global[playerPoweredUp]);
    return Value(0);
}
GAME_SCRIPT_ENTRY(scr_salva_fase)

} // namespace game
