// Sockets and servers of a builder-made game over real loopback sockets: the handshake, packets and
// their events, echoes, disconnects, non-blocking connects, full servers, raw and datagram servers,
// broadcasts, and game code that destroys what delivers to it.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <string>
#include <vector>

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Networking/Networking_Main.h"
#include "Files/Networking/Winsock/tnSocketM.h"
#include "support/FakeClock.h"
#include "support/NetworkGame.h"
#include "support/NetworkPeers.h"

namespace {
using tarn::test::FakeClock;
using tarn::test::FramedPacket;
using tarn::test::FreePort;
using tarn::test::NetworkEvent;
using tarn::test::NetworkGame;
using tarn::test::PosixPeer;

constexpr double kTcp = 0;
constexpr double kUdp = 1;
const std::string kGreeting("Corvant-Connect", 16);

class NetworkGameTest : public ::testing::Test {
protected:
    double Port(int type = SOCK_STREAM) { return FreePort(type); }
    double Server(double kind, double port, double maxClients = 8, const char* builtin = "network_create_server") {
        return net.Number(builtin, {kind, port, maxClients});
    }
    // A client socket of the game connected with the handshake to a server of the game.
    double Client(double port) {
        const double client = net.Number("network_create_socket", {kTcp});
        EXPECT_EQ(net.Number("network_connect", {client, std::string("127.0.0.1"), port}), 0);
        return client;
    }
    double Send(double socket, const std::string& bytes, const char* builtin = "network_send_packet") {
        return net.Number(builtin, {socket, NetworkGame::Buffer(bytes), static_cast<double>(bytes.size())});
    }

