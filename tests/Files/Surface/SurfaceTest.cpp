// Surfaces through the registry on the runner's device: targets and their stack beside the device's
// levels, draws, pixel reads, PNG saves, copies, the application surface, device resets and the
// buffers' surface access.
#include "Files/Surface/Surface_Main.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Graphics.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/Graphics_RenderTargetM.h"
#include "Files/Platform/TBitmap.h"
#include "Win32/SavePrePend.h"
#include "support/BuiltinCall.h"
#include "support/CapturingConsole.h"
#include "support/ErrorCapture.h"
#include "support/ImageFiles.h"
#include "support/OffscreenDevice.h"
#include "support/RunnerDevice.h"
#include "support/TempFolder.h"

namespace {
namespace fs = std::filesystem;
using tarn::test::CallBuiltinByName;
using tarn::test::CallReal;
using tarn::test::DecodeImageFile;
using tarn::test::ErrorCapture;

// Side of the square screen in pixels.
constexpr int kWindow = 160;
// Alpha, red, green, blue from the top byte down, as the device's pixel reads and decoded files
// give them. GR_D3D_Clear and the surface_getpixel functions use the other order, with red in the
// lowest byte.
constexpr uint32_t kRed = 0xFFFF0000, kBlack = 0xFF000000;
// A blend colour that leaves the drawn pixels unchanged.
constexpr double kWhite = 0xFFFFFF;

// Gives each test a cleared screen, a function registry filled by the two Init calls, and a red
// texture to draw with. The tests go through the built-in functions by name, as a game would, and
// read results back from the device.
class Surfaces : public ::testing::Test {
protected:
    Surfaces() : device(kWindow, kWindow) {
        Function_Free();
        InitGraphicsFunctions();
        InitBufferFunctions();
        Surface_InstallServices();
        Win32_SetSavePrePend(save.Name());
        device.Clear(kBlack);
        // One pixel is enough, since DrawWhole stretches it to the size asked for.
        red = GR_Texture_Get(GR_Texture_CreateFromPixels(1, 1, &kRed, 4));
    }
    ~Surfaces() override {
        // Surfaces are freed here because the device member is still alive in the destructor's
        // body; members go only after it.
        Surface_FreeAll();
        Buffer_FreeAll();
        Win32_SetSavePrePend("");
        Function_Free();
    }
    // Returns the new surface's id, or -1 when the size is refused.
    static int Create(int width = 16, int height = 16) {
        return static_cast<int>(CallReal("surface_create", {double(width), double(height)}));
    }
    // A PNG written into the save folder, decoded.
    std::vector<uint32_t> Saved(const char* name, int& width, int& height) const {
        return DecodeImageFile((save.Path() / name).string(), width, height);
    }

