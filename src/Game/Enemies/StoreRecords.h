// The game's records on the mobile store: its leaderboards and its play-time achievements, by the
// identifiers the store issued for them (18 characters each). Only the enemies and the bosses post
// to the store.
#pragma once

#include <iterator>

#include "Game/PlayerAndLevel/Achievements.h"

namespace game::store {

inline constexpr const char* kScoreLeaderboardId = "CgkIt4rnLbScore001";
inline constexpr const char* kEnemiesLeaderboardId = "CgkIt4rnLbEnemy002";
inline constexpr const char* kPlayTimeLeaderboardId = "CgkIt4rnLbPlayT003";
inline constexpr const char* kNoviceAchievementId = "CgkIt4rnAcNovic004";
inline constexpr const char* kExperiencedAchievementId = "CgkIt4rnAcExper005";
inline constexpr const char* kVeteranAchievementId = "CgkIt4rnAcVeter006";

// The store's play-time achievements, row by row of the play-time table.
inline constexpr const char* kPlayTimeAchievementIds[] = {kNoviceAchievementId, kExperiencedAchievementId,
                                                          kVeteranAchievementId};
static_assert(std::size(kPlayTimeAchievementIds) == std::size(achievement::kPlayTime));

// The store takes records: on Android, with its service available.
bool Available();
// A value posted to a leaderboard, when the store takes records.
void PostScore(const char* leaderboard, const Value& value);

} // namespace game::store
