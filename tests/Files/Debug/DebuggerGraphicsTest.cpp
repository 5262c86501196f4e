// What the debugger reads of the graphics on the runner's device: the pixels of surfaces and
// textures, the surface list and the render-state section of the state snapshot.
#include <gtest/gtest.h>

#include <string>

#include "Files/Buffer/IBuffer.h"
#include "Files/Debug/Debug_Graphics.h"
#include "Files/Debug/Debug_Link.h"
#include "Files/Debug/Debug_Packet.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Networking/Networking_Main.h"
#include "Files/Surface/Surface_Main.h"
#include "Win32/CommandLine.h"
#include "support/DebuggerClient.h"
#include "support/RunnerDevice.h"

namespace {
using namespace tarn::test;

// Checks the graphics the debugger is shown, once over the loopback link and otherwise by calling
// the packet writers on a buffer. The fixture paints a small surface one colour, and the tests
// read the bytes back field by field. Each read starts where the last one ended, so a field of the
// wrong width upsets all that follow, and Left() at 0 shows that nothing trails.
constexpr uint32_t kGreen = 0xFF00FF00u;

class DebuggerGraphics : public ::testing::Test {
protected:
    // device_ is a member, so it exists before this body creates a surface. The clear sits between
    // setting and resetting the target so that it paints the surface.
    DebuggerGraphics() : device_(64, 64) {
        surface_ = Surface_Create(4, 2, -1);
        Surface_SetTarget(surface_);
        GR_D3D_Clear(kGreen, 1, 0, 1);
        Surface_ResetTarget();
    }
    // A destructor's body runs before the members go, so the surfaces are freed while device_ is
    // still there.
    ~DebuggerGraphics() override { Surface_FreeAll(); }

    // The bytes a writer leaves in a fresh buffer.
    template <typename Write>
    static ReplyReader Written(Write write) {
        // Starts at 16 bytes and grows with the writer. Position() is then the number of bytes
        // written, and they are copied out because the buffer ends with this call.
        Buffer_Standard buffer(16, kBufferGrow, 1);
        write(&buffer);
        return ReplyReader(std::string(reinterpret_cast<const char*>(buffer.Data()), buffer.Position()));
    }

    RunnerDevice device_;
    int surface_ = -1;
};

TEST_F(DebuggerGraphics, SurfacesAndTexturesComeWithTheirPixels) {
    CommandLine().debuggerPort = 0;
    Debug_InitRemoteInterface();
    const int texture = Surface_GetTexture(surface_);
    {
        DebuggerClient debugger(Debug_Port());
        ASSERT_TRUE(debugger.LogIn());
        // After the count come pairs of an id and a word that is 1 when the id names a texture.
        // The same pixels are asked for both ways, then a surface that doesn't exist.
        debugger.Send(kDebugSurfaces, RequestBody()
                                          .U32(3)
                                          .U32(uint32_t(surface_))
                                          .U32(0)
                                          .U32(uint32_t(texture))
                                          .U32(1)
                                          .U32(999)
                                          .U32(0));
        ReplyReader reply(debugger.Reply());
        reply.Bytes(12);
        EXPECT_EQ(reply.U32(), 3u);
        for (const bool asTexture : {false, true}) {
            SCOPED_TRACE(asTexture ? "a texture" : "a surface");
            EXPECT_EQ(reply.S32(), texture);
            EXPECT_EQ(reply.S32(), asTexture ? -1 : surface_);
            // The texture may be larger than the surface, hence the lower bounds. At exactly 4 by
            // 2 the pixels take 32 bytes, and 28 are left after the first one.
            const uint32_t width = reply.U32(), height = reply.U32();
            EXPECT_GE(width, 4u);
            EXPECT_GE(height, 2u);
            EXPECT_EQ(reply.U32(), width * height * 4);
            EXPECT_EQ(reply.U32(), kGreen) << "the first pixel";
            reply.Bytes(width * height * 4 - 4);
        }
        EXPECT_EQ(reply.S32(), -1) << "no such surface";
        EXPECT_EQ(reply.Left(), 0u);
    }
    Debug_ShutdownRemoteInterface();
    CommandLine().debuggerPort = -1;
    Network_DestroyAll();
}

TEST_F(DebuggerGraphics, TheStateSectionsListTheSurfacesAndTheRenderStates) {
    const int second = Surface_Create(8, 8, -1);
    ReplyReader list = Written([](IBuffer* b) { Debug_WriteSurfaceList(b, true); });
    EXPECT_EQ(list.S32(), GR_Texture_Count());
    EXPECT_EQ(list.S32(), Surface_State().nextId);
    ASSERT_EQ(list.U32(), 2u);
    const uint32_t a = list.U32(), b = list.U32();
    // The sum holds in whichever order the two ids are listed.
    EXPECT_EQ(a + b, uint32_t(surface_ + second));
    EXPECT_EQ(Written([](IBuffer* b) { Debug_WriteSurfaceList(b, false); }).U32(), 0u) << "not asked for";

    Draw_SetColour(0x0000FF);
    ReplyReader states = Written([](IBuffer* b) { Debug_WriteRenderStates(b, true); });
    EXPECT_EQ(states.U32(), 38u);
    // 35 of the 38 states are skipped, which leaves the colour, the alpha and the 3D flag.
    states.Bytes(35 * 4);
    EXPECT_EQ(states.U32(), Draw_GetColour());
    EXPECT_EQ(states.U32(), 255u) << "alpha";
    EXPECT_EQ(states.U32(), 0u) << "not in 3D mode";
    EXPECT_EQ(states.Left(), 0u);
    Draw_SetColour(0);
}

TEST(DebuggerErrorText, IsTakenOnceByTheNextSnapshot) {
    Debug_SetErrorText("it broke");
    // The second pass writes into a new buffer without setting a text again, so it shows that the
    // first write used the text up.
    for (const char* expected : {"it broke", ""}) {
        Buffer_Standard buffer(16, kBufferGrow, 1);
        Debug_WriteErrorText(&buffer);
        ReplyReader text(std::string(reinterpret_cast<const char*>(buffer.Data()), buffer.Position()));
        EXPECT_EQ(text.String(), expected);
    }
}

} // namespace
