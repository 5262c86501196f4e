// A mixer context of the runner's own made current on a device without a mixing thread (44.1 kHz),
// with the error console silenced, for the decoding benchmarks.
#pragma once

#include "Files/Base/Console.h"
#include "Files/Sound/TNOpenAL/ALCdevice.h"
#include "Files/Sound/TNOpenAL/ALu.h"

struct ThreadlessMixer {
    MemPtr<ALCdevice> device{MemNew<ALCdevice_struct>()};
    ALCcontext* context;
    DummyConsole quiet;
    tagIConsole* errors = ErrorConsole;
    ThreadlessMixer() {
        device->frequency = 44100;
        ALu_SetupPanning(device.get());
        context = alcCreateContext(device.get(), nullptr);
        alcMakeContextCurrent(context);
        ErrorConsole = &quiet;
    }
    ~ThreadlessMixer() {
        ErrorConsole = errors;
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
};
