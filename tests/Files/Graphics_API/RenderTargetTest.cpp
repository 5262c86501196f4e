// Render targets on the runner's device: drawing into a surface and then with it, the stack and the
// frame's clean-up, pixel writes that show at the next draw, reads and copies clipped at the edges,
// the screen grab, and surfaces that cannot be freed while saved.
#include "Files/Graphics_API/Win32/Graphics_RenderTargetM.h"

#include <gtest/gtest.h>

#include <string>

#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/Graphics_FunctionsM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Platform/TBitmap.h"
#include "Platform/MemoryManager.h"
#include "support/RunnerDevice.h"

namespace {

// Draws, writes, copies and reads pixels on a 100 x 100 device and compares them with known
// colours. A test makes a surface, binds it through the render target stack, draws, then unbinds
// it and draws the surface on the back buffer to see what it holds. Bind and Unbind have to be
// paired, since each moves the stack by one level and sets the view to match. Shown clears and
// reads whatever target is current, so it belongs after Unbind.
constexpr int kSide = 100;
constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00, kBlack = 0xFF000000;

// Copies the pixels so that the caller's buffer may go at the end of the statement. Null gives an
// empty vector, which a size check then catches before anything is indexed.
std::vector<uint32_t> Block(const uint32_t* pixels, int count) {
    return pixels ? std::vector<uint32_t>(pixels, pixels + count) : std::vector<uint32_t>{};
}

class RenderTarget : public ::testing::Test {
protected:
    RenderTarget() : device(kSide, kSide) {
        // With blending off a drawn pixel replaces the one below it, so exact colours can be
        // compared.
        device.Blend(false);
        device.Clear(kBlack);
        // One red texel, stretched by DrawWhole, gives a solid rectangle of whatever size a test
        // needs.
        red = GR_Texture_Get(GR_Texture_CreateFromPixels(1, 1, &kRed, 4));
    }
    // One test installs an error handler; taking it off here works even when an assertion ends
    // that test early.
    ~RenderTarget() override { GR_Settings().runtimeError = nullptr; }
    // A 16 x 16 surface; drawing goes into it with the view over it until Unbind.
    int NewTarget(int width = 16, int height = 16) {
        // The check below is an EXPECT because a gtest ASSERT can only be used in a function that
        // returns void.
        const int id = GR_Texture_CreateRenderTarget(width, height, true, false, 0);
        EXPECT_NE(GR_Texture_Get(id), nullptr);
        return id;
    }
    // The push comes first, so that the target in use before is what Unbind brings back. A failed
    // ASSERT leaves only this helper; the test itself goes on.
    void Bind(int id) {
        ASSERT_TRUE(GR_RenderTarget_Push());
        ASSERT_TRUE(GR_RenderTarget_Set(0, GR_Texture_Get(id)));
        const TextureObject* o = GR_Texture_Get(id);
        // Set after the target, because Direct3D 9 resets the viewport when render target 0
        // changes.
        GR_D3D_SetViewport(0, 0, o->width, o->height);
        GR_D3D_SetView(0, 0, static_cast<float>(o->width), static_cast<float>(o->height), 0);
    }
    void Unbind() {
        ASSERT_TRUE(GR_RenderTarget_Pop());
        GR_D3D_SetViewport(0, 0, kSide, kSide);
        GR_D3D_SetView(0, 0, kSide, kSide, 0);
    }
    // The target drawn at the origin at its size, read back.
    std::vector<uint32_t> Shown(int id, int width = 16, int height = 16) {
        device.Clear(kBlack);
        device.DrawWhole(GR_Texture_Get(id), 0, 0, static_cast<float>(width), static_cast<float>(height));
        return device.Read(0, 0, width, height);
    }

