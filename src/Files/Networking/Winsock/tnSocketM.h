// One network socket of the runner: a stream or a datagram handle that frames packets with the
// 12-byte header, runs the client side of the handshake, assembles what arrives in a growable
// receive buffer and hands every packet, raw block or datagram to the game as a buffer in network
// event 68. No thread: the step's network poll, a server's pass or the debugger link drive it. Every
// peer is outside input: a header is checked before anything is sized by it. Diagnostic lines go to
// the error console. Main thread only.
#pragma once

#include <cstdint>

#include "Files/Buffer/IBuffer.h"
#include "Platform/MemoryManager.h"
#include "Shim/Winsock/Winsock.h"

class tnServer;

// The kind argument of the network builtins.
enum NetworkSocketKind : int32_t {
    kSocketTcp = 0,          // stream made at connect (by Open for a server); read as packets
    kSocketUdp = 1,          // datagram made at creation; read as datagrams
    kSocketBluetooth = 2,    // not supported: no handle until a connect makes a stream; never read
    kSocketTcpUnbound = 3,   // stream; made at once and left unbound by network_create_socket_ext
    kSocketTcpDatagrams = 4, // stream made at creation, read as datagrams
};
inline bool Socket_ReadsPackets(int32_t kind) {
    return kind == kSocketTcp || kind == kSocketTcpUnbound;
}
inline bool Socket_ReadsDatagrams(int32_t kind) {
    return kind == kSocketUdp || kind == kSocketTcpDatagrams;
}

// A server's client.
enum NetworkClientState : int32_t {
    kClientNew = 0,
    kClientAwaitingLogin = 1,
    kClientConnected = 2,
    kClientClosed = 3,
};

// The connect result of HandshakeStep.
enum HandshakeResult : int {
    kHandshakeFailed = 0,
    kHandshakeWaiting = 1,
    kHandshakeDone = 2,
};

// What Connect and the connect results of the builtins answer beside 0.
inline constexpr int kNetworkFailed = -1;

class tnSocket {
public:
    static constexpr int32_t kDefaultTimeout = 120;      // milliseconds, read and write
    static constexpr int32_t kAcceptedBufferSize = 4096; // the receive buffer of a server's client
    static constexpr int kIpTextSize = 64;

    explicit tnSocket(int32_t kind);
    // Over an accepted handle; withBuffer gives a receive buffer of kAcceptedBufferSize bytes.
    tnSocket(SOCKET accepted, int32_t kind, bool withBuffer);
    ~tnSocket();
    tnSocket(const tnSocket&) = delete;
    tnSocket& operator=(const tnSocket&) = delete;

    // Set-up. The int results are 0 or the failing call's result.
    void AllocReceiveBuffer(int32_t capacity);
    // The handle: a datagram for kind 1, else a stream.
    int Create();
    // A server's socket: kinds 0 and 1 only (-1 for others, no handle).
    int Open();
    int Bind(int port);
    int Listen(int backlog);
    SOCKET Accept();
    // ipText and otherPort from the peer's address; returns otherPort.
    int GetPeerAddress();
    int SetTimeouts(int32_t readMs, int32_t writeMs);
    int SetHardClose();

    // Raw input and output. Write sends every byte, waiting for room at most the write time-out
    // between pieces: the bytes sent, or SOCKET_ERROR when none went.
    int Peek() const;
    int Read(void* data, int length);
    int Write(const void* data, int length);

    // Framed and datagram output. SendTo and SendDatagram answer -1 for a host that does not
    // resolve, -2 when the send fails, -3 when fewer bytes went; SendTo answers the bytes sent
    // otherwise (the header included), SendDatagram and Broadcast 0.
    int WritePacket(const uint8_t* data, int length);
    int SendTo(const char* host, int port, const uint8_t* data, int length, bool withHeader);
    int SendDatagram(const char* host, int port, const uint8_t* data, int length);
    int SendDatagramTo(const sockaddr_in& address, const uint8_t* data, int length);
    // To the broadcast address (255.255.255.255 unless another is given) through a second datagram
    // handle made on first use; -1 when it cannot be made.
    int Broadcast(int port, const uint8_t* data, int length, in_addr address = in_addr{INADDR_BROADCAST});

