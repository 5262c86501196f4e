// The registration of the audio group, in its fixed order.
#include "Files/Function/Function_Audio.h"
#include "Files/Function/Function_AudioBuiltins.h"
#include "Files/Option/Option_Main.h"
#include "Win32/CommandLine.h"

namespace {
// With "-noaudio" the builtin returns at once, leaving its result as the registry preset it.
template <TRoutine Builtin>
void Guarded(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args) {
    // The flag is tested on each call and not at registration, so the names stay known to scripts
    // under "-noaudio". The arguments aren't read in that case, so bad ones raise no error either.
    // The builtin is a template parameter, which gives each one its own plain function with the
    // TRoutine signature; the table can therefore hold an ordinary pointer, with no extra data to
    // say which builtin to forward to.
    if (!CommandLine().noAudio) Builtin(result, self, other, argc, args);
}

// The legacy sound builtins also return at once when the game selects the new audio system.
template <TRoutine Builtin>
void Legacy(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args) {
    // Both conditions must hold for the call to go through. With the new audio option set,
    // sound_play does nothing while audio_play_sound runs. The reverse doesn't apply: Guarded
    // never looks at the option, so with the legacy system selected the audio_* builtins are still
    // entered. The option is read on every call, so registration doesn't need it to be loaded yet.
    if (!CommandLine().noAudio && !Option_Game().Has(kOptionNewAudio)) Builtin(result, self, other, argc, args);
}

// One row of the table: the four arguments of Function_Add, in the same order.
struct AudioBuiltin {
    // The name scripts call, so changing it breaks existing games. The rows use string literals,
    // which live as long as the program, so the pointer stays valid after registration.
    const char* name;
    // Either the bare builtin or its Guarded or Legacy wrapper. The wrapper chosen here is the
    // only place that decides whether "-noaudio" and the audio option apply to a name.
    TRoutine function;
    // Must cover the highest argument the builtin reads, because the emitter, listener and sound_*
    // builtins index args without testing argc. F_AudioPlaySoundAt reads up to args[8] and needs
    // 9. F_AudioListenerSetOrientation starts at argument 1 and reads two vectors, ending at
    // args[6], and needs 7.
    int argumentCount;
    // Passed to Function_Add unchanged. It can't be worked out from the function: sound_pan and
    // sound_effect_set share F_SoundChecked with two arguments each, yet differ here.
    bool flag;
};

// Rows are registered from top to bottom, so moving one changes the registration order; a new row
// at the end leaves the others in place. The sound_* rows use Legacy and the audio_* rows Guarded,
// except audio_stop_recording, which is entered bare like the cd_* rows and MCI_command and so has
// no "-noaudio" test from these wrappers. Several names may share one function: the music rows can
// use F_AudioDeprecated because it asks for the current builtin's name when it runs.
constexpr AudioBuiltin kAudioBuiltins[] = {
    {"sound_play", Legacy<F_SoundPlay>, 1, false},
    {"sound_loop", Legacy<F_SoundLoop>, 1, false},
    {"sound_stop", Legacy<F_SoundStop>, 1, false},
    {"sound_stop_all", Legacy<F_SoundStopAll>, 0, false},
    {"sound_isplaying", Legacy<F_SoundIsPlaying>, 1, false},
    {"sound_volume", Legacy<F_SoundVolume>, 2, false},
    {"sound_fade", Legacy<F_SoundFade>, 3, false},
    {"sound_pan", Legacy<F_SoundChecked>, 2, false},
    {"sound_background_tempo", Legacy<F_SoundNoEffect>, 1, false},
    {"sound_global_volume", Legacy<F_SoundGlobalVolume>, 1, false},
    {"sound_set_search_directory", Legacy<F_SoundNoEffect>, 1, false},
    {"sound_effect_set", Legacy<F_SoundChecked>, 2, true},
    {"sound_effect_chorus", Legacy<F_SoundChecked>, 8, true},
    {"sound_effect_compressor", Legacy<F_SoundChecked>, 7, true},
    {"sound_effect_echo", Legacy<F_SoundChecked>, 6, true},
    {"sound_effect_flanger", Legacy<F_SoundChecked>, 8, true},
    {"sound_effect_gargle", Legacy<F_SoundChecked>, 3, true},
    {"sound_effect_equalizer", Legacy<F_SoundChecked>, 4, true},
    {"sound_effect_reverb", Legacy<F_SoundChecked>, 5, true},
    {"sound_3d_set_sound_position", Legacy<F_SoundChecked>, 4, true},
    {"sound_3d_set_sound_velocity", Legacy<F_SoundChecked>, 4, true},
    {"sound_3d_set_sound_distance", Legacy<F_SoundChecked>, 3, true},
    {"sound_3d_set_sound_cone", Legacy<F_SoundChecked>, 7, true},
    {"cd_init", F_Cd<CD_Init>, 0, true},
    {"cd_present", F_Cd<CD_Present>, 0, true},
    {"cd_number", F_Cd<CD_TrackCount>, 0, true},
    {"cd_playing", F_Cd<CD_Playing>, 0, true},
    {"cd_paused", F_Cd<CD_Paused>, 0, true},
    {"cd_track", F_Cd<CD_Track>, 0, true},
    {"cd_length", F_Cd<CD_Length>, 0, true},
    {"cd_track_length", F_CdOf<CD_TrackLength>, 1, true},
    {"cd_position", F_Cd<CD_Position>, 0, true},
    {"cd_track_position", F_Cd<CD_TrackPosition>, 0, true},
    {"cd_play", F_CdPlay, 2, true},
    {"cd_stop", F_Cd<CD_Stop>, 0, true},
    {"cd_pause", F_Cd<CD_Pause>, 0, true},
    {"cd_resume", F_Cd<CD_Resume>, 0, true},
    {"cd_set_position", F_CdOf<CD_SetPosition>, 1, true},
    {"cd_set_track_position", F_CdOf<CD_SetTrackPosition>, 1, true},
    {"cd_open_door", F_Cd<CD_OpenDoor>, 0, true},
    {"cd_close_door", F_Cd<CD_CloseDoor>, 0, true},
    {"MCI_command", F_MciCommand, 1, true},
    {"audio_listener_position", Guarded<F_AudioListenerPosition>, 3, true},
    {"audio_listener_velocity", Guarded<F_AudioListenerVelocity>, 3, true},
    {"audio_listener_orientation", Guarded<F_AudioListenerOrientation>, 6, true},
    {"audio_emitter_position", Guarded<F_AudioEmitterPosition>, 4, true},
    {"audio_emitter_velocity", Guarded<F_AudioEmitterVelocity>, 4, true},
    {"audio_system", Guarded<F_AudioSystem>, 0, true},
    {"audio_emitter_create", Guarded<F_AudioEmitterCreate>, 0, true},
    {"audio_emitter_free", Guarded<F_AudioEmitterFree>, 1, true},
    {"audio_play_sound", Guarded<F_AudioPlaySound>, 3, true},
    {"audio_play_sound_on", Guarded<F_AudioPlaySoundOn>, 4, true},
    {"audio_play_sound_at", Guarded<F_AudioPlaySoundAt>, 9, true},
    {"audio_falloff_set_model", Guarded<F_AudioFalloffSetModel>, 1, true},
    {"audio_stop_sound", Guarded<F_AudioStopSound>, 1, true},
    {"audio_pause_sound", Guarded<F_AudioPauseSound>, 1, true},
    {"audio_resume_sound", Guarded<F_AudioResumeSound>, 1, true},
    {"audio_pause_all", Guarded<F_AudioPauseAll>, 0, true},
    {"audio_resume_all", Guarded<F_AudioResumeAll>, 0, true},
    {"audio_is_playing", Guarded<F_AudioIsPlaying>, 1, true},
    {"audio_is_paused", Guarded<F_AudioIsPaused>, 1, true},
    {"audio_exists", Guarded<F_AudioExists>, 1, true},
    {"audio_master_gain", Guarded<F_AudioMasterGain>, 1, true},
    {"audio_emitter_exists", Guarded<F_AudioEmitterExists>, 1, true},
    {"audio_get_type", Guarded<F_AudioGetType>, 1, true},
    {"audio_emitter_gain", Guarded<F_AudioEmitterGain>, 2, true},
    {"audio_emitter_pitch", Guarded<F_AudioEmitterPitch>, 2, true},
    {"audio_emitter_falloff", Guarded<F_AudioEmitterFalloff>, 4, true},
    {"audio_channel_num", Guarded<F_AudioChannelNum>, 1, true},
    {"audio_play_music", Guarded<F_AudioDeprecated>, 2, false},
    {"audio_stop_music", Guarded<F_AudioDeprecated>, 0, true},
    {"audio_pause_music", Guarded<F_AudioDeprecated>, 0, true},
    {"audio_resume_music", Guarded<F_AudioDeprecated>, 0, true},
    {"audio_music_is_playing", Guarded<F_AudioMusicIsPlaying>, 0, true},
    {"audio_music_gain", Guarded<F_AudioDeprecated>, 2, true},
    {"audio_sound_gain", Guarded<F_AudioSoundGain>, 3, true},
    {"audio_sound_pitch", Guarded<F_AudioSoundPitch>, 2, true},
    {"audio_stop_all", Guarded<F_AudioStopAll>, 0, true},
    {"audio_sound_length", Guarded<F_AudioSoundLength>, 1, true},
    {"audio_emitter_get_gain", Guarded<F_AudioEmitterGetGain>, 1, true},
    {"audio_emitter_get_pitch", Guarded<F_AudioEmitterGetPitch>, 1, true},
    {"audio_emitter_get_x", Guarded<F_AudioEmitterGetX>, 1, true},
    {"audio_emitter_get_y", Guarded<F_AudioEmitterGetY>, 1, true},
    {"audio_emitter_get_z", Guarded<F_AudioEmitterGetZ>, 1, true},
    {"audio_emitter_get_vx", Guarded<F_AudioEmitterGetVx>, 1, true},
    {"audio_emitter_get_vy", Guarded<F_AudioEmitterGetVy>, 1, true},
    {"audio_emitter_get_vz", Guarded<F_AudioEmitterGetVz>, 1, true},
    {"audio_listener_set_position", Guarded<F_AudioListenerSetPosition>, 4, true},
    {"audio_listener_set_velocity", Guarded<F_AudioListenerSetVelocity>, 4, true},
    {"audio_listener_set_orientation", Guarded<F_AudioListenerSetOrientation>, 7, true},
    {"audio_listener_get_data", Guarded<F_AudioListenerGetData>, 1, true},
    {"audio_set_master_gain", Guarded<F_AudioSetMasterGain>, 2, true},
    {"audio_get_master_gain", Guarded<F_AudioGetMasterGain>, 1, true},
    {"audio_sound_get_gain", Guarded<F_AudioSoundGetGain>, 1, true},
    {"audio_sound_get_pitch", Guarded<F_AudioSoundGetPitch>, 1, true},
    {"audio_get_name", Guarded<F_AudioGetName>, 1, true},
    {"audio_sound_set_track_position", Guarded<F_AudioSoundSetTrackPosition>, 2, true},
    {"audio_sound_get_track_position", Guarded<F_AudioSoundGetTrackPosition>, 1, true},
    {"audio_group_load", Guarded<F_AudioGroupLoad>, 1, false},
    {"audio_group_unload", Guarded<F_AudioGroupUnload>, 1, false},
    {"audio_group_is_loaded", Guarded<F_AudioGroupIsLoaded>, 1, false},
    {"audio_group_load_progress", Guarded<F_AudioGroupLoadProgress>, 1, false},
    {"audio_group_name", Guarded<F_AudioGroupName>, 1, false},
    {"audio_group_stop_all", Guarded<F_AudioGroupStopAll>, 1, false},
    {"audio_group_set_gain", Guarded<F_AudioGroupSetGain>, 3, false},
    {"audio_create_buffer_sound", Guarded<F_AudioCreateBufferSound>, 6, false},
    {"audio_free_buffer_sound", Guarded<F_AudioFreeBufferSound>, 1, false},
    {"audio_create_play_queue", Guarded<F_AudioCreatePlayQueue>, 3, false},
    {"audio_free_play_queue", Guarded<F_AudioFreePlayQueue>, 1, false},
    {"audio_queue_sound", Guarded<F_AudioQueueSound>, 4, false},
    {"audio_start_recording", Guarded<F_AudioStartRecording>, 1, false},
    {"audio_stop_recording", F_AudioStopRecording, 1, false},
    {"audio_get_recorder_count", Guarded<F_AudioGetRecorderCount>, 0, false},
    {"audio_get_recorder_info", Guarded<F_AudioGetRecorderInfo>, 1, false},
    {"audio_sound_get_listener_mask", Guarded<F_AudioSoundGetListenerMask>, 1, true},
    {"audio_sound_set_listener_mask", Guarded<F_AudioSoundSetListenerMask>, 2, true},
    {"audio_emitter_get_listener_mask", Guarded<F_AudioEmitterGetListenerMask>, 1, true},
    {"audio_emitter_set_listener_mask", Guarded<F_AudioEmitterSetListenerMask>, 2, true},
    {"audio_get_listener_mask", Guarded<F_AudioGetListenerMask>, 0, true},
    {"audio_set_listener_mask", Guarded<F_AudioSetListenerMask>, 1, true},
    {"audio_get_listener_info", Guarded<F_AudioGetListenerInfo>, 1, true},
    {"audio_get_listener_count", Guarded<F_AudioGetListenerCount>, 0, true},
    {"audio_create_sync_group", Guarded<F_AudioCreateSyncGroup>, 1, false},
    {"audio_destroy_sync_group", Guarded<F_AudioDestroySyncGroup>, 1, false},
    {"audio_play_in_sync_group", Guarded<F_AudioPlayInSyncGroup>, 4, false},
    {"audio_start_sync_group", Guarded<F_AudioStartSyncGroup>, 1, false},
    {"audio_pause_sync_group", Guarded<F_AudioPauseSyncGroup>, 1, false},
    {"audio_resume_sync_group", Guarded<F_AudioResumeSyncGroup>, 1, false},
    {"audio_stop_sync_group", Guarded<F_AudioStopSyncGroup>, 1, false},
    {"audio_sync_group_get_track_pos", Guarded<F_AudioSyncGroupGetTrackPos>, 1, false},
    {"audio_sync_group_debug", Guarded<F_AudioSyncGroupDebug>, 1, false},
    {"audio_sync_group_is_playing", Guarded<F_AudioSyncGroupIsPlaying>, 1, false},
    {"audio_create_stream", Guarded<F_AudioCreateStream>, 1, false},
    {"audio_destroy_stream", Guarded<F_AudioDestroyStream>, 1, false},
    {"audio_debug", Guarded<F_AudioDebug>, 1, false},
};
} // namespace

// Registers every row whatever the command line or game options say, since the wrappers test those
// later, at call time. The set of names and their order are thus the same in every run.
void InitAudioFunctions() {
    // Walks the array itself, so a row added to the table is registered without a count to update.
    for (const AudioBuiltin& builtin : kAudioBuiltins)
        Function_Add(builtin.name, builtin.function, builtin.argumentCount, builtin.flag);
}
