/*
 * Plays the mix through SDL by pushing finished periods into an SDL device's queue from a thread
 * of its own. Construction starts SDL audio and rebuilds the list of outputs that every instance
 * shares; Open picks an entry from it, Reset sets the device running and Start launches the
 * thread. Each pass of the thread measures SDL's queue, mixes as many whole periods as fit into
 * blockBuffer and queues them. Open has to succeed before Reset, and the thread has to be joined
 * before the device is closed, because each pass uses sdlDevice_.
 */
#include "Files/Sound/TNOpenAL/ALCdevice_sdl.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "Files/Base/Console.h"
#include "Platform/MemoryManager.h"

namespace {
constexpr uint32_t kRingPeriods = 4;

std::vector<SdlOutputDevice>& List() {
    static std::vector<SdlOutputDevice> list;
    return list;
}

// Rebuilds the shared list, so pointers and references to earlier entries end here. A display name
// is cut at 1023 characters, but sdlName keeps the full text that SDL needs for opening.
void EnumerateOutputs() {
    List().clear();
    const int count = SDL_GetNumAudioDevices(0);
    for (int i = 0; i < count; ++i) {
        const char* sdlName = SDL_GetAudioDeviceName(i, 0);
        if (!sdlName) continue;
        char name[1024];
        std::snprintf(name, sizeof name, "%s via SDL", sdlName);
        List().push_back({name, sdlName});
    }
}

// The list must not be empty; Open checks that first. A name matches only in its full listed form,
// such as "Speakers via SDL"; a bare "Speakers" falls back to the first entry.
const SdlOutputDevice* ChooseOutput(const char* name) {
    const std::vector<SdlOutputDevice>& list = List();
    if (!name) return &list.front();
    for (const SdlOutputDevice& entry : list)
        if (entry.name == name) return &entry;
    ErrorConsole->Output("Unable to find output device \"%s\" defaulting to \"%s\"\n", name,
                         list.front().name.c_str());
    return &list.front();
}
} // namespace

ALCdevice_sdl::ALCdevice_sdl() {
    updateCount = kRingPeriods;
    audioStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (audioStarted_) EnumerateOutputs();
    else List().clear();
}

ALCdevice_sdl::~ALCdevice_sdl() {
    // The thread goes first, then the device it queues into, then SDL's audio, which is released
    // only if this object's own start succeeded.
    JoinThread();
    Close();
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const std::vector<SdlOutputDevice>& ALCdevice_sdl::DeviceList() {
    return List();
}

// Opens the named device at 48000 Hz, 16-bit stereo, 1600 frames a period; SDL may pick another
// frequency but neither the format nor the channels.
void ALCdevice_sdl::Open(const char* name) {
    if (List().empty()) {
        ErrorConsole->Output("No audio output devices found.  Will fallback to use dummy output.\n");
        ALCdevice_SetError(AL_INVALID_VALUE);
        return;
    }
    const SdlOutputDevice* output = ChooseOutput(name);
    // The zeroed spec leaves the callback null, which puts the device in SDL's queue mode;
    // SDL_QueueAudio works only in that mode.
    SDL_AudioSpec wanted{};
    wanted.freq = static_cast<int>(frequency);
    wanted.format = AUDIO_S16LSB;
    wanted.channels = 2;
    wanted.samples = static_cast<Uint16>(updateSize);
    SDL_AudioSpec obtained{};
    sdlDevice_ = SDL_OpenAudioDevice(output->sdlName.c_str(), 0, &wanted, &obtained,
                                     SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (sdlDevice_ == 0) {
        ErrorConsole->Output("Unable to create SDL audio device for device \"%s\" (%s)\n", name ? name : "",
                             SDL_GetError());
        ALCdevice_SetError(AL_INVALID_VALUE);
        return;
    }
    // The device may run at 44100 when 48000 was asked for, so the frequency it really got
    // replaces the wanted one.
    frequency = static_cast<uint32_t>(obtained.freq);
    openedName_ = output->name;
}

void ALCdevice_sdl::Close() {
    if (sdlDevice_ != 0) SDL_CloseAudioDevice(sdlDevice_);
    sdlDevice_ = 0;
}

void ALCdevice_sdl::Reset() {
    if (sdlDevice_ == 0) return ALCdevice_SetError(AL_INVALID_VALUE);
    // SDL opens a device paused; nothing is heard until this call.
    SDL_PauseAudioDevice(sdlDevice_, 0);
}

void ALCdevice_sdl::Start() {
    // Room for all four periods, because an empty queue makes QueueDuePeriods mix four in one
    // pass.
    const size_t ringBytes = size_t{kRingPeriods} * updateSize * FrameBytes();
    if (!blockBuffer) blockBuffer = MemAllocOrDie(ringBytes, __FILE__, __LINE__, true);
    if (!thread.Start(&ALCdevice_sdl::MixingThread, this)) {
        ErrorConsole->Output("Error %d creating the SDL mixing thread\n", thread.LastError());
        ALCdevice_SetError(AL_INVALID_VALUE);
    }
}

void ALCdevice_sdl::Stop() {
    // Joining before the pause means that no pass is still queueing when the device halts.
    JoinThread();
    if (sdlDevice_ != 0) SDL_PauseAudioDevice(sdlDevice_, 1);
}

int32_t ALCdevice_sdl::MixingThread(Thread* thread) {
    auto* device = static_cast<ALCdevice_sdl*>(thread->Data());
    while (!thread->StopRequested())
        if (!device->QueueDuePeriods()) Thread_Sleep(1);
    return 0;
}

bool ALCdevice_sdl::QueueDuePeriods() {
    const uint32_t period = updateSize * FrameBytes();
    const uint32_t queued = SDL_GetQueuedAudioSize(sdlDevice_);
    // The comparison keeps the unsigned subtraction from wrapping when more than four periods are
    // queued. With periods of 6400 bytes and 10000 bytes queued, the room is 25600 - 10000 =
    // 15600, which gives 2 whole periods.
    const uint32_t room = kRingPeriods * period > queued ? kRingPeriods * period - queued : 0;
    const uint32_t periods = room / period;
    if (periods == 0) return false;
    // When nothing was mixed, nothing is queued, and the false makes MixingThread sleep 1 ms
    // instead of spinning.
    if (!ALCdevice_MixBlock(this, blockBuffer, periods * updateSize)) return false;
    SDL_QueueAudio(sdlDevice_, blockBuffer, periods * period);
    return true;
}
