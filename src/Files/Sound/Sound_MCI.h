// Audio CD playback and MP3 (and MIDI) music through the multimedia command strings. The CD is
// addressed as "cdaudio" and reopened by nearly every operation; an MP3 file is opened as an
// "mpegvideo" device under the alias MediaFile<N>, N counting up with every file played. Main thread
// only.
#pragma once

#include <cstdint>

// --- CD audio (the cd_* builtins); every operation answers an integer, 0 without a disc ---

int32_t CD_Init();
int32_t CD_Present();
int32_t CD_TrackCount();
int32_t CD_Playing();
int32_t CD_Paused();
int32_t CD_Track();
int32_t CD_Length();
int32_t CD_TrackLength(int32_t track);
int32_t CD_Position();
int32_t CD_TrackPosition();
int32_t CD_Play(int32_t first, int32_t last);
int32_t CD_Stop();
int32_t CD_Pause();
int32_t CD_Resume();
int32_t CD_SetPosition(int32_t milliseconds);
int32_t CD_SetTrackPosition(int32_t milliseconds);
int32_t CD_OpenDoor();
int32_t CD_CloseDoor();

// --- MP3 music of the legacy sound system ---

// Opens and plays the file (beside the game data unless the name starts with a slash or a
// backslash) under the next alias, repeating when looping, at the volume. A previous file is not
// closed here. Failures are logged and do not stop the following commands.
void MP3_Play(const char* fileName, bool loop, float volume);
// Rewinds, stops and closes the current file while it plays or is paused; closes it when it has
// played to its end.
void MP3_Stop();
void MP3_SetVolume(float volume);
bool MP3_IsPlaying();
bool MP3_IsActive();
// Puts the MP3 player behind the "mpegvideo" type (Sound_MP3Device).
void MP3_Init();
void MP3_Tick();
// MP3_Stop, then the player is taken away and every file still open through it is closed.
void MP3_Quit();
// The current alias number, 0 when no file is open.
int32_t MP3_CurrentAlias();
