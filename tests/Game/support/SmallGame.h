// A small data file for a Play (PlayOptions::gameFile) whose objects stand at the game's own object
// indices and run the game's own compiled handlers, for what the game's file lacks: a room of a name
// the game's code tests for, a layout of a few instances. Every handler the game's code table holds
// for an object given here is bound to that object's event by its code index; objects not given are
// empty slots. Sprites are boxes of the given size and origin (frames drawn from one plain texture).
//
//     const std::string file = WriteSmallGame(folder, {
//         .sprites = {{.name = "sFlake", .width = 32, .height = 32, .originY = 32, .frames = 2}},
//         .objects = {{.name = "oClima", .object = obj::oClima, .depth = -1000, .persistent = true},
//                     {.name = "oFlocoNevePequeno", .object = obj::oFlocoNevePequeno, .sprite = 0}},
//         .rooms = {{.name = "room_level13", .width = 960, .height = 540}}});
#pragma once

#include <string>
#include <vector>

#include "Game/Face/Face.h"
#include "support/TempFolder.h"

namespace tarn::test {

struct SmallGameSprite {
    std::string name;
    int width = 1, height = 1, originX = 0, originY = 0, frames = 1;
};

struct SmallGameObject {
    std::string name; // the game's name: its handlers are the code table's tsl_Object_<name>_...
    game::ObjectId object;
    int sprite = -1; // in SmallGame::sprites
    int depth = 0;
    bool persistent = false;
};

struct SmallGameRoom {
    std::string name;
    int width = 960, height = 540;
};

struct SmallGame {
    std::vector<SmallGameSprite> sprites;
    std::vector<SmallGameObject> objects;
    std::vector<SmallGameRoom> rooms; // in room order, the first one first
};

// Writes the file into the folder ("small.win") and gives its path.
std::string WriteSmallGame(const TempFolder& folder, const SmallGame& game);

} // namespace tarn::test
