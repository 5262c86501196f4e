// The items a player can carry: ids 1 to 4 are the suits "power1" to "power4" (monkey, tiger, bee,
// turtle), 5 gives back one heart and 6 every heart. The inventory is the global `inventory`, cells
// 0 to maxItens − 1, each an item id or −1 for an empty cell; "inventario"/"slot<cell>" keeps each
// cell in the save file (0 for empty). The file is outside input: a cell may hold any value, and one
// that is not a known id is shown with the unknown mark, never used and never rewritten.
#pragma once

#include <optional>

#include "Game/Face/Face.h"
#include "Game/PlayerAndLevel/SaveFile.h"

namespace game::items {

inline constexpr int kSuits = 4; // items 1 to 4
inline constexpr int kOneHeart = 5;
inline constexpr int kAllHearts = 6;
inline constexpr int kCells = 13; // maxItens
inline constexpr double kEmpty = -1;

// The id a value names, when it is a known item (a whole real from 1 to 6), else none.
std::optional<int> KnownItem(const Value& value);
// The cell a value names, when it is a whole real from 0 to maxItens − 1, else none.
std::optional<int> CellIndex(const Value& value);
// The cell's content: true when it holds −1.
bool IsEmpty(const Value& content);

// The frame of sItens that shows a cell's content: the item's own, 0 (the unknown mark) for any
// other value; none for an empty cell.
std::optional<int> ItemFrame(const Value& content);

// The name and the use of a cell's content in the player's language ("ingles" or "portugues";
// English otherwise).
const char* ItemName(const Value& content);
const char* ItemUse(const Value& content);

// The player's language is Portuguese.
bool InPortuguese();

// Writes the cell's content to its slot (an empty cell as 0).
void SaveCell(const save::Bracket& file, int cell);

} // namespace game::items
