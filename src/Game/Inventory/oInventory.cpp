// oInventory: the inventory screen's controller. It makes the cells, cards and statistics, moves
// the highlight by keys, D-pad and stick, acts on the highlighted place, leaves for the map, and
// draws the highlight, the title and the highlighted item's name and use.
#include <array>

#include "Game/Common/ShadowedText.h"
#include "Game/Common/Sound.h"
#include "Game/Inventory/InventoryScreen.h"
#include "Game/Inventory/ItemPickup.h"
#include "Game/Inventory/Items.h"
#include "Game/Menus/GamepadSetUp.h"
#include "Game/Menus/MenuInput.h"
#include "Game/PlayerAndLevel/Progress.h"
#include "Game/ScreenAndAmbience/AmbienceControllers.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"

namespace game {
namespace {
using items::kFirstCard;
// The highlighted place's name and what it does, right of the statistics.
constexpr double kAboutX = 664, kAboutY = 320, kAboutLine = 36, kUseAlpha = 0.8;

// Where the highlight goes from each place; -1: it stays. Row one holds cells 0 to 6, row two
// cells 7 to 12 (set half a cell to the right), and the two cards stand beside both rows.
struct Neighbours {
    int left, right, up, down;
};
// Indexed by mpos. Steps need not reverse: cells 0 and 1 both go down to 7, but up from 7 leads to
// 0; cells 6 and 12 both go right to card 13, whose left is 6.
constexpr std::array<Neighbours, items::kPlaces> kNeighbours = {{
    {-1, 1, -1, 7},
    {0, 2, -1, 7},
    {1, 3, -1, 8},
    {2, 4, -1, 9},
    {3, 5, -1, 10},
    {4, 6, -1, 11},
    {5, 13, -1, 12},
    {-1, 8, 0, -1},
    {7, 9, 1, -1},
    {8, 10, 2, -1},
    {9, 11, 3, -1},
    {10, 12, 4, -1},
    {11, 13, 5, -1},
    {6, 14, -1, -1},
    {13, -1, -1, -1},
}};

// One list, so that Create_0 resets the same four stick ways that MoveHighlight updates.
constexpr std::array<const input::Direction*, 4> kWays = {&input::kMoveLeft, &input::kMoveRight,
                                                          &input::kMoveUp, &input::kMoveDown};

// The stick ways are updated before the early return, so their state is kept up on steps without a
// move as well.
void MoveHighlight(Inst self) {
    for (const input::Direction* way : kWays)
        input::UpdateStick(self, way->stick);
    const Value across = input::Move(self, input::kMoveLeft, input::kMoveRight);
    const Value along = input::Move(self, input::kMoveUp, input::kMoveDown);
    if (across == 0 && along == 0) return;
    input::ParkPointer();
    // The place indexes the table directly, so whatever writes mpos must keep it from 0 to 14.
    const Neighbours& from = kNeighbours[static_cast<size_t>(Trunc(self[mpos]))];
    // Sideways wins over up and down: left and down together from cell 3 lead to 2, not 9.
    const int to = across < 0 ? from.left : across > 0 ? from.right : along < 0 ? from.up : from.down;
    if (to >= 0) self[mpos] = to;
}

// Places below 13 equal cell numbers and go straight to scr_itemdrop. Its result is not needed:
// when nothing can be used, nothing changes and no sound plays.
void ActOnHighlight(Inst self) {
    const int place = Trunc(self[mpos]);
    if (place < kFirstCard) {
        scr_itemdrop(Value(place));
        return;
    }
    for (Inst card : With(place == kFirstCard ? obj::oSelecionaPlayer : obj::oSelecionaPlayer2))
        items::ChooseCharacter(card);
}

bool BackPressed(Inst self) {
    return fn::gamepad_button_check_pressed(self[pad], gp_face2) ||
           fn::gamepad_button_check_pressed(self[pad], gp_select) || fn::keyboard_check_pressed(vk_escape) ||
           fn::keyboard_check_pressed(vk_backspace);
}

void Leave() {
    // With a change already pending, a further press neither repeats the sound nor asks for the
    // room again.
    if (RoomChangePending()) return;
    PlayEffect(snd::xSelect);
    ChangeRoom(rm::room_map1);
}

void Make(const items::Point& at, ObjectId object) {
    fn::instance_create(at.x, at.y, object);
}

} // namespace

GAME_EVENT(oInventory, Create_0) {
    self[mpos] = 0;
    for (int cell = 0; cell < items::kCells; ++cell) {
        const items::Point at = items::CellCorner(cell);
        // celula is set once instance_create returns, after the slot's own Create event has run,
        // so that event cannot rely on it.
        Of(fn::instance_create(at.x, at.y, obj::oSlotInventario))[celula] = cell;
    }
    Make(items::CardCorner(0), obj::oSelecionaPlayer);
    Make(items::CardCorner(1), obj::oSelecionaPlayer2);
    fn::instance_create(0, 0, obj::oEstatisticas);
    {
        // The inner scope ends the bracket before the ambience and gamepad calls below.
        const save::Bracket file;
        self[tempoSalvo] = file.ReadText(save::kTempo);
        self[climaSalvo] = file.ReadText(save::kClima);
    }
    RestoreAmbienceSettings(self[tempoSalvo], self[climaSalvo]);
    for (const input::Direction* way : kWays)
        input::ResetStick(self, way->stick);
    SetUpGamepad();
}

// The highlight moves first, so a confirm in the same step acts on the new place. Leaving comes
// last, so an item confirmed together with a back press is still used.
GAME_EVENT(oInventory, Step_0) {
    EnsureAmbienceControllers();
    MoveHighlight(self);
    if (input::Confirm(self) == 1) ActOnHighlight(self);
    if (BackPressed(self)) Leave();
}

GAME_EVENT(oInventory, Draw_0) {
    const int place = Trunc(self[mpos]);
    const bool card = place >= kFirstCard;
    const items::Point at = card ? items::CardCorner(place - kFirstCard) : items::CellCorner(place);
    // Cards take their size from their sprite, cells are 80 pixels; the outline must follow
    // whichever is highlighted.
    const double width = card ? fn::sprite_get_width(spr::sSelecionaPlayer).AsReal().raw() : 80;
    const double height = card ? fn::sprite_get_height(spr::sSelecionaPlayer).AsReal().raw() : 80;
    fn::draw_set_colour(c_yellow);
    // Three nested outlines, 2 to 4 pixels outside the place. The far edges subtract 1 because a
    // place of width 80 ends at offset 79: around cell 0, ring 2 runs from x 38 to 121.
    for (int ring = 2; ring <= 4; ++ring)
        fn::draw_rectangle(at.x - ring, at.y - ring, at.x + width + ring - 1, at.y + height + ring - 1, true);
    // The colour is shared drawing state; white is put back so that yellow does not tint later
    // drawing.
    fn::draw_set_colour(c_white);
}

GAME_EVENT(oInventory, Draw_64) {
    fn::draw_set_font(fnt::fSmall);
    fn::draw_set_halign(fa_center);
    fn::draw_set_valign(fa_top);
    DrawShadowedText(global[view_wview][0] / 2, 32, items::InPortuguese() ? "Inventário" : "Inventory", 1);
    const int place = Trunc(self[mpos]);
    // The title was centred on its x; the texts below start at theirs.
    fn::draw_set_halign(fa_left);
    if (place < kFirstCard) {
        // Read anew at each draw, so after a suit swap the text follows the cell's new content.
        const Value content = global[inventory][place];
        DrawShadowedText(kAboutX, kAboutY, items::ItemName(content), 1);
        DrawShadowedText(kAboutX, kAboutY + kAboutLine, items::ItemUse(content), kUseAlpha);
        return;
    }
    for (Inst card : With(place == kFirstCard ? obj::oSelecionaPlayer : obj::oSelecionaPlayer2)) {
        DrawShadowedText(kAboutX, kAboutY, items::CardName(card), 1);
        DrawShadowedText(kAboutX, kAboutY + kAboutLine, items::CardState(card), kUseAlpha);
    }
}

} // namespace game
