/*
 * Joins loaded game data, a table of test lambdas and a world with a room, and resets the runner's
 * global state around them. Code and Logger hand out the indices that the data refers to, so they
 * come before Load, which fills the event lists used for dispatch. As the state is global, it is
 * reset both when the fixture is made and when it goes, and nothing set by one test reaches the
 * next.
 */
#include "support/EventGame.h"

#include "Files/Code/Code_Instance.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/IO/IO_Events.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_State.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Object/Object_EventLists.h"
#include "Files/Option/Option_Main.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_RoomState.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_Step.h"
#include "Files/Run/Run_StepServices.h"
#include "Files/Run/Run_Values.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Timeline/Timeline_Main.h"

namespace tarn::test {
namespace {
void ResetRun() {
    Step_Services() = StepServices{};
    Run_State().pendingRoom = kPendingNone;
    Step_State() = StepState{};
    Run_Values().stepCounter = 0;
    Run_Values().drawEvents = true;
    Option_Game().flags = 0;
    GR_Window_State().focus = true;
    Async_LoadMap() = -1;
    IO_InputState() = IOState{};
    IO_Services() = IOServices{};
    IO_ResetJoysticks();
}
} // namespace

EventGame::EventGame() : world_(std::make_unique<InstanceWorld>()) {
    ResetRun();
}

EventGame::~EventGame() {
    // The rooms a game started stay in their slots until its end: they go with the game.
    Run_FreeCarriedInstances();
    Run_FreeKeptRooms();
    Run_RoomState().currentIndex = -1;
    // The world goes before the code table, so the handlers still exist while the instances are
    // taken down. The loaded data is a member and outlives this whole body.
    world_.reset();
    code_.reset();
    Script_Reset();
    TimeLine_Reset();
    Sprite_Reset();
    Object_BuildEventLists(); // no objects: every list empty again
    ResetRun();
}

int EventGame::Code(std::string name, CompiledCode code) {
    if (!code_) code_ = std::make_unique<CompiledCodeTable>();
    return code_->Add(std::move(name), std::move(code));
}

int EventGame::Logger(std::string name, CompiledCode then) {
    // The handler keeps a pointer to this fixture for its log, so it must not run once the fixture
    // is gone; `then` is held by copy.
    return Code(name, [this, name, then](CInstance* self, CInstance* other, ScriptValue& result, int argc,
                                         ScriptValue** args) {
        const EventGlobals globals = Event_Globals();
        // The line is added before `then` runs, so events that `then` sets off are logged after
        // the one that caused them. A null self is logged as -1.
        log_.push_back(name + " " + std::to_string(self ? self->id : -1) + " " +
                       std::to_string(globals.object) + " " + std::to_string(globals.type) + " " +
                       std::to_string(globals.number));
        if (then) then(self, other, result, argc, args);
    });
}

bool EventGame::Load(std::vector<uint8_t> data) {
    game_.Data() = std::move(data);
    // A failed load leaves the event lists as they were.
    if (!game_.BothPasses()) return false;
    Object_BuildEventLists();
    return true;
}

std::vector<std::string> EventGame::LogOf(const std::string& name) const {
    std::vector<std::string> lines;
    // The space is part of the comparison, so "step" does not pick up the lines of "step2".
    for (const std::string& line : log_)
        if (line.compare(0, name.size() + 1, name + " ") == 0) lines.push_back(line);
    return lines;
}

} // namespace tarn::test
