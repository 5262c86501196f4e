// The inventory screen of room_inventory: oInventory makes the 13 cells (80 pixels, rows of 7 and
// 6), the two character cards and the statistics, and moves one highlight over cells and cards
// (`mpos`: 0 to 12 the cells, 13 and 14 the cards). Shared by the screen's objects.
#pragma once

#include <string>

#include "Game/Face/Face.h"

namespace game::items {

inline constexpr int kFirstCard = 13;
inline constexpr int kPlaces = 15;

// Where a cell's top-left corner stands in the room.
struct Point {
    double x, y;
};
Point CellCorner(int cell);
Point CardCorner(int card);

// The place oInventory highlights (-1 without an oInventory).
int Highlighted();

// A card chosen by a click or the act key: an open card that is not the chosen character becomes
// it, the worn suit carried over, with the select sound. On the card as self.
void ChooseCharacter(Inst card);

// The character a card stands for; its name, and what a choice of it does (chosen, locked, or
// "Play as ..."), in the player's language.
int CardCharacter(Inst card);
const char* CardName(Inst card);
std::string CardState(Inst card);

} // namespace game::items
