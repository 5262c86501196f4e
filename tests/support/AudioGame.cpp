#include "support/AudioGame.h"

#include <AL/alut.h>

#include <cstring>

#include "Files/Function/Function_Audio.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Option/Option_Main.h"
#include "Files/Run/Run_Services.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_State.h"
#include "Files/Sound/Audio_Wiring.h"
#include "Files/Sound/Sound_Hardware.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Sound/TNOpenAL/ALu.h"
#include "Win32/CommandLine.h"
#include "support/PostedEvents.h"

namespace tarn::test {

AudioGame::AudioGame(uint32_t frequency) : mixer_(AL_FORMAT_STEREO16, frequency) {
    ALuLastMixTime = 0; // no block has been mixed and no tick has run yet: nothing starts late
    Audio_SetTickTime(0);
    alutInitWithoutContext(nullptr, nullptr);
    Function_Free();
    InitAudioFunctions();
}

AudioGame::~AudioGame() {
    Sound_QuitHardware();
    Sound_FreeAll();
    TakePostedEvents(); // what the game posted and never ran (the blocks a queue still held, say)
    Audio_Tables() = AudioTables{}; // emitters and the voice id counter too: the next game starts fresh
    alutExit();
    Function_Free();
    Run_Services() = RunServices{};
    Option_Reset();
    CommandLine() = CommandLineOptions{};
}

bool AudioGame::Load(std::vector<uint8_t> data) {
    game_.Data() = std::move(data);
    RunnerServices& services = game_.Services();
    services.options = [](const GameChunk& chunk) { Option_Load(chunk); };
    Audio_InstallServices(services, Run_Services());
    if (!game_.BothPasses()) return false;
    Run_Services().prepareSounds(); // the sound hardware over the mixer's context, then the legacy sounds
    Audio_PrepareAll();
    return true;
}

std::vector<uint8_t> SineBytes(int32_t channels, int32_t frequency, uint32_t frames) {
    const std::vector<int16_t> samples = Sine16(channels, frequency, frames);
    std::vector<uint8_t> bytes(samples.size() * 2);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

} // namespace tarn::test
