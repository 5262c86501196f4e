// Reading streams and datagrams and handing what came to the game. A stream's bytes are assembled
// at the start of the receive buffer: a packet whose header announces its size is handed over
// when complete; bytes that cannot begin a header are one raw block, handed over with everything
// else that one poll reads. A header is checked before anything is sized by it.
#include <algorithm>
#include <cstring>

#include "Files/Base/Console.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Networking/Networking_Address.h"
#include "Files/Networking/Networking_Events.h"
#include "Files/Networking/Networking_Main.h"
#include "Files/Networking/Networking_Rely.h"
#include "Files/Networking/Networking_Wire.h"
#include "Files/Networking/Winsock/tnServerM.h"
#include "Files/Networking/Winsock/tnSocketM.h"
#include "Files/Support/Support_LittleEndian.h"
#include "Win32/CommandLine.h"

namespace {
// The largest IPv4 datagram fits.
constexpr int32_t kDatagramBufferSize = 65536;

// Whether the bytes so far agree with the start of the two words.
bool BeginsLike(const uint8_t* bytes, int32_t length, uint32_t first, uint32_t second) {
    uint8_t words[8];
    LittleEndian_Store(words, first);
    LittleEndian_Store(words + 4, second);
    return std::memcmp(bytes, words, static_cast<size_t>(std::min(length, 8))) == 0;
}
} // namespace

tnSocket::HeaderKind tnSocket::ReadHeaderOf(const uint8_t* bytes, int32_t length, int64_t& total) const {
    const bool game = BeginsLike(bytes, length, kPacketMagic, kPacketHeaderSize);
    const bool request = debug && BeginsLike(bytes, length, kDebugMagic, kDebugHeaderSize);
    if (!game && !request) return HeaderKind::Raw;
    if (length < static_cast<int32_t>(kPacketHeaderSize)) return HeaderKind::Partial;
    const uint32_t word = LittleEndian_Load<uint32_t>(bytes + 8);
    total = game ? int64_t{word} + kPacketHeaderSize : int64_t{word};
    return total < kPacketHeaderSize || total > kPacketLimit ? HeaderKind::Refused : HeaderKind::Packet;
}

bool tnSocket::Stopped(const tnServer* server) const {
    return retired || (server && server->retired);
}

void tnSocket::HandOver(tnServer* server, const uint8_t* data, int size) {
    if (server)
        server->OnData(this, data, size);
    else
        DeliverData(size, data);
}

void tnSocket::FlushRaw(tnServer* server) {
    const int size = received;
    expected = 0;
    received = 0;
    HandOver(server, recvBuffer_.get(), size);
}

// The packets complete in the bytes held, handed over in order; what is left moves to the start.
bool tnSocket::HandOverPackets(tnServer* server) {
    int32_t start = 0;
    bool open = true;
    while (!Stopped(server)) {
        const int32_t held = received - start;
        if (expected == 0) {
            if (held == 0) break;
            int64_t total = 0;
            const HeaderKind header = ReadHeaderOf(recvBuffer_.get() + start, held, total);
            if (header == HeaderKind::Partial) break;
            if (header == HeaderKind::Raw) {
                expected = -1; // the rest of what this poll reads goes with it
                break;
            }
            if (header == HeaderKind::Refused) {
                ErrorConsole->Output("Error: packet of %lld bytes from %s is over the limit of %d bytes, closing\n",
                                     static_cast<long long>(total), ipText, kPacketLimit);
                open = false;
                break;
            }
            expected = static_cast<int32_t>(total);
        }
        if (expected < 0 || held < expected) break;
        const int32_t size = expected;
        expected = 0;
        HandOver(server, recvBuffer_.get() + start, size);
        start += size;
    }
    // Also when a destroyed server stopped the walk: its client lives on and must not see them again.
    if (start > 0) {
        std::memmove(recvBuffer_.get(), recvBuffer_.get() + start, static_cast<size_t>(received - start));
        received -= start;
    }
    return open;
}

