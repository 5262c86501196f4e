/*
 * Writes the samples to a raw file and points SDL at it through environment variables. The folder
 * is declared first, so it outlives the variables that name its files.
 */
#include "support/DiskCapture.h"

#include <string>

namespace tarn::test {

DiskCapture::DiskCapture(const std::vector<int16_t>& samples)
    : driver_("SDL_AUDIODRIVER", "disk"),
      input_(
          "SDL_DISKAUDIOFILEIN",
          folder_
              .Write("in.raw", std::string(reinterpret_cast<const char*>(samples.data()), samples.size() * 2))
              .c_str()),
      output_("SDL_DISKAUDIOFILE", folder_.File("out.raw").c_str()) {}

std::vector<int16_t> DiskCapture::Ramp(int16_t count) {
    std::vector<int16_t> samples(static_cast<size_t>(count));
    // Ramp(3) gives 1, 2, 3; a count of 32767 still fits.
    for (int16_t i = 0; i < count; ++i)
        samples[static_cast<size_t>(i)] = static_cast<int16_t>(i + 1);
    return samples;
}

} // namespace tarn::test
