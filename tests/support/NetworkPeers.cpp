/*
 * Gives tests blocking loopback sockets, each owned by a PosixPeer that closes it. The static
 * makers wrap a new descriptor at once, so it is closed even when a later bind or connect throws.
 * Reads wait in Readable first, whose poll bounds the wait, and then call recv. Words,
 * PacketHeader and FramedPacket build wire bytes that the sending methods pass on unchanged.
 */
#include "support/NetworkPeers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace tarn::test {
namespace {
sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

// Turns a negative POSIX result into an exception with the text of errno, so a failed setup ends
// the test where it happened.
int Checked(int result, const char* what) {
    if (result < 0) throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
    return result;
}

int NewSocket(int type) {
    return Checked(socket(AF_INET, type | SOCK_CLOEXEC, 0), "socket");
}
} // namespace

void Settle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
}

int FreePort(int type) {
    // The probe closes when this returns, so the port is free but not reserved. Types other than
    // SOCK_DGRAM are tried with a stream.
    PosixPeer probe = type == SOCK_DGRAM ? PosixPeer::Datagram() : PosixPeer::Listen();
    return probe.Port();
}

std::string Words(std::initializer_list<uint32_t> words) {
    std::string bytes;
    // Shifting gives the lowest byte first whatever the host's byte order: 12 becomes 0C 00 00 00.
    for (const uint32_t word : words)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>(word >> (8 * i) & 0xFF));
    return bytes;
}

std::string PacketHeader(uint32_t announcedSize) {
    return Words({0xDEADC0DE, 12, announcedSize});
}

std::string FramedPacket(std::string_view payload) {
    // "abc" becomes 12 + 3 = 15 bytes, with 3 as the last word of the header.
    return PacketHeader(static_cast<uint32_t>(payload.size())) + std::string(payload);
}

PosixPeer::~PosixPeer() {
    Close();
}

PosixPeer& PosixPeer::operator=(PosixPeer&& other) noexcept {
    if (this != &other) {
        // The socket held so far would leak without this; the -1 left in the other peer keeps two
        // peers from closing one descriptor.
        Close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

PosixPeer PosixPeer::Connect(int port) {
    PosixPeer peer(NewSocket(SOCK_STREAM));
    const sockaddr_in address = Loopback(port);
    Checked(connect(peer.fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address), "connect");
    return peer;
}

PosixPeer PosixPeer::ConnectLater(int port) {
    PosixPeer peer(NewSocket(SOCK_STREAM));
    // The socket is non-blocking only for the connect, where EINPROGRESS means that the handshake
    // goes on by itself. The old flags are put back so that later sends and reads block as with
    // the other peers.
    const int flags = fcntl(peer.fd_, F_GETFL);
    fcntl(peer.fd_, F_SETFL, flags | O_NONBLOCK);
    const sockaddr_in address = Loopback(port);
    if (connect(peer.fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0 && errno != EINPROGRESS)
        Checked(-1, "connect");
    fcntl(peer.fd_, F_SETFL, flags);
    return peer;
}

PosixPeer PosixPeer::Listen() {
    PosixPeer peer(NewSocket(SOCK_STREAM));
    // Port 0 lets the system choose a free port, which Port reads back.
    const sockaddr_in address = Loopback(0);
    Checked(bind(peer.fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address), "bind");
    Checked(listen(peer.fd_, 16), "listen");
    return peer;
}

PosixPeer PosixPeer::Datagram(int port) {
    PosixPeer peer(NewSocket(SOCK_DGRAM));
    const sockaddr_in address = Loopback(port);
    Checked(bind(peer.fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address), "bind");
    return peer;
}

int PosixPeer::Port() const {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    Checked(getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length), "getsockname");
    return ntohs(address.sin_port);
}

bool PosixPeer::Readable(int timeoutMs) const {
    // poll also wakes for a hang-up or an error, so true means that recv will not block, not that
    // bytes are there.
    pollfd entry{fd_, POLLIN, 0};
    return poll(&entry, 1, timeoutMs) > 0;
}

PosixPeer PosixPeer::Accept(int timeoutMs) {
    // A timeout gives an empty peer, and so does a failed accept4 with its -1; Valid is false for
    // both.
    if (!Readable(timeoutMs)) return PosixPeer();
    return PosixPeer(accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC));
}

void PosixPeer::Send(std::string_view bytes) {
    size_t sent = 0;
    // send may take only part of the bytes, so the loop goes on after those. MSG_NOSIGNAL makes a
    // closed peer an error here instead of a SIGPIPE that would end the process.
    while (sent < bytes.size()) {
        const ssize_t count = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) throw std::runtime_error(std::string("send: ") + std::strerror(errno));
        sent += static_cast<size_t>(count);
    }
}

void PosixPeer::SendTo(int port, std::string_view bytes) {
    const sockaddr_in address = Loopback(port);
    Checked(static_cast<int>(sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&address),
                                    sizeof address)),
            "sendto");
}

std::string PosixPeer::Receive(size_t count, int timeoutMs) {
    std::string bytes;
    char block[4096];
    // The time limit holds for each wait, not for the whole call. Bytes beyond count stay in the
    // socket for the next read.
    while (bytes.size() < count && Readable(timeoutMs)) {
        const ssize_t got = recv(fd_, block, std::min(sizeof block, count - bytes.size()), 0);
        if (got <= 0) break;
        bytes.append(block, static_cast<size_t>(got));
    }
    return bytes;
}

std::string PosixPeer::ReceiveAny(int timeoutMs) {
    std::string bytes;
    char block[4096];
    // Every arrival starts the wait anew, so this returns after timeoutMs of silence or at the end
    // of the stream.
    while (Readable(timeoutMs)) {
        const ssize_t got = recv(fd_, block, sizeof block, 0);
        if (got <= 0) break;
        bytes.append(block, static_cast<size_t>(got));
    }
    return bytes;
}

bool PosixPeer::Ends(int timeoutMs) {
    char block[4096];
    while (Readable(timeoutMs)) {
        const ssize_t got = recv(fd_, block, sizeof block, 0);
        if (got == 0) return true;
        // A reset is an end too: TCP may send one when the other side closes with data still
        // unread.
        if (got < 0) return errno == ECONNRESET;
    }
    return false;
}

std::pair<std::string, int> PosixPeer::ReceiveFrom(int timeoutMs) {
    if (!Readable(timeoutMs)) return {"", -1};
    // Larger than any UDP payload over IPv4 (65507 bytes), so no datagram is cut.
    char block[65536];
    sockaddr_in sender{};
    socklen_t length = sizeof sender;
    const ssize_t got = recvfrom(fd_, block, sizeof block, 0, reinterpret_cast<sockaddr*>(&sender), &length);
    if (got < 0) return {"", -1};
    // An empty datagram also gives "", but with a real port instead of -1.
    return {std::string(block, static_cast<size_t>(got)), ntohs(sender.sin_port)};
}

void PosixPeer::Close() {
    if (fd_ >= 0) close(fd_);
    // Makes a second Close, or the destructor after a Close, do nothing.
    fd_ = -1;
}

} // namespace tarn::test
