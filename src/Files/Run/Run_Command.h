// The run commands behind the instance, room and game builtins: creating, destroying and changing
// instances, setting an instance's sprite, asking for a room change or the end or restart of the
// game, and unzipping an archive. They act on the current room; a room command only sets the
// pending room code, which the frame acts on at its end. (The queries and moves are in
// Files/Collision/Collision_Query.h and Files/Motion/Motion_Move.h.)
#pragma once

#include <cstdint>
#include <string>

class CInstance;

// The message of a runtime error about a number: the prefix followed by the number in decimal.
std::string Command_ErrorText(const char* prefix, int number);

// A new instance of the object with its pre-create and create events; null, after the non-fatal
// error "Creating instance for non-existing object: ", when the object does not exist.
CInstance* Command_InstanceCreate(int object, float x, float y);
CInstance* Command_InstanceCreateDepth(int object, float x, float y, float depth);
// Command_InstanceCreate with the speed and then the direction given before the events.
CInstance* Command_InstanceCreateMoving(int object, float x, float y, float speed, float direction);
// On the current room's layer of that id or name; a missing layer is reported and makes nothing.
CInstance* Command_InstanceCreateLayer(int object, float x, float y, int layerId);
CInstance* Command_InstanceCreateLayerName(int object, float x, float y, const char* layerName);
// A copy of the instance at its place that keeps its own new id and is sorted in by its copied
// depth, with its pre-create and create events when asked; null without a current room.
CInstance* Command_InstanceCopy(CInstance* source, bool performEvents);
// Once per instance: the destroy and clean-up events, then the instance waits for the sweep.
void Command_InstanceDestroy(CInstance* instance);
// The clean-up event only, then the instance waits for the sweep (instance_destroy without its
// destroy event).
void Command_InstanceDestroyQuietly(CInstance* instance);
// The instance becomes an instance of the object, with the destroy and clean-up events of the old
// object before and the pre-create and create events of the new one after when asked.
void Command_InstanceChange(CInstance* instance, int object, bool performEvents);
void Command_SetSprite(CInstance* instance, int sprite);
// Every instance of the active list whose mask contains the point.
void Command_PositionDestroy(float x, float y);
void Command_PositionChange(float x, float y, int object, bool performEvents);

// Room changes: true when the room exists; a missing room is a fatal error that ends the game.
bool Command_RoomGoto(int room);
bool Command_RoomGotoPrevious();
bool Command_RoomGotoNext();
bool Command_RoomRestart();
void Command_GameEnd();
void Command_GameRestart();

// Extracts every entry of the archive into "folder/name" in the save folder; the first listLength
// entries' paths are written into the name list, slots of slotSize bytes each. An entry whose name
// would leave the folder, or whose path does not fit, is refused with a message and nothing of it
// is written. Returns the number of entries, 0 when the archive cannot be opened.
int Command_UnzipFile(const char* archive, const char* folder, char* nameList, int listLength, int slotSize);
// The same for an archive at a path already mapped (empty: none); archive names it in the message.
int Command_UnzipArchive(const char* archive, const std::string& path, const char* folder, char* nameList,
                         int listLength, int slotSize);

// Saves the back buffer as a PNG file of that name in the save folder; an empty name is the runtime
// error "Trying to save screen to empty image file name." (not fatal). False when nothing was written.
bool Command_ScreenSave(const char* fileName);
