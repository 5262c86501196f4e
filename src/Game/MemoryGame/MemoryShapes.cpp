/*
 * Holds the memory game's table of shapes and writes the two-row match record, where column 0 is a
 * card's type and column 1 its id.
 */
#include "Game/MemoryGame/MemoryShapes.h"

namespace game::memory {
namespace {
const Shape kShapes[] = {
    {"quadrado", quadradoCount, spr::sQuadrado, 1, "Encontrou os quadrados"},
    {"circulo", circuloCount, spr::sCirculo, 2, "Encontrou os circulos"},
    {"triangulo", trianguloCount, spr::sTriangulo, 3, "Encontrou os triangulos"},
    {"hexagono", hexagonoCount, spr::sHexagono, 4, "Encontrou os hexagonos"},
    {"pentagono", pentagonoCount, spr::sPentagono, 5, "Encontrou os pentagonos"},
    {"retangulo", retanguloCount, spr::sRetangulo, 6, "Encontrou os retangulos"},
};
constexpr double kNoCard = 999;
} // namespace

std::span<const Shape> Shapes() {
    return kShapes;
}

// Null when the type is in no row, as with the "null" text of a cleared record.
const Shape* ShapeOf(const Value& type) {
    for (const Shape& shape : kShapes)
        if (type == shape.type) return &shape;
    return nullptr;
}

void ClearMatch() {
    for (int row = 0; row < 2; ++row) {
        global[match].At(row, 0) = "null";
        global[match].At(row, 1) = kNoCard;
    }
}

// Row must be 0 or 1, the rows ClearMatch resets; an earlier entry there is overwritten.
void RecordInMatch(int row, Inst card) {
    global[match].At(row, 0) = card[v::type];
    global[match].At(row, 1) = card[id];
}

} // namespace game::memory