    // Declared first, so it is destroyed after the other members.
    RunnerDevice device;
    tarn::test::TempFolder save;
    tarn::test::CapturedConsoles consoles;
    // Looked up by the texture's id and not released by this class.
    TextureObject* red = nullptr;
};

// Draws into a surface, then draws the surface onto the screen, and checks both sides. Drawing
// must reach the current target alone, and resetting it must bring the screen back.
TEST_F(Surfaces, DrawnIntoClearedAndDrawnScaledOntoTheScreen) {
    ASSERT_TRUE(device.Ok());
    const int s = Create(64, 64);
    ASSERT_GE(s, 0);
    EXPECT_EQ(CallReal("surface_set_target", {double(s)}), 1);
    GR_D3D_Clear(0x800000FF, 1, 0, 1); // half-alpha red
    device.DrawWhole(red, 8, 8, 4, 4);
    EXPECT_EQ(CallReal("surface_reset_target"), 1);
    EXPECT_EQ(device.Read(8, 8, 1, 1), std::vector<uint32_t>{kBlack}) << "the screen was not drawn into";

    // 4278190335 is 0xFF0000FF, opaque red with red in the low byte. The plain call leaves out the
    // alpha, which gives 255.
    EXPECT_EQ(CallReal("surface_getpixel_ext", {double(s), 9, 9}), 4278190335.0);
    EXPECT_EQ(CallReal("surface_getpixel", {double(s), 9, 9}), 255);
    EXPECT_EQ(CallReal("surface_getpixel_ext", {double(s), 0, 0}), double(0x800000FFu));
    EXPECT_EQ(CallReal("surface_getpixel_ext", {double(s), 64, 0}), 0) << "outside the surface";

    // At scale 2 the red square at 8 to 11 covers 16 to 23, so (16, 16) and (23, 23) are its
    // corners.
    CallReal("draw_surface_ext", {double(s), 0, 0, 2, 2, 0, kWhite, 1});
    const std::vector<uint32_t> shown = device.Read(0, 0, 128, 128);
    // Rows are 128 wide, as in the read above, not the width of the screen.
    const auto at = [&](int x, int y) { return shown[size_t(y) * 128 + x]; };
    EXPECT_EQ(at(16, 16), kRed);
    EXPECT_EQ(at(23, 23), kRed);
    // Alpha 0x80 over black leaves about half of 255 in red, 0x80. Setting the alpha bits takes
    // the screen's own alpha out of the comparison, and 2 steps of rounding are allowed.
    EXPECT_TRUE(PixelNear(at(2, 2) | kBlack, 0xFF800000, 2))
        << std::hex << at(2, 2) << " half red over black";
    EXPECT_EQ(device.Read(130, 130, 1, 1), std::vector<uint32_t>{kBlack}) << "scaled to 128 x 128";
}

// A surface is saved with its own alpha, while the screen is saved with alpha 255 whatever the
// device holds. Parts are clipped to the picture, and a part wholly outside writes no file.
TEST_F(Surfaces, SavesKeepTheSurfacesAlphaAndTheScreensIsOpaque) {
    const int s = Create(16, 8);
    CallReal("surface_set_target", {double(s)});
    GR_D3D_Clear(0x800000FF, 1, 0, 1);
    device.DrawWhole(red, 0, 0, 2, 2);
    CallReal("surface_reset_target");
    CallBuiltinByName("surface_save", {double(s), std::string("surface.png")});
    int width = 0, height = 0;
    std::vector<uint32_t> pixels = Saved("surface.png", width, height);
    ASSERT_EQ(pixels.size(), 16u * 8u);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(pixels[0], kRed);
    // Column 5 of the first row lies outside the 2 x 2 red square, so it shows the
    // half-transparent clear colour.
    EXPECT_EQ(pixels[5], 0x80FF0000u) << "alpha kept";

    CallBuiltinByName("surface_save_part", {double(s), std::string("part.png"), 1.0, 0.0, 4.0, 2.0});
    pixels = Saved("part.png", width, height);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 2);
    // The part starts at column 1: its first pixel is the last red column, its second the
    // background.
    EXPECT_EQ((std::vector<uint32_t>{pixels[0], pixels[1]}), (std::vector<uint32_t>{kRed, 0x80FF0000u}));

    device.Clear(0x40102030);
    CallBuiltinByName("screen_save", {std::string("screen.png")});
    pixels = Saved("screen.png", width, height);
    ASSERT_EQ(width, kWindow);
    EXPECT_EQ(pixels[0], 0xFF102030u) << "alpha 255";

    // Columns -10 to 9 are asked for, and the 10 that exist are saved.
    CallBuiltinByName("screen_save_part", {std::string("left.png"), -10.0, 0.0, 20.0, 5.0});
    Saved("left.png", width, height);
    EXPECT_EQ(width, 10);
    EXPECT_EQ(height, 5);
    CallBuiltinByName("screen_save_part", {std::string("outside.png"), double(kWindow), 0.0, 20.0, 5.0});
    EXPECT_FALSE(fs::exists(save.Path() / "outside.png"));
}

