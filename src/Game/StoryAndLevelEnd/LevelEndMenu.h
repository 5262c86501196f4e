// The menu that the two level-end screens share, the level won (oVenceu) and the game lost
// (oGameOver): a black veil fading in over the level to 80 %, rows of 220 × 53 pictures (one per
// language) stacked 60 pixels apart over the cursor sSelecionaMenuPrincipal, and, once the veil is
// whole, the rows moved through by the arrows, W and S, the D-pad and the stick (wrapping), chosen
// by Enter, Space, the first face button or start, or by letting go of a row's shortcut key, which
// the row's virtual key (a touch or a left press on the drawn row) holds down. Resting the pointer
// on a drawn row highlights it. A screen takes no input after the step in which it chose.
//
//     GAME_EVENT(oGameOver, Create_0) { level_end::BeginCreate(self); level_end::SetRows(self, kRows); }
//     GAME_EVENT(oGameOver, Step_0) { level_end::Step(self, kMenu); }
//     GAME_EVENT(oGameOver, Draw_64) { level_end::Draw(self, kMenu); }
#pragma once

#include <span>

#include "Game/Face/Face.h"

namespace game::level_end {

// A row: its picture in English and in Portuguese, its shortcut key and the variable that keeps
// its virtual key's handle.
struct Row {
    SpriteId english, portuguese;
    int key;
    InstanceVar<VarKind::Real> handle;
};

// A screen: whether it is shown (the global that says the level is won or the game lost), and
// what a choice of the row in mpos does (run with the screen as self).
struct Menu {
    bool (*shown)();
    void (*choose)();
};

// The veil's values, the sound state derived from the music (clicaSom, tocaSom), the gamepad.
void BeginCreate(Inst self);
// The menu closed, the rows in the language (English unless it is Portuguese), the cursor on row 0
// and each row's virtual key over the row as drawn.
void SetRows(Inst self, std::span<const Row> rows);

void Step(Inst self, const Menu& screen);
// The veil one step further and drawn, the cursor and the rows (only in a language of the game);
// false when the screen is not shown (nothing drawn, the veil back to clear).
bool Draw(Inst self, const Menu& screen);

// Where the screen draws: the rows' left edge and row i's top, in the GUI layer.
Value RowX();
Value RowY(Inst self, const Value& row);

// Whether idioma is one of the game's two languages, and whether it is Portuguese.
bool KnownLanguage();
bool Portuguese();

} // namespace game::level_end
