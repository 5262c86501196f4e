/*
 * Starts a program that stops itself at its first swap, then finds its window and copies the
 * pixels while the picture holds still. The constructor does all the waiting; if the stop does not
 * come in time the pixels stay empty, and Shown reports that. The free functions work on such a
 * pixel array, one to compare it with an expected picture and one to save it as a PNG.
 */
#include "support/FirstFrame.h"

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "support/ImageFiles.h"
#include "support/OffscreenDevice.h"

namespace tarn::test {

namespace {

// The program draws on the test's display and stops at its first swap; a sanitizer build's runtime
// then does not come first among the loaded libraries, which it would otherwise refuse.
std::vector<std::string> FrameEnvironment(const XDisplay& display) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Options already set are kept in front: "a=1" becomes "a=1:verify_asan_link_order=0".
    return {"DISPLAY=" + display.Name(), "SDL_VIDEODRIVER=x11", "LD_PRELOAD=" TARN_TEST_STOP_AT_SWAP,
            "ASAN_OPTIONS=" + std::string(asan && *asan ? std::string(asan) + ":" : "") + "verify_asan_link_order=0"};
}

// The program's window once it is viewable (the swap that stopped it came after it was shown).
ScreenArea AwaitWindow(const XDisplay& display, pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Asks once before the loop, so a window that is already viewable costs no sleep. After the
    // deadline the area returned is empty.
    ScreenArea area = display.WindowOf(pid);
    while (area.Empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        area = display.WindowOf(pid);
    }
    return area;
}

} // namespace

FirstFrameRun::FirstFrameRun(const XDisplay& display, const std::string& program,
                             const std::vector<std::string>& arguments, const TempFolder& folder, double seconds)
    : outputFile_(folder.File("output.txt")),
      process_(program, arguments, ChildOptions{.environment = FrameEnvironment(display), .output = outputFile_}) {
    // The output path is declared before the process, which needs it to be ready when it starts.
    if (!process_.AwaitStop(seconds)) return;
    area_ = AwaitWindow(display, process_.Pid());
    pixels_ = display.Capture(area_);
}

std::string FirstFrameRun::Output() const {
    std::ifstream in(outputFile_);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void FirstFrameRun::Continue() {
    // Signals just a process that was started and has not ended, so there is a live pid to send
    // to.
    if (process_.Started() && !process_.Ended()) kill(process_.Pid(), SIGCONT);
}

double DifferingShare(const std::vector<uint32_t>& frame, int width, int height, const std::vector<uint32_t>& expected,
                      int expectedWidth, int expectedHeight, int tolerance, PictureArea ignored) {
    // A frame that does not match its stated size counts as wholly different rather than being
    // read out of range. The expected picture must hold expectedWidth * expectedHeight pixels.
    if (width <= 0 || height <= 0 || frame.size() != static_cast<size_t>(width) * height || expected.empty())
        return 1;
    const auto isIgnored = [&ignored](int ex, int ey) {
        // The right and bottom edges are outside, so the default area of zero size ignores
        // nothing.
        return ex >= ignored.x && ex < ignored.x + ignored.width && ey >= ignored.y && ey < ignored.y + ignored.height;
    };
    size_t differing = 0, counted = 0;
    for (int y = 0; y < height; ++y) {
        const int ey = static_cast<int>((y + 0.5) * expectedHeight / height);
        for (int x = 0; x < width; ++x) {
            // Samples at the pixel's centre: for a frame 200 wide over a picture 100 wide, x = 3
            // gives 3.5 * 100 / 200 = 1.75, so column 1. The last centre still falls inside the
            // picture.
            const int ex = static_cast<int>((x + 0.5) * expectedWidth / width);
            if (isIgnored(ex, ey)) continue;
            ++counted;
            if (!PixelNear(frame[static_cast<size_t>(y) * width + x],
                           expected[static_cast<size_t>(ey) * expectedWidth + ex], tolerance))
                ++differing;
        }
    }
    // With 4 pixels, 1 ignored and 1 differing, the share is 1/3. When everything is ignored the
    // result is 0, without a division by zero.
    return counted ? static_cast<double>(differing) / counted : 0;
}

std::string KeepFrame(const std::string& name, const std::vector<uint32_t>& frame, int width, int height) {
    const char* folder = std::getenv("TMPDIR");
    const std::string path = std::string(folder && *folder ? folder : "/tmp") + "/" + name + ".png";
    const std::vector<uint8_t> png = WritePngPixels(width, height, frame);
    // The stream is a temporary, closed at the end of this statement, so the data is flushed
    // before the path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                static_cast<std::streamsize>(png.size()));
    return path;
}

} // namespace tarn::test
