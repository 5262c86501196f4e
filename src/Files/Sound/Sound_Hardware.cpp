#include "Files/Sound/Sound_Hardware.h"

#include <AL/alut.h>

#include "Files/Base/Console.h"
#include "Files/Run/Run_StepServices.h"
#include "Files/Sound/Audio_Main.h"
#include "Platform/MemoryManager.h"
#include "Win32/CommandLine.h"

namespace {
constexpr int kSoundTickPhase = 17;

MemPtr<SoundHardware>& Hardware() {
    static MemPtr<SoundHardware> hardware;
    return hardware;
}

// A pending mixer error and a pending freealut error, as the back end reports them after its calls.
void ReportErrors() {
    if (const ALenum error = alGetError()) ErrorConsole->Output("AL Error : %08x(%d)\n", error, error);
    if (const ALenum error = alutGetError()) ErrorConsole->Output("ALUT Error : %s\n", alutGetErrorString(error));
}
} // namespace

void SoundHardware::Init() {
    if (CommandLine().noAudio) return;
    initialised_ = true;
    alutInit(nullptr, nullptr);
    ReportErrors();
}

void SoundHardware::Quit() {
    if (!initialised_) return;
    Audio_Quit();
    alutExit();
    initialised_ = false;
}

void SoundHardware::Tick() {
    if (CommandLine().noAudio) return;
    Audio_CheckError("SoundHardware::Tick");
}

void Sound_InitHardware() {
    Hardware() = MakeMem<SoundHardware>();
    Hardware()->Init();
    Audio_Init();
}

void Sound_QuitHardware() {
    if (Hardware()) Hardware()->Quit();
    Hardware().reset();
}

void SoundTick() {
    if (CommandLine().noAudio) return;
    const StepServices& step = Step_Services();
    if (step.enginePhasePush) step.enginePhasePush(kSoundTickPhase);
    if (Hardware()) Hardware()->Tick();
    Audio_Tick();
    if (step.enginePhasePop) step.enginePhasePop();
}

bool Sound_Prepare() {
    return true;
}
