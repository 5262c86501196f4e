/*
 * Stages the end of a level and reads back what its screen drew. A test starts a Play from
 * LevelEndPlay's options, then brings up one screen; both ways clear the level, set the outcome's
 * global and drop the recorded calls before the screen appears, so its creation stays on record.
 * The draw readers work from that same record.
 */
#include "Game/StoryAndLevelEnd/LevelEndSupport.h"

#include "Game/StoryAndLevelEnd/GameOver.h"

namespace tarn::test {

using namespace game;

PlayOptions LevelEndPlay(const LevelEnd& end) {
    return {.room = end.room,
            .saveFile = end.saveFile,
            .osType = end.osType,
            .pixels = end.pixels,
            .setUp = StartUpGlobals({.then = [then = end.then] {
                global[comoJogar] = 0; // the help screen not open (the touch platforms read it)
                // Run last, so a test can override comoJogar; an empty std::function would throw
                // if called.
                if (then) then();
            }})};
}

// The player alone in its level, past its first step (its input read once, as before any end).
void PlayerAlone(Play& play) {
    ClearLevelForThePlayer(play);
    play.Frames(1);
}

Inst ShowWonScreen(Play& play) {
    PlayerAlone(play);
    play.As(Inst(), [] { global[ganhou] = 1; });
    play.ForgetCalls();
    return play.Create(obj::oVenceu, 0, 0);
}

Inst ShowGameOver(Play& play, const std::function<void()>& before) {
    PlayerAlone(play);
    play.As(Inst(), [&] {
        global[perdeu] = 1;
        if (before) before();
    });
    play.ForgetCalls();
    play.As(play.First(obj::oPlayer), [] { scr_game_over(); });
    return play.First(obj::oGameOver);
}

void UntilTheMenuIsLive(Play& play) {
    play.Frames(kFramesUntilLive);
}

bool ArriveIn(Play& play, RoomId room) {
    // The room is checked before each frame, so a room already reached costs none.
    for (int frame = 0; frame < 600 && play.Room() != room.index; ++frame)
        play.Frames(1);
    return play.Room() == room.index;
}

std::vector<DrawRecord> ScreenDraws(const Play& play, const std::string& name) {
    std::vector<DrawRecord> draws;
    for (const DrawRecord& draw : play.DrawsOf(name))
        if (draw.call.object != game::obj::oScreenResize.index) draws.push_back(draw);
    return draws;
}

std::vector<std::string> SpritesDrawn(const Play& play) {
    std::vector<std::string> drawn;
    for (const DrawRecord& draw : ScreenDraws(play, "draw_sprite")) {
        // The record reaches back to the last ForgetCalls, so earlier frames are skipped. Argument
        // 1, the sub-image, is left out of the text.
        if (draw.call.frame != play.FrameCount()) continue;
        const std::vector<Value>& a = draw.call.args;
        drawn.push_back(std::to_string(Trunc(a.at(0))) + "@" + std::to_string(Trunc(a.at(2))) + "," +
                        std::to_string(Trunc(a.at(3))));
    }
    return drawn;
}

} // namespace tarn::test
