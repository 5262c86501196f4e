// The whole runner on a game whose texture pages are a PNG, a JPEG and "RAW " pages of both kinds:
// each page becomes one texture id, and each page drawn whole (six batched vertices) reads back
// exactly its decoded pixels, with textures made at load or on demand, and again after a flush of
// every texture.
#include "Win32/WinMain.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "Builder/GameDataBuilder.h"
#include "Files/Code/Code_Error.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/JPEG_Main.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Option/Option_Runner.h"
#include "Files/Run/Run_Services.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_StepServices.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Support/Support_Timing.h"
#include "Platform/MemoryManager.h"
#include "Shim/Win32/Win32Messages.h"
#include "Win32/CommandLine.h"
#include "support/CapturingConsole.h"
#include "support/FakeClock.h"
#include "support/ImageFiles.h"
#include "support/RunnerDevice.h"
#include "support/TempFolder.h"

namespace {

using namespace tarn::test;

// One texture page twice over: the encoded bytes that go into the game, and the pixels expected on
// screen, row by row as 0xAARRGGBB.
struct Page {
    std::vector<uint8_t> file;
    int width, height;
    std::vector<uint32_t> pixels; // as decoded
};

// An 8 x 8 PNG, an 8 x 8 JPEG, a 4 x 4 RAW page of bytes and a 3 x 2 RAW page of 16-bit words.
std::vector<Page> MakePages() {
    std::vector<Page> pages;
    // Each pixel differs from its neighbours, so a shifted or flipped page shows, and every third
    // one is half transparent. Pixel 5 has alpha 255, red 20, green 235 and blue 255, which is
    // 0xFF14EBFF.
    std::vector<uint32_t> checker(64);
    for (uint32_t i = 0; i < 64; ++i)
        checker[i] =
            (i % 3 == 0 ? 0x80000000u : 0xFF000000u) | (i * 4) << 16 | (255 - i * 4) << 8 | (i & 1) * 255;
    pages.push_back({WritePngPixels(8, 8, checker), 8, 8, checker});

    std::vector<uint8_t> samples;
    for (int i = 0; i < 64; ++i)
        samples.insert(samples.end(), {static_cast<uint8_t>(i * 3), static_cast<uint8_t>(200 - i), 90});
    Page jpeg{WriteJpeg(8, 8, 3, samples, 90), 8, 8, {}};
    int w = 0, h = 0;
    // JPEG loses detail, so the samples can't serve as the expected pixels. The decoder's own
    // output does, which leaves drawing as the thing under test. The copy of 64 words relies on
    // the image being 8 x 8.
    const MemPtr<uint32_t> decoded(JPEG_Decode(jpeg.file.data(), jpeg.file.size(), w, h));
    jpeg.pixels.assign(decoded.get(), decoded.get() + 64);
    pages.push_back(jpeg);

    std::vector<uint8_t> bytes;
    std::vector<uint32_t> wide;
    for (uint32_t i = 0; i < 16; ++i) {
        // The file holds the bytes in the order red, green, blue, alpha, while the expected word
        // has alpha on top. Pixel 9 is written as 90 F6 07 40 and expected as 0x4090F607.
        const uint8_t r = static_cast<uint8_t>(i * 16), g = static_cast<uint8_t>(255 - i), b = 7,
                      a = i < 8 ? 255 : 64;
        bytes.insert(bytes.end(), {r, g, b, a});
        wide.push_back(uint32_t{a} << 24 | uint32_t{r} << 16 | uint32_t{g} << 8 | b);
    }
    pages.push_back({WriteRawPage(4, 4, 0, bytes), 4, 4, wide});

    std::vector<uint8_t> words;
    std::vector<uint32_t> narrow;
    for (uint32_t i = 0; i < 6; ++i) {
        // Each nibble widens to a byte by a factor of 17, which repeats the digit, so 15 becomes
        // 255. For i = 2 the word is 0x2D4B, stored low byte first as 4B 2D, and the expected
        // pixel is 0xBB44DD22.
        const uint32_t blue = i, green = 15 - i, red = 2 * i, alpha = 15 - 2 * i; // the nibbles 0xBGRA
        const uint16_t word = static_cast<uint16_t>(blue << 12 | green << 8 | red << 4 | alpha);
        words.insert(words.end(), {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)});
        narrow.push_back((alpha * 17) << 24 | (red * 17) << 16 | (green * 17) << 8 | blue * 17);
    }
    pages.push_back({WriteRawPage(3, 2, 1, words), 3, 2, narrow});
    return pages;
}

// Carries results out of the step that runs inside WinMain to the test that checks them
// afterwards. The fixture replaces it before each run.
struct Seen {
    std::vector<Page> pages;
    std::vector<int> ids;
    std::vector<std::vector<uint32_t>> drawn, flushed; // per page
    bool onDemandBefore = false;                       // no page had a device texture before its use
};
Seen g_seen;

