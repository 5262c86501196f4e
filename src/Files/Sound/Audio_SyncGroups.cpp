// The requests behind the sync-group builtins; the stream manager plays the groups.
#include "Files/Base/Console.h"
#include "Files/Sound/Audio_Class.h"
#include "Files/Sound/Audio_Debug.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Audio_RunTime.h"
#include "Win32/CommandLine.h"

int32_t Audio_CreateSyncGroup(bool looping) {
    const int32_t group = OggAudio().CreateSyncGroup(looping);
    Audio_CheckError("Audio_CreateSyncGroup");
    return group;
}

int32_t Audio_PlayInSyncGroup(int32_t group, int32_t soundId) {
    if (CommandLine().noAudio || !Audio_NewSystemOn()) return -1;
    CAudioSound* sound = Audio_GetSound(soundId);
    if (!sound) {
        ErrorConsole->Output("Error: no sound exists for soundid %d\n", soundId);
        return -1;
    }
    // The stream manager plays the group, so a sound that plays from a mixer buffer can't join.
    if (!sound->StreamManaged()) {
        ErrorConsole->Output("Error: cannot play uncompressed sounds in a sync group\n");
        return -1;
    }
    if (!Audio_GroupAllows(soundId, *sound)) return -1;
    // Must come before the play request, as in Audio_StartVoice: the manager is handed the sound
    // with its path already looked up.
    sound->ResolveStreamPath();
    // No voice is involved, hence the source index -1. The member itself doesn't loop, starts at 0
    // s and uses listener mask 1.
    return OggAudio().PlaySound(-1, sound, false, 0.0f, 1, group);
}

void Audio_DebugDrawStreams(const AudioDebugDrawer& drawer) {
    OggAudio().DebugDraw(drawer);
}
