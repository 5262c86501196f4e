#include "Files/Graphics_API/Graphics_Settings.h"

#include <chrono>
#include <thread>

GraphicsSettings& GR_Settings() {
    static GraphicsSettings settings;
    return settings;
}

int64_t GR_TimeMicros() {
    if (GR_Settings().timeMicros) return GR_Settings().timeMicros();
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void GR_SleepMicros(int64_t micros) {
    if (GR_Settings().sleepMicros) return GR_Settings().sleepMicros(micros);
    if (micros > 0) std::this_thread::sleep_for(std::chrono::microseconds(micros));
}
