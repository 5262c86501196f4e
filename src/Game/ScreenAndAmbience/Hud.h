// The level HUD that the Draw GUI of oScreenResize draws over the game picture once the GUI layer
// is sized (GuiLayer.h), on the controller: the bar of play along the top edge (hearts, special
// coins, score, coins), the level-end bars and banner in its place when the player has no control,
// and the play clock near the bottom edge. Texts are drawn in fSmall over their shadow, in the
// player's language; with another language than the two only the boxes and pictures are drawn.
#pragma once

#include "Game/Common/Language.h"
#include "Game/Face/Face.h"
#include "Game/ScreenAndAmbience/GuiLayer.h"

namespace game {

// While the player has control: the box (caixaHUD), the heart containers (maxHearts) and full
// hearts (lives) in rows of five, at most three rows, the special-coin slots (none in
// room_level10), the best score and the level's coins.
void DrawPlayBar(Inst self, const PictureEdges& edges);
// Without control: the level-won banner rising and fading (drawn 334 times in a room), the
// "Stage Clear!" bar while an oVenceu exists, then the "Game Over" bar when lost with an oGameOver.
void DrawLevelEndBars(Inst self, const PictureEdges& edges);
// mostraRelogioHUD: always on Windows, elsewhere only paused or with an oVenceu.
void DecideWhetherTheClockShows(Inst self);
// The play clock line, when it shows and the room's oClock has it enabled.
void DrawPlayClock(Inst self, const PictureEdges& edges);

// The parts the bars share: the player's language (the words in it: Common/Language.h), the
// HUD's font (fSmall, from the top, centred), a shadowed text, a bar's box in a colour at alpha 1,
// and the three special-coin slots (not in room_level10).
enum class Language { English, Portuguese, Other };
Language PlayersLanguage();
void SetHudFont();
void DrawHudText(const Value& x, const Value& y, const char* words, const Value& more = Value(""));
void DrawBarBox(const PictureEdges& edges, int colour, double alpha = 1);
void DrawSpecialCoinSlots(Inst self, const PictureEdges& edges);

} // namespace game
