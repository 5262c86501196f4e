/*
 * Releases what a sound record owns and finds the bundle path a streamed sound plays from, a
 * lookup that repeats until the file exists and then keeps its result.
 */
#include "Files/Base/StringHelpers.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Sound/Audio_Class.h"
#include "Files/Sound/TNOpenAL/TNOpenAL.h"

void CAudioSound::Free() {
    fileName.reset();
    streamPath.reset();
    if (mixerBuffer > 0) {
        const ALuint buffer = static_cast<ALuint>(mixerBuffer);
        alDeleteBuffers(1, &buffer);
    }
    mixerBuffer = -1;
}

void CAudioSound::ResolveStreamPath() {
    if (!streamed || streamPath || !fileName) return;
    if (FileExistsBundle(fileName.get()))
        streamPath = MemPtr<char>(StringDuplicate(MapBundlePath(fileName.get()).c_str()));
}
