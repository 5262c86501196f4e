// Saving the whole game into a file or a buffer and loading it back. A load is read and checked
// whole when it is asked for, kept in the load queue, and put in place at the start of the next
// step, before input is read and any event runs. Warnings go to the error console.
#pragma once

// game_save: the saved game, packed without gaps, written into the save folder through a temporary
// file renamed over the old one. False when it could not be written.
bool Game_SaveToFile(const char* name);
// game_save_buffer: the saved game written at the buffer's position with its alignment. False
// when no buffer has the index or a buffer that cannot grow has no room for it.
bool Game_SaveToBuffer(int index);
// game_load: the file from the save folder, else from the program folder, queued for the next step.
// False when it is missing, a load from a file is already queued, or it is no saved game of this
// format.
bool Game_LoadFromFile(const char* name);
// game_load_buffer: the saved game at the buffer's position, queued for the next step (replacing a
// load queued from a buffer before). False when no buffer has the index, a load from a file is
// queued, or the buffer holds no saved game of this format.
bool Game_LoadFromBuffer(int index);
// The start of every step: a queued load is put in place.
void Game_ApplyQueuedLoad();
// The frame's pending load (room code -300): the file of the last game_load, queued again.
void Game_LoadLastQueuedFile();
// Drops a queued load (the end of a game).
void Game_ClearQueuedLoad();
