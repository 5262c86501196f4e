// The two full-screen choices, the language menu (oMenuIdioma) and the difficulty menu
// (oMenuDificuldade): two picture buttons side by side over a drifting tiled background, a
// highlight frame behind the highlighted one, the keyboard, pad and stick moving it (wrapping at
// both ends), and the screen's script carrying out the choice on a confirm or a click. The screens
// differ in their buttons, their script, what a click does and whether the pointer's hover
// highlights: a Screen each.
#pragma once

#include "Game/Face/Face.h"

namespace game::choice {

enum class Click {
    Choose,         // a release over an entry highlights it and chooses it at once
    HighlightFirst, // over the entry not highlighted it only highlights; over the highlighted one it chooses
};

struct Screen {
    SpriteId first, second; // the entries' sprites, in display order
    Value (*script)();      // carries out the choice of mpos
    Click click;
    bool hover; // resting the pointer over an entry highlights it
};

void Create(Inst self, const Screen& screen);
void Step(Inst self, const Screen& screen);
// The highlight behind entry mpos, then every entry at frame 0; no draw state changed.
void DrawEntries(Inst self);

// Entry i's top-left corner: (view_wview[0] / 2 − 150 + i × space, view_hview[0] / 3).
Value EntryX(Inst self, const Value& i);
Value EntryY();

} // namespace game::choice
