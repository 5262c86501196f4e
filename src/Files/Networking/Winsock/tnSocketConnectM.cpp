// Connecting, blocking or stepwise, with the client side of the handshake.
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

#include "Files/Base/Console.h"
#include "Files/Networking/Networking_Address.h"
#include "Files/Networking/Networking_Events.h"
#include "Files/Networking/Networking_Main.h"
#include "Files/Networking/Networking_Wire.h"
#include "Files/Networking/Winsock/tnSocketM.h"
#include "Files/Support/Support_LittleEndian.h"
#include "Files/Support/Support_Timing.h"

namespace {
constexpr int kHandshakeWait = 5000;     // milliseconds of each wait of the blocking handshake
constexpr int kReadWaitSlice = 10;       // milliseconds between runs of the servers meanwhile

int64_t ConnectTimeoutMicroseconds() {
    // The setting is in milliseconds and Timing_Time counts microseconds, so 4000 becomes
    // 4,000,000. Widening before the multiplication keeps large settings from overflowing an int.
    return int64_t{Network_Config().connectTimeout} * 1000;
}

void LoginReply(uint8_t (&reply)[kLoginReplySize]) {
    LittleEndian_Store(reply, kLoginWord1);
    LittleEndian_Store(reply + 4, kLoginWord2);
    LittleEndian_Store(reply + 8, static_cast<uint32_t>(kLoginReplySize));
    LittleEndian_Store(reply + 12, uint32_t{0});
}
} // namespace

bool tnSocket::IsAnswer(int count) const {
    const uint8_t* bytes = recvBuffer_.get();
    // The count is checked first, so bytes left in the buffer from an earlier read are never taken
    // for an answer. A time-out arrives here as 0 and gives false.
    return count >= kAnswerSize && LittleEndian_Load<uint32_t>(bytes) == kAnswerWord1 &&
           LittleEndian_Load<uint32_t>(bytes + 4) == kAnswerWord2 &&
           LittleEndian_Load<uint32_t>(bytes + 8) == static_cast<uint32_t>(kAnswerSize);
}

// Returns 0 once the stream is up or, with nonBlockingConnect, once the attempt is under way. In
// the second case PollConnect reports the outcome later as an event.
int tnSocket::Connect(const char* host, int hostPort) {
    sockaddr_in address;
    if (!Network_ResolveAddress(host, address)) return kNetworkFailed;
    address.sin_port = htons(static_cast<uint16_t>(hostPort));
    Network_AddressText(address.sin_addr, ipText);
    port = hostPort;
    // Drops the progress of a half-received packet, which would otherwise be continued with bytes
    // of the new connection.
    expected = 0;
    received = 0;
    if (handle == INVALID_SOCKET && Create() != 0) return kNetworkFailed;
    Winsock_SetOption(handle, IPPROTO_TCP, TCP_NODELAY, 1);
    if (Winsock_SetNonBlocking(handle, true) != 0)
        ErrorConsole->Output("ioctlsocket failed with error: %ld\n", static_cast<long>(WSAGetLastError()));
    // On a non-blocking handle WSAEWOULDBLOCK only says that the attempt is still running. Other
    // errors end it here.
    if (Winsock_Connect(handle, address) != 0 && WSAGetLastError() != WSAEWOULDBLOCK) {
        Shutdown();
        return kNetworkFailed;
    }
    if (Network_Config().nonBlockingConnect) {
        connecting = true;
        connectStart = Timing_Time();
        return 0;
    }
    if (!Winsock_Ready(handle, std::max(Network_Config().connectTimeout, 0))) {
        ErrorConsole->Output("Socket timeout connecting\n");
        Shutdown();
        return kNetworkFailed;
    }
    // Ready with an error pending is a refused or failed connection.
    if (Winsock_PendingError(handle) != 0) {
        Shutdown();
        return kNetworkFailed;
    }
    return 0;
}

int tnSocket::ConnectWithHandshake(const char* host, int hostPort) {
    const int result = Connect(host, hostPort);
    if (result != 0) return result;
    if (Network_Config().nonBlockingConnect) {
        // The stream is not up yet. PollConnect turns this flag into a running handshake when the
        // connection stands.
        handshakePending = true;
        return 0;
    }
    const NetworkPass pass; // the servers run meanwhile may raise events that destroy this socket
    // The retired test follows the wait because servers run inside it. Each of the two waits has
    // its own 5000 ms, so the exchange can take about ten seconds on top of the connect.
    if (ReadWithTimeout(kHandshakeWait, kGreetingSize) == kGreetingSize && !retired &&
        std::memcmp(recvBuffer_.get(), kGreeting, kGreetingSize) == 0) {
        uint8_t reply[kLoginReplySize];
        LoginReply(reply);
        Write(reply, kLoginReplySize);
        if (IsAnswer(ReadWithTimeout(kHandshakeWait, kAnswerSize)) && !retired) {
            ErrorConsole->Output("Socket Connected.\n");
            return 0;
        }
    }
    Shutdown();
    return kNetworkFailed;
}