    RunnerDevice device;
    TextureObject* red = nullptr;
};

TEST_F(RenderTarget, DrawIntoASurfaceThenDrawWithIt) {
    ASSERT_TRUE(device.Ok());
    const int target = NewTarget();
    Bind(target);
    device.Clear(kBlue);
    // The square covers 4 to 11 on both axes, so 4 and 11 are its first and last red pixels, and 3
    // and 12 are still blue.
    device.DrawWhole(red, 4, 4, 8, 8);
    EXPECT_EQ(device.Read(4, 4, 1, 1), std::vector<uint32_t>{kRed}) << "reads see the bound surface";
    Unbind();
    EXPECT_EQ(device.Read(4, 4, 1, 1), std::vector<uint32_t>{kBlack}) << "the back buffer is untouched";
    const std::vector<uint32_t> shown = Shown(target);
    for (const auto& [x, y, colour] :
         {std::tuple{4, 4, kRed}, {11, 11, kRed}, {3, 4, kBlue}, {12, 12, kBlue}})
        EXPECT_EQ(shown[static_cast<size_t>(y) * 16 + x], colour) << x << "," << y;
    GR_Texture_Free(target);
}

TEST_F(RenderTarget, AWrittenBlockShowsAtTheNextDraw) {
    const int target = NewTarget();
    Bind(target);
    device.Clear(kBlack);
    Unbind();
    // This first draw matters: the write below then has to reach a surface that has already been
    // drawn with, not a fresh one.
    ASSERT_EQ(Shown(target)[0], kBlack) << "drawn once, resolved";
    const std::vector<uint32_t> green(16, kGreen);
    // Four pixels from 2 cover 2 to 5, so the checks at 1 and 6 show that nothing outside the
    // block changed.
    GR_TextureObject_WritePixels(green.data(), GR_Texture_Get(target), 2, 2, 4, 4);
    const std::vector<uint32_t> shown = Shown(target);
    for (const auto& [x, y, colour] :
         {std::tuple{2, 2, kGreen}, {5, 5, kGreen}, {1, 1, kBlack}, {6, 6, kBlack}})
        EXPECT_EQ(shown[static_cast<size_t>(y) * 16 + x], colour) << x << "," << y;
    GR_Texture_Free(target);
}

TEST_F(RenderTarget, BackBufferReadsAreClippedAndReportTheirSize) {
    // A single red pixel marks the origin. A block whose first pixel is red was therefore read
    // from (0, 0).
    device.DrawWhole(red, 0, 0, 1, 1);
    struct Case {
        int x, y, width, height;
        int readWidth, readHeight;
        bool some;
    };
    // A negative start moves to 0 and the size stays, while a block over the far edge shrinks:
    // from 95 only 100 - 95 = 5 columns are left, and from 97 only 3 rows. The sizes in the rows
    // marked false are not compared.
    const Case cases[] = {
        {-5, -5, 10, 10, 10, 10, true}, // read from (0, 0)
        {95, 0, 10, 10, 5, 10, true},   {0, 97, 4, 10, 4, 3, true},
        {100, 0, 10, 10, 0, 10, false}, {0, 0, 0, 5, 0, 5, false},
    };
    const D3DDeviceState& d = GR_D3D_State();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // Copies, because the read changes both to the size it really delivered.
        int width = c.width, height = c.height;
        const MemPtr<uint32_t> block(
            GR_D3D_ReadBackBuffer(d.renderWidth, d.renderHeight, c.x, c.y, width, height));
        ASSERT_EQ(block != nullptr, c.some);
        if (!c.some) continue;
        EXPECT_EQ(width, c.readWidth);
        EXPECT_EQ(height, c.readHeight);
        // Alpha is forced to full on the read side, so only the colour is compared.
        EXPECT_EQ(block.get()[0] | 0xFF000000u, c.x < 0 ? kRed : kBlack);
    }
}

