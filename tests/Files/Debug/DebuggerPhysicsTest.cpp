// The 18 body fields of the debugger's instance block, read as the physics variables read them.
#include <gtest/gtest.h>

#include "Files/Debug/Debug_Link.h"
#include "Files/Debug/Debug_Packet.h"
#include "Files/Networking/Networking_Main.h"
#include "Win32/CommandLine.h"
#include "support/DebuggerClient.h"
#include "support/PhysicsGame.h"

namespace {
using namespace tarn::test;

TEST(DebuggerPhysics, AnInstanceWithABodyReportsItsFields) {
    PhysicsGame game;
    ASSERT_TRUE(game.Load(GameDataBuilder()
                              .Header({})
                              .Sprites({"s"})
                              .Objects({PhysicsCircle("oBall", 8, 1), ObjectDef{.name = "oPlain"}})
                              .Build()));
    game.MakeWorld();
    CInstance* ball = game.Spawn(0, 100, 50);
    CInstance* plain = game.Spawn(1, 10, 10);
    game.Steps(2);
    CommandLine().debuggerPort = 0;
    Debug_InitRemoteInterface();
    {
        DebuggerClient debugger(Debug_Port());
        ASSERT_TRUE(debugger.LogIn());
        debugger.Send(kDebugInstances, RequestBody().U32(2).U32(uint32_t(ball->id)).U32(uint32_t(plain->id)));
        ReplyReader reply(debugger.Reply());
        reply.Bytes(12 + 4);
        for (const CInstance* instance : {ball, plain}) {
            SCOPED_TRACE(instance == ball ? "with a body" : "without");
            reply.Bytes(8); // id, present
            reply.Bytes(2 * 4 + 11 * 4 + 9 * 4 + 12 * 4 + 9 * 4 + 5 * 4 + 4 * 4 + 4 * 4);
            const bool body = instance == ball;
            EXPECT_EQ(reply.U32(), body ? 1u : 0u) << "phy_active";
            reply.Bytes(6 * 4);
            EXPECT_EQ(reply.F32(), body ? float(game.Get(ball, "phy_position_x")) : 0.0f);
            EXPECT_EQ(reply.F32(), body ? float(game.Get(ball, "phy_position_y")) : 0.0f);
            reply.Bytes(4 * 4);
            EXPECT_EQ(reply.U32(), body ? 1u : 0u) << "phy_dynamic";
            EXPECT_EQ(reply.U32(), 0u) << "phy_kinematic";
            reply.F32();
            EXPECT_EQ(reply.F32(), body ? float(game.Get(ball, "phy_mass")) : 0.0f);
            EXPECT_GT(body ? game.Get(ball, "phy_mass") : 1.0, 0.0);
            reply.U32();                // phy_sleeping
            reply.Bytes(5 * 4);         // the time line (a version-1 game has no layer)
            EXPECT_EQ(reply.U32(), 0u); // own variables
        }
        EXPECT_EQ(reply.Left(), 0u);
    }
    Debug_ShutdownRemoteInterface();
    CommandLine().debuggerPort = -1;
    Network_DestroyAll();
}

} // namespace
