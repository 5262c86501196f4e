/*
 * Opens and closes output and capture devices and mixes blocks for them. alcOpenDevice takes a
 * device through open, speaker layout, reset and start, and turns to the null device if the SDL
 * one reports an error on the way. Two kinds of error word exist: a process-wide one, cleared when
 * taken, and one in each device record, which capture opening relies on. ALCdevice_MixBlock
 * produces the sound, holding the device's pass lock and the context lock together.
 */
#include "Files/Sound/TNOpenAL/ALCdevice.h"

#include <atomic>

#include "Files/Base/Console.h"
#include "Files/Sound/TNOpenAL/AL_Context.h"
#include "Files/Sound/TNOpenAL/ALCdevice_null.h"
#include "Files/Sound/TNOpenAL/ALCdevice_sdl.h"
#include "Files/Sound/TNOpenAL/ALCdevice_sdlCapture.h"
#include "Files/Sound/TNOpenAL/ALu.h"

namespace {
constinit std::atomic<ALCenum> g_deviceError{0};
const ALCcaptureProvider* g_captureProvider = nullptr;

// Open, speaker layout, Reset and Start, each step only while no error has been recorded.
bool BringUp(ALCdevice* device) {
    device->Open("null");
    if (alGetError() != AL_NO_ERROR) return false;
    ALu_SetupPanning(device);
    if (alGetError() != AL_NO_ERROR) return false;
    device->Reset();
    if (alGetError() != AL_NO_ERROR) return false;
    device->Start();
    return alGetError() == AL_NO_ERROR;
}
} // namespace

ALCdevice_struct::~ALCdevice_struct() {
    // The thread has to be gone before the block buffer is freed.
    JoinThread();
    MemFree(blockBuffer);
}

// For 16-bit stereo this is 2 channels times 2 bytes, so 4.
uint32_t ALCdevice_struct::FrameBytes() const {
    return static_cast<uint32_t>(FormatChannels(format) * FormatSampleBytes(format));
}

void ALCdevice_struct::JoinThread() {
    thread.RequestStop();
    thread.Join();
}

void ALCdevice_SetError(ALCenum error) {
    g_deviceError.store(error, std::memory_order_relaxed);
}

ALCenum ALCdevice_TakeError() {
    // Reads and clears in one atomic step, so an error set by another thread at that moment is not
    // lost.
    return g_deviceError.exchange(0, std::memory_order_relaxed);
}

bool ALCdevice_MixBlock(ALCdevice* device, void* out, uint32_t frames) {
    // The pass lock is taken before the context lock; the reverse order elsewhere could deadlock.
    MutexHold pass(device->passLock);
    ALContextHold context;
    if (!context) return false;
    // Mixing comes first, since advancing moves the sources on by these same frames.
    ALu_MixSources(device, out, frames);
    ALu_AdvanceSources(device, frames);
    return true;
}

ALCdevice* alcOpenDevice(const ALCchar* /*name*/) {
    MemPtr<ALCdevice> device(MemNew<ALCdevice_sdl>());
    if (BringUp(device.get())) return device.release();
    // The failed device is destroyed before the null one is made. The null device's steps are not
    // checked, so it is returned whatever they report.
    device.reset();
    device.reset(MemNew<ALCdevice_null>());
    device->Open("null");
    ALu_SetupPanning(device.get());
    device->Reset();
    device->Start();
    return device.release();
}

ALCboolean alcCloseDevice(ALCdevice* device) {
    if (!device) return ALC_FALSE;
    // Stop and Close are virtual and need the complete object, so they run before the deletion.
    device->Stop();
    device->Close();
    MemDelete(device);
    return ALC_TRUE;
}

ALCenum alcGetError(ALCdevice* device) {
    // The device's own word, which stays set after being read, unlike the process-wide one.
    return device ? device->errorWord : ALC_NO_ERROR;
}

const ALCchar* alcGetString(ALCdevice* device, ALCenum parameter) {
    switch (parameter) {
    case ALC_DEVICE_SPECIFIER: return device ? "TNOpenAL Device" : nullptr;
    case ALC_CAPTURE_DEVICE_SPECIFIER:
        if (!device)
            return g_captureProvider ? g_captureProvider->names : ALCdevice_sdlCapture::DeviceNames();
        ErrorConsole->Output("TNOpenAl alcGetString currently does not support getting the name of a device\n");
        return nullptr;
    default:
        ErrorConsole->Output("TNOpenAl alcGetString currently does not support parameter %d\n", parameter);
        return nullptr;
    }
}

void alcGetIntegerv(ALCdevice* device, ALCenum parameter, ALCsizei size, ALCint* values) {
    if (parameter != ALC_CAPTURE_SAMPLES) {
        ErrorConsole->Output("TNOpenAl alcGetIntegerv currently does not support parameter %d\n", parameter);
        return;
    }
    if (device && values && size >= 1) values[0] = device->AvailableSamples();
}

void ALC_SetCaptureProvider(const ALCcaptureProvider* provider) {
    g_captureProvider = provider;
}

ALCdevice* alcCaptureOpenDevice(const ALCchar* name, ALCuint frequency, ALCenum format, ALCsizei bufferSize) {
    ALCdevice* device = nullptr;
    // An installed provider without an open function means no device at all; SDL is not tried in
    // its place.
    if (!g_captureProvider)
        device = MemNew<ALCdevice_sdlCapture>();
    else if (g_captureProvider->open)
        device = g_captureProvider->open(name, frequency, format, bufferSize);
    if (!device) return nullptr;
    device->OpenCapture(name, frequency, format, bufferSize);
    // OpenCapture returns nothing, so the error word is how it reports failure.
    if (device->errorWord == ALC_NO_ERROR) return device;
    MemDelete(device);
    return nullptr;
}

ALCboolean alcCaptureCloseDevice(ALCdevice* device) {
    // Closing null counts as success here, whereas alcCloseDevice answers ALC_FALSE for it.
    if (!device) return ALC_TRUE;
    device->StopCapture();
    device->CloseCapture();
    MemDelete(device);
    return ALC_TRUE;
}

void alcCaptureStart(ALCdevice* device) {
    if (device) device->StartCapture();
}

void alcCaptureStop(ALCdevice* device) {
    if (device) device->StopCapture();
}

void alcCaptureSamples(ALCdevice* device, ALCvoid* buffer, ALCsizei count) {
    if (device) device->CaptureSamples(buffer, count);
}