// The surface stack and the device's render target stack have to grow and shrink together. A
// refused ninth target must change neither, or the resets that follow would leave the device on
// the wrong target.
TEST_F(Surfaces, EightNestedTargetsThenTheNinthIsRefusedAndTheStacksStayInStep) {
    ErrorCapture errors;
    // The device has levels of its own, so the counts are compared with this starting value and
    // not with zero.
    const int levels = GR_RenderTarget_State().count;
    int ids[9];
    for (int& id : ids)
        id = Create(8, 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(CallReal("surface_set_target", {double(ids[i])}), 1) << i;
    EXPECT_EQ(CallReal("surface_set_target", {double(ids[8])}), 0);
    EXPECT_NE(
        errors.LastReport().find("surface stack is full - ensure surface_reset_target() is called for each "
                                 "surface_set_target()."),
        std::string::npos);
    EXPECT_EQ(Surface_StackDepth(), 8);
    EXPECT_EQ(GR_RenderTarget_State().count, levels + 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(CallReal("surface_reset_target"), 1) << i;
    // One reset too many answers 0 and leaves the device's levels alone.
    EXPECT_EQ(CallReal("surface_reset_target"), 0) << "nothing left to reset";
    EXPECT_EQ(Surface_StackDepth(), 0);
    EXPECT_EQ(GR_RenderTarget_State().count, levels);
    device.DrawWhole(red, 0, 0, 1, 1);
    EXPECT_EQ(device.Read(0, 0, 1, 1), std::vector<uint32_t>{kRed}) << "drawing reaches the screen again";
}

// With b set on top of a, a is still needed once b is reset, so freeing it is refused with a
// console message. When a is the current target itself, freeing resets it first.
TEST_F(Surfaces, ASurfaceHeldByADeeperLevelStaysUntilItIsNoLongerHeld) {
    ErrorCapture errors;
    const int a = Create(), b = Create();
    CallReal("surface_set_target", {double(a)});
    CallReal("surface_set_target", {double(b)});
    CallReal("surface_free", {double(a)});
    EXPECT_EQ(CallReal("surface_exists", {double(a)}), 1);
    EXPECT_TRUE(consoles.error.Contains("Cannot free this surface - call surface_reset_target before calling "
                                        "surface_free"));
    CallReal("surface_reset_target");
    device.DrawWhole(red, 0, 0, 16, 16);
    CallReal("surface_free", {double(a)}); // the current target: reset once, then freed
    EXPECT_EQ(CallReal("surface_exists", {double(a)}), 0);
    EXPECT_EQ(Surface_StackDepth(), 0);
    // Shows that the reset inside surface_free reached the device too: drawing lands on the
    // screen.
    device.DrawWhole(red, 0, 0, 1, 1);
    EXPECT_EQ(device.Read(0, 0, 1, 1), std::vector<uint32_t>{kRed});
    EXPECT_EQ(CallReal("surface_exists", {double(b)}), 1);
}

// Ids are not reused, so an id kept after its surface was freed finds nothing instead of someone
// else's surface. Negative and oversized sizes give -1 and a console message; a zero size is
// raised as an error.
TEST_F(Surfaces, IdsMoveForwardAndSizesAreChecked) {
    ErrorCapture errors;
    const int first = Create();
    CallReal("surface_free", {double(first)});
    const int second = Create();
    EXPECT_GT(second, first);
    EXPECT_EQ(CallReal("surface_get_width", {double(second)}), 16);
    EXPECT_EQ(CallReal("surface_get_width", {double(first)}), -1);

    for (const auto& [width, height] : {std::pair{-4, 16}, {16, -1}, {100000, 16}}) {
        consoles.error.Clear();
        EXPECT_EQ(Create(width, height), -1) << width << "x" << height;
        EXPECT_NE(consoles.error.Text().find("Cannot create a surface"), std::string::npos);
    }
    Create(0, 16);
    // The three refusals above did not count as raised errors, so this is the first.
    EXPECT_EQ(errors.Count(), 1) << "a zero size is raised";
    EXPECT_EQ(errors.LastMessage(), "Can't create a surface with either a width or height of 0");

    consoles.error.Clear();
    EXPECT_EQ(Surface_GetBitmap(second, 0, 0, 100000, 1), nullptr) << "no huge block";
    // 8 + 16 = 24 runs past the 16-pixel surface. The bitmap still has the size asked for, and the
    // overrun is reported on the console.
    const MemPtr<TBitmap> bitmap = Surface_GetBitmap(second, 8, 8, 16, 16);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetWidth(), 16);
    EXPECT_NE(
        consoles.error.Text().find("Trying to grab data from outside surface bounds: x = 8, y = 8, w = 16, "
                                   "h = 16"),
        std::string::npos);
}

// A missing surface or a bad size reports an error message and goes on; the resize then answers
// undefined and not a number.
TEST_F(Surfaces, MissingSurfacesAndResizes) {
    ErrorCapture errors;
    CallReal("draw_surface", {99, 0, 0});
    EXPECT_EQ(errors.LastMessage(), "Trying to use non-existing surface.");
    const int s = Create();
    for (const double side : {0.0, 8193.0}) {
        EXPECT_EQ(CallBuiltinByName("surface_resize", {double(s), side, 16.0}), "undefined");
        EXPECT_EQ(errors.LastMessage(), "Invalid surface dimensions");
    }
    EXPECT_EQ(CallBuiltinByName("surface_resize", {99.0, 16.0, 16.0}), "undefined");
    EXPECT_EQ(errors.LastMessage(), "Surface does not exist");
    EXPECT_EQ(CallReal("surface_resize", {double(s), 32, 8}), 1);
    EXPECT_EQ(CallReal("surface_get_width", {double(s)}), 32);
    EXPECT_EQ(CallReal("surface_get_height", {double(s)}), 8);
    EXPECT_EQ(CallReal("surface_create_ext", {1, 1, 1}), -1);
    EXPECT_EQ(errors.LastMessage(), "surface_create_ext() not supported");
    // The messages above were still captured, so LastMessage changes without the count going up.
    EXPECT_EQ(errors.Count(), 0) << "none of these is fatal";
}

// The surface whose id is in the application record follows other rules: a game's surface_free is
// ignored, and its surface_resize is just noted for the room draw to apply. The test plays the
// room draw's part by calling Surface_Create and Surface_Resize directly.
TEST_F(Surfaces, TheApplicationSurfaceIsKeptApart) {
    EXPECT_EQ(CallReal("surface_get_width", {double(kNoApplicationSurface)}), -1)
        << "before the first room draw";
    const int id = Create(32, 16);
    // From here on the id means the application surface, and the size reported is the cached one,
    // not that of the surface just created.
    Surface_Application().id = id;
    EXPECT_EQ(CallReal("surface_get_width", {double(id)}), -1)
        << "the cached size until the room draw makes it";
    ASSERT_EQ(Surface_Create(32, 16, id), id);
    EXPECT_EQ(CallReal("surface_get_height", {double(id)}), 16);
    CallReal("surface_free", {double(id)});
    EXPECT_EQ(CallReal("surface_exists", {double(id)}), 1);
    EXPECT_EQ(CallReal("surface_resize", {double(id), 640, 360}), 1);
    // The new size waits in the record while the width still reads 32.
    EXPECT_TRUE(Surface_Application().resizePending);
    EXPECT_EQ(Surface_Application().pendingWidth, 640);
    EXPECT_EQ(CallReal("surface_get_width", {double(id)}), 32) << "applied by the room draw";
    ASSERT_TRUE(Surface_Resize(id, 640, 360));
    EXPECT_EQ(CallReal("surface_get_width", {double(id)}), 640);
    // The second argument is what lets the application surface be freed, unlike the built-in call
    // above.
    Surface_Free(id, true);
    EXPECT_EQ(CallReal("surface_exists", {double(id)}), 0);
    // The record is global and is not reset by the fixture.
    Surface_Application() = ApplicationSurfaceRecord{};
}

// A copy is placed at the destination offset and clipped there. Copying within one surface would
// read from the target being written, hence the temporary.
TEST_F(Surfaces, CopiesClipAndACopyOntoItselfGoesThroughATemporary) {
    const int source = Create(32, 32), destination = Create(16, 16);
    CallReal("surface_set_target", {double(source)});
    GR_D3D_Clear(0xFF00FF00, 1, 0, 1);
    device.DrawWhole(red, 0, 0, 10, 32); // columns 0-9 red, the rest green
    CallReal("surface_reset_target");
    CallReal("surface_set_target", {double(destination)});
    // At offset -10, source column 10 lands on column 0, and that is the first green one. The copy
    // runs while the destination is the game's target, which must still be set afterwards.
    CallReal("surface_copy", {double(destination), -10, 0, double(source)});
    EXPECT_EQ(Surface_StackDepth(), 1) << "the game's own target is kept";
    CallReal("surface_reset_target");
    EXPECT_EQ(CallReal("surface_getpixel_ext", {double(destination), 0, 0}), double(0xFF00FF00u))
        << "the first 10 source columns are skipped";
    // Moves an 8 x 8 red piece to columns 20 to 27; column 28 shows that nothing beyond it
    // changed.
    CallReal("surface_copy_part", {double(source), 20, 0, double(source), 0, 0, 8, 8});
    EXPECT_EQ(CallReal("surface_getpixel_ext", {double(source), 20, 0}), 4278190335.0);
    EXPECT_EQ(CallReal("surface_getpixel_ext", {double(source), 28, 0}), double(0xFF00FF00u));
}

// A reset drops the surfaces along with the target stack, even with a target still set. The id
// counter carries on, so ids from before the reset do not come to mean new surfaces.
TEST_F(Surfaces, ADeviceResetLeavesNoSurface) {
    const int a = Create(), b = Create();
    CallReal("surface_set_target", {double(a)});
    ASSERT_TRUE(GR_D3D_ResetAndRestore());
    EXPECT_EQ(CallReal("surface_exists", {double(a)}), 0);
    EXPECT_EQ(CallReal("surface_exists", {double(b)}), 0);
    EXPECT_EQ(Surface_StackDepth(), 0);
    EXPECT_GT(Create(), b) << "ids still move forward";
}

TEST_F(Surfaces, BuffersReadAndWriteASurfacesPixels) {
    const int s = Create(2, 2);
    CallReal("surface_set_target", {double(s)});
    GR_D3D_Clear(0xFF0000FF, 1, 0, 1);
    CallReal("surface_reset_target");
    // 2 x 2 pixels of 4 bytes take 16 bytes.
    const double buffer = CallReal("buffer_create", {16, 0, 1});
    CallReal("buffer_get_surface", {buffer, double(s), 0, 0, 0});
    // Offset 12 is the last pixel. Its bytes 00 00 FF FF, low byte first, read as 0xFFFF0000, so
    // red is in a different place than in the clear colour.
    EXPECT_EQ(tarn::test::CallBuiltinReals("buffer_peek", {buffer, 12, 5}).i64, kRed)
        << "device order: blue, green, red, alpha";
    // Offset 4 is the pixel at (1, 0). In the buffer's order 0xFF0000FF is blue, which
    // surface_getpixel_ext gives back as 0xFFFF0000.
    CallReal("buffer_poke", {buffer, 4, 5, double(0xFF0000FFu)});
    CallReal("buffer_set_surface", {buffer, double(s), 0, 0, 0});
    EXPECT_EQ(CallReal("surface_getpixel_ext", {double(s), 1, 0}), double(0xFFFF0000u)) << "blue";
    // The neighbour went out to the buffer and back without change.
    EXPECT_EQ(CallReal("surface_getpixel_ext", {double(s), 0, 0}), 4278190335.0);
}

} // namespace
