/*
 * Installs a capture provider whose devices draw on the counters of one FakeCapture. The open
 * callback captures nothing and finds that object through g_capture. Open devices share the
 * pending samples and the ramp, and must be closed before the object goes, because their
 * destructor writes to it.
 */
#include "support/FakeCapture.h"

#include <algorithm>

#include "Files/Sound/TNOpenAL/ALCdevice.h"
#include "Platform/MemoryManager.h"

namespace tarn::test {
namespace {
FakeCapture* g_capture = nullptr;
ALCcaptureProvider g_provider;
} // namespace

struct FakeCapture::Device final : ALCdevice_struct {
    explicit Device(FakeCapture& owner) : owner(owner) { ++owner.open_; }
    ~Device() override { --owner.open_; }
    ALCint AvailableSamples() override { return owner.pending_; }
    void CaptureSamples(void* buffer, ALCsizei count) override {
        auto* samples = static_cast<int16_t*>(buffer);
        // With 5 samples pending and 8 asked for, 5 are written and the rest of the buffer is left
        // alone.
        const int32_t taken = std::min<int32_t>(count, owner.pending_);
        for (int32_t i = 0; i < taken; ++i)
            samples[i] = owner.next_++;
        owner.pending_ -= taken;
    }
    FakeCapture& owner;
};

FakeCapture::FakeCapture(std::vector<std::string> names) {
    for (const std::string& name : names)
        names_ += name + '\0';
    // The list ends with an extra NUL: "A" and "B" become "A\0B\0\0".
    names_ += '\0';
    g_capture = this;
    g_provider.names = names_.c_str();
    g_provider.open = [](const char* name, ALCuint, ALCenum, ALCsizei) -> ALCdevice* {
        g_capture->opened_.push_back(name);
        return MemNew<Device>(*g_capture);
    };
    ALC_SetCaptureProvider(&g_provider);
}

FakeCapture::~FakeCapture() {
    ALC_SetCaptureProvider(nullptr);
    g_capture = nullptr;
}

} // namespace tarn::test
