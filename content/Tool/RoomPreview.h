// A picture of a room made from the tool's own data, so rooms can be looked at before the runner
// draws them: the background slots, the tiles and the first frame of every visible instance's
// sprite, by depth; invisible areas of liquid drawn faintly. A level wider than 3,500 pixels is cut
// into strips stacked top to bottom; every picture is at most 1,750 pixels across.
#pragma once

#include <vector>

#include "Tool/Image.h"
#include "Tool/RoomBuild.h"

Image Room_Preview(const Game& game, const BuiltRoom& room, const std::vector<std::vector<Image>>& spriteFrames,
                   const std::vector<Image>& backgrounds);
