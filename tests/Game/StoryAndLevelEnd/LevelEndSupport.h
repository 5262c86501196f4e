// What the tests of the level-end screens share: a level room left to the player alone, the
// level-won screen and the game over brought about as the level's end and the player's death bring
// them, and the screen's menu waited for.
#pragma once

#include <optional>
#include <string>

#include "Game/PlayerAndLevel/LevelPlay.h"
#include "Game/StoryAndLevelEnd/TransitionSupport.h"

namespace tarn::test {

// The veil is whole on the 17th Draw GUI event; the menu takes input from the next step on.
inline constexpr int kFramesUntilLive = 17;
// Row i of the screens as drawn (and as the virtual keys lie) in the 960 × 540 GUI: its middle.
inline constexpr int kRowMiddleX = 370 + 110;
inline constexpr int RowMiddleY(int row) {
    return 108 + 60 * row + 26;
}

struct LevelEnd {
    game::RoomId room = game::rm::room_level1;
    std::optional<std::string> saveFile = {};
    int osType = 0;
    bool pixels = false;
    // More of the start-up globals (a test's own).
    std::function<void()> then = {};
};
PlayOptions LevelEndPlay(const LevelEnd& end = {});

// The level won: ganhou set and the screen made, its calls the first remembered.
game::Inst ShowWonScreen(Play& play);
// The game lost: perdeu set (and what `before` sets, as game code) and scr_game_over run on the
// player, its calls the first remembered.
game::Inst ShowGameOver(Play& play, const std::function<void()>& before = {});
// Frames until the screen's menu is live (it takes input in the next frame).
void UntilTheMenuIsLive(Play& play);

// Frames until the room is the one given (a change through the overlay takes some seconds: a level's
// title waits on the black); whether it came within 600 frames.
bool ArriveIn(Play& play, game::RoomId room);

// The draws of a builtin by the level-end screens' code, leaving out the level HUD's under them
// (the screen controller's).
std::vector<DrawRecord> ScreenDraws(const Play& play, const std::string& name);
// The screens' draw_sprite calls of the last frame run, as "<sprite index>@<x>,<y>".
std::vector<std::string> SpritesDrawn(const Play& play);

} // namespace tarn::test
