// The paths a server opened with the debug flag keeps for the debugger link: its clients take no
// slot, their requests go to the dispatcher hook, login and leaving reach the link's hooks; and the
// "-networkdebug" dumps of what game sockets write and receive.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Files/Networking/Networking_Main.h"
#include "Files/Networking/Winsock/tnServerM.h"
#include "Platform/MemoryManager.h"
#include "Win32/CommandLine.h"
#include "support/NetworkGame.h"
#include "support/NetworkPeers.h"

namespace {
using tarn::test::FramedPacket;
using tarn::test::FreePort;
using tarn::test::NetworkGame;
using tarn::test::PosixPeer;
using tarn::test::Settle;
using tarn::test::Words;

std::vector<std::string> g_calls;

void RecordRequest(tnSocket* client, IBuffer* reply, const uint8_t* data, int size) {
    g_calls.push_back("request " + std::to_string(size) + (reply ? " reply" : "") +
                      (client->slot < 0 ? " no slot" : "") +
                      (std::string(reinterpret_cast<const char*>(data) + 12, size_t(size - 12))));
}

class DebugServerTest : public ::testing::Test {
protected:
    DebugServerTest() {
        g_calls.clear();
        NetworkDebugHooks& hooks = Network_DebugHooks();
        hooks.processDebugPacket = RecordRequest;
        hooks.destroyAnnounceSocket = [] { g_calls.push_back("announce closed"); };
        hooks.setConnected = [](bool connected) { g_calls.push_back(connected ? "connected" : "disconnected"); };
        hooks.setPaused = [](bool paused) { g_calls.push_back(paused ? "paused" : "running"); };
        hooks.clearWatches = [] { g_calls.push_back("watches cleared"); };
    }
    ~DebugServerTest() override { Network_DebugHooks() = NetworkDebugHooks{}; }

    NetworkGame net;
};

TEST_F(DebugServerTest, DebuggerClientsGoToTheLinksHooks) {
    const int port = FreePort(SOCK_STREAM);
    MemPtr<tnServer> server = MakeMem<tnServer>(false);
    ASSERT_EQ(server->Start(kSocketTcp, port, 4, true), 0);
    PosixPeer debugger = PosixPeer::Connect(port);
    server->Process();
    EXPECT_EQ(debugger.Receive(16), std::string("Corvant-Connect", 16));
    EXPECT_EQ(Network_UsedSlot(0), nullptr) << "a debugger client takes no slot";
    debugger.Send(Words({0x4E524154, 0x4F4C4548, 16, 0}));
    Settle();
    server->Process();
    EXPECT_EQ(debugger.Receive(12), Words({0x4E524154, 0x59414B4F, 12}));
    debugger.Send(Words({0xBE11C0DE, 44, 17}) + "hello");
    Settle();
    server->Process();
    debugger.Close();
    Settle();
    server->Process();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"announce closed", "connected", "request 17 reply no slothello",
                                                 "watches cleared", "running", "disconnected"}));
    EXPECT_TRUE(net.events.empty());
}

TEST_F(DebugServerTest, NetworkDebuggingDumpsWhatIsWrittenAndReceived) {
    CommandLine().networkDebug = true;
    const double port = FreePort(SOCK_STREAM);
    net.Number("network_create_server_raw", {0.0, port, 4.0});
    PosixPeer peer = PosixPeer::Connect(int(port));
    net.Step();
    const double accepted = net.events.at(0).Real("socket");
    EXPECT_EQ(net.Number("network_send_packet", {accepted, NetworkGame::Buffer("out"), 3.0}), 15);
    peer.Send(FramedPacket("in!"));
    ASSERT_TRUE(net.StepUntilEvents(2));
    CommandLine().networkDebug = false;
    const std::string log = net.ErrorLog().Text();
    EXPECT_NE(log.find("WRI : 00000000 ::  6f 75 74\t o u t\n"), std::string::npos) << log;
    EXPECT_NE(log.find("RCV : 00000000 ::  de c0 ad de 0c 00 00 00 03 00 00 00 69 6e 21\t . . . . . . . . . . . . i n .\n"),
              std::string::npos)
        << log;
}

} // namespace
