/*
 * Classifies what a cell holds and derives its texts, sprite frame and saved form from that.
 * Contents go through KnownItem, which accepts whole reals from 1 to 6, so a strange value from
 * the save file falls to row 0 or frame 0 instead of indexing outside the table. IsEmpty is asked
 * before it, since -1 is no known id either.
 */
#include "Game/Inventory/Items.h"

#include <array>

namespace game::items {
namespace {

struct Texts {
    const char* english;
    const char* portuguese;
};
struct ItemTexts {
    Texts name;
    Texts use;
};

// By id; row 0 is the unknown mark's.
constexpr std::array<ItemTexts, kAllHearts + 1> kItems = {{
    {{"Unknown item", "Item desconhecido"}, {"It cannot be used", "Não pode ser usado"}},
    {{"Monkey suit", "Roupa de macaco"}, {"Jump higher", "Pule mais alto"}},
    {{"Tiger suit", "Roupa de tigre"}, {"Run faster", "Corra mais rápido"}},
    {{"Bee suit", "Roupa de abelha"}, {"Float and jump in the air", "Flutue e pule no ar"}},
    {{"Turtle suit", "Roupa de tartaruga"}, {"Swim freely", "Nade livremente"}},
    {{"Heart", "Coração"}, {"Gives back one heart", "Devolve um coração"}},
    {{"Big heart", "Coração grande"}, {"Gives back every heart", "Devolve todos os corações"}},
}};
constexpr ItemTexts kEmptyCell = {{"Empty", "Vazio"}, {"", ""}};

const char* InLanguage(const Texts& texts) {
    return InPortuguese() ? texts.portuguese : texts.english;
}

const ItemTexts& TextsOf(const Value& content) {
    if (IsEmpty(content)) return kEmptyCell;
    return kItems[static_cast<size_t>(KnownItem(content).value_or(0))];
}

// A whole real from `low` to `high`, under the game's comparison rule.
std::optional<int> WholeIn(const Value& value, int low, int high) {
    if (!value.IsReal()) return std::nullopt;
    // Hands back n rather than the value, so callers index with an exact int. 2.5 matches no n,
    // and a high below low gives none.
    for (int n = low; n <= high; ++n)
        if (value == n) return n;
    return std::nullopt;
}

} // namespace

std::optional<int> KnownItem(const Value& value) {
    return WholeIn(value, 1, kAllHearts);
}

std::optional<int> CellIndex(const Value& value) {
    const Value cells = global[maxItens];
    if (!cells.IsReal()) return std::nullopt;
    // The smaller of maxItens and 13 bounds the range: with 20 the last cell is still 12, with 0
    // there is none.
    return WholeIn(value, 0, std::min(Trunc(cells), kCells) - 1);
}

bool IsEmpty(const Value& content) {
    return content.IsReal() && content == kEmpty;
}

std::optional<int> ItemFrame(const Value& content) {
    if (IsEmpty(content)) return std::nullopt;
    return KnownItem(content).value_or(0);
}

const char* ItemName(const Value& content) {
    return InLanguage(TextsOf(content).name);
}

const char* ItemUse(const Value& content) {
    return InLanguage(TextsOf(content).use);
}

bool InPortuguese() {
    return global[idioma] == "portugues";
}

void SaveCell(const save::Bracket& file, int cell) {
    // Read from the global, so a caller must change the cell before calling.
    const Value content = global[inventory][cell];
    file.Write(save::InventorySlotKey(cell), IsEmpty(content) ? Value(0.0) : content);
}

} // namespace game::items