TEST_F(RenderTarget, TexturePixelReadsGiveTheFullSizeWithTheOutsideCleared) {
    constexpr int kWide = 128; // a power of two: the managed texture is the image's size
    const std::vector<uint32_t> grey(static_cast<size_t>(kWide) * 20, 0xFF123456);
    for (const bool target : {false, true}) {
        SCOPED_TRACE(target ? "render target" : "managed texture");
        // Chooses the pool before the texture is made, so that the same reads run against both
        // kinds of texture.
        GR_D3D_State().managedPool = target ? 0 : 1;
        const int id = target ? NewTarget(kWide, 20)
                              : GR_Texture_CreateFromPixels(kWide, 20, grey.data(), grey.size() * 4);
        TextureObject* o = GR_Texture_Get(id);
        if (target) GR_TextureObject_WritePixels(grey.data(), o, 0, 0, kWide, 20);
        // The block starts at column 123 and row -3. Columns 0 to 4 fall on 123 to 127 and the
        // other five lie outside. Row 9 of the block is row 6 of the image, so the check below
        // meets both filled and cleared pixels.
        const MemPtr<uint32_t> read(GR_TextureObject_ReadPixels(o, kWide - 5, -3, 10, 10));
        const std::vector<uint32_t> block = Block(read.get(), 100);
        ASSERT_EQ(block.size(), 100u);
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(block[static_cast<size_t>(9) * 10 + x], x < 5 ? 0xFF123456u : 0u) << x;
        EXPECT_EQ(MemPtr<uint32_t>(GR_TextureObject_GetPixels(o, kWide, 0, 10, 10)), nullptr)
            << "nothing inside";
        EXPECT_EQ(MemPtr<uint32_t>(GR_TextureObject_ReadPixels(o, 0, 0, 0, 10)), nullptr);
        GR_Texture_Free(id);
    }
}

TEST_F(RenderTarget, CopiesAreClippedAtBothEnds) {
    // Each pixel holds its column plus one, so a copied pixel tells where it came from and 0 can
    // only mean that nothing was copied there.
    std::vector<uint32_t> ramp(16 * 16);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = 0xFF000000u | static_cast<uint32_t>(i % 16 + 1);
    const std::vector<uint32_t> zero(16 * 16, 0);
    struct Case {
        int dx, sx, width;
        int firstColumn, columns, fromColumn; // in the destination, and where they came from
    };
    // In the second row two of five columns fall off the left, so columns 2 to 4 land at 0 to 2.
    // In the third 16 - 12 = 4 columns fit, and in the last the source has 16 - 14 = 2 left.
    const Case cases[] = {
        {2, -3, 10, 5, 7, 0},  // a source start before the edge: 3 fewer, 3 further right
        {-2, 0, 5, 0, 3, 2},   // a destination start before the edge
        {12, 0, 10, 12, 4, 0}, // the destination's end
        {0, 14, 10, 0, 2, 14}, // the source's end
    };
    const int source = NewTarget(), destination = NewTarget();
    GR_TextureObject_WritePixels(ramp.data(), GR_Texture_Get(source), 0, 0, 16, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        // The destination is shared by the cases and has to be emptied, or the columns of the case
        // before would still show.
        GR_TextureObject_WritePixels(zero.data(), GR_Texture_Get(destination), 0, 0, 16, 16);
        ASSERT_EQ(GR_TextureObject_CopyRegion(GR_Texture_Get(destination), c.dx, 1, GR_Texture_Get(source),
                                              c.sx, 0, c.width, 1),
                  D3D_OK);
        const std::vector<uint32_t> row = Block(
            MemPtr<uint32_t>(GR_TextureObject_ReadPixels(GR_Texture_Get(destination), 0, 1, 16, 1)).get(),
            16);
        ASSERT_EQ(row.size(), 16u);
        for (int x = 0; x < 16; ++x) {
            const bool copied = x >= c.firstColumn && x < c.firstColumn + c.columns;
            // In the second case x = 0 expects 0 - 0 + 2 + 1 = 3, the value of source column 2.
            EXPECT_EQ(row[x],
                      copied ? 0xFF000000u | static_cast<uint32_t>(x - c.firstColumn + c.fromColumn + 1) : 0u)
                << x;
        }
    }
    GR_Texture_Free(source);
    GR_Texture_Free(destination);
}

