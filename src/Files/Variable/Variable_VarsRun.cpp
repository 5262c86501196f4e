// The run-wide variables: the room being run and the room order, score, lives and health, the
// game's identity and folders, and the current room's instances.
#include <string>

#include "Files/Base/Console.h"
#include "Files/Support/Win32/Support_FileM.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_Values.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Variable/Variable_Accessors.h"
#include "Win32/SavePrePend.h"

namespace {
bool GV_Room(CInstance*, int, ScriptValue* out) {
    Result_Real(out, Run_CurrentRoomIndex());
    return true;
}

// The room changes at the end of the frame; a room that does not exist is a fatal error.
bool SV_Room(CInstance*, int, ScriptValue* value) {
    // The value is first read as a number and then rounded, because a room is requested by whole
    // index. This only places the request through Command_RoomGoto; nothing here touches the
    // current room.
    Command_RoomGoto(Setter_Round(Setter_Number(value)));
    return true;
}

bool GV_RoomFirst(CInstance*, int, ScriptValue* out) {
    Result_Real(out, Room_First());
    return true;
}

bool GV_RoomLast(CInstance*, int, ScriptValue* out) {
    Result_Real(out, Room_Last());
    return true;
}

bool GV_TransitionKind(CInstance*, int, ScriptValue* out) {
    Result_Real(out, Run_Values().transitionKind);
    return true;
}

// Room transitions are not drawn: the kind is logged and put back to 0.
bool SV_TransitionKind(CInstance*, int, ScriptValue* value) {
    // Held by reference, so both the store and the reset below act on the shared run values and
    // not on a copy.
    RunValues& values = Run_Values();
    values.transitionKind = Setter_Round(Setter_Number(value));
    ErrorConsole->Output("BUG: Room transitions don't function well - setting to 0 - look at "
                         "Variable_BuiltIn SV_TransitionKind() .\n");
    // The reset happens within the same call, so a script that writes 5 and then reads the
    // variable through GV_TransitionKind gets 0.
    values.transitionKind = 0;
    return true;
}

// Transitions are not drawn: the steps read 0 and a write is taken and dropped.
bool SV_TransitionSteps(CInstance*, int, ScriptValue*) {
    return true;
}

bool GV_Score(CInstance*, int, ScriptValue* out) {
    Result_Real(out, Run_Values().score);
    return true;
}

// A plain store of the rounded number. Unlike lives and health, no event hangs on the score,
// whatever value it crosses.
bool SV_Score(CInstance*, int, ScriptValue* value) {
    Run_Values().score = Setter_Round(Setter_Number(value));
    return true;
}

bool GV_Lives(CInstance*, int, ScriptValue* out) {
    Result_Real(out, Run_Values().lives);
    return true;
}

// Running out of lives performs the no-more-lives event on every instance, after the store.
bool SV_Lives(CInstance*, int, ScriptValue* value) {
    int32_t& lives = Run_Values().lives;
    // The old count must be copied before the store, since lives is a reference and would
    // afterwards show only the new value.
    const int32_t old = lives;
    lives = Setter_Round(Setter_Number(value));
    // Fires only on the crossing from above 0 to below 1: 1 to 0 and 3 to -2 each perform the
    // event once, while 0 to -1 performs nothing. Nothing is written after the event, so a handler
    // that sets lives back to 3 keeps its value.
    if (old > 0 && lives < 1) PerformEventAll(kEventOther, kOtherNoMoreLives);
    return true;
}

bool GV_Health(CInstance*, int, ScriptValue* out) {
    Result_Real(out, Run_Values().health);
    return true;
}

bool SV_Health(CInstance*, int, ScriptValue* value) {
    double& health = Run_Values().health;
    const double old = health;
    // Health is a double and is stored unrounded, so 0.4 stays 0.4 and still counts as above zero.
    health = Setter_Number(value);
    // The same crossing rule as for lives, with fractions: 0.5 to 0 performs the event, 0 to -10
    // does not. The store comes first, so handlers find the new health in the run values.
    if (old > 0 && health <= 0) PerformEventAll(kEventOther, kOtherNoMoreHealth);
    return true;
}

bool GV_GameId(CInstance*, int, ScriptValue* out) {
    Result_Real(out, Runner_Game().header.gameId);
    return true;
}

bool GV_GameGuid(CInstance*, int, ScriptValue* out) {
    Result_String(out, "");
    return true;
}

bool GV_GameDisplayName(CInstance*, int, ScriptValue* out) {
    Result_String(out, Runner_Game().header.displayName.c_str());
    return true;
}

// Taken from the header's gameName, a separate field from the displayName behind
// game_display_name; the two need not match.
bool GV_GameProjectName(CInstance*, int, ScriptValue* out) {
    Result_String(out, Runner_Game().header.gameName.c_str());
    return true;
}

bool GV_GameSaveId(CInstance*, int, ScriptValue* out) {
    Result_String(out, GetSavePrePend().c_str());
    return true;
}

bool GV_WorkingDirectory(CInstance*, int, ScriptValue* out) {
    Result_String(out, Runner_Game().workingDirectory.c_str());
    return true;
}

bool GV_TempDirectory(CInstance*, int, ScriptValue* out) {
    Result_String(out, File_GetTempDirectory().c_str());
    return true;
}

bool GV_ProgramDirectory(CInstance*, int, ScriptValue* out) {
    // The folder is worked out again from the executable's path at each read; nothing is cached
    // here.
    Result_String(out, Variable_ProgramDirectory(GetExecutablePath()).c_str());
    return true;
}

bool GV_InstanceCount(CInstance*, int, ScriptValue* out) {
    // There may be no current room, in which case the count is 0 and the active list is not
    // touched.
    const CRoom* room = Run_CurrentRoom();
    Result_Real(out, room ? room->active.Count() : 0);
    return true;
}

// The id of the n-th instance of the active list; noone (-4) outside it.
bool GV_InstanceId(CInstance*, int arrayIndex, ScriptValue* out) {
    Result_Real(out, Run_ActiveInstanceId(arrayIndex));
    return true;
}

// Each row ties a script name to its read function and its write function; nullptr marks a name
// that has no write function here. transition_steps needs no getter of its own, as the
// Getter_Constant template supplies its 0.
constexpr BuiltinVarRow kRunVariables[] = {
    {"room", GV_Room, SV_Room},
    {"room_first", GV_RoomFirst, nullptr},
    {"room_last", GV_RoomLast, nullptr},
    {"transition_kind", GV_TransitionKind, SV_TransitionKind},
    {"transition_steps", Getter_Constant<0>, SV_TransitionSteps},
    {"score", GV_Score, SV_Score},
    {"lives", GV_Lives, SV_Lives},
    {"health", GV_Health, SV_Health},
    {"game_id", GV_GameId, nullptr},
    {"game_guid", GV_GameGuid, nullptr},
    {"game_display_name", GV_GameDisplayName, nullptr},
    {"game_project_name", GV_GameProjectName, nullptr},
    {"game_save_id", GV_GameSaveId, nullptr},
    {"working_directory", GV_WorkingDirectory, nullptr},
    {"temp_directory", GV_TempDirectory, nullptr},
    {"program_directory", GV_ProgramDirectory, nullptr},
    {"instance_count", GV_InstanceCount, nullptr},
    {"instance_id", GV_InstanceId, nullptr},
};
} // namespace

// Cuts at the last separator of either kind: "C:\Games\run.exe" gives "C:\Games". A bare "run.exe"
// has no separator and gives an empty string, as does "/run", where the cut falls at position 0.
std::string Variable_ProgramDirectory(const std::string& programPath) {
    const size_t cut = programPath.find_last_of("\\/");
    std::string folder = cut == std::string::npos ? std::string() : programPath.substr(0, cut);
    // Takes off one more separator when the path had two in a row: "dir//run" is cut to "dir/" and
    // then to "dir". The empty test must come first, because back() on an empty string is
    // undefined.
    if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder;
}

void Variable_AddRunVariables() {
    // The table has static storage, so its rows and name strings outlive this call.
    Variable_BuiltIn_AddRows(kRunVariables);
}
