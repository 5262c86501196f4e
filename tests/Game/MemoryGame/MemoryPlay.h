// What the memory-card stage's tests share: room_memory started as the world map leaves it (the
// start-up globals with the stage number, the language and the stage's paused 1), the twelve cards
// in deal order, and the ways of choosing one.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "Game/support/Play.h"

namespace tarn::test {

struct MemoryStage {
    int stage = 3;
    const char* idioma = "ingles";
    bool musicPlaying = true;
    int osType = 0;
    std::optional<std::string> saveFile = {};
    // More, after the stage's globals.
    std::function<void()> then = {};
};

PlayOptions MemoryStageRun(MemoryStage stage = {});

// The cards and the hit areas as the controller keeps them, in deal order, and the cards' types.
std::vector<game::Inst> Cards(const Play& play);
std::vector<std::string> Types(const Play& play);
// The two cards of each shape, by the shape's text.
std::vector<std::pair<int, int>> Pairs(const Play& play);
// Two cards of different shapes.
std::pair<int, int> Miss(const Play& play);

// The card clicked with the left button (pressed for one frame, released the next).
void Click(Play& play, int card);
// The highlight put on the card and the card confirmed with Enter (one frame).
void Confirm(Play& play, int card);

// The controller's highlighted card.
int Highlighted(const Play& play);

} // namespace tarn::test
