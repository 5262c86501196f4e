// The title screen's controller (oTitle): the player's standing loaded from the file into the
// globals (hearts and their limit, the best score kept in step with the runner's highscore table,
// the difficulty, the character, the inventory), the two menus made, the logo centred and bobbing,
// three background layers drifting for parallax, and the back input opening the exit dialog.
//
// The hearts are read twice, the second time after the limit may have been saved; the saved value
// goes into lives only through one repair (a value the runner would keep as 0 or less gives 2) and
// the limit, both times, so a damaged file never starts the game without hearts.
#include "Game/Common/Sound.h"
#include "Game/Face/Constants.h"
#include "Game/Inventory/Items.h"
#include "Game/Menus/HeartsLimit.h"
#include "Game/Menus/GamepadSetUp.h"
#include "Game/Pause/ConfirmDialogs.h"
#include "Game/PlayerAndLevel/SaveFile.h"

namespace game {
namespace {

constexpr double kLogoTop = 15, kLogoLowest = 40, kBob = 0.05;

struct Layer {
    int slot;
    double drift;      // pixels a step to the left
    double fromBottom; // its top above the view's bottom
};
constexpr Layer kLayers[] = {{1, 0.2, 500}, {2, 0.8, 580}, {3, 2, 300}};

void ArmTheBob(Inst self) {
    self[alarm][1] = global[room_speed] * 2;
}

// The hearts a saved value gives: as the runner keeps lives (a whole number), 2 when not above 0.
Value RepairedHearts(const Value& saved) {
    const Value hearts = fn::round(saved);
    return hearts <= 0 ? Value(kStartingHearts) : hearts;
}

// lives above the limit cut to it, and the cut saved.
void KeepHeartsWithinTheLimit() {
    if (!(global[lives] > global[maxHearts])) return;
    global[lives] = global[maxHearts];
    const save::Bracket file;
    file.Write(save::kHearts, global[lives]);
}

void ChooseTheHeartsLimit(Inst self) {
    global[maxHearts] = HeartsLimit(self[CoracoesMaximo]);
    KeepHeartsWithinTheLimit();
}

// The saved best score against the table's best: the table's into the file when none was saved;
// the saved one into the table when it beats the table's best.
void ReconcileTheHighScore(Inst self) {
    if (self[pontuacao] == 0) {
        if (fn::highscore_value(1) == 0) {
            global[score] = 0;
            return;
        }
        global[score] = fn::highscore_value(1);
        const save::Bracket file;
        file.Write(save::kHighScore, global[score]);
        return;
    }
    global[score] = self[pontuacao];
    if (fn::highscore_value(1) < global[score]) fn::highscore_add("Player 1", global[score]);
}

void ReadTheInventoryAndCharacter(Inst self) {
    const save::Bracket file;
    for (int k = 0; k < save::kInventorySlots; ++k)
        self[carregaItem][k] = file.Read(save::InventorySlotKey(k));
    self[jogador] = file.Read(save::kPlayer);
    self[extraLives] = file.Read(save::kHearts);
}

// Cells 0 to 12 as saved, an empty one (0) as -1; the item ids are the inventory's to check.
void CopyTheInventory(Inst self) {
    for (self[i] = 0; self[i] < global[maxItens]; self[i] += 1) {
        const int k = Trunc(self[i]);
        global[inventory][k] = self[carregaItem][k] != 0 ? self[carregaItem][k].Get() : Value(items::kEmpty);
    }
}

bool BackPressed(Inst self) {
    return fn::gamepad_button_check_pressed(self[pad], gp_face2) ||
           fn::gamepad_button_check_pressed(self[pad], gp_select) || fn::keyboard_check_pressed(vk_escape) ||
           fn::keyboard_check_pressed(vk_backspace);
}

void Bob(Inst self) {
    if (self[sobe]) {
        if (self[y] >= global[view_yview][0] + kLogoTop) self[y] -= kBob;
    } else {
        if (self[y] <= global[view_yview][0] + kLogoLowest) self[y] += kBob;
    }
}

} // namespace

GAME_EVENT(oTitle, Create_0) {
    {
        const save::Bracket file;
        self[vidas] = file.Read(save::kHearts, global[lives]);
        self[CoracoesMaximo] = file.Read(save::kMaximoCoracoes);
        self[pontuacao] = file.Read(save::kHighScore);
        self[nivelDificuldade] = file.Read(save::kDificuldade);
    }
    global[modoDificuldade] = self[nivelDificuldade];
    self[x] = global[view_wview][0] / 2;
    self[y] = global[view_yview][0] + kLogoTop;
    self[sobe] = 0;
    ArmTheBob(self);
    global[passaTela] = 1;
    global[finishGame] = 0;
    global[lives] = RepairedHearts(self[vidas]);
    ChooseTheHeartsLimit(self);
    ReconcileTheHighScore(self);
    global[maxItens] = items::kCells;
    ReadTheInventoryAndCharacter(self);
    global[player] = self[jogador];
    if (self[extraLives] != 0) {
        global[lives] = RepairedHearts(self[extraLives]);
        KeepHeartsWithinTheLimit();
    }
    CopyTheInventory(self);
    if (!fn::instance_exists(obj::oMenuPrincipal)) fn::instance_create(0, 0, obj::oMenuPrincipal);
    if (!fn::instance_exists(obj::oMenuOptions)) fn::instance_create(0, 0, obj::oMenuOptions);
    SetUpGamepad();
}

GAME_EVENT(oTitle, Alarm_1) {
    self[sobe] = self[sobe] ? 0 : 1;
    ArmTheBob(self);
}

GAME_EVENT(oTitle, Step_0) {
    self[x] = global[view_wview][0] / 2;
    Bob(self);
    for (const Layer& layer : kLayers) {
        global[background_x][layer.slot] -= layer.drift;
        global[background_y][layer.slot] = global[view_hview][0] - layer.fromBottom;
    }
    if (global[options] || global[confirmaSaida] || global[confirmaRecomeco]) return;
    self[key_sair] = BackPressed(self) ? 1 : 0;
    if (!self[key_sair]) return;
    confirm::OpenDialog(confirmaSaida, obj::oMenuConfirmaSaida);
    PlayEffect(snd::xSelect);
}

// Drawn again over the foreground layers (the room's own draw puts it behind them).
GAME_EVENT(oTitle, Draw_64) {
    fn::draw_self();
}

} // namespace game
