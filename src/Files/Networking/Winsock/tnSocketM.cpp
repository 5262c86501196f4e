// The socket's construction, set-up, raw input and output, and closing.
#include "Files/Networking/Winsock/tnSocketM.h"

#include <netinet/tcp.h>
#include <sys/socket.h>

#include "Files/Base/Console.h"
#include "Files/Networking/Networking_Address.h"

tnSocket::tnSocket(int32_t socketKind) : kind(socketKind) {}

tnSocket::tnSocket(SOCKET accepted, int32_t socketKind, bool withBuffer) : handle(accepted), kind(socketKind) {
    if (withBuffer) AllocReceiveBuffer(kAcceptedBufferSize);
}

tnSocket::~tnSocket() {
    Close();
}

// Starts over with an empty buffer: old bytes and packet progress are dropped together, since
// expected and received describe the contents of the old block.
void tnSocket::AllocReceiveBuffer(int32_t capacity) {
    recvBuffer_.reset();
    recvCapacity_ = 0;
    expected = 0;
    received = 0;
    GrowReceiveBuffer(capacity);
}

// Only ever enlarges, and keeps the bytes already received. Asking for 4096 when 8192 are held
// does nothing. The capacity must fit an int32_t, which is how it is stored.
void tnSocket::GrowReceiveBuffer(int64_t capacity) {
    if (capacity <= recvCapacity_) return;
    // Ownership is released to the reallocation, which may free the old block. Left with
    // recvBuffer_, that block would be freed twice.
    auto* block = static_cast<uint8_t*>(MemReallocOrDie(recvBuffer_.release(), static_cast<size_t>(capacity),
                                                         __FILE__, __LINE__));
    recvBuffer_.reset(block);
    recvCapacity_ = static_cast<int32_t>(capacity);
}

int tnSocket::Create() {
    // Every kind other than kSocketUdp gets a stream socket.
    handle = Winsock_Socket(kind == kSocketUdp ? SOCK_DGRAM : SOCK_STREAM);
    return handle == INVALID_SOCKET ? SOCKET_ERROR : 0;
}

int tnSocket::Open() {
    if (kind != kSocketTcp && kind != kSocketUdp) return -1;
    // A handle that already exists is kept and merely configured.
    if (handle == INVALID_SOCKET && Create() != 0) {
        ErrorConsole->Output("Error: Can't create socket\n");
        return -1;
    }
    if (kind == kSocketTcp) {
        int result = Winsock_SetOption(handle, IPPROTO_TCP, TCP_NODELAY, 1);
        if (result != 0) {
            ErrorConsole->Output("Error (0x%8x): Could not set socket option\n", WSAGetLastError());
            return result;
        }
        // For the debugger link this turns linger on with zero seconds, so closing drops unsent
        // data and resets the connection. Other sockets close normally.
        result = Winsock_SetLinger(handle, debug, 0);
        if (result != 0) {
            ErrorConsole->Output("Error (0x%08x): Could not set socket option\n", WSAGetLastError());
            return result;
        }
    }
    if (Winsock_SetNonBlocking(handle, true) != 0) ErrorConsole->Output("Error: Can't put socket into ASYNC mode\n");
    return SetTimeouts(readTimeout, writeTimeout);
}

int tnSocket::Bind(int bindPort) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The debugger link is a remote control of the game: it is reachable from this machine only.
    address.sin_addr.s_addr = htonl(debug ? INADDR_LOOPBACK : INADDR_ANY);
    address.sin_port = htons(static_cast<uint16_t>(bindPort));
    int result = Winsock_Bind(handle, address);
    if (result == 0) return 0;
    ErrorConsole->Output("Error (0x%8x): Can't bind port\n", WSAGetLastError());
    ErrorConsole->Output("Setting SO_REUSEADDR and retrying...");
    // Address reuse is tried only after a plain bind has failed. The caller gets the result of the
    // second attempt.
    Winsock_SetOption(handle, SOL_SOCKET, SO_REUSEADDR, 1);
    result = Winsock_Bind(handle, address);
    if (result != 0) ErrorConsole->Output("Error (0x%8x): Can't bind port even with SO_REUSEADDR\n", WSAGetLastError());
    return result;
}

