// What the tests of level play share: the save files they start from, a level cleared for the
// player, values read as game code reads them, once or frame by frame, and the calls of chosen
// builtins in order (with the level set-ups of LevelSetUp.h).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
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

// The runner keeps the drawing opacity in 256 steps: a drawn alpha is within this of the one set.
inline constexpr double kDrawAlphaStep = 1.0 / 255;

// What the code gives, run as game code (builtin variables such as lives read through their
// accessors).
template <typename Code>
game::Value Eval(Play& play, Code code) {
    game::Value value;
    play.As(game::Inst(), [&] { value = code(); });
    return value;
}

// A level left to the player alone: its enemies, coins, special coins and power-ups destroyed, so
// that what they do (written or not yet) changes nothing of a walk through it.
inline void ClearLevelForThePlayer(Play& play) {
    using namespace game;
    for (const ObjectId object : {obj::oInimigoComum, obj::oMoeda, obj::oMoedaEspecialPrimeira,
                                  obj::oMoedaEspecialSegunda, obj::oMoedaEspecialTerceira, obj::oPowerUp,
                                  obj::oPowerUp2, obj::oPowerUp3, obj::oPowerUp4})
        for (const Inst instance : play.All(object)) play.As(instance, [] { fn::instance_destroy(); });
}

// A number as the game holds it (a variable of an instance, a value).
template <typename T>
double Number(const T& value) {
    return game::Value(value).AsReal().raw();
}

// What the code reads after each of the next n frames.
template <typename Code>
std::vector<double> EachFrame(Play& play, int n, Code read) {
    std::vector<double> values;
    for (int frame = 0; frame < n; ++frame) {
        play.Frames(1);
        values.push_back(read());
    }
    return values;
}

// Two runs of numbers alike within a tolerance (positions are single precision in places).
inline ::testing::AssertionResult Near(const std::vector<double>& got, const std::vector<double>& want,
                                       double tolerance = 1e-6) {
    bool alike = got.size() == want.size();
    for (size_t i = 0; alike && i < got.size(); ++i) alike = std::abs(got[i] - want[i]) <= tolerance;
    if (alike) return ::testing::AssertionSuccess();
    auto text = [](const std::vector<double>& values) {
        std::string out;
        for (const double v : values) out += (out.empty() ? "" : " ") + std::to_string(v);
        return out;
    };
    return ::testing::AssertionFailure() << "got  " << text(got) << "\nwant " << text(want);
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
