// Capture devices for the mixer while the object lives: the names it is given, each opening a
// device that has captured `pending` 16-bit samples (a ramp 0, 1, 2, ... continued across reads).
// One at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarn::test {

class FakeCapture {
public:
    explicit FakeCapture(std::vector<std::string> names);
    ~FakeCapture();
    FakeCapture(const FakeCapture&) = delete;
    FakeCapture& operator=(const FakeCapture&) = delete;

    // Samples the open devices have waiting.
    void Capture(int32_t samples) { pending_ += samples; }
    int32_t OpenDevices() const { return open_; }
    // Names the devices were opened with, in order.
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    struct Device;
    std::string names_;
    int32_t pending_ = 0;
    int16_t next_ = 0;
    int32_t open_ = 0;
    std::vector<std::string> opened_;
};

} // namespace tarn::test
