/*
 * Posts scores to a store leaderboard on Android while its service is available; otherwise drops
 * them silently.
 */
#include "Game/Enemies/StoreRecords.h"

namespace game::store {

bool Available() {
    return global[os_type] == os_android && fn::achievement_available();
}

void PostScore(const char* leaderboard, const Value& value) {
    if (Available()) fn::achievement_post_score(leaderboard, value);
}

} // namespace game::store
