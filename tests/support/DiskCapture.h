// SDL's disk audio driver for the life of the object: its capture device reads the given 16-bit
// samples from a file (and silence after them) at the pace of the rate it is opened with, and its
// output goes to a file beside. Made before SDL's audio starts.
#pragma once

#include <cstdint>
#include <vector>

#include "support/ProcessEnvironment.h"
#include "support/TempFolder.h"

namespace tarn::test {

class DiskCapture {
public:
    explicit DiskCapture(const std::vector<int16_t>& samples);

    // 1, 2, 3, ... count: every sample tells its place, and none reads as silence.
    static std::vector<int16_t> Ramp(int16_t count);

private:
    TempFolder folder_;
    ScopedEnvironment driver_;
    ScopedEnvironment input_;
    ScopedEnvironment output_;
};

} // namespace tarn::test
