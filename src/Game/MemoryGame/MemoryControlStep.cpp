// oMemoryGameControl's Step: while the player may choose, the exit keys leave the stage, the keys,
// the d-pad and the left stick move the highlight over the cards (in deal order with wrap-around,
// and between the rows), the confirm keys choose the highlighted card, and the card under the
// mouse pointer takes the highlight; the room's first background drifts one pixel up and left.
#include "Game/Face/Face.h"
#include "Game/MemoryGame/MemoryShapes.h"
#include "Game/PlayerAndLevel/PlayTime.h"
#include "Game/PlayerAndLevel/SaveFile.h"
#include "Game/ScreenAndAmbience/AmbienceControllers.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"

namespace game {
using namespace memory;

namespace {
constexpr int kKeyA = 'A', kKeyD = 'D', kKeyS = 'S', kKeyW = 'W';
constexpr double kFullGain = 1, kGainTime = 500;

bool Pressed(int key) {
    return static_cast<bool>(fn::keyboard_check_pressed(key));
}
bool PadPressed(Inst self, int button) {
    return static_cast<bool>(fn::gamepad_button_check_pressed(self[pad], button));
}

// The first of the exit keys that holds, in their order.
bool ExitPressed(Inst self) {
    return PadPressed(self, gp_face2) || PadPressed(self, gp_select) || Pressed(vk_escape) || Pressed(vk_backspace);
}

// Leaves for the world map with the music back up, the play time saved and the saved day-and-night
// and weather preferences applied.
void LeaveStage(Inst self) {
    fn::audio_sound_gain(global[musica], kFullGain, kGainTime);
    global[contaTempo] = 0;
    SavePlayTimeAndReward();
    global[paused] = 0;
    {
        const save::Bracket file;
        self[tempoSalvo] = file.ReadText(save::kTempo);
        self[climaSalvo] = file.ReadText(save::kClima);
    }
    global[cicloTemporal] = self[tempoSalvo] == "true" ? 1 : 0;
    global[particulas] = self[climaSalvo] == "true" ? 1 : 0;
    EnsureAmbienceControllers();
    self[mundoAtual] = rm::room_map1;
    fn::show_debug_message("Abriu level 1!");
    ChangeRoom(self[mundoAtual]);
}

// One way of the left stick: its move flag is 1 on the first step of a push only.
void StickWay(Inst self, bool pushed, InstanceVar<VarKind::Real> move, InstanceVar<VarKind::Real> held) {
    if (!pushed) {
        self[move] = 0;
        self[held] = 0;
    } else if (self[held] == 0) {
        self[move] = 1;
        self[held] = 1;
    } else {
        self[move] = 0;
    }
}

void ReadStick(Inst self) {
    const Value h = fn::gamepad_axis_value(self[pad], gp_axislh);
    const Value v = fn::gamepad_axis_value(self[pad], gp_axislv);
    StickWay(self, h < 0, moveAnalogicoEsquerda, apertaAnalogicoEsquerda);
    StickWay(self, h > 0, moveAnalogicoDireita, apertaAnalogicoDireita);
    StickWay(self, v < 0, moveAnalogicoCima, apertaAnalogicoCima);
    StickWay(self, v > 0, moveAnalogicoBaixo, apertaAnalogicoBaixo);
}

// max of the two keys, the d-pad button, the stick's move flag and 0.
Value Way(Inst self, int arrow, int letter, int button, InstanceVar<VarKind::Real> stick) {
    return fn::max(Value(Pressed(arrow)), Value(Pressed(letter)), Value(PadPressed(self, button)), self[stick], 0);
}

void MoveHighlight(Inst self) {
    ReadStick(self);
    Value h = Value(0) - Way(self, vk_left, kKeyA, gp_padl, moveAnalogicoEsquerda);
    h = h + Way(self, vk_right, kKeyD, gp_padr, moveAnalogicoDireita);
    Value v = Value(0) - Way(self, vk_up, kKeyW, gp_padu, moveAnalogicoCima);
    v = v + Way(self, vk_down, kKeyS, gp_padd, moveAnalogicoBaixo);
    if (h != 0 || v != 0) fn::window_mouse_set(global[view_wport][0], global[view_hport][0]);
    const Value last = fn::array_length_1d(self[carta]) - 1;
    if (h != 0) {
        self[mpos] += h;
        if (self[mpos] < 0) self[mpos] = last;
        if (self[mpos] > last) self[mpos] = 0;
    }
    const auto switchRow = [&] { self[mpos] = self[mpos] < kColumns ? self[mpos] + kColumns : self[mpos] - kColumns; };
    if (v > 0) switchRow();
    if (v < 0) switchRow();
}

void Confirm(Inst self) {
    const Value chosen = fn::max(Value(Pressed(vk_enter)), Value(Pressed(vk_space)), Value(PadPressed(self, gp_face1)),
                                 Value(PadPressed(self, gp_start)), 0);
    if (chosen == 1) Of(self[carta][Trunc(self[mpos])])[clicado] = 1;
}

void HoverHighlight(Inst self) {
    const int32_t count = Trunc(fn::array_length_1d(self[carta]));
    for (int32_t card = 0; card < count; ++card)
        if (fn::position_meeting(global[mouse_x], global[mouse_y], self[botao][card])) self[mpos] = card;
}
} // namespace

GAME_EVENT(oMemoryGameControl, Step_0) {
    if (global[can_select]) {
        self[key_sair] = ExitPressed(self);
        if (self[key_sair]) LeaveStage(self);
    }
    if (global[can_select]) {
        MoveHighlight(self);
        Confirm(self);
        HoverHighlight(self);
    }
    global[background_x][0] -= 1;
    global[background_y][0] -= 1;
}

} // namespace game
