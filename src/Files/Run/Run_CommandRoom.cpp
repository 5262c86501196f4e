// The room and game commands: each only sets the pending room code.
#include "Files/Code/Code_Error.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_Values.h"

namespace {
constexpr const char* kMissingRoom = "Unexisting room number: ";
constexpr const char* kBeforeFirst = "Moving to previous room before the first room.";
constexpr const char* kAfterLast = "Moving to next room after the last room.";

// A fatal error ends the game at the end of the frame.
bool Refuse(const char* message) {
    ShowRuntimeError(message, true);
    Run_SetPendingRoom(kPendingAbort);
    return false;
}

bool Go(int room) {
    Run_SetPendingRoom(room);
    Run_Values().transitionKind = 0;
    if (Room_Exists(room)) return true;
    return Refuse(Command_ErrorText(kMissingRoom, room).c_str());
}
} // namespace

bool Command_RoomGoto(int room) {
    return Go(room);
}

bool Command_RoomGotoPrevious() {
    const int current = Run_CurrentRoomIndex();
    if (current == Room_First()) return Refuse(kBeforeFirst);
    return Go(Room_Previous(current));
}

bool Command_RoomGotoNext() {
    const int current = Run_CurrentRoomIndex();
    if (current == Room_Last()) return Refuse(kAfterLast);
    return Go(Room_Next(current));
}

bool Command_RoomRestart() {
    return Go(Run_CurrentRoomIndex());
}

void Command_GameEnd() {
    Run_SetPendingRoom(kPendingEndGame);
}

// In layer mode the debugger link also gets the tag "Game restarted" once the link exists.
void Command_GameRestart() {
    Run_SetPendingRoom(kPendingRestart);
}
