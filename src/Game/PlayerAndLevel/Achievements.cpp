#include "Game/PlayerAndLevel/Achievements.h"

namespace game::achievement {

void Grant(const char* name) {
    if (fn::steam_get_achievement(name) != 1) fn::steam_set_achievement(name);
}

void GrantReached(std::span<const AtThreshold> table, const Value& count) {
    for (const AtThreshold& at : table)
        if (count >= at.threshold) Grant(at.name);
}

} // namespace game::achievement
