/*
 * Plays the debugger's end of the link over one socket, and packs requests and unpacks replies
 * field by field. Received bytes gather in held_, which LogIn, Reply and Nothing share, so what
 * one call leaves there the next one finds first. LogIn has to come before the other calls, since
 * it takes the greeting off the front of held_ and Reply expects a packet header there.
 */
#include "support/DebuggerClient.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cstring>

#include "Files/Debug/Debug_Link.h"

namespace tarn::test {
namespace {
constexpr int kWaitPerPumpMs = 2;
constexpr uint32_t kRequestMagic = 0xBE11C0DE;
constexpr uint32_t kRequestHeaderSize = 44;

// Copies the word out because a packet may start at any alignment; the caller makes sure that four
// bytes exist at the offset.
uint32_t WordAt(const std::string& bytes, size_t at) {
    uint32_t word = 0;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    return word;
}
} // namespace

DebuggerClient::DebuggerClient(int port, std::function<void()> pump)
    : peer_(PosixPeer::Connect(port)), pump_(pump ? std::move(pump) : std::function<void()>(Debug_Update)) {
    const int on = 1; // each request goes at once, as a debugger's do
    setsockopt(peer_.Fd(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

void DebuggerClient::Pump(int times) {
    for (int i = 0; i < times; ++i)
        pump_();
}

bool DebuggerClient::LogIn() {
    for (int i = 0; i < 400 && held_.size() < 16; ++i) {
        Pump();
        held_ += peer_.ReceiveAny(kWaitPerPumpMs);
    }
    // The length 16 takes in the literal's closing NUL, which is part of the greeting. After a
    // timeout substr gives a shorter string, so the comparison fails.
    if (held_.substr(0, 16) != std::string("Corvant-Connect", 16)) return false;
    held_.erase(0, 16);
    peer_.Send(Words({0x4E524154, 0x4F4C4548, 16, 0}));
    for (int i = 0; i < 400 && held_.size() < 12; ++i) {
        Pump();
        held_ += peer_.ReceiveAny(kWaitPerPumpMs);
    }
    const bool answered = held_.substr(0, 12) == Words({0x4E524154, 0x59414B4F, 12});
    held_.erase(0, std::min<size_t>(held_.size(), 12));
    return answered;
}

void DebuggerClient::Send(uint32_t command, std::string_view body, int64_t announcedSize) {
    // An announced size of 0 or more is sent as given, even when it is false; an 8-byte body is
    // otherwise announced as 16 + 8 = 24.
    const auto total = static_cast<uint32_t>(announcedSize >= 0 ? announcedSize : int64_t(16 + body.size()));
    peer_.Send(Words({kRequestMagic, kRequestHeaderSize, total, command}) + std::string(body));
}

std::string DebuggerClient::Reply(int pumps) {
    for (int i = 0; i < pumps; ++i) {
        // Looks at the held bytes before pumping, so two packets that came together are returned
        // by two calls. A partial packet stays held until the rest arrives.
        if (held_.size() >= 8) {
            const uint32_t size = WordAt(held_, 4);
            if (held_.size() >= size) {
                std::string packet = held_.substr(0, size);
                held_.erase(0, size);
                return packet;
            }
        }
        Pump();
        held_ += peer_.ReceiveAny(kWaitPerPumpMs);
    }
    return "";
}

void DebuggerClient::Sync() {
    constexpr uint32_t kFrameInfo = 15;
    Send(kFrameInfo);
    EXPECT_NE(Reply(), "") << "the link did not answer";
}

std::string DebuggerClient::Nothing(int pumps) {
    // Goes through every round even after bytes have come, so that late ones are caught too, and
    // leaves held_ empty.
    for (int i = 0; i < pumps; ++i) {
        Pump();
        held_ += peer_.ReceiveAny(kWaitPerPumpMs);
    }
    return std::exchange(held_, std::string());
}

template <typename T>
T ReplyReader::Read() {
    T value{};
    if (Left() < sizeof value) {
        ADD_FAILURE() << "the reply ends at " << position_ << " before a field of " << sizeof value
                      << " bytes";
        // Moving to the end makes later reads of a field fail as well, rather than pick up
        // misplaced bytes.
        position_ = bytes_.size();
        return value;
    }
    std::memcpy(&value, bytes_.data() + position_, sizeof value);
    position_ += sizeof value;
    return value;
}
// The template's body is in this source file, so a type read elsewhere needs its instantiation
// here to link.
template uint32_t ReplyReader::Read<uint32_t>();
template int32_t ReplyReader::Read<int32_t>();
template uint64_t ReplyReader::Read<uint64_t>();
template double ReplyReader::Read<double>();
template float ReplyReader::Read<float>();
template uint16_t ReplyReader::Read<uint16_t>();

std::string ReplyReader::String() {
    const uint32_t length = U32();
    std::string text = Bytes(length);
    if (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

std::string ReplyReader::Bytes(size_t n) {
    if (Left() < n) {
        ADD_FAILURE() << "the reply ends at " << position_ << " before " << n << " bytes";
        position_ = bytes_.size();
        return "";
    }
    std::string bytes = bytes_.substr(position_, n);
    position_ += n;
    return bytes;
}

// The length leaves out a NUL and none is written, unlike the strings that ReplyReader takes: "ab"
// goes as 2 and two bytes.
RequestBody& RequestBody::String(std::string_view text) {
    U32(static_cast<uint32_t>(text.size()));
    bytes_.append(text);
    return *this;
}

} // namespace tarn::test
