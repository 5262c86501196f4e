// oPause, the pause controller of every level room: its Create (the snapshot's handle, the dimming,
// the music state, the entries and their on-screen keys) and its Draw, which draws nothing. Its
// Step (oPauseStep.cpp) takes the pause and exit keys and runs the menu; its Draw GUI
// (oPauseDraw.cpp) shows the paused level under the menu.
#include "Game/Common/Sound.h"
#include "Game/Menus/GamepadSetUp.h"
#include "Game/Menus/MenuInput.h"
#include "Game/Pause/PauseController.h"
#include "Game/Pause/PauseLayout.h"
#include "Game/Pause/PauseMenuEntries.h"
#include "Game/Pause/PauseScript.h"
#include "Game/PlayerAndLevel/SaveFile.h"

namespace game {

namespace {
constexpr double kSpace = 60;
constexpr int kMainWidth = 220, kMainHeight = 53, kSideSize = 70;
// The letter each entry's on-screen key presses: C, R, M, O, L, H, and K, V on a touch system.
constexpr int kEntryKeys[] = {'C', 'R', 'M', 'O', 'L', 'H', 'K', 'V'};
constexpr int kFrames = 9;   // auxBotao's elements at creation
constexpr int kSoundEntry = 3;

void SetUpDimming(Inst self) {
    self[sprite] = -1;
    self[nivelAlpha] = 0;
    self[aumentaAlpha] = 0.05;
    self[maximoAlpha] = 0.8;
    self[atualAlpha] = self[nivelAlpha].Get();
}

void TakeMusicState() {
    const bool on = MusicOn();
    global[clicaSom] = on ? 0 : 1;
    global[tocaSom] = on ? 1 : 0;
}

// The entries' places (every row first, then every column, in two passes as they were laid out),
// the sizes and key codes, and an on-screen key per entry: shown by no one, pressed all the same.
void LayOutEntries(Inst self) {
    const int count = pause::EntryCount();
    for (int entry = 0; entry < count; ++entry) self[virtualKeyY][entry] = pause::EntryY(self, entry);
    for (int entry = 0; entry < count; ++entry) self[virtualKeyX][entry] = pause::EntryX(self, entry);
    self[tamanhoX][0] = kMainWidth;
    self[tamanhoX][1] = kSideSize;
    self[tamanhoY][0] = kMainHeight;
    self[tamanhoY][1] = kSideSize;
    for (int entry = 0; entry < count; ++entry) self[keyMenu][entry] = kEntryKeys[entry];
    const InstanceVar<VarKind::Real> handles[] = {key_resume, key_restart, key_map, key_sound,
                                                  key_language, key_howTo, key_rankings, key_achievements};
    for (int entry = 0; entry < count; ++entry) {
        const int column = pause::InMainColumn(self, entry) ? 0 : 1;
        self[handles[entry]] = fn::virtual_key_add(self[virtualKeyX][entry], self[virtualKeyY][entry],
                                                   self[tamanhoX][column], self[tamanhoY][column],
                                                   self[keyMenu][entry]);
    }
    for (int entry = 0; entry < count; ++entry) self[virtualMenu][entry] = self[handles[entry]].Get();
}
} // namespace

namespace pause {
void RefillEntryFrames(Inst self, int count) {
    for (int entry = 0; entry < count; ++entry) self[auxBotao][entry] = 0;
    self[auxBotao][kSoundEntry] = global[clicaSom].Get();
}
} // namespace pause

GAME_EVENT(oPause, Create_0) {
    SetUpDimming(self);
    global[paused] = 0;
    if (pause::TouchSystem()) pause::AddPauseKey(self);
    TakeMusicState();
    self[menuInsidePause] = 1;
    SetUpGamepad();
    for (const input::Direction& way : {input::kMoveLeft, input::kMoveRight, input::kMoveUp, input::kMoveDown})
        input::ResetStick(self, way.stick);
    {
        const save::Bracket file;
        global[idioma] = file.Read(save::kIdioma);
    }
    self[liberaMenu] = 0;
    scr_menu_pause_entradas();
    self[space] = kSpace;
    self[mpos] = 0;
    LayOutEntries(self);
    pause::RefillEntryFrames(self, kFrames);
}

GAME_EVENT(oPause, Draw_0) {}

} // namespace game
