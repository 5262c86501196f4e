/*
 * Builds a save text and a set-up step into a run that begins on the map, then drives and reads
 * that run for the tests. The helpers keep no state of their own: each asks the given Play for its
 * current globals or instances, so an answer holds only until the next frame runs.
 */
#include "Game/WorldMap/MapPlay.h"

#include "Game/StoryAndLevelEnd/TransitionSupport.h"
#include "Game/support/EvalAs.h"
#include "Game/support/Mouse.h"
#include "Game/support/StartUp.h"

namespace tarn::test {
using namespace game;

Play MapPlay(MapStart start) {
    PlayOptions options{.room = rm::room_map1,
                        .pixels = start.pixels,
                        .setUp = StartUpGlobals({.music = kMapMusic, .then = [start] {
                                                     // The lambda holds its own copy of start, and
                                                     // start.then comes last so that it can overwrite
                                                     // these two.
                                                     global[player] = start.player;
                                                     global[smoothCam] = start.smoothCam ? 1 : 0;
                                                     if (start.then) start.then();
                                                 }}),
                        .watch = start.watch,
                        .onWatchedRun = start.onWatchedRun};
    if (!start.save.empty()) options.saveFile = start.save;
    return Play(std::move(options));
}

std::string LevelsSave(const LevelsEntries& levels, std::optional<double> specialCoins) {
    std::string text = "[Levels]\r\n";
    // std::to_string gives a double six decimals, so {"Level1", 2} becomes Level1="2.000000".
    for (const auto& [key, value] : levels) text += key + "=\"" + std::to_string(value) + "\"\r\n";
    if (specialCoins) text += "[desbloqueaveis]\r\nTotalMoedaEspecial=\"" + std::to_string(*specialCoins) + "\"\r\n";
    return text;
}

std::string EveryNodeOpenSave(const LevelsEntries& more) {
    LevelsEntries levels;
    for (int level = 1; level <= 9; ++level) levels.emplace_back("Level" + std::to_string(level), 2);
    levels.emplace_back("Level10", 1);
    levels.emplace_back("room_memory", 1);
    levels.emplace_back("room_memory2", 1);
    // A key repeated in more is appended, not merged, so the text then holds it twice.
    levels.insert(levels.end(), more.begin(), more.end());
    return LevelsSave(levels, 30);
}

bool GateOpen(Play& play) {
    return static_cast<bool>(Global(play, liberaNavegacao));
}

bool UntilTheCursorRests(Play& play, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        // The frame runs before the gate is read, so a key tapped just before the call is not
        // missed because the gate was still open.
        play.Frames(1);
        if (GateOpen(play)) return true;
    }
    return false;
}

void ClickInTheRoom(Play& play, double roomX, double roomY) {
    const Value viewX = EvalAs(play, Inst(), [] { return Value(global[view_xview][0]); });
    const Value viewY = EvalAs(play, Inst(), [] { return Value(global[view_yview][0]); });
    // With the view at x 940, room x 1600 is clicked at window x 660; fractions are cut off.
    ClickAt(play, static_cast<int>(roomX - viewX.AsReal().raw()), static_cast<int>(roomY - viewY.AsReal().raw()));
    play.Frames(1);
}

void ClickOn(Play& play, ObjectId node) {
    const Inst first = play.First(node);
    ClickInTheRoom(play, first[x].AsReal().raw() + 32, first[y].AsReal().raw() + 32);
}

int Selection(Play& play) {
    return Trunc(play.First(obj::oMenuFases)[mpos]);
}

} // namespace tarn::test
