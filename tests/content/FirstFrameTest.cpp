// tarn itself, with the game's data file it carries, on an X display of the test's own: in a
// window and full screen, without a window manager and with one, its first frame (room_intro) is
// the content tool's preview of that room laid over the whole window (but for the animated logos
// in its middle).
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "support/FirstFrame.h"
#include "support/ImageFiles.h"
#include "support/TempFolder.h"
#include "support/XDisplay.h"

namespace {
using namespace tarn::test;

struct FrameCase {
    const char* name;
    bool inAWindow, windowManager;
    int windowWidth, windowHeight; // the client area the window system gives
};
void PrintTo(const FrameCase& c, std::ostream* out) {
    *out << c.name;
}

class TarnFirstFrame : public ::testing::TestWithParam<FrameCase> {
protected:
    void SetUp() override {
        display_ = std::make_unique<XDisplay>(1280, 720);
        if (!display_->Ready()) GTEST_SKIP() << display_->Problem();
        if (GetParam().windowManager) { ASSERT_TRUE(display_->StartWindowManager()) << display_->Problem(); }
    }
    std::unique_ptr<XDisplay> display_;
    TempFolder folder_;
};

TEST_P(TarnFirstFrame, IsThePreviewOfTheFirstRoom) {
    const FrameCase& c = GetParam();
    int previewWidth = 0, previewHeight = 0;
    const std::vector<uint32_t> preview =
        DecodeImageFile(content_test::BuiltDir() + "/rooms/room_intro.png", previewWidth, previewHeight);
    ASSERT_EQ(previewWidth, 960);
    ASSERT_EQ(previewHeight, 540);
    const std::vector<std::string> arguments = c.inAWindow ? std::vector<std::string>{"-inawindow"}
                                                           : std::vector<std::string>{};
    FirstFrameRun run(*display_, content_test::ProgramDir() + "/tarn", arguments, folder_);
    ASSERT_TRUE(run.Shown()) << run.Output();
    const ScreenArea& area = run.Area();
    EXPECT_EQ(area.width, c.windowWidth);
    EXPECT_EQ(area.height, c.windowHeight);
    // The logo and its name line in the middle are the game's: centred on the view in the first
    // step and animated, so not where the room places them; the background around them is the room's.
    const PictureArea logos{350, 80, 260, 370};
    const double share =
        DifferingShare(run.Pixels(), area.width, area.height, preview, previewWidth, previewHeight, 48, logos);
    EXPECT_LT(share, 0.02) << "the frame is in "
                           << KeepFrame(std::string("room_intro_") + c.name, run.Pixels(), area.width, area.height);
}

INSTANTIATE_TEST_SUITE_P(Cases, TarnFirstFrame,
                         ::testing::Values(FrameCase{"InAWindow", true, false, 960, 540},
                                           FrameCase{"FullScreenAskedButNotGiven", false, false, 960, 540},
                                           FrameCase{"InAWindowManaged", true, true, 960, 540},
                                           FrameCase{"FullScreenManaged", false, true, 1280, 720}),
                         [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

} // namespace
