// A builder-made game loaded the way the runner loads it, whose compiled code is test lambdas, with
// a running room to spawn instances in: for tests of event dispatch, scripts, time lines and the
// game step. Handlers made by Logger append one line to the log each time they run:
// "<name> <self id> <event object> <event type> <event number>". The step's services, the pending
// room code, the step state and counter, the option flags, the window focus and the input state
// are fresh for every fixture.
//
//     EventGame game;
//     const int step = game.Logger("step");
//     game.Load(GameDataBuilder().Header({})
//                   .Objects({ObjectDef{.name = "oA", .events = {{3, 0, step}}}}).Build());
//     CInstance* a = game.World().Spawn(0);
//     DoStep();   // game.Log() == {"step 100001 0 3 0"}
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/CompiledCodeTable.h"
#include "support/InstanceWorld.h"
#include "support/LoadedGame.h"

namespace tarn::test {

class EventGame {
public:
    EventGame();
    ~EventGame();
    EventGame(const EventGame&) = delete;
    EventGame& operator=(const EventGame&) = delete;

    // Compiled code for the data file: the next code index (register before Load). A game that
    // registers none runs the data file's bytecode.
    int Code(std::string name, CompiledCode code);
    // A handler that logs its run, then runs `then` when one is given.
    int Logger(std::string name, CompiledCode then = nullptr);
    // Both walks over the data, then the per-event object lists; false when the load failed.
    bool Load(std::vector<uint8_t> data);

    InstanceWorld& World() { return *world_; }
    CRoom& Room() { return world_->Room(); }
    LoadedGame& Game() { return game_; }
    std::vector<std::string>& Log() { return log_; }
    // The log lines whose name is the given one.
    std::vector<std::string> LogOf(const std::string& name) const;

private:
    LoadedGame game_;
    std::unique_ptr<CompiledCodeTable> code_; // made by the first registration
    std::unique_ptr<InstanceWorld> world_;
    std::vector<std::string> log_;
};

} // namespace tarn::test
