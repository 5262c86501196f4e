// A full server with every socket above descriptor 1,023 (where an fd_set would overflow): the
// test holds 1,100 descriptors first.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Files/Networking/Networking_Main.h"
#include "Files/Networking/Winsock/tnSocketM.h"
#include "support/NetworkGame.h"
#include "support/NetworkPeers.h"

namespace {
using tarn::test::FreePort;
using tarn::test::NetworkGame;
using tarn::test::PosixPeer;

constexpr int kHeld = 1100;
constexpr int kClients = 1014;
// Held, both ends of every client and the refused one, the listener, and room for the rest.
constexpr rlim_t kDescriptorsNeeded = kHeld + 2 * (kClients + 1) + 200;

// Raises the soft descriptor limit for the test and puts it back afterwards.
class DescriptorLimit {
public:
    DescriptorLimit() {
        getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit raised = saved_;
        raised.rlim_cur = std::min(saved_.rlim_max, kDescriptorsNeeded);
        raised_ = setrlimit(RLIMIT_NOFILE, &raised) == 0 && raised.rlim_cur >= kDescriptorsNeeded;
    }
    ~DescriptorLimit() { setrlimit(RLIMIT_NOFILE, &saved_); }
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;
    bool Raised() const { return raised_; }
    rlim_t Hard() const { return saved_.rlim_max; }

private:
    rlimit saved_{};
    bool raised_ = false;
};

class HeldDescriptors {
public:
    explicit HeldDescriptors(int count) {
        for (int i = 0; i < count; ++i)
            fds_.push_back(open("/dev/null", O_RDONLY | O_CLOEXEC));
    }
    ~HeldDescriptors() {
        for (const int fd : fds_)
            if (fd >= 0) close(fd);
    }
    HeldDescriptors(const HeldDescriptors&) = delete;
    HeldDescriptors& operator=(const HeldDescriptors&) = delete;

private:
    std::vector<int> fds_;
};

TEST(ManyConnections, AFullServerAboveDescriptor1024) {
    const DescriptorLimit limit;
    if (!limit.Raised())
        GTEST_SKIP() << "the hard descriptor limit (" << limit.Hard() << ") is below the " << kDescriptorsNeeded
                     << " this test needs";
    const HeldDescriptors held(kHeld);
    NetworkGame net;
    const double port = FreePort(SOCK_STREAM);
    const double server = net.Number("network_create_server_raw", {0.0, port, double(kClients)});
    ASSERT_GE(server, 0);
    std::vector<PosixPeer> peers;
    peers.reserve(kClients + 1);
    // A few at a time: the server accepts one per pass from a short listen queue.
    while (peers.size() < kClients) {
        for (int i = 0; i < 4 && peers.size() < kClients; ++i)
            peers.push_back(PosixPeer::ConnectLater(int(port)));
        ASSERT_TRUE(net.StepUntil([&] { return net.EventsOfType(1).size() == peers.size(); }));
    }
    PosixPeer refused = PosixPeer::ConnectLater(int(port));
    ASSERT_TRUE(net.StepUntil([&] { return net.ErrorLog().Contains("Client Refused"); }));
    EXPECT_EQ(refused.Receive(6), "CV:BYE");
    EXPECT_TRUE(refused.Ends());

    // Every descriptor of the runner lies above 1,023; the last client's is the highest.
    const int lastSlot = static_cast<int>(net.EventsOfType(1).back().Real("socket"));
    const tnSocket* last = Network_Slot(lastSlot)->socket;
    ASSERT_NE(last, nullptr);
    int lowest = last->handle;
    int highest = last->handle;
    for (int i = 0; i < kNetworkSlots; ++i) {
        if (const tnSocket* socket = Network_Slot(i)->socket) {
            lowest = std::min(lowest, socket->handle);
            highest = std::max(highest, socket->handle);
        }
    }
    EXPECT_GT(lowest, 1023);
    EXPECT_EQ(highest, last->handle);
    peers.back().Send("from the top");
    ASSERT_TRUE(net.StepUntil([&] { return !net.EventsOfType(3).empty(); }));
    EXPECT_EQ(net.EventsOfType(3)[0].data, "from the top");
    EXPECT_EQ(net.EventsOfType(3)[0].Real("id"), lastSlot);

    // Slots: the server and its clients hold 1,015; nine more sockets fill the table.
    for (int i = 0; i < kNetworkSlots - 1 - kClients; ++i)
        ASSERT_GE(net.Number("network_create_socket", {0.0}), 0);
    EXPECT_EQ(net.Raised("network_create_socket", {0.0}),
              std::make_pair(std::string("Cannot allocate any more sockets"), std::string("-1")));
}

} // namespace
