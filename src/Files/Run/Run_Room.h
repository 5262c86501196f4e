// Entering and leaving rooms: the start of the game, the start and end of a room and the switch
// between two rooms, with the kept-room table (the running copies of persistent rooms) and the
// persistent instances that travel from one room to the next.
#pragma once

#include <cstdint>

class CRoom;
class CInstance;
struct RunServices;

// Starts or restarts the game: the per-event lists, the run values, an empty kept-room table, then
// the first room of the room order as a new game (and at once the room its events asked for).
void Run_StartGame();
// Starts room n: a kept room is entered again, any other is built from its template with its
// instances' pre-create event, pre-create code, create event and creation code in record order;
// then the carried persistent instances, the game start event on a new game, the room's creation
// code and the room start event.
void Run_RoomStart(int32_t room, bool newGame);
// Ends the current room: the room end event (and on a game end the clean-up of persistent instances
// and the game end event), then the persistent instances are carried out, and the room is kept when
// persistent or freed.
void Run_RoomEnd(bool gameEnding);
// The room end, then the start of room n.
void Run_SwitchRoom(int32_t room);

// The index of the current room (-1 before the first).
int32_t Run_CurrentRoomIndex();
// The kept-room table: the slot of a room holds its running copy (null when it has none).
int Run_KeptRoomCount();
CRoom* Run_KeptRoom(int32_t room);
// Deletes every kept room and empties the table; no room is current afterwards.
void Run_FreeKeptRooms();
// The persistent instances carried between a room end and the next room start.
int Run_CarriedCount();
// Deletes the carried copies (shutdown).
void Run_FreeCarriedInstances();

// Installs the room start, switch and end into the frame loop's and start-up's hooks.
void Run_InstallRoomServices(RunServices& services);
