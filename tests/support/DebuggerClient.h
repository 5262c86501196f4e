// A remote debugger for tests of the runner's debugger link: a blocking stream on the loopback that
// logs in with the runner handshake, sends framed requests and reads reply packets. The runner side
// runs in the same thread, so every wait pumps it (the link's update by default) between reads; a
// wait gives up after a number of pumps, never by a timing assertion.
//
//     DebuggerClient debugger(Debug_Port());
//     ASSERT_TRUE(debugger.LogIn());
//     debugger.Send(kDebugStatus, Words({0, 0}));
//     ReplyReader reply(debugger.Reply());
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "support/NetworkPeers.h"

namespace tarn::test {

class DebuggerClient {
public:
    explicit DebuggerClient(int port, std::function<void()> pump = {});

    // The greeting, the login reply and the answer; false when any of them did not come.
    bool LogIn();
    // A request: the 16-byte header (its size word as given, else the true total), then the body.
    void Send(uint32_t command, std::string_view body = {}, int64_t announcedSize = -1);
    void SendRaw(std::string_view bytes) { peer_.Send(bytes); }
    // One reply packet (magic, size, ...) whole; "" when none came within the pumps.
    std::string Reply(int pumps = 400);
    // Whatever came within a few pumps (for "nothing was answered").
    std::string Nothing(int pumps = 20);
    void Pump(int times = 1);
    // A frame-info request answered: every request sent before it has been handled.
    void Sync();
    PosixPeer& Peer() { return peer_; }

private:
    PosixPeer peer_;
    std::function<void()> pump_;
    std::string held_;
};

// Reads a reply's fields in order; a read past the end fails the test and gives zeros.
class ReplyReader {
public:
    explicit ReplyReader(std::string bytes) : bytes_(std::move(bytes)) {}
    template <typename T>
    T Read();
    uint32_t U32() { return Read<uint32_t>(); }
    int32_t S32() { return Read<int32_t>(); }
    uint64_t U64() { return Read<uint64_t>(); }
    double F64() { return Read<double>(); }
    float F32() { return Read<float>(); }
    uint16_t U16() { return Read<uint16_t>(); }
    // u32 length with the NUL, the text, the NUL.
    std::string String();
    std::string Bytes(size_t n);
    size_t Left() const { return bytes_.size() - position_; }
    size_t Position() const { return position_; }

private:
    std::string bytes_;
    size_t position_ = 0;
};

// A request body field by field.
class RequestBody {
public:
    RequestBody& U32(uint32_t value) { return Put(value); }
    RequestBody& S32(int32_t value) { return Put(value); }
    RequestBody& U64(uint64_t value) { return Put(value); }
    RequestBody& F64(double value) { return Put(value); }
    RequestBody& String(std::string_view text);
    const std::string& Bytes() const { return bytes_; }
    operator std::string_view() const { return bytes_; }

private:
    template <typename T>
    RequestBody& Put(T value) {
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }
    std::string bytes_;
};

} // namespace tarn::test