// Takes at most n bytes and leaves the rest in the socket: with n = 12 and 20 bytes pending it
// reads 12, and 8 stay for the packet reads. It returns 0 while receiving_ is set, since the
// receive buffer is then in use.
int tnSocket::ReadAvailable(int n) {
    if (!recvBuffer_ || receiving_ || retired) return 0;
    int total = 0;
    while (total < n) {
        const int pending = Peek();
        if (pending <= 0) break;
        const int want = std::min({pending, n - total, recvCapacity_ - total});
        if (want <= 0) break;
        const int count = Read(recvBuffer_.get() + total, want);
        if (count <= 0) break;
        total += count;
    }
    return total;
}

// Returns as soon as anything has arrived, so the count may be below n, and 0 means time-out or a
// lost socket.
int tnSocket::ReadWithTimeout(int milliseconds, int n) {
    const int64_t start = Timing_Time();
    for (;;) {
        const int count = ReadAvailable(n);
        if (count > 0) return count;
        // Keeps this program's own servers answering during the wait, which matters when the peer
        // is one of them. Their events may destroy or close this socket, hence the test that
        // follows.
        Network_PollServers();
        if (retired || handle == INVALID_SOCKET) return 0;
        const int64_t waited = Timing_Time() - start;
        if (waited > int64_t{milliseconds} * 1000) return 0;
        pollfd entry{handle, POLLIN, 0};
        // Sleeps up to 10 ms but wakes early when data arrives, so the loop neither spins nor
        // delays a reply.
        Winsock_Poll(&entry, 1, kReadWaitSlice);
    }
}

// Never waits: each call looks at what is pending and moves on by one state at most, from 0 to 1
// (greeting) to 3 (answer). The caller repeats it until it is done or failed.
HandshakeResult tnSocket::HandshakeStep() {
    const int64_t now = Timing_Time();
    const bool expired = now - handshakeStart > ConnectTimeoutMicroseconds();
    switch (handshakeState) {
    case 0:
        handshakeStart = now;
        ErrorConsole->Output("handshake start %lld\n", static_cast<long long>(now));
        handshakeState = 1;
        return kHandshakeWaiting;
    case 1: {
        const int pending = Peek();
        ErrorConsole->Output("handshake wait1 peek %d\n", pending);
        if (expired && pending == 0) {
            ErrorConsole->Output("handshake wait1 time_expired %lld %lld\n", static_cast<long long>(handshakeStart),
                                 static_cast<long long>(now));
            Shutdown();
            return kHandshakeFailed;
        }
        // With 10 of the 16 greeting bytes pending, this keeps waiting until the time is up, after
        // which the incomplete greeting fails below.
        if (!expired && pending < kGreetingSize) {
            ErrorConsole->Output("handshake wait1 %d < %d\n", pending, kGreetingSize);
            return kHandshakeWaiting;
        }
        // Exactly the greeting is expected, because a server in the handshake sends nothing more
        // until it has the login reply.
        if (pending == kGreetingSize) {
            const int count = ReadAvailable(kGreetingSize);
            ErrorConsole->Output("handshake wait1 read %d\n", count);
            if (count == kGreetingSize && std::memcmp(recvBuffer_.get(), kGreeting, kGreetingSize) == 0) {
                uint8_t reply[kLoginReplySize];
                LoginReply(reply);
                Write(reply, kLoginReplySize);
                // Restarts the clock, so the answer gets a full time-out of its own.
                handshakeStart = now;
                handshakeState = 3;
                return kHandshakeWaiting;
            }
        }
        Shutdown();
        return kHandshakeFailed;
    }
    case 3: {
        const int pending = Peek();
        ErrorConsole->Output("handshake wait2 peek %d\n", pending);
        // The server may send its first packet right behind the answer: it stays for the reads.
        if (pending >= kAnswerSize) {
            if (IsAnswer(ReadAvailable(kAnswerSize))) {
                ErrorConsole->Output("Socket Connected.\n");
                return kHandshakeDone;
            }
            Shutdown();
            return kHandshakeFailed;
        }
        // Tested after the answer itself, so one that is already there counts even when the time
        // has just run out.
        if (!expired) return kHandshakeWaiting;
        Shutdown();
        return kHandshakeFailed;
    }
    default:
        return kHandshakeWaiting;
    }
}

void tnSocket::PollConnect() {
    if (connecting) {
        if (Winsock_Writable(handle, 0)) {
            if (Winsock_PendingError(handle) == 0) {
                connecting = false;
                if (handshakePending) {
                    handshakePending = false;
                    handshakeState = 0;
                    // Control falls through to the handshake below, so its first step runs in this
                    // same call.
                    handshaking = true;
                } else {
                    Network_PostConnectResult(slot, true);
                    return;
                }
            }
        } else if (Timing_Time() - connectStart > ConnectTimeoutMicroseconds()) {
            // The flags are cleared before the result is posted, so later polls do not report this
            // attempt a second time.
            connecting = false;
            handshakePending = false;
            Shutdown();
            Network_PostConnectResult(slot, false);
            return;
        }
    }
    if (!handshaking) return;
    switch (HandshakeStep()) {
    case kHandshakeDone:
        handshaking = false;
        Network_PostConnectResult(slot, true);
        break;
    case kHandshakeFailed:
        Shutdown();
        handshaking = false;
        Network_PostConnectResult(slot, false);
        break;
    case kHandshakeWaiting:
        break;
    }
}
