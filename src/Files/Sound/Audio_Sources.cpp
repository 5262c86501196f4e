// The pool of mixer sources, the audio tick time, the mixer error check and the length of fades.
#include <algorithm>
#include <atomic>
#include <vector>

#include "Files/Base/Console.h"
#include "Files/Run/Run_GameClock.h"
#include "Files/Run/Run_Services.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Ogg.h"

namespace {
// Made on first use. A voice's sourceIndex is an index into this pool.
std::vector<ALuint>& Pool() {
    static std::vector<ALuint> pool;
    return pool;
}

// Relaxed order is enough: the time is a value by itself, and no other data is published through
// it.
constinit std::atomic<int64_t> g_tickTime{0};
} // namespace

void Audio_CreateSources(int32_t count) {
    std::vector<ALuint>& pool = Pool();
    pool.assign(static_cast<size_t>(count > 0 ? count : 0), 0);
    alGenSources(count, pool.data());
    if (const ALenum error = alGetError()) ErrorConsole->Output("Error creating audio sources %d\n", error);
    // The stream manager gets the same count because voices pass it their indexes into this pool.
    OggAudio().Init(COggAudio::kWorkers, count);
    Audio_CheckError("Audio_CreateSources");
}

void Audio_DeleteSources() {
    std::vector<ALuint>& pool = Pool();
    // Buffers are detached first, since OpenAL refuses to delete a buffer that a source still
    // holds.
    for (const ALuint source : pool) alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(static_cast<ALsizei>(pool.size()), pool.data());
    pool.clear();
    pool.shrink_to_fit();
}

int32_t Audio_SourceCount() {
    return static_cast<int32_t>(Pool().size());
}

ALuint Audio_SourceName(int32_t index) {
    // 0 is never the name of a generated source, so it can stand for an index outside the pool.
    return index >= 0 && index < Audio_SourceCount() ? Pool()[static_cast<size_t>(index)] : 0;
}

int64_t Audio_TickTime() {
    return g_tickTime.load(std::memory_order_relaxed);
}

void Audio_SetTickTime(int64_t microseconds) {
    g_tickTime.store(microseconds, std::memory_order_relaxed);
}

void Audio_CheckError(const char* text) {
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR) return;
    if (text) ErrorConsole->Output("OpenAL error: %d (%s)\n", error, text);
    else ErrorConsole->Output("OpenAL error: %d\n", error);
}

int32_t Audio_FadeFrames(int32_t milliseconds) {
    double rate = 30.0;
    if (Runner_Game().header.layerMode) {
        rate = Run_GameClock().GetFps();
    } else if (const RunServices& services = Run_Services(); services.roomSpeed && services.roomSpeed()) {
        rate = *services.roomSpeed();
    }
    // Written as a negation so that a NaN rate also becomes 1.
    if (!(rate >= 1.0)) rate = 1.0; // a room speed of 0 or less counts as 1, as the frame loop does
    // Whole milliseconds: at 60 frames per second a frame counts as 16 ms, so a fade of 500 ms
    // takes 500 / 16 = 31 frames. Above 1000 frames per second the quotient would be 0, and the
    // minimum of 1 keeps the next line from dividing by zero. A fade of 0 ms still takes one
    // frame.
    const int32_t frameMs = std::max(1, static_cast<int32_t>(1000.0 / rate));
    return std::max(1, milliseconds / frameMs);
}