TEST_F(RenderTarget, TheStackHoldsEightLevels) {
    for (int i = 0; i < kRenderTargetLevels; ++i)
        ASSERT_TRUE(GR_RenderTarget_Push()) << i;
    // A refused push leaves the count at its limit, so the levels already saved can still be
    // popped.
    EXPECT_FALSE(GR_RenderTarget_Push()) << "a ninth";
    EXPECT_EQ(GR_RenderTarget_State().count, kRenderTargetLevels);
    GR_RenderTarget_PopAll();
    EXPECT_EQ(GR_RenderTarget_State().count, 0);
    EXPECT_FALSE(GR_RenderTarget_Pop());
}

TEST_F(RenderTarget, AFrameLeftWithTwoLevelsOpenEndsOnTheBackBuffer) {
    const int a = NewTarget(), b = NewTarget();
    // Two binds without an Unbind leave two levels saved when the frame ends.
    Bind(a);
    Bind(b);
    ASSERT_TRUE(End_Frame(false));
    ASSERT_TRUE(Start_Frame());
    EXPECT_EQ(GR_RenderTarget_State().count, 0);
    EXPECT_EQ(GR_RenderTarget_State().slots[0], nullptr);
    // The last Bind left a 16 x 16 view, so the full one is set again before drawing.
    GR_D3D_SetViewport(0, 0, kSide, kSide);
    GR_D3D_SetView(0, 0, kSide, kSide, 0);
    device.DrawWhole(red, 0, 0, kSide, kSide);
    EXPECT_EQ(device.Read(50, 50, 1, 1), std::vector<uint32_t>{kRed}) << "drawn on the back buffer";
    GR_Texture_Free(a);
    GR_Texture_Free(b);
}

TEST_F(RenderTarget, TheScreenGrabGivesTheDrawnPixels) {
    // The red covers columns 2 to 4 and rows 1 and 2, which is the range tested in the loop.
    device.DrawWhole(red, 2, 1, 3, 2);
    const MemPtr<TBitmap> grab = GR_D3D_ScreenGrab(0, 0, 8, 4);
    ASSERT_NE(grab, nullptr);
    EXPECT_EQ(grab->GetWidth(), 8);
    EXPECT_EQ(grab->GetHeight(), 4);
    for (int y = 0; y < 4; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(grab->Lock(y, nullptr, nullptr));
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(row[x] | 0xFF000000u, x >= 2 && x < 5 && y >= 1 && y < 3 ? kRed : kBlack)
                << x << "," << y;
    }
    // Only ten columns are left from 90. The negative top does not shorten the grab, which keeps
    // its eight rows.
    const MemPtr<TBitmap> edge = GR_D3D_ScreenGrab(90, -4, 50, 8);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->GetWidth(), 10) << "clamped to the view";
    EXPECT_EQ(edge->GetHeight(), 8);
    EXPECT_EQ(GR_D3D_ScreenGrab(kSide, 0, 5, 5), nullptr);
}

TEST_F(RenderTarget, ASavedSurfaceCannotBeFreed) {
    // Static because the handler is a lambda without captures, which can still name a static
    // variable. It outlives the test, hence the clear that follows.
    static std::string error;
    error.clear();
    GR_Settings().runtimeError = [](const char* message) { error = message; };
    const int target = NewTarget();
    Bind(target);
    // A second push saves the surface itself; the push in Bind saved only what was bound before
    // it.
    ASSERT_TRUE(GR_RenderTarget_Push());
    GR_Texture_Free(target);
    EXPECT_NE(error.find("surface_reset_target"), std::string::npos);
    EXPECT_NE(GR_Texture_Get(target), nullptr) << "kept";
    // Takes off the extra level, and Unbind then the one from Bind. After both, the same free
    // succeeds without a message.
    GR_RenderTarget_Pop();
    Unbind();
    error.clear();
    GR_Texture_Free(target);
    EXPECT_TRUE(error.empty());
    EXPECT_FALSE(GR_Texture_Exists(target));
}

} // namespace
