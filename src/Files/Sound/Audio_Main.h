// The new audio system's state that the mixer and the stream manager reach: the pool of mixer
// sources (the voice at index i owns source i), the tick time that alSourcePlay stamps, the mixer
// error check and giving a voice back to the pool.
#pragma once

#include <cstdint>

#include "Files/Sound/TNOpenAL/TNOpenAL.h"

struct CAudioVoice;

// Makes the pool of n mixer sources and lays the stream channels out over it.
void Audio_CreateSources(int32_t count);
// Detaches every source's buffer and deletes the pool.
void Audio_DeleteSources();
int32_t Audio_SourceCount();
// The mixer name of the source at a pool index; 0 outside the pool.
ALuint Audio_SourceName(int32_t index);

// Microseconds of Timing_Time at the start of the current audio tick (read from any thread).
int64_t Audio_TickTime();
void Audio_SetTickTime(int64_t microseconds);

// Reads alGetError; a code other than 0 goes to the error console with the text, when one is given.
void Audio_CheckError(const char* text);

// Returns a voice to the pool: it stops being active and its source lets go of its buffer.
void Audio_ReleaseVoice(CAudioVoice* voice);
