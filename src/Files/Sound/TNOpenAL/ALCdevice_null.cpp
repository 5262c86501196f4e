#include "Files/Sound/TNOpenAL/ALCdevice_null.h"

#include "Files/Support/Support_Timing.h"
#include "Platform/MemoryManager.h"

ALCdevice_null::~ALCdevice_null() {
    JoinThread();
}

void ALCdevice_null::Start() {
    const size_t bytes = size_t{updateSize} * FrameBytes();
    if (!blockBuffer) blockBuffer = MemAllocOrDie(bytes, __FILE__, __LINE__, true);
    start_ = Timing_Time(); // read here, so that the clock's time at Start is the origin
    thread.Start(&ALCdevice_null::MixingThread, this);
}

void ALCdevice_null::Stop() {
    thread.RequestStop();
}

void ALCdevice_null::SetTap(ALCdevice_nullTap tap, void* user) {
    MutexHold pass(passLock);
    tap_ = tap;
    tapUser_ = user;
}

int32_t ALCdevice_null::MixingThread(Thread* thread) {
    auto* device = static_cast<ALCdevice_null*>(thread->Data());
    while (!thread->StopRequested()) device->MixDueBlocks();
    return 0;
}

// Every whole block that the clock says is due, or a 1 ms sleep when none is.
void ALCdevice_null::MixDueBlocks() {
    int64_t due = (Timing_Time() - start_) * frequency / 1000000;
    if (due < updateSize) {
        Thread_Sleep(1);
        return;
    }
    while (due >= updateSize) {
        {
            MutexHold pass(passLock);
            if (ALCdevice_MixBlock(this, blockBuffer, updateSize) && tap_)
                tap_(tapUser_, blockBuffer, updateSize);
        }
        due -= updateSize;
        start_ += int64_t{updateSize} * 1000000 / frequency;
    }
}
