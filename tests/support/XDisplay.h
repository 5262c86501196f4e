// A private X display for tests that need a real window system: an Xvfb server of the test's own
// on a display number it picks itself and, when asked, a small window manager on it (evilwm, which
// scripts/deps installs). Both end, and are waited for, with the object. Pixels read from the
// screen are 0xAARRGGBB (alpha 255), rows top first.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

struct _XDisplay;

namespace tarn::test {

struct ScreenArea {
    int x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
};

class XDisplay {
public:
    // One screen of width x height at 24 bits.
    XDisplay(int width, int height);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // Whether the server came up; why not.
    bool Ready() const { return connection_ != nullptr; }
    const std::string& Problem() const { return problem_; }
    // ":N", for $DISPLAY.
    const std::string& Name() const { return name_; }
    // Starts the window manager and waits until it manages the screen; false (with Problem()) when
    // it did not.
    bool StartWindowManager();

    // The client area, on the screen, of the viewable top-level window that the process made; empty
    // while it has none.
    ScreenArea WindowOf(pid_t pid) const;
    // The screen's pixels in the area.
    std::vector<uint32_t> Capture(const ScreenArea& area) const;
    // Moves the pointer to a point of the screen.
    void MovePointer(int x, int y) const;

private:
    std::unique_ptr<ChildProcess> server_, manager_;
    _XDisplay* connection_ = nullptr;
    std::string name_, problem_;
};

} // namespace tarn::test
