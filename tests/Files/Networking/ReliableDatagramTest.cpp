// Reliable datagrams between two sockets of the game through a relay of the test that forwards,
// repeats or drops each datagram, on the fake clock.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>

#include <functional>
#include <string>
#include <vector>

#include "Files/Networking/Networking_Rely.h"
#include "Files/Support/Support_CRC32.h"
#include "support/FakeClock.h"
#include "support/NetworkGame.h"
#include "support/NetworkPeers.h"

namespace {
using tarn::test::FakeClock;
using tarn::test::FreePort;
using tarn::test::NetworkEvent;
using tarn::test::NetworkGame;
using tarn::test::PosixPeer;
using tarn::test::Words;

// A datagram as the relay received it, with the sender's port. A reliable one starts with 12
// bytes: the CRC at 0, the type at 4 and the sequence number at 8, then the payload.
struct Datagram {
    std::string bytes;
    int from;

    // Reads four bytes with the lowest first, so 01 02 00 00 gives 0x0201, or 513. The cast to
    // uint8_t keeps bytes above 7f from being sign-extended over the others, and at() throws on a
    // datagram that is too short.
    uint32_t Word(size_t offset) const {
        uint32_t word = 0;
        for (size_t i = 0; i < 4; ++i)
            word |= uint32_t{static_cast<uint8_t>(bytes.at(offset + i))} << (8 * i);
        return word;
    }
    uint8_t Type() const { return static_cast<uint8_t>(bytes.at(4)); }
    uint32_t Sequence() const { return Word(8); }
};

// A reliable packet of any type with its CRC (or a wrong one).
std::string RelyPacket(uint32_t type, uint32_t sequence, const std::string& body, bool goodCrc = true) {
    // The zero holds the place of the CRC, which covers everything from byte 4 on and so never
    // includes itself. Flipping its lowest bit is enough to make a wrong one.
    std::string packet = Words({0, type, sequence}) + body;
    const uint32_t crc = CRC32_Compute(packet.data() + 4, packet.size() - 4) ^ (goodCrc ? 0 : 1);
    return Words({crc}) + packet.substr(4);
}

// Two game sockets that never address each other directly: A sends to the relay, and a test
// decides with Pump what reaches the other side. Time moves only through the fake clock, so
// resends and acknowledgements fall due exactly when a test says so.
class ReliableDatagramTest : public ::testing::Test {
protected:
    ReliableDatagramTest() {
        a = net.Number("network_create_socket_ext", {1.0, double(aPort)});
        b = net.Number("network_create_socket_ext", {1.0, double(bPort)});
        net.Call("network_set_config", {2.0, a});
        net.Call("network_set_config", {2.0, b});
    }

    // Sends to the relay's port, not to B's. The result is the builtin's own: 5 for "hello".
    double SendFromA(const std::string& payload) {
        return net.Number("network_send_udp", {a, std::string("127.0.0.1"), double(relay.Port()),
                                               NetworkGame::Buffer(payload), double(payload.size())});
    }
    // Every datagram waiting at the relay; those that `pass` lets through go on to the other side,
    // `copies` times each.
    std::vector<Datagram> Pump(const std::function<bool(const Datagram&)>& pass = nullptr, int copies = 1) {
        std::vector<Datagram> seen;
        for (;;) {
            auto [bytes, from] = relay.ReceiveFrom(5);
            // A negative port means that nothing is waiting, which ends the round.
            if (from < 0) return seen;
            const Datagram datagram{bytes, from};
            // Recorded before the filter and before any copying, so the result also holds dropped
            // datagrams and counts a repeated one once.
            seen.push_back(datagram);
            // An empty function, the default, lets everything through.
            if (pass && !pass(datagram)) continue;
            // The direction follows from the sender's port: A's datagrams go to B, and others go
            // to A. Both sides therefore see the relay as their peer, which is why the expected
            // log lines name the relay's port.
            for (int i = 0; i < copies; ++i)
                relay.SendTo(from == aPort ? bPort : aPort, bytes);
        }
    }
    static bool All(const Datagram&) { return true; }
    static bool None(const Datagram&) { return false; }
    // B's data events.
    std::vector<std::string> DeliveredToB() const {
        std::vector<std::string> delivered;
        // Events pile up over the whole test, so a test that wants a fresh count must clear
        // net.events first. The id keeps out data that arrived at A.
        for (const NetworkEvent& event : net.EventsOfType(3))
            if (event.Real("id") == b) delivered.push_back(event.data);
        return delivered;
    }
    // Steps until the relay has something, at most a few times.
    void Step(int times = 1) {
        // Runs exactly the given number of steps without looking at the relay; a test calls Pump
        // itself to collect what they sent.
        for (int i = 0; i < times; ++i)
            net.Step();
    }

