// Audio streams: Ogg files on disk that play like streamed assets under ids of their own.
#include <string>

#include "Files/Base/Console.h"
#include "Files/Base/StringHelpers.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_RunTime.h"
#include "Files/Sound/Audio_State.h"

namespace {
constexpr size_t kMaxStreamPath = 2048;
} // namespace

int32_t Audio_CreateStream(const char* name) {
    // A null name gives an empty path and so ends in the same error as a missing file.
    const std::string path = name ? MapExistingPath(name) : std::string();
    if (path.empty() || path.size() >= kMaxStreamPath) {
        ErrorConsole->Output("audio_create_stream : could not file file '%s'\n", name ? name : "");
        return -1;
    }
    std::vector<MemPtr<CAudioSound>>& streams = Audio_Tables().streamSounds;
    const int32_t slot = Audio_TakeSlot(streams, 1);
    // This reference is taken after Audio_TakeSlot, because growing the vector would leave an
    // earlier one dangling.
    MemPtr<CAudioSound>& stream = streams[static_cast<size_t>(slot)];
    stream = MakeMem<CAudioSound>();
    stream->mixerBuffer = 0;
    stream->length = 0.0f;
    stream->streamed = true;
    stream->compressed = true;
    stream->fileName = MemPtr<char>(StringDuplicate(path.c_str()));
    // With the path set here, ResolveStreamPath returns at once and never searches the bundle for
    // a file that was already mapped.
    stream->streamPath = MemPtr<char>(StringDuplicate(path.c_str()));
    const int32_t id = kStreamSoundBase + slot;
    ErrorConsole->Output("create stream %d\n", id);
    return id;
}

int32_t Audio_DestroyStream(int32_t id) {
    if (id < kStreamSoundBase || id >= kVoiceIdBase) {
        ErrorConsole->Output("audio_destroy_stream : Invalid stream id: %d\n", id);
        return -1;
    }
    std::vector<MemPtr<CAudioSound>>& streams = Audio_Tables().streamSounds;
    const size_t slot = static_cast<size_t>(id - kStreamSoundBase);
    // A second destroy of the same stream ends here with -1.
    if (slot >= streams.size() || !streams[slot] || streams[slot]->destroyed) return -1;
    Audio_StopVoicesOfSound(id);
    // The record stays in its slot, as the stream manager may still be using it. Until it is
    // freed, the slot isn't empty and its id can't go to a new stream.
    streams[slot]->destroyed = true;
    return 1;
}
