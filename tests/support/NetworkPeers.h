// Peers written with plain POSIX sockets on the loopback, for tests of the runner's sockets: they
// speak the wire format by hand (or break it on purpose). Every wait has a real-time limit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace tarn::test {

// A port that nothing on the loopback uses right now (SOCK_STREAM or SOCK_DGRAM).
int FreePort(int type);

// A payload with the 12-byte packet header before it (the announced size may be given apart).
std::string FramedPacket(std::string_view payload);
std::string PacketHeader(uint32_t announcedSize);
// A few milliseconds for the loopback to carry what was just sent or closed.
void Settle();

// Little-endian words as bytes.
std::string Words(std::initializer_list<uint32_t> words);

class PosixPeer {
public:
    PosixPeer() = default;
    ~PosixPeer();
    PosixPeer(PosixPeer&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    PosixPeer& operator=(PosixPeer&& other) noexcept;
    PosixPeer(const PosixPeer&) = delete;
    PosixPeer& operator=(const PosixPeer&) = delete;

    // A stream connected to 127.0.0.1:port (blocking connect; the runner's listen queue takes it).
    static PosixPeer Connect(int port);
    // A stream that starts connecting and returns at once (for servers polled by the test itself).
    static PosixPeer ConnectLater(int port);
    // A listening stream on 127.0.0.1 (its port: Port()).
    static PosixPeer Listen();
    // A datagram socket bound to 127.0.0.1 at the port (0: any free one).
    static PosixPeer Datagram(int port = 0);

    bool Valid() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    int Port() const;
    // The next connection of a listening peer (waits at most the time given).
    PosixPeer Accept(int timeoutMs = 2000);

    void Send(std::string_view bytes);
    void SendTo(int port, std::string_view bytes);
    // Bytes until count came, the stream ended or the time ran out.
    std::string Receive(size_t count, int timeoutMs = 2000);
    // Whatever arrives within the time (for "nothing came").
    std::string ReceiveAny(int timeoutMs);
    // True when the stream ends (a read gives 0) within the time; data before it is dropped.
    bool Ends(int timeoutMs = 2000);
    // One datagram and its sender's port; an empty text and -1 when none came in time.
    std::pair<std::string, int> ReceiveFrom(int timeoutMs = 2000);
    void Close();

private:
    explicit PosixPeer(int fd) : fd_(fd) {}
    bool Readable(int timeoutMs) const;
    int fd_ = -1;
};

} // namespace tarn::test
