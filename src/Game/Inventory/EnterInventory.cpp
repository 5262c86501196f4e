#include "Game/Inventory/EnterInventory.h"

#include "Game/Common/Sound.h"
#include "Game/PlayerAndLevel/SaveFile.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"

namespace game {
namespace {
constexpr double kButtonLeft = 16, kButtonAbove = 80; // from the view's bottom-left corner
constexpr double kPulseSteps = 60, kPulseScale = 0.08;

// Only the text "false" counts as a first visit (a flag that is no text stays as it is).
void RecordTheFirstVisit() {
    const Value seen = Of(obj::oEnterInventory)[clicouPersonagemInventario];
    if (!seen.IsText() || !(seen == "false")) return;
    {
        const save::Bracket file;
        file.WriteText(save::kInventarioVisto, Value("true"));
    }
    Of(obj::oEnterInventory)[clicouPersonagemInventario] = "true";
}

// −1 to 1 and back over kPulseSteps steps, a triangle.
Value Pulse(const Value& step) {
    const Real phase = Mod(step.AsReal(), Real(kPulseSteps)) / (kPulseSteps / 4);
    return phase < 2 ? Value(phase - 1) : Value(Real(3) - phase);
}
} // namespace

void EnterInventory() {
    PlayEffect(snd::xSelect);
    RecordTheFirstVisit();
    ChangeRoomFromSelf(rm::room_inventory);
}

// The button has no sprite of its own to draw in the room: it is drawn in the GUI layer, and its
// mask is where a click finds it.
GAME_EVENT(oEnterInventory, Create_0) {
    {
        const save::Bracket file;
        self[clicouPersonagemInventario] = file.ReadText(save::kInventarioVisto);
    }
    self[mask_index] = spr::sEnterInventory;
    self[sprite_index] = -1;
    self[pulso] = 0;
}

GAME_EVENT(oEnterInventory, Step_0) {
    self[x] = global[view_xview][0] + kButtonLeft;
    self[y] = global[view_yview][0] + global[view_hview][0] - kButtonAbove;
    self[pulso] += 1;
}

GAME_EVENT(oEnterInventory, Mouse_4) {
    if (!global[liberaNavegacao] || fn::instance_exists(obj::oTransicao)) return;
    EnterInventory();
}

// Pulsing while the inventory has not been visited.
GAME_EVENT(oEnterInventory, Draw_64) {
    const bool visited = !(self[clicouPersonagemInventario] == "false");
    const Value scale = visited ? Value(1.0) : Value(1 + kPulseScale * Pulse(self[pulso]));
    fn::draw_sprite_ext(spr::sEnterInventory, 0, kButtonLeft, global[view_hview][0] - kButtonAbove, scale,
                        scale, 0, c_white, 1);
}

} // namespace game
