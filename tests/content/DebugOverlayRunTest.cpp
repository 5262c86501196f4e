// tarn run with "-debug" on an X display of the test's own: the window's own pixels show the debug
// overlay over the game, the timing bars between rows 10 and 20 with the white quarter ticks above
// and through them, and the frames-per-second line in white outlined in black at the top left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "support/FirstFrame.h"
#include "support/ProcessEnvironment.h"
#include "support/TempFolder.h"
#include "support/XDisplay.h"

namespace {
using namespace tarn::test;

constexpr uint32_t kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;

bool Near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 24) return false;
    return true;
}

TEST(DebugOverlayRun, TheWindowShowsTheTimingBarsAndTheFpsLine) {
    XDisplay display(1280, 720);
    if (!display.Ready()) GTEST_SKIP() << display.Problem();
    TempFolder folder;
    // A frame well after the start, when the frame rate has been counted.
    const ScopedEnvironment stopAt("TARN_STOP_SWAP", "90");
    // A player who turned filtering off: the game starts without antialiasing, which would spread a
    // one-pixel line over two columns.
    TempFolder saves;
    saves.Write("Pulo/SaveGame.sav", "[preferencias]\r\nfiltros=\"0.000000\"\r\n");
    const ScopedEnvironment dataHome("XDG_DATA_HOME", saves.Path().c_str());
    FirstFrameRun run(display, content_test::ProgramDir() + "/tarn", {"-inawindow", "-debug"}, folder);
    ASSERT_TRUE(run.Shown()) << run.Output();
    const ScreenArea& area = run.Area();
    const std::vector<uint32_t>& frame = run.Pixels();
    const auto at = [&](int x, int y) { return frame[static_cast<size_t>(y) * area.width + x]; };
    const std::string kept = KeepFrame("debug_overlay_run", frame, area.width, area.height);

    // The quarter ticks: white lines from row 8 down through the bars.
    // (A line along x = n lands on the pixel column n or n - 1.)
    for (const int x : {area.width / 4, area.width / 2, 3 * area.width / 4})
        EXPECT_TRUE(Near(at(x, 15), kWhite) || Near(at(x - 1, 15), kWhite)) << "tick at " << x << " in " << kept;
    // The bars: the step's markers in their colours along rows 10 to 19.
    int barPixels = 0;
    for (int x = 0; x < area.width; ++x) {
        const uint32_t p = at(x, 15);
        for (const uint32_t marker : {0xFF0000FFu, 0xFF00FFFFu, 0xFF008080u, 0xFF804040u})
            if (Near(p, marker)) ++barPixels;
    }
    EXPECT_GT(barPixels, 0) << "no bar in " << kept;
    // The fps line: white glyph pixels with their black outline in the top left corner.
    int white = 0, black = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 60; ++x) {
            white += Near(at(x, y), kWhite);
            black += Near(at(x, y), kBlack);
        }
    EXPECT_GT(white, 10) << kept;
    EXPECT_GT(black, 10) << kept;
}
} // namespace
