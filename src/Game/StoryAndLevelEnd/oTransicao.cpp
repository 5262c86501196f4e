// The transition overlay: darkens the screen, shows the destination's title, holds the black while
// the title shows, changes the room at full black, lightens the new room and hands control back.
// ChangeRoom (RoomChange.h) is the one road that creates it.
#include "Game/Common/Sound.h"
#include "Game/Face/Face.h"
#include "Game/StoryAndLevelEnd/TransicaoTitles.h"
#include "Game/StoryAndLevelEnd/Transition.h"

namespace game {
using namespace transition;

namespace {
// The world name of a level's title by the saved language; for another saved value, by idioma
// (English unless it is "portugues"), so the line always has a text.
Value WorldName(const Value& savedLanguage) {
    if (savedLanguage == "ingles") return "World 1";
    if (savedLanguage == "portugues") return "Mundo 1";
    return global[idioma] == "portugues" ? "Mundo 1" : "World 1";
}

void SetGuiToView() {
    fn::display_set_gui_size(global[view_wview][0], global[view_hview][0]);
}

void PlaceTitleLines(Inst self) {
    self[xTexto1Inicial] = -300;
    self[yTexto1Inicial] = global[view_hview][0] / 2 - 50;
    self[xTexto2Inicial] = global[view_wview][0] + 300;
    self[yTexto2Inicial] = global[view_hview][0] / 2;
    self[xTexto1Final] = global[view_wview][0] / 2;
    self[yTexto1Final] = -300;
    self[xTexto2Final] = global[view_wview][0] / 2;
    self[yTexto2Final] = global[view_hview][0] + 300;
    self[xTexto1] = self[xTexto1Inicial];
    self[yTexto1] = self[yTexto1Inicial];
    self[xTexto2] = self[xTexto2Inicial];
    self[yTexto2] = self[yTexto2Inicial];
}

// Horizontal slide of the lines towards their resting x, 20 px an event.
void SlideIn(Inst self) {
    if (self[xTexto1] < self[xTexto1Final]) self[xTexto1] += 20;
    else self[xTexto1] = self[xTexto1Final];
    if (self[xTexto2] > self[xTexto2Final]) self[xTexto2] -= 20;
    else self[xTexto2] = self[xTexto2Final];
}

// The lines leave, the first upward and the second downward, 20 px an event.
void SlideOut(Inst self) {
    if (self[yTexto1] > self[yTexto1Final]) self[yTexto1] -= 20;
    else self[yTexto1] = self[yTexto1Final];
    if (self[yTexto2] < self[yTexto2Final]) self[yTexto2] += 20;
    else self[yTexto2] = self[yTexto2Final];
}

// At full black: the room change once released, else the hold with every other instance asleep.
void AtFullBlack(Inst self) {
    if (self[liberaFadeOut]) {
        fn::room_goto(global[targetRoom]);
        fn::instance_activate_all();
        self[fadeState] = -1;
    } else {
        self[fadeState] = 0;
        fn::instance_deactivate_all(true);
    }
}

// Clear again in the new room: control back, the music back to full volume, the overlay gone.
void Finish() {
    GiveBackControl();
    if (global[os_type] == kOsAndroid) fn::display_mouse_set(-1, -1);
    if (!InRoomNamed({"room_intro2", "room_idioma", "room_difficulty"}) && MusicOn())
        fn::audio_sound_gain(global[musica], 1, 0);
    fn::instance_destroy();
}

void DrawBlack(Inst self) {
    fn::draw_set_colour(kBlack);
    fn::draw_set_alpha(self[fadeAlpha]);
    fn::draw_rectangle(0, 0, global[room_width], global[room_height] + 400, false);
    fn::draw_set_alpha(1);
}
} // namespace

GAME_EVENT(oTransicao, Create_0) {
    global[auxCheckpoint] = 0;
    fn::ini_open("SaveGame.sav");
    self[idiomaSalvo] = fn::ini_read_string("preferencias", "idioma", "ingles");
    self[continuando] = fn::ini_read_real("Levels", "Level2", 0);
    fn::ini_close();
    self[fadeAlpha] = 0;
    self[fadeState] = 1;
    self[fadeSpeed] = 0.03;
    self[liberaFadeOut] = 0;
    self[liberaMoveText] = 0;
    self[io] = 1;
    self[tempoEspera] = 3;
    SetGuiToView();
    self[cor1] = 8421376;
    self[cor2] = 16777215;
    self[cor3] = 32896;
    PlaceTitleLines(self);
    self[mundo1] = WorldName(self[idiomaSalvo]);
    if (!InRoomNamed({"room_intro", "room_intro2", "room_idioma", "room_title"}) && !(self[continuando] > 0.5) &&
        MusicOn())
        fn::audio_sound_gain(global[musica], 0, 1000);
}

GAME_EVENT(oTransicao, Alarm_0) {
    SetGuiToView();
    self[liberaFadeOut] = 1;
}

GAME_EVENT(oTransicao, Alarm_1) {
    self[liberaMoveText] = 1;
}

GAME_EVENT(oTransicao, Draw_64) {
    StepFade(self);
    SlideIn(self);
    if (self[xTexto1] != self[xTexto1Final] && self[xTexto2] != self[xTexto2Final])
        self[alarm][1] = (self[tempoEspera] - 1) * global[room_speed];
    if (self[fadeAlpha] == 1) AtFullBlack(self);
    if (self[liberaMoveText] == 1) SlideOut(self);
    if (self[fadeAlpha] == 0 && self[fadeState] == -1) Finish();
    DrawBlack(self);
    if (global[room] != global[targetRoom]) DrawTitle(self);
    else self[alarm][0] = 1;
}

// Everything it shows is in the GUI layer; in the room it draws nothing.
GAME_EVENT(oTransicao, Draw_0) {}

} // namespace game
