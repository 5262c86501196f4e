// What the tests of level play share: the save files they start from, values read as game code
// reads them, and the calls of chosen builtins in order (with the level set-ups of LevelSetUp.h).
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Game/support/LevelSetUp.h"
#include "Game/support/Play.h"
#include "Game/support/StartUp.h"

namespace tarn::test {

// A player well into the game: 2.5 hearts, the low-gravity suit, the double jump, 250 coins, and
// 1:06:40 of play (4000 s) with 95 s as room_level0's best time.
inline const std::string kMidGameSave =
    "[equipado]\r\nhearts=\"2.5\"\r\npowerup=\"power3\"\r\n"
    "[desbloqueaveis]\r\nPuloDuplo=\"1.000000\"\r\n"
    "[Pontuacao]\r\nTotalMoedas=\"250.000000\"\r\n"
    "[Tempo]\r\nSegundos=\"40.000000\"\r\nMinutos=\"6.000000\"\r\nHoras=\"1.000000\"\r\nTotal=\"4000.000000\"\r\n"
    "room_level0=\"95.000000\"\r\n";

// The start-up globals of a room started again after the player reached a checkpoint in the room
// given: at (1200, 448), with 42 s of the level played.
inline std::function<void()> AfterCheckpointIn(game::RoomId room) {
    return StartUpGlobals({.then = [room] {
        using namespace game;
        global[checkpointR] = room;
        global[checkpointX] = 1200;
        global[checkpointY] = 448;
        global[tempoAuxiliar] = 42;
    }});
}

// What the code gives, run as game code (builtin variables such as lives read through their
// accessors).
template <typename Code>
game::Value Eval(Play& play, Code code) {
    game::Value value;
    play.As(game::Inst(), [&] { value = code(); });
    return value;
}

// The calls of the builtins named, in order, each as its name and its text arguments
// ("ini_write_real Tempo Total").
inline std::vector<std::string> CallSteps(const Play& play, std::initializer_list<const char*> names) {
    std::vector<std::string> steps;
    for (const BuiltinCallRecord& call : play.Calls()) {
        for (const char* name : names) {
            if (call.name != name) continue;
            std::string step = call.name;
            for (const game::Value& arg : call.args)
                if (arg.IsText()) step += std::string(" ") + arg.Text();
            steps.push_back(step);
        }
    }
    return steps;
}

} // namespace tarn::test