    // Declared before the game, so the fake time is in place when the game is built and outlasts
    // it on destruction.
    FakeClock clock;
    NetworkGame net;
    int aPort = FreePort(SOCK_DGRAM);
    int bPort = FreePort(SOCK_DGRAM);
    PosixPeer relay = PosixPeer::Datagram();
    double a = -1;
    double b = -1;
};

TEST_F(ReliableDatagramTest, ARepeatIsDeliveredOnce) {
    EXPECT_EQ(SendFromA("hello"), 5);
    // A sends one datagram and the relay forwards it twice, so B receives the same sequence number
    // twice.
    const std::vector<Datagram> sent = Pump(All, 2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Type(), 1);
    EXPECT_EQ(sent[0].Sequence(), 1u);
    EXPECT_EQ(sent[0].bytes.substr(12), "hello");
    Step();
    EXPECT_EQ(DeliveredToB(), std::vector<std::string>{"hello"});
    EXPECT_TRUE(net.ErrorLog().Contains("Already received packet 1 from 127.0.0.1:" + std::to_string(relay.Port()) +
                                        "\n"));
}

TEST_F(ReliableDatagramTest, AnUnacknowledgedPacketIsSentAgainAfterMoreThanThreeSeconds) {
    SendFromA("lost once");
    // Takes the first sending out of the relay without passing it on, so what shows up later must
    // be a resend.
    Pump(None);
    // The limit itself does not count: at exactly kRelyResendAfter nothing is sent, one tick later
    // the packet goes out again.
    clock.Advance(kRelyResendAfter);
    Step();
    EXPECT_TRUE(Pump(None).empty()) << "not at exactly 3 s";
    clock.Advance(1);
    Step();
    const std::vector<Datagram> resent = Pump(All);
    ASSERT_EQ(resent.size(), 1u);
    // The resend keeps its sequence number; with a new one the receiver could not recognise a
    // repeat.
    EXPECT_EQ(resent[0].Sequence(), 1u);
    Step();
    EXPECT_EQ(DeliveredToB(), std::vector<std::string>{"lost once"});
}

TEST_F(ReliableDatagramTest, AcknowledgementsWaitMoreThanASecondOrGoAtOnceAt254) {
    SendFromA("one");
    Pump(All);
    Step(); // B records 1
    clock.Advance(kRelyAckAfter);
    Step();
    EXPECT_TRUE(Pump(None).empty()) << "not at exactly 1 s";
    clock.Advance(1);
    Step();
    std::vector<Datagram> acks = Pump(All);
    ASSERT_EQ(acks.size(), 1u);
    EXPECT_EQ(acks[0].from, bPort);
    EXPECT_EQ(acks[0].Type(), 2);
    // The body of an acknowledgement is a list of the received sequence numbers, four bytes each.
    EXPECT_EQ(acks[0].bytes.substr(12), Words({1}));
    Step(); // A frees 1 and records the acknowledgement's own number
    clock.Advance(kRelyResendAfter + 1);
    Step();
    // The relay may hold other traffic here, such as A's acknowledgement of B's packet, so the
    // check looks just for data packets from A instead of expecting silence.
    for (const Datagram& datagram : Pump(None))
        EXPECT_FALSE(datagram.from == aPort && datagram.Type() == 1) << "an acknowledged packet is not resent";

    // Drops the event for "one", so that the count below covers the new 254 alone.
    net.events.clear();
    for (int i = 0; i < 254; ++i)
        SendFromA("n" + std::to_string(i));
    Pump(All);
    Step();
    EXPECT_EQ(DeliveredToB().size(), 254u);
    // The clock has not moved since the packets were sent, so this acknowledgement is due to their
    // number and not to the waiting time.
    acks = Pump(None);
    ASSERT_EQ(acks.size(), 1u) << "254 waiting are acknowledged at once";
    EXPECT_EQ(acks[0].Type(), 2);
    // 12 bytes of header and 254 numbers of 4 bytes make 1028.
    EXPECT_EQ(acks[0].bytes.size(), 12u + 254 * 4);
}

TEST_F(ReliableDatagramTest, BrokenAndShortDatagramsAreDropped) {
    PosixPeer peer = PosixPeer::Datagram();
    const std::string from = "127.0.0.1:" + std::to_string(peer.Port());
    // Each datagram fails for one reason: a wrong CRC, an unknown type with a correct CRC, 4 bytes
    // in all, and a packet cut to 10 bytes, less than the 12-byte header.
    peer.SendTo(bPort, RelyPacket(1, 40, "bad crc", false));
    peer.SendTo(bPort, RelyPacket(3, 41, "type three"));
    peer.SendTo(bPort, std::string("tiny"));
    peer.SendTo(bPort, RelyPacket(1, 42, "").substr(0, 10));
    // A type 0 packet has no sequence number, so its header is two words and its payload starts at
    // byte 8. Arriving last, it also shows that the broken ones before it do not stop reception.
    std::string plain = Words({0, 0}) + "plain";
    plain = Words({CRC32_Compute(plain.data() + 4, plain.size() - 4)}) + plain.substr(4);
    peer.SendTo(bPort, plain);
    Step(3);
    EXPECT_EQ(DeliveredToB(), std::vector<std::string>{"plain"});
    EXPECT_TRUE(net.ErrorLog().Contains("RELY: crc on incoming packet from " + from + " does not match, discarding!\n"));
    EXPECT_TRUE(net.ErrorLog().Contains("RELY: malformed packet from " + from + " (unknown type).  discarding!\n"));
}

TEST_F(ReliableDatagramTest, AForgedAcknowledgementFreesNothing) {
    SendFromA("kept");
    Pump(None);
    ASSERT_EQ(Rely_PendingCount(), 1);
    PosixPeer forger = PosixPeer::Datagram();
    // Type, CRC and acknowledged number are all correct and the host is the same; just the port
    // differs. The same body from the relay's port frees the packet below.
    forger.SendTo(aPort, RelyPacket(2, 500, Words({1})));
    Step();
    EXPECT_EQ(Rely_PendingCount(), 1) << "the acknowledgement came from another address";
    relay.SendTo(aPort, RelyPacket(2, 501, Words({1})));
    Step();
    EXPECT_EQ(Rely_PendingCount(), 0);
}

TEST_F(ReliableDatagramTest, NothingButTheHeaderAnswersMinusFour) {
    // An empty payload still sends the bare header, yet the result is kRelyNothingSent and not 0.
    EXPECT_EQ(SendFromA(""), kRelyNothingSent);
    const std::vector<Datagram> sent = Pump(None);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes.size(), 12u);
}

