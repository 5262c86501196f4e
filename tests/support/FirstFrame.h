// A program run on an X display of the test's own (support/XDisplay) until its first frame is on
// the screen: it stops itself right after its first buffer swap (the stop-at-swap library, through
// LD_PRELOAD), the test reads the frame as the window shows it, and may let the program run on.
// The program is ended with the object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "support/XDisplay.h"

namespace tarn::test {

class FirstFrameRun {
public:
    // Waits up to `seconds` for the first frame. `folder` takes the program's output.
    FirstFrameRun(const XDisplay& display, const std::string& program, const std::vector<std::string>& arguments,
                  const TempFolder& folder, double seconds = 120);
    // Whether the frame was shown and read.
    bool Shown() const { return !pixels_.empty(); }
    // Where the window's client area is on the screen, and its pixels (0xAARRGGBB, rows top first).
    const ScreenArea& Area() const { return area_; }
    const std::vector<uint32_t>& Pixels() const { return pixels_; }
    // What the program has printed so far.
    std::string Output() const;
    // Lets the stopped program run on.
    void Continue();

private:
    std::string outputFile_;
    ChildProcess process_;
    ScreenArea area_;
    std::vector<uint32_t> pixels_;
};

// An area of the expected picture, in its own pixels.
struct PictureArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// The share of the frame's pixels (0 to 1) that differ in some channel by more than `tolerance`
// from the expected picture laid over the whole frame (sampled at the nearest pixel). The frame's
// pixels that fall on `ignored` are left out of the count (and of the whole it is a share of).
double DifferingShare(const std::vector<uint32_t>& frame, int width, int height, const std::vector<uint32_t>& expected,
                      int expectedWidth, int expectedHeight, int tolerance, PictureArea ignored = {});
// Writes the frame as `<name>.png` into $TMPDIR (or /tmp) for a look at it; returns the path.
std::string KeepFrame(const std::string& name, const std::vector<uint32_t>& frame, int width, int height);

} // namespace tarn::test
