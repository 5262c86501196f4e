// The least room start and switch that the frame loop needs before rooms exist: the room speed is
// read from the room's record (the room record's own loader comes with the rooms).
#include "Files/Object/Object_EventLists.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Services.h"
#include "Files/Run/Run_State.h"
#include "Files/Runner/Runner_Game.h"
#include "Platform/ProcessExit.h"

namespace {
constexpr uint32_t kRoomSpeedField = 16;

struct StandInRoom {
    bool running = false;
    int32_t index = -1;
    int32_t speed = 0;
};

StandInRoom& Current() {
    static StandInRoom room;
    return room;
}

void Enter(int32_t index) {
    Run_State().pendingRoom = kPendingNone;
    const CRoom* room = Room_Get(index);
    if (!room || room->Record() == 0) return;
    const RunnerGame& game = Runner_Game();
    try {
        const FormReader form(game.data, game.size);
        const DataRecord record(form, "ROOM", room->Record(), game.size);
        Current() = {true, index, record.I32(kRoomSpeedField)};
    } catch (const DataFileError& error) {
        Runner_RefuseData(error);
    }
}

int32_t* Speed() {
    return Current().running ? &Current().speed : nullptr;
}

void StartGame() {
    Object_BuildEventLists();
    Enter(Room_First());
    if (Runner_Game().settings.headless) Process_FastExit(0);
}

void Leave() {
    Current() = StandInRoom{};
}
} // namespace

void Run_InstallRoomStandIn(RunServices& services) {
    services.roomSpeed = Speed;
    services.startGame = StartGame;
    services.switchRoom = Enter;
    services.freeKeptRooms = Leave;
}