    NetworkGame net;
};

TEST_F(NetworkGameTest, AClientConnectsSendsIsEchoedAndLeaves) {
    const double port = Port();
    const double server = Server(kTcp, port);
    const double client = Client(port);
    ASSERT_EQ(net.events.size(), 1u); // the server's poll ran inside the handshake
    const NetworkEvent connected = net.events[0];
    EXPECT_EQ(connected.Real("type"), 1);
    EXPECT_EQ(connected.Text("ip"), "127.0.0.1");
    EXPECT_EQ(connected.Real("id"), server);
    EXPECT_EQ(connected.Real("port"), port);
    const double accepted = connected.Real("socket");
    EXPECT_NE(accepted, client);
    EXPECT_GT(connected.Real("other_port"), 0);
    EXPECT_TRUE(net.ErrorLog().Contains("Socket Connected.\n"));

    // The server echoes every packet through the socket that received it.
    net.onEvent = [&](const NetworkEvent& event) {
        if (event.Real("type") != 3) return;
        EXPECT_NE(Buffer_Get(event.buffer), nullptr);
        if (event.Real("id") != accepted) return;
        EXPECT_EQ(net.Number("network_send_packet", {accepted, double(event.buffer), event.Real("size")}),
                  event.Real("size") + 12);
    };
    net.stepCode = [&] {
        EXPECT_EQ(Send(client, "first"), 17);
        EXPECT_EQ(Send(client, "second!"), 19);
        net.stepCode = nullptr;
    };
    net.Step(); // sends in the Step event
    net.events.clear();
    net.Step(); // the server's poll: both packets, both echoed
    ASSERT_EQ(net.events.size(), 2u);
    EXPECT_EQ(net.events[0].data, "first");
    EXPECT_EQ(net.events[1].data, "second!");
    EXPECT_EQ(net.events[1].Real("size"), 7);
    EXPECT_EQ(net.events[1].Text("ip"), "127.0.0.1");
    EXPECT_EQ(net.events[1].Real("port"), port); // a server's client reports the server's port
    ASSERT_TRUE(net.StepUntilEvents(4));
    EXPECT_EQ(net.events[2].Real("id"), client);
    EXPECT_EQ(net.events[2].data, "first");
    EXPECT_EQ(net.events[3].data, "second!");
    EXPECT_EQ(net.events[3].Real("port"), port);
    for (const NetworkEvent& event : net.events)
        EXPECT_EQ(Buffer_Get(event.buffer), nullptr) << "the buffer lives only while its event runs";
    EXPECT_EQ(Async_LoadMap(), -1);

    net.Call("network_destroy", {client});
    ASSERT_TRUE(net.StepUntilEvents(5));
    EXPECT_EQ(net.events[4].entries,
              (std::vector<std::string>{"id=" + std::to_string(int(server)), "ip=127.0.0.1",
                                        "other_port=" + connected.Text("other_port"),
                                        "port=" + std::to_string(int(port)),
                                        "socket=" + std::to_string(int(accepted)), "type=2"}));
    EXPECT_TRUE(net.ErrorLog().Contains("Disconnected: 127.0.0.1"));
}

TEST_F(NetworkGameTest, ANonBlockingConnectReportsItsEndAsAnEvent) {
    FakeClock clock;
    const double port = Port();
    Server(kTcp, port);
    net.Call("network_set_config", {1.0, 1.0});
    const double client = net.Number("network_create_socket", {kTcp});
    EXPECT_EQ(net.Number("network_connect", {client, std::string("localhost"), port}), 0);
    EXPECT_TRUE(net.events.empty());
    ASSERT_TRUE(net.StepUntil([&] { return !net.EventsOfType(4).empty(); }));
    const NetworkEvent result = net.EventsOfType(4)[0];
    EXPECT_EQ(result.entries, (std::vector<std::string>{"id=" + std::to_string(int(client)), "ip=127.0.0.1",
                                                        "port=" + std::to_string(int(port)),
                                                        "socket=" + std::to_string(int(client)), "succeeded=1",
                                                        "type=4"}));
    EXPECT_EQ(net.EventsOfType(1).size(), 1u) << "the server saw the login";
    EXPECT_TRUE(net.ErrorLog().Contains("handshake start "));

    // A closed port: nothing answers until the connect time-out passes on the game's clock.
    net.events.clear();
    net.Call("network_set_config", {0.0, 200.0});
    const double refused = net.Number("network_create_socket", {kTcp});
    EXPECT_EQ(net.Number("network_connect_raw", {refused, std::string("127.0.0.1"), Port()}), 0);
    for (int i = 0; i < 5; ++i)
        net.Step();
    EXPECT_TRUE(net.events.empty());
    clock.Advance(201000);
    net.Step();
    ASSERT_EQ(net.events.size(), 1u);
    EXPECT_EQ(net.events[0].Real("succeeded"), 0);
    EXPECT_EQ(net.events[0].Real("socket"), refused);
}

TEST_F(NetworkGameTest, ABlockingConnectToAClosedPortFailsAtOnce) {
    const double socket = net.Number("network_create_socket", {kTcp});
    EXPECT_EQ(net.Number("network_connect_raw", {socket, std::string("127.0.0.1"), Port()}), -1);
    EXPECT_EQ(net.Number("network_connect", {socket, std::string("no.such.host"), Port()}), -1);
}

TEST_F(NetworkGameTest, AFullServerRefusesWithItsTextAndAcceptsAgainWhenAClientLeaves) {
    const double port = Port();
    Server(kTcp, port, 1);
    PosixPeer first = PosixPeer::Connect(int(port));
    net.Step();
    EXPECT_EQ(first.Receive(kGreeting.size()), kGreeting);
    PosixPeer second = PosixPeer::Connect(int(port));
    net.Step();
    EXPECT_EQ(second.Receive(16), "CV:BYE");
    EXPECT_TRUE(second.Ends());
    EXPECT_TRUE(net.ErrorLog().Contains("Client Refused: 127.0.0.1\n"));
    first.Close();
    net.Step(); // the first goes (it never logged in: no event)
    PosixPeer third = PosixPeer::Connect(int(port));
    net.Step();
    EXPECT_EQ(third.Receive(kGreeting.size()), kGreeting);
    EXPECT_TRUE(net.events.empty());
}

TEST_F(NetworkGameTest, ARawServerReportsAtAcceptAndPassesBytesAsTheyCame) {
    const double port = Port();
    const double server = Server(kTcp, port, 4, "network_create_server_raw");
    PosixPeer peer = PosixPeer::Connect(int(port));
    net.Step();
    ASSERT_EQ(net.events.size(), 1u);
    EXPECT_EQ(net.events[0].Real("type"), 1);
    EXPECT_EQ(net.events[0].Real("id"), server);
    EXPECT_EQ(net.events[0].Real("other_port"), peer.Port());
    peer.Send("plain bytes");
    ASSERT_TRUE(net.StepUntilEvents(2));
    EXPECT_EQ(net.events[1].data, "plain bytes");
    // What the game sends back on a raw socket goes out unframed.
    EXPECT_EQ(Send(net.events[0].Real("socket"), "back", "network_send_raw"), 4);
    EXPECT_EQ(peer.Receive(4), "back");
}

TEST_F(NetworkGameTest, ADatagramServerReportsEachSender) {
    const double port = Port(SOCK_DGRAM);
    const double server = Server(kUdp, port);
    PosixPeer a = PosixPeer::Datagram();
    PosixPeer b = PosixPeer::Datagram();
    a.SendTo(int(port), "from a");
    b.SendTo(int(port), FramedPacket("framed from b"));
    ASSERT_TRUE(net.StepUntilEvents(2));
    EXPECT_EQ(net.events[0].Real("id"), server);
    EXPECT_EQ(net.events[0].data, "from a");
    EXPECT_EQ(net.events[0].Real("port"), a.Port());
    EXPECT_EQ(net.events[1].data, "framed from b");
    EXPECT_EQ(net.events[1].Real("port"), b.Port());
    EXPECT_EQ(net.events[1].Text("ip"), "127.0.0.1");
}

TEST_F(NetworkGameTest, DatagramsAndBroadcastsReachASocketBoundToTheirPort) {
    const double port = Port(SOCK_DGRAM);
    const double receiver = net.Number("network_create_socket_ext", {kUdp, port});
    const double sender = net.Number("network_create_socket", {kUdp});
    const double buffer = NetworkGame::Buffer("ping!");
    EXPECT_EQ(net.Number("network_send_udp", {sender, std::string("127.0.0.1"), port, buffer, 5.0}), 17);
    EXPECT_EQ(net.Number("network_send_udp_raw", {sender, std::string("localhost"), port, buffer, 4.0}), 4);
    EXPECT_EQ(net.Number("network_send_udp", {sender, std::string("no.such.host"), port, buffer, 5.0}), -1);
    tnSocket* socket = Network_Slot(int(sender))->socket;
    const uint8_t bytes[] = {'a', 'l', 'l'};
    EXPECT_EQ(socket->Broadcast(int(port), bytes, 3, in_addr{htonl(0x7FFFFFFF)}), 0); // 127.255.255.255
    ASSERT_TRUE(net.StepUntilEvents(3));
    EXPECT_EQ(net.events[0].data, "ping!");
    EXPECT_EQ(net.events[0].Real("id"), receiver);
    EXPECT_EQ(net.events[1].data, "ping");
    EXPECT_EQ(net.events[2].data, "all");
}

// Game code that destroys the socket, or the server, that is delivering to it: one event, and the
// rest of what that poll read is not delivered by the destroyed object.
TEST_F(NetworkGameTest, AHandlerThatDestroysWhatDeliversToItGetsOneEvent) {
    for (const bool destroyServer : {false, true}) {
        SCOPED_TRACE(destroyServer ? "server" : "socket");
        net.events.clear();
        const double port = Port();
        const double server = Server(kTcp, port, 4, "network_create_server_raw");
        PosixPeer peer = PosixPeer::Connect(int(port));
        net.Step();
        const double accepted = net.events.at(0).Real("socket");
        net.onEvent = [&](const NetworkEvent& event) {
            if (event.Real("type") == 3) net.Call("network_destroy", {destroyServer ? server : accepted});
        };
        peer.Send(FramedPacket("one") + FramedPacket("two"));
        ASSERT_TRUE(net.StepUntilEvents(2));
        for (int i = 0; i < 3; ++i)
            net.Step();
        net.onEvent = nullptr;
        EXPECT_EQ(net.EventsOfType(3).size(), destroyServer ? 2u : 1u);
        EXPECT_EQ(net.events[1].data, "one");
        if (destroyServer) {
            // The client lives on as a plain socket of its own slot and delivers the rest later.
            EXPECT_EQ(net.events[2].data, "two");
            EXPECT_EQ(net.events[2].Real("id"), accepted);
            EXPECT_EQ(Network_UsedSlot(int(server)), nullptr);
            net.Call("network_destroy", {accepted});
        } else {
            EXPECT_TRUE(peer.Ends()) << "the destroyed client's stream is closed";
        }
    }
}

TEST_F(NetworkGameTest, ASendPastItsBufferSendsNothing) {
    const double port = Port();
    Server(kTcp, port, 4, "network_create_server_raw");
    PosixPeer peer = PosixPeer::Connect(int(port));
    net.Step();
    const double accepted = net.events.at(0).Real("socket");
    const double buffer = NetworkGame::Buffer("four");
    PosixPeer udp = PosixPeer::Datagram();
    struct Case {
        const char* builtin;
        std::vector<tarn::test::BuiltinArgument> arguments;
    };
    const std::string host("127.0.0.1");
    const double udpPort = udp.Port();
    const Case cases[] = {
        {"network_send_packet", {accepted, buffer, 5.0}},
        {"network_send_packet", {accepted, buffer, -1.0}},
        {"network_send_raw", {accepted, buffer, 5.0}},
        {"network_send_raw", {accepted, buffer, -2.0}},
        {"network_send_packet", {accepted, 999.0, 1.0}},
        {"network_send_udp", {accepted, host, udpPort, buffer, 5.0}},
        {"network_send_udp_raw", {accepted, host, udpPort, buffer, 1e9}},
        {"network_send_broadcast", {accepted, udpPort, buffer, 5.0}},
        {"network_send_packet", {1000.0, buffer, 1.0}},
        {"network_send_packet", {-1.0, buffer, 1.0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NetworkGame::Call(c.builtin, c.arguments), "-1") << c.builtin;
    EXPECT_EQ(peer.ReceiveAny(50), "");
    EXPECT_EQ(udp.ReceiveFrom(50).second, -1);
    EXPECT_EQ(Send(accepted, "four", "network_send_raw"), 4);
    EXPECT_EQ(peer.Receive(4), "four");
}

} // namespace