TEST_F(ReliableDatagramTest, APacketIsDroppedAfterAHundredResends) {
    SendFromA("never acknowledged");
    Pump(None);
    int resends = 0;
    // Five rounds more than the limit, to show that resending stops. The first sending was drained
    // above and is not counted as a resend.
    for (int i = 0; i < kRelyMaxResends + 5; ++i) {
        clock.Advance(kRelyResendAfter + 1);
        Step();
        resends += static_cast<int>(Pump(None).size());
    }
    EXPECT_EQ(resends, kRelyMaxResends);
    EXPECT_EQ(Rely_PendingCount(), 0);
    EXPECT_TRUE(net.ErrorLog().Contains("RELY: packet 1 to 127.0.0.1:" + std::to_string(relay.Port()) +
                                        " not acknowledged after 100 resends, dropped\n"));
}

TEST_F(ReliableDatagramTest, PeerRecordsAreCappedAndTheIdlestIsReused) {
    // Hands a packet straight to the receiving code as if it came from the given port, so
    // thousands of senders would need no sockets. The answer is 12, where the payload starts, for
    // a new number and -1 for a repeat.
    const auto arrive = [](int port, uint32_t sequence) {
        sockaddr_in sender{};
        sender.sin_family = AF_INET;
        sender.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        sender.sin_port = htons(static_cast<uint16_t>(port));
        const std::string packet = RelyPacket(1, sequence, "x");
        return Rely_CheckIncoming(999, reinterpret_cast<const uint8_t*>(packet.data()), int(packet.size()), sender);
    };
    for (int port = 1; port <= kRelyMaxPeers; ++port) {
        ASSERT_EQ(arrive(port, 7), 12);
        // Spaces the arrivals one tick apart, which makes port 1 the longest idle, then port 2,
        // and so on.
        clock.Advance(1);
    }
    EXPECT_EQ(Rely_PeerCount(), kRelyMaxPeers);
    clock.Advance(kRelyAckAfter + 1);
    Rely_Update(); // every peer's number is acknowledged: none awaits
    EXPECT_EQ(arrive(kRelyMaxPeers + 1, 7), 12);
    EXPECT_EQ(Rely_PeerCount(), kRelyMaxPeers);
    // Port 1 already sent number 7, so the answer 12 shows that its record is gone. This call
    // needs a record too and takes the next idlest, port 2's, which is why the check after it uses
    // port 3.
    EXPECT_EQ(arrive(1, 7), 12) << "the first sender's record went to the newcomer";
    EXPECT_EQ(arrive(3, 7), -1) << "the others keep theirs";
}

} // namespace
