// The six shapes of the memory-card stage: the text a card's `type` holds, the controller's counter
// of dealt cards, the face sprite, the inventory item a found pair gives and the debug line that
// says so. Also the stage's try record `match`, whose two rows hold the cards turned in a try.
#pragma once

#include <span>

#include "Game/Face/Face.h"

namespace game::memory {

struct Shape {
    const char* type;
    InstanceVar<VarKind::Real> counter;
    SpriteId face;
    int prize;
    const char* foundLine;
};

std::span<const Shape> Shapes();
// The shape whose text the value is; null for any other value ("null" included).
const Shape* ShapeOf(const Value& type);

inline constexpr int kColumns = 6, kCards = 12;

// Both rows of `match` := "null", 999 (no card).
void ClearMatch();
// Row k (0 the first card of a try, 1 the second) := the card's type and id.
void RecordInMatch(int row, Inst card);

} // namespace game::memory