// Room to read into: a packet in progress gets the whole of itself, raw data doubles the buffer up to
// the limit (and is handed over there). False when nothing can be read now.
bool tnSocket::MakeRoom() {
    if (expected > recvCapacity_) GrowReceiveBuffer(expected);
    if (received < recvCapacity_) return true;
    if (expected < 0 && recvCapacity_ < kPacketLimit) {
        GrowReceiveBuffer(std::min<int64_t>(int64_t{recvCapacity_} * 2, kPacketLimit));
        return true;
    }
    return received < recvCapacity_;
}

bool tnSocket::HoldsPackets() const {
    if (received <= 0) return false;
    if (expected == 0) return received >= static_cast<int32_t>(kPacketHeaderSize);
    return expected < 0 || received >= expected;
}

bool tnSocket::ReceivePackets(tnServer* server) {
    if (!recvBuffer_ || receiving_) return true;
    const NetworkBusy scope(receiving_);
    // What an earlier pass left when the game stopped it (a destroyed server's client lives on).
    if (HoldsPackets() && !HandOverPackets(server)) {
        Shutdown();
        return false;
    }
    int64_t budget = kPacketLimit;
    bool gone = false;
    while (!Stopped(server) && budget > 0) {
        if (!MakeRoom()) {
            FlushRaw(server); // a raw block at the limit
            continue;
        }
        const int room = static_cast<int>(std::min<int64_t>(recvCapacity_ - received, budget));
        const int count = Read(recvBuffer_.get() + received, room);
        if (count <= 0) {
            gone = count == 0 || WSAGetLastError() != WSAEWOULDBLOCK;
            break;
        }
        received += count;
        budget -= count;
        if (!HandOverPackets(server)) {
            Shutdown();
            return false;
        }
        if (count < room) break; // drained for now
    }
    if (!Stopped(server) && expected < 0 && received > 0) FlushRaw(server);
    return !gone || Stopped(server);
}

void tnSocket::ReceiveDatagrams() {
    if (!recvBuffer_ || receiving_) return;
    const NetworkBusy scope(receiving_);
    GrowReceiveBuffer(kDatagramBufferSize);
    for (int i = 0; i < kDatagramsPerPoll && !retired; ++i) {
        sockaddr_in sender;
        const int count = Winsock_RecvFrom(handle, recvBuffer_.get(), recvCapacity_, &sender);
        if (count < 1) return; // an empty datagram is taken off the queue too
        SetSender(sender);
        if (!reliable) {
            DeliverData(count, recvBuffer_.get());
            continue;
        }
        const int offset = Rely_CheckIncoming(slot, recvBuffer_.get(), count, sender);
        if (offset >= 0) DeliverData(count - offset, recvBuffer_.get() + offset);
    }
}

void tnSocket::DeliverData(int size, const uint8_t* data) {
    if (retired) return;
    if (CommandLine().networkDebug) {
        ErrorConsole->Output("RCV : ");
        Network_HexDump(ErrorConsole, data, size);
    }
    if (size >= static_cast<int>(kPacketHeaderSize) && LittleEndian_Load<uint32_t>(data) == kPacketMagic &&
        LittleEndian_Load<uint32_t>(data + 4) == kPacketHeaderSize) {
        const uint32_t announced = LittleEndian_Load<uint32_t>(data + 8);
        data += kPacketHeaderSize;
        size = static_cast<int>(std::min<int64_t>(announced, size - int64_t{kPacketHeaderSize}));
    }
    auto* buffer = MemNew<Buffer_Standard>(size, kBufferFixed, 1);
    if (size > 0) std::memcpy(buffer->Data(), data, static_cast<size_t>(size));
    const int index = Buffer_Adopt(buffer);
    ++buffer->inUseCount; // the event's code cannot delete it under this delivery
    Network_PostDataEvent(slot, index, size, ipText, port);
    --buffer->inUseCount;
    Buffer_Free(index);
}