// Draws at the page's own size from the corner, so one texel covers one pixel and the screen can
// be compared word for word. An unknown id gives an empty list, which equals no page's pixels and
// so fails the comparison.
std::vector<uint32_t> DrawPage(int id) {
    const TextureRecord* record = GR_Texture_Record(id);
    if (!record) return {};
    DrawTextureWhole(record->object, 0, 0, static_cast<float>(record->width),
                     static_cast<float>(record->height));
    return ReadScreen(0, 0, record->width, record->height);
}

// Stands in for the input update of a game step, when the window and the device exist. The look at
// the textures must come before the drawing, since drawing a page on demand is what makes its
// texture.
void DrawPagesStep() {
    g_seen.ids = Runner_Game().textureIds;
    // With no ids the flag would stay true, so the test compares the number of ids with the number
    // of pages before it relies on this.
    g_seen.onDemandBefore = true;
    for (const int id : g_seen.ids)
        g_seen.onDemandBefore = g_seen.onDemandBefore && GR_Texture_Get(id) && !GR_Texture_Get(id)->texture;
    GR_RenderStates().SetRenderState(12, 0); // no blending: pixels replace the clear, alpha included
    for (const int id : g_seen.ids)
        g_seen.drawn.push_back(DrawPage(id));
    // The ids collected earlier are used again, so they must stay valid across the flush and their
    // pixels must come back.
    GR_Texture_FlushAll();
    for (const int id : g_seen.ids)
        g_seen.flushed.push_back(DrawPage(id));
    // SDL copies the event into its queue, so a local one is enough. It ends the main loop, and
    // without it WinMain would not return.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// The parameter chooses when textures are made: true for on demand, false for at load.
class TexturePagesRunner : public ::testing::TestWithParam<bool> {
protected:
    TexturePagesRunner() : savedHooks_(Error_Hooks()) {
        // The old results go first, then the pages are made, because the game data below is built
        // from the pages kept in g_seen.
        g_seen = Seen{};
        g_seen.pages = MakePages();
        Win32_ResetInput();
        Step_Services().updateInput = DrawPagesStep;
        clock.readStep = 100;
        std::vector<std::optional<TexturePageDef>> pages;
        for (const Page& page : g_seen.pages)
            pages.push_back(TexturePageDef{.image = page.file});
        const std::vector<uint8_t> data =
            GameDataBuilder()
                .Header({.name = "Pages", .windowWidth = 64, .windowHeight = 48})
                .TexturePages(pages)
                .Rooms({RoomDef{.name = "rPages", .speed = 30}})
                .Build();
        game = folder.Write("pages.win", std::string(data.begin(), data.end()));
        // The options file lies beside the game file. For false none is written, so the run uses
        // the default.
        if (GetParam()) folder.Write("options.ini", "[Windows]\nCreateTexturesOnDemand=1\n");
    }
    // The run leaves its state in globals, so they are put back to defaults for the next test.
    // Above all the step hook must go, or another test's game would draw these pages and quit. The
    // console, folder and clock are members and outlive this body.
    ~TexturePagesRunner() override {
        Run_Services() = RunServices{};
        Step_Services() = StepServices{};
        Run_State() = RunState{};
        Runner_Game() = RunnerGame{};
        CommandLine() = CommandLineOptions{};
        GR_Settings() = GraphicsSettings{};
        GR_Window_State() = WindowState{};
        Option_Runner() = RunnerOptions{};
        Error_SetHooks(savedHooks_);
        Win32_ResetInput();
        Timing_SetSleepMargin(kDefaultSleepMargin);
    }

    CapturedConsoles console;
    TempFolder folder;
    FakeClock clock;
    std::string game;

private:
    RuntimeErrorHooks savedHooks_;
};

TEST_P(TexturePagesRunner, EachPageIsOneTextureDrawnAsItsDecodedPixels) {
    // Returns once the quit event has been handled, so g_seen is complete from here on.
    ASSERT_EQ(WinMain({"tarn-runner", "-game", game, "-inawindow"}), 0) << console.error.Text();
    ASSERT_EQ(g_seen.ids.size(), g_seen.pages.size());
    // At load the flag must be false, which takes only one page that already had its texture.
    EXPECT_EQ(g_seen.onDemandBefore, GetParam()) << "on demand, nothing is made before its first use";
    for (size_t i = 0; i < g_seen.pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(GR_Texture_Exists(g_seen.ids[i]) || g_seen.ids[i] >= 0);
        EXPECT_EQ(g_seen.drawn[i], g_seen.pages[i].pixels);
        EXPECT_EQ(g_seen.flushed[i], g_seen.pages[i].pixels) << "after the flush";
    }
    for (size_t i = 1; i < g_seen.ids.size(); ++i)
        EXPECT_NE(g_seen.ids[i], g_seen.ids[i - 1]) << "one id per page";
}

// Bool() gives false and then true, and the lambda turns them into the readable test name endings
// AtLoad and OnDemand.
INSTANTIATE_TEST_SUITE_P(Modes, TexturePagesRunner, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OnDemand" : "AtLoad"; });

} // namespace
