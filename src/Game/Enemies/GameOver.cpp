/*
 * Ends the run when the last heart goes. GameOver first fades the music, then zeroes the saved
 * hearts, flags the run as lost and halts the player. Only afterwards is the play time saved and
 * reported, since the records read the clock's total directly.
 */
#include "Game/Enemies/GameOver.h"

#include "Game/Enemies/BossDefeat.h"
#include "Game/Enemies/KnockBack.h"
#include "Game/Enemies/StoreRecords.h"
#include "Game/PlayerAndLevel/Achievements.h"
#include "Game/PlayerAndLevel/PlayTime.h"
#include "Game/PlayerAndLevel/SaveFile.h"

namespace game {

Value TotalPlayTime() {
    return HasClock() ? Of(obj::oClock)[totalTime].Get() : Value(0);
}

void ClearSavedHearts() {
    const save::Bracket file;
    file.Write(save::kHearts, 0);
}

void LoseRun() {
    global[lives] = 0;
    // HurtOrGameOver needs this flag set, so clearing it keeps later touches from starting a
    // second game over.
    global[tocaDead] = 0;
    global[perdeu] = 1;
    global[controles] = 0;
    global[contaTempo] = 0;
}

void StopPlayer() {
    for (Inst player : With(obj::oPlayer)) {
        player[move] = 0;
        player[alarm][1] = global[room_speed] * 7;
    }
}

// Without a clock there is no play time to post: the line still shows 0.
void PostPlayTime() {
    if (global[os_type] != os_android) return;
    // The total is in seconds and the leaderboard takes milliseconds: 90 becomes 90000.
    const Value milliseconds = TotalPlayTime() * 1000;
    fn::show_debug_message(Value("Tempo total em milissegundos: ") + fn::string(milliseconds));
    if (HasClock()) store::PostScore(store::kPlayTimeLeaderboardId, milliseconds);
}

void PostPlayTimeAchievements() {
    if (global[os_type] == os_android) {
        if (!store::Available()) return;
        const Value seconds = TotalPlayTime();
        // Every threshold already reached is posted again, not just the newest.
        for (size_t i = 0; i < std::size(achievement::kPlayTime); ++i)
            if (seconds >= achievement::kPlayTime[i].threshold)
                fn::achievement_post(store::kPlayTimeAchievementIds[i], 100);
    } else if (global[os_type] == os_windows) {
        CheckPlayTimeAchievements();
    }
}

void GameOver(Inst self, const TouchRules& rules) {
    FadeMusicInto(snd::xGameOver);
    ClearSavedHearts();
    LoseRun();
    StopPlayer();
    // StopPlayer leaves hsp and vsp alone, so this push still sets them.
    if (rules.knockBackOnGameOver) KnockBack(self);
    SavePlayTime();
    PostPlayTime();
    PostPlayTimeAchievements();
}

} // namespace game