int tnSocket::Listen(int backlog) {
    const int result = Winsock_Listen(handle, backlog);
    if (result != 0) ErrorConsole->Output("Error: Can't listen to socket\n");
    return result;
}

SOCKET tnSocket::Accept() {
    // The address lands in the listening socket's peerAddress. The accepted client fetches its own
    // through GetPeerAddress.
    const SOCKET accepted = Winsock_Accept(handle, &peerAddress);
    if (accepted == INVALID_SOCKET) Network_ErrorText();
    return accepted;
}

// When the query fails, the text and port from before stay as they were and the old port is
// returned.
int tnSocket::GetPeerAddress() {
    sockaddr_in address;
    if (Winsock_PeerAddress(handle, &address) == 0) {
        Network_AddressText(address.sin_addr, ipText);
        otherPort = ntohs(address.sin_port);
    }
    return otherPort;
}

int tnSocket::SetTimeouts(int32_t readMs, int32_t writeMs) {
    readTimeout = readMs;
    writeTimeout = writeMs;
    const int result = Winsock_SetTimeout(handle, SO_RCVTIMEO, readMs);
    // The send time-out is tried only if the receive one was accepted. Write also uses the stored
    // writeTimeout for its own waiting, as the handles are non-blocking.
    return result != 0 ? result : Winsock_SetTimeout(handle, SO_SNDTIMEO, writeMs);
}

int tnSocket::SetHardClose() {
    const int result = Winsock_SetLinger(handle, true, 0);
    if (result != 0) ErrorConsole->Output("Error (0x%08x): Could not set socket option\n", WSAGetLastError());
    return result;
}

int tnSocket::Peek() const {
    const int pending = Winsock_Pending(handle);
    // Errors and an empty queue both come out as 0, so callers cannot tell a lost peer from a
    // silent one here.
    return pending > 0 ? pending : 0;
}

int tnSocket::Read(void* data, int length) {
    return Winsock_Recv(handle, data, length);
}

// Every handle is non-blocking: a stream that has no room waits for it, as a blocking send with
// the write time-out would, so that a packet never goes out in part while the peer is only slow.
int tnSocket::Write(const void* data, int length) {
    if (retired) return SOCKET_ERROR;
    const auto* bytes = static_cast<const uint8_t*>(data);
    int sent = 0;
    while (sent < length) {
        const int count = Winsock_Send(handle, bytes + sent, length - sent);
        if (count > 0) {
            sent += count;
            continue;
        }
        // The time-out applies to each stall, not to the whole write: every time some bytes go
        // out, the next wait starts afresh.
        if (count == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK && writeTimeout > 0 &&
            Winsock_Writable(handle, writeTimeout))
            continue;
        // A failure part-way returns what was sent: 10 if the stream breaks after 10 of 16 bytes.
        // Callers must compare with the length, not just test for an error.
        return sent > 0 ? sent : count;
    }
    // With length 0 the loop never runs, so the one empty send happens here. On a datagram socket
    // that sends an empty datagram.
    return length > 0 ? sent : Winsock_Send(handle, bytes, 0);
}

int tnSocket::Shutdown() {
    if (handle == INVALID_SOCKET) return -1;
    Winsock_Shutdown(handle);
    const int result = Winsock_CloseSocket(handle);
    // Marks the handle as gone, so a repeated call returns -1 instead of closing a number the
    // system may have given to another socket.
    handle = INVALID_SOCKET;
    return result;
}

// Unlike Shutdown, this frees the buffers as well. It may be called repeatedly, and the destructor
// relies on that after an earlier close.
void tnSocket::Close() {
    recvBuffer_.reset();
    recvCapacity_ = 0;
    sendBuffer_.reset();
    sendCapacity_ = 0;
    Shutdown();
    if (broadcastHandle != INVALID_SOCKET) {
        Winsock_Shutdown(broadcastHandle);
        Winsock_CloseSocket(broadcastHandle);
        broadcastHandle = INVALID_SOCKET;
    }
}

void tnSocket::SetSender(const sockaddr_in& sender) {
    Network_AddressText(sender.sin_addr, ipText);
    // The port arrives in network byte order: the bytes 0x1F 0x90 become 8080.
    port = ntohs(sender.sin_port);
}