    // Connecting: 0, or kNetworkFailed. With the non-blocking connect flag, 0 means under way and
    // PollConnect (once per step) finishes it and posts the result.
    int Connect(const char* host, int port);
    int ConnectWithHandshake(const char* host, int port);
    void PollConnect();
    HandshakeResult HandshakeStep();

    // Input. ReadAvailable fills the receive buffer from its start with at most n pending bytes;
    // ReadWithTimeout waits for some (servers of this runner are run meanwhile), 0 at the time-out.
    int ReadAvailable(int n);
    int ReadWithTimeout(int milliseconds, int n);
    // Reads what waits on a stream and hands over every complete packet and raw block, to the
    // server's OnData when there is one, else as this socket's data; false when the peer has gone
    // (end of stream, a failed read, a packet announced over the limit).
    bool ReceivePackets(tnServer* server);
    // Bytes held that make a packet or a raw block to hand over without reading more.
    bool HoldsPackets() const;
    // Reads what waits on a datagram socket (at most kDatagramsPerPoll) and delivers each.
    void ReceiveDatagrams();
    // Posts the data event for a packet, raw block or datagram: without its header when it begins
    // with one (at most the bytes that came after it), in a buffer that lives while the event runs.
    void DeliverData(int size, const uint8_t* data);

    // Closing.
    int Shutdown();
    void Close();

    // ipText and port from a datagram's sender.
    void SetSender(const sockaddr_in& sender);

    SOCKET handle = INVALID_SOCKET;
    SOCKET broadcastHandle = INVALID_SOCKET;
    int32_t kind;
    sockaddr_in peerAddress{};
    int32_t state = kClientNew;
    bool debug = false; // belongs to the debugger link
    bool connecting = false;
    bool handshakePending = false;
    bool handshaking = false;
    bool reliable = false;
    // Destroyed while a network pass runs: nothing more is read, delivered or sent, and the object
    // is freed when the pass ends.
    bool retired = false;
    int32_t handshakeState = 0;
    int64_t handshakeStart = 0; // microseconds
    int64_t connectStart = 0;
    MemPtr<IBuffer> replyBuffer; // a debugger client's or a datagram server's
    int32_t slot = -1;
    char ipText[kIpTextSize] = {};
    int32_t port = 0;
    int32_t otherPort = 0;
    int32_t readTimeout = kDefaultTimeout;
    int32_t writeTimeout = kDefaultTimeout;
    // The packet being assembled: its size with the header, 0 before its header is known, -1 raw.
    int32_t expected = 0;
    int32_t received = 0; // bytes held at the start of the receive buffer

private:
    enum class HeaderKind { Partial, Packet, Raw, Refused };
    HeaderKind ReadHeaderOf(const uint8_t* bytes, int32_t length, int64_t& total) const;
    // Hands complete packets out of the bytes held; false when the peer must be closed.
    bool HandOverPackets(tnServer* server);
    void HandOver(tnServer* server, const uint8_t* data, int size);
    void FlushRaw(tnServer* server);
    bool Stopped(const tnServer* server) const;
    bool MakeRoom();
    void GrowReceiveBuffer(int64_t capacity);
    // The payload, after the packet header when asked, in the send scratch; null when too long.
    const uint8_t* Frame(const uint8_t* data, int length, bool withHeader, int& total);
    bool IsAnswer(int count) const;

    MemBlock recvBuffer_;
    int32_t recvCapacity_ = 0;
    MemBlock sendBuffer_;
    int64_t sendCapacity_ = 0;
    bool receiving_ = false; // a receive is in progress further up the stack
};
