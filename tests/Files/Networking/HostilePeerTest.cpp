// Peers that break the wire format, written with plain POSIX sockets: every one is refused or read
// as the bytes it sent, and nothing they announce sizes anything before it is checked.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <cctype>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Files/Networking/Networking_Main.h"
#include "Files/Networking/Networking_Wire.h"
#include "support/CaseName.h"
#include "support/NetworkGame.h"
#include "support/NetworkPeers.h"

namespace {
using tarn::test::FramedPacket;
using tarn::test::FreePort;
using tarn::test::NetworkEvent;
using tarn::test::NetworkGame;
using tarn::test::PacketHeader;
using tarn::test::PosixPeer;
using tarn::test::Settle;
using tarn::test::Words;

const std::string kGreeting("Corvant-Connect", 16);

std::vector<std::string> Split(const std::string& bytes) {
    std::vector<std::string> pieces;
    for (const char c : bytes)
        pieces.emplace_back(1, c);
    return pieces;
}

struct HostileStream {
    const char* name;
    std::vector<std::string> pieces; // sent one per step
    bool closeAfter;
    std::vector<std::string> delivered; // the data events' bytes
    bool refused;                       // closed with the limit's line
};

const HostileStream kStreams[] = {
    {"bytes without a header", {"hello, no header here"}, false, {"hello, no header here"}, false},
    {"one raw block per poll", {"abc", "defghijklmnopq"}, false, {"abc", "defghijklmnopq"}, false},
    {"a packet one byte per poll", Split(FramedPacket("payload")), false, {"payload"}, false},
    {"a zero-length payload", {FramedPacket("")}, false, {""}, false},
    {"two packets at once", {FramedPacket("a") + FramedPacket("bc")}, false, {"a", "bc"}, false},
    {"a packet, then raw bytes", {FramedPacket("p") + "tail bytes"}, false, {"p", "tail bytes"}, false},
    {"a header split after its magic", {PacketHeader(2).substr(0, 5), PacketHeader(2).substr(5) + "ok"}, false,
     {"ok"}, false},
    {"2 GiB announced", {PacketHeader(0x80000000u)}, false, {}, true},
    {"a size that overflows with its header", {PacketHeader(0xFFFFFFFFu) + "x"}, false, {}, true},
    {"half a payload, then close", {PacketHeader(10) + "abcde"}, true, {}, false},
    {"a debugger header on a game socket", {Words({0xBE11C0DE, 44, 20}) + "12345678"}, false,
     {Words({0xBE11C0DE, 44, 20}) + "12345678"}, false},
};

class HostilePeerTest : public ::testing::TestWithParam<HostileStream> {
protected:
    std::vector<std::string> Delivered() const {
        std::vector<std::string> bytes;
        for (const NetworkEvent& event : net.EventsOfType(3))
            bytes.push_back(event.data);
        return bytes;
    }
    // Sends the pieces from `peer`, a step after each, and closes it when the case says so.
    void Feed(PosixPeer& peer) {
        for (const std::string& piece : GetParam().pieces) {
            peer.Send(piece);
            Settle();
            net.Step();
        }
        if (!GetParam().closeAfter) return;
        peer.Close();
        Settle();
        net.Step();
    }

