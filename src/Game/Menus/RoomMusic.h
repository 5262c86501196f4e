// The music of each room by the room's exact name. The table holds names the game has no room for
// as well; a name without a row (room_casino, the level templates) keeps the music that was chosen.
#pragma once

#include <optional>
#include <string>

#include "Game/Face/Face.h"

namespace game {

std::optional<SoundId> RoomMusic(const std::string& roomName);

} // namespace game
