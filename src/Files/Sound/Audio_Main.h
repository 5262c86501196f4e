// The new audio system: sound assets from the SOND and AUDO chunks, the pool of mixer sources and
// the voices that play on them, gains, pitches and track positions, and the per-frame tick. Every
// operation is for the main thread; the mixer and the stream workers run beside it.
//
// Sound ids: 0 up are assets, 100000 up buffer sounds, 200000 up play queues, 300000 up audio
// streams, and 400000 up voices (handed out from 400001, never reused).
#pragma once

#include <cstdint>

#include "Files/Runner/Runner_Form.h"
#include "Files/Sound/TNOpenAL/TNOpenAL.h"

struct CAudioSound;
struct CAudioVoice;

inline constexpr int32_t kBufferSoundBase = 100000;
inline constexpr int32_t kQueueSoundBase = 200000;
inline constexpr int32_t kStreamSoundBase = 300000;
inline constexpr int32_t kVoiceIdBase = 400000;
inline constexpr float kSoftStopPriority = -1000000000.0f;


// --- the system ---

// On while the game selects the new system (option flag 0x4) and "-noaudio" is not given.
bool Audio_NewSystemOn();
// Starts the new system's mixer side once the sound hardware has opened the mixer: the listener, the
// source pool of 128, the distance model and the listener's place. Off with "-noaudio".
void Audio_Init();
// Stops every voice and frees the source pool, the voices, the sounds and their names.
void Audio_Quit();
// The game's sound records, which point into its data file: gone with it, whether or not the
// audio system ever opened (with -noaudio it never does).
void Audio_FreeSounds();
// Once per frame before the game step: fades, emitters, finished voices, the listener.
void Audio_Tick();
// "audio_channel_num": the pool is rebuilt with n sources (below 2 becomes 2, then n + n mod 4).
void Audio_SetChannelCount(int32_t count);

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
// The frames a fade of `milliseconds` lasts at the fade rate (the game clock's in layer mode, else
// the room speed, else 30): milliseconds / max(1, 1000 / rate) in whole numbers, at least 1.
int32_t Audio_FadeFrames(int32_t milliseconds);

// --- sound assets ---

// "SOND": one asset per entry; "AUDO": binds the entries to the assets of a group (the offsets of
// `table` count from its FORM). Entries, texts and file images are checked against the file.
void Audio_Load(const GameChunk& chunk);
void Audio_WAVs(const GameChunk& table, int32_t group);
// The bound entry (length word, then the file's bytes) of an index of an AUDO table, checked
// against the file; null for an index outside the table or an entry offset of 0.
const uint8_t* Audio_EntryData(const GameChunk& table, int32_t audioIndex);
// Prepares every asset of group 0.
void Audio_PrepareAll();
// The sound an id names (assets, buffer sounds, queues, streams), or null.
CAudioSound* Audio_GetSound(int32_t id);
// The last asset of that name (exact), -1 when none.
int32_t Audio_FindSound(const char* name);
int32_t Audio_GetSoundCount();
// The asset's name, "<undefined>" for an empty or missing slot.
const char* Audio_GetSoundName(int32_t slot);
// A playing voice's id or a filled asset slot.
bool Audio_Exists(int32_t id);
// Seconds, computed once; -1 when it cannot be told.
float Audio_GetLength(int32_t id);

// --- voices ---

// A voice ready to be started for the sound, or null: a free or finished one, a new record while
// the pool has room, else one stolen below the priority.
CAudioVoice* Audio_AllocVoice(int32_t soundId, float priority);
// Binds and starts the voice's source; true when it started.
bool Audio_StartVoice(CAudioSound* sound, CAudioVoice* voice);
// "audio_play_sound": the voice id, 0 when no sound has the id, -1 when nothing started.
double Audio_PlaySoundSimple(int32_t soundId, float priority, int32_t loop);
// The active voice with that id that is not in a soft stop, or null.
CAudioVoice* Audio_FindVoice(int32_t voiceId);
// The voice record that holds that id, whatever its state, or null.
CAudioVoice* Audio_VoiceWithId(int32_t voiceId);
// Every voice that plays the sound stops at once.
void Audio_StopVoicesOfSound(int32_t soundId);
// A new voice id and the request's settings on the voice, and its source made ready to play the
// sound without position (relative to the listener, at the sound's gain and pitch).
void Audio_FillSimpleVoice(CAudioVoice* voice, int32_t soundId, const CAudioSound& sound, int32_t loop,
                           float priority);
// Why a play request for the sound is refused: 0 when no sound has the id, -1 when its audio group
// is not loaded (both written to the error console); false when it may play.
bool Audio_Refused(int32_t soundId, CAudioSound*& sound, double& answer);
// False, with "%s: Audio Group %d is not loaded\n" written, when the sound's audio group is not loaded.
bool Audio_GroupAllows(int32_t soundId, const CAudioSound& sound);
// The first voice in table order that plays the sound and is not in a soft stop.
CAudioVoice* Audio_FirstVoiceOfSound(int32_t soundId);
bool Audio_IsVoicePlaying(const CAudioVoice* voice);
bool Audio_IsVoicePaused(const CAudioVoice* voice);
// "audio_is_playing", "audio_is_paused": a voice id asks its voice, a sound id any voice of it.
bool Audio_IsPlaying(int32_t id);
bool Audio_IsPaused(int32_t id);
void Audio_StopVoice(CAudioVoice* voice, bool immediately);
// Returns a voice to the pool: it stops being active, leaves its emitter, and its source lets go of
// its buffer.
void Audio_ReleaseVoice(CAudioVoice* voice);
// "audio_stop_sound": a soft stop of the voice, or of every voice of the sound.
void Audio_StopSound(int32_t id);
void Audio_StopAll(bool immediately);
void Audio_PauseSound(int32_t id);
void Audio_ResumeSound(int32_t id);
void Audio_PauseAll();
void Audio_ResumeAll();
// The sound a voice plays, or null when it is gone.
CAudioSound* Audio_VoiceSound(const CAudioVoice* voice);
// Sends voice gain × sound gain × emitter gain to the voice's source.
void Audio_ApplyVoiceGain(const CAudioVoice* voice);

// --- gain, pitch and track position ---

void Audio_SetGain(int32_t id, float gain, int32_t milliseconds);
float Audio_GetGain(int32_t id);
void Audio_SetPitch(int32_t id, float pitch);
float Audio_GetPitch(int32_t id);
void Audio_SetTrackPos(int32_t id, float seconds);
double Audio_GetTrackPos(int32_t id);