    NetworkGame net;
};

// The peer is a client of a raw server of the game: the server reads it.
TEST_P(HostilePeerTest, AServersClient) {
    const double port = FreePort(SOCK_STREAM);
    const double server = net.Number("network_create_server_raw", {0.0, port, 4.0});
    PosixPeer peer = PosixPeer::Connect(int(port));
    net.Step();
    ASSERT_EQ(net.EventsOfType(1).size(), 1u);
    Feed(peer);
    net.Step();
    EXPECT_EQ(Delivered(), GetParam().delivered);
    const bool gone = GetParam().refused || GetParam().closeAfter;
    EXPECT_EQ(net.EventsOfType(2).size(), gone ? 1u : 0u);
    EXPECT_EQ(net.ErrorLog().Contains("over the limit of 16777216 bytes, closing"), GetParam().refused);
    if (GetParam().refused) {
        EXPECT_TRUE(peer.Ends());
    }
    EXPECT_NE(Network_UsedSlot(int(server)), nullptr);
}

// The peer is a server that a plain socket of the game connected to.
TEST_P(HostilePeerTest, APlainSocket) {
    PosixPeer listener = PosixPeer::Listen();
    const double socket = net.Number("network_create_socket", {0.0});
    ASSERT_EQ(net.Number("network_connect_raw", {socket, std::string("127.0.0.1"), double(listener.Port())}), 0);
    PosixPeer peer = listener.Accept();
    ASSERT_TRUE(peer.Valid());
    Feed(peer);
    net.Step();
    EXPECT_EQ(Delivered(), GetParam().delivered);
    EXPECT_EQ(net.ErrorLog().Contains("over the limit of 16777216 bytes, closing"), GetParam().refused);
    if (GetParam().refused) {
        EXPECT_TRUE(peer.Ends());
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, HostilePeerTest, ::testing::ValuesIn(kStreams), tarn::test::CaseName());

class HostileHandshakeTest : public ::testing::Test {
protected:
    NetworkGame net;
};

// A listener that greets the game's connect with the bytes given and answers its login reply, from
// a thread (the blocking handshake waits in the test's own thread).
struct HandshakeServer {
    HandshakeServer(std::string greeting, std::string answer)
        : listener(PosixPeer::Listen()), thread([this, greeting, answer] {
              PosixPeer peer = listener.Accept(3000);
              if (!peer.Valid()) return;
              peer.Send(greeting);
              loginReply = peer.Receive(16, 500);
              if (loginReply.size() == 16) peer.Send(answer);
              peer.ReceiveAny(200);
          }) {}
    ~HandshakeServer() { Finish(); }
    double Port() const { return listener.Port(); }
    // Waits for the thread; the login reply it read.
    std::string Finish() {
        if (thread.joinable()) thread.join();
        return loginReply;
    }

    PosixPeer listener;
    std::string loginReply;
    std::thread thread;
};

const std::string kAnswer = Words({0x4E524154, 0x59414B4F, 12});

TEST_F(HostileHandshakeTest, TheHandshakeTakesOnlyTheGreetingAndTheAnswer) {
    struct Case {
        std::string greeting;
        std::string answer;
        double result;
    };
    const Case cases[] = {
        {kGreeting, kAnswer, 0},
        {std::string("Corvant-Connecx", 16), kAnswer, -1},
        {std::string("Corvant"), kAnswer, -1},
        {kGreeting, Words({0x4E524154, 0x59414B4F, 16}), -1},
        {kGreeting, "short", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.greeting + " / " + c.answer);
        HandshakeServer server(c.greeting, c.answer);
        const double socket = net.Number("network_create_socket", {0.0});
        EXPECT_EQ(net.Number("network_connect", {socket, std::string("127.0.0.1"), server.Port()}), c.result);
        net.Call("network_destroy", {socket});
    }
}

TEST_F(HostileHandshakeTest, TheLoginReplyCarriesTheClientWords) {
    HandshakeServer server(kGreeting, kAnswer);
    const double socket = net.Number("network_create_socket", {0.0});
    EXPECT_EQ(net.Number("network_connect", {socket, std::string("127.0.0.1"), server.Port()}), 0);
    EXPECT_EQ(server.Finish(), Words({0x4E524154, 0x4F4C4548, 16, 0}));
}

TEST_F(HostileHandshakeTest, AWrongGreetingFailsANonBlockingConnectWithItsEvent) {
    net.Call("network_set_config", {1.0, 1.0});
    HandshakeServer server(std::string("Corvant-Connecx", 16), kAnswer);
    const double socket = net.Number("network_create_socket", {0.0});
    EXPECT_EQ(net.Number("network_connect", {socket, std::string("127.0.0.1"), server.Port()}), 0);
    ASSERT_TRUE(net.StepUntilEvents(1));
    EXPECT_EQ(net.events[0].Real("type"), 4);
    EXPECT_EQ(net.events[0].Real("succeeded"), 0);
    EXPECT_TRUE(net.ErrorLog().Contains("handshake wait1 read 16\n"));
}

TEST_F(HostileHandshakeTest, ABadLoginReplyFreesTheClientWithoutAnEvent) {
    const double port = FreePort(SOCK_STREAM);
    const double server = net.Number("network_create_server", {0.0, port, 4.0});
    for (const std::string& reply : {Words({1, 2, 16, 0}), Words({0x4E524154, 0x4F4C4548}), std::string("x")}) {
        PosixPeer peer = PosixPeer::Connect(int(port));
        net.Step();
        EXPECT_EQ(peer.Receive(kGreeting.size()), kGreeting);
        peer.Send(reply);
        Settle();
        net.Step();
        EXPECT_TRUE(peer.Ends());
    }
    EXPECT_TRUE(net.events.empty());
    EXPECT_EQ(net.ErrorLog().Text().find("ERROR: login failed\n") != std::string::npos, true);
    EXPECT_EQ(Network_UsedSlot(int(server) + 1), nullptr) << "the client's slot is free again";
}

// A client that resets its connection before the server accepts it: the greeting cannot be sent,
// and the client goes at once, without an event, its slot free.
TEST_F(HostileHandshakeTest, AClientThatCannotBeGreetedGoesAtOnce) {
    const double port = FreePort(SOCK_STREAM);
    const double server = net.Number("network_create_server", {0.0, port, 1.0});
    PosixPeer peer = PosixPeer::Connect(int(port));
    const linger reset{1, 0};
    setsockopt(peer.Fd(), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    peer.Close();
    Settle();
    net.Step();
    EXPECT_TRUE(net.ErrorLog().Contains("Client(1) Connected: "));
    EXPECT_TRUE(net.ErrorLog().Contains("send error"));
    EXPECT_EQ(Network_UsedSlot(int(server) + 1), nullptr);
    // It is not counted: the server, full at one client, takes the next.
    PosixPeer next = PosixPeer::Connect(int(port));
    net.Step();
    EXPECT_EQ(next.Receive(kGreeting.size()), kGreeting);
    EXPECT_TRUE(net.events.empty());
}

TEST_F(HostileHandshakeTest, ShortAndOverAnnouncingDatagramsDeliverWhatCame) {
    const double port = FreePort(SOCK_DGRAM);
    net.Number("network_create_socket_ext", {1.0, port});
    PosixPeer peer = PosixPeer::Datagram();
    peer.SendTo(int(port), PacketHeader(100) + "five!");
    peer.SendTo(int(port), PacketHeader(0));
    peer.SendTo(int(port), PacketHeader(2) + "long");
    peer.SendTo(int(port), "");
    peer.SendTo(int(port), "after the empty one");
    ASSERT_TRUE(net.StepUntilEvents(4));
    std::vector<std::string> delivered;
    for (const NetworkEvent& event : net.events)
        delivered.push_back(event.data);
    EXPECT_EQ(delivered, (std::vector<std::string>{"five!", "", "lo", "after the empty one"}));
}

// A peer that sends faster than the step reads: every step returns, no block passes the limit, and
// nothing is lost.
TEST_F(HostileHandshakeTest, AFloodNeverHoldsTheStep) {
    constexpr size_t kTotal = 48u << 20;
    PosixPeer listener = PosixPeer::Listen();
    const double socket = net.Number("network_create_socket", {0.0});
    ASSERT_EQ(net.Number("network_connect_raw", {socket, std::string("127.0.0.1"), double(listener.Port())}), 0);
    PosixPeer peer = listener.Accept();
    std::thread flood([&peer] {
        const std::string block(1 << 16, 'f');
        for (size_t sent = 0; sent < kTotal; sent += block.size())
            peer.Send(block);
    });
    size_t received = 0;
    size_t largest = 0;
    net.onEvent = [&](const NetworkEvent& event) {
        received += event.data.size();
        largest = std::max(largest, event.data.size());
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int steps = 0;
    while (received < kTotal && std::chrono::steady_clock::now() < deadline) {
        net.Step();
        ++steps;
    }
    flood.join();
    EXPECT_EQ(received, kTotal);
    EXPECT_LE(largest, size_t{kPacketLimit});
    EXPECT_GE(steps, 3);
}

} // namespace
