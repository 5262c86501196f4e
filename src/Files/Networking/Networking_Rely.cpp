/*
 * Adds numbering, acknowledgement, resending and repeat detection to datagrams sent through the
 * slot table's sockets. A reliable send builds a packet, sends it and queues a copy for resending;
 * an incoming packet is checked and its number recorded in its sender's ring, where it waits to be
 * acknowledged. An arriving acknowledgement frees the queued packets it lists, and Rely_Update
 * sends due acknowledgements before it resends or drops old packets. The resend list and its
 * number map must change together, as must the peer records and their key map.
 */
#include "Files/Networking/Networking_Rely.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <list>
#include <unordered_map>
#include <vector>

#include "Files/Base/Console.h"
#include "Files/Networking/Networking_Address.h"
#include "Files/Networking/Networking_Main.h"
#include "Files/Networking/Winsock/tnSocketM.h"
#include "Files/Support/Support_CRC32.h"
#include "Files/Support/Support_LittleEndian.h"
#include "Files/Support/Support_Timing.h"
#include "Platform/MemoryManager.h"

namespace {
// One sender to one receiving slot.
struct RelyPeer {
    in_addr_t address;
    int32_t port;
    int32_t slot;
    // Unused cells are 0, which is why the sending counter starts at 1. Acknowledged numbers stay
    // until overwritten, so a late repeat is still recognised.
    std::array<uint32_t, kRelyRingSize> received; // the numbers received most recently
    uint8_t head;                                 // the first number not yet acknowledged
    uint8_t tail;                                 // the next cell to write
    int64_t lastFlush;                            // microseconds of the last acknowledgement sent
    int64_t lastSeen;                             // microseconds of the last packet received

    // Counts across the wrap: head 250 and tail 3 give 3 + 255 - 250 = 8. Equal head and tail mean
    // none, so at most 254 numbers can wait.
    int Awaiting() const { return tail >= head ? tail - head : tail + kRelyRingSize - head; }
    bool Holds(uint32_t sequence) const {
        return std::find(received.begin(), received.end(), sequence) != received.end();
    }
};

// A packet kept until the address it went to acknowledges it.
struct RelyResend {
    uint32_t sequence;
    MemBlock packet;
    // The whole packet, header included.
    int32_t size;
    sockaddr_in address;
    int32_t slot;
    // Time of the latest sending, not the first.
    int64_t sentAt;
    int resends;
};

using ResendList = std::list<RelyResend>;

struct RelyState {
    uint32_t counter = 1;
    std::vector<RelyPeer> peers; // creation order
    // Positions in peers; they stay right because a record is reused in place and never removed
    // singly.
    std::unordered_map<uint64_t, size_t> peerIndex;
    ResendList resends; // oldest sending first
    // List iterators survive insertions, splices and the removal of other entries, which the
    // resend list depends on.
    std::unordered_map<uint32_t, ResendList::iterator> bySequence;
};

RelyState& State() {
    static RelyState state;
    return state;
}

// Address in the upper 32 bits, then 16 bits each for port and slot: port 7 and slot 3 give
// 0x00070003 in the lower half. One sender reaching two slots has two records.
uint64_t PeerKey(in_addr_t address, int port, int slot) {
    return uint64_t{address} << 32 | uint64_t{static_cast<uint16_t>(port)} << 16 | static_cast<uint16_t>(slot);
}

// A packet of the type with a new number: header and body, the CRC written.
MemBlock BuildPacket(RelyPacketType type, uint32_t sequence, const uint8_t* body, int bodySize) {
    const size_t size = static_cast<size_t>(kRelyHeaderSize) + static_cast<size_t>(bodySize);
    MemBlock packet(static_cast<uint8_t*>(MemAllocOrDie(size, __FILE__, __LINE__, false)));
    uint8_t* bytes = packet.get();
    LittleEndian_Store(bytes + 4, uint32_t{type});
    LittleEndian_Store(bytes + 8, sequence);
    if (bodySize > 0) std::memcpy(bytes + kRelyHeaderSize, body, static_cast<size_t>(bodySize));
    // Written last because it covers everything after itself: a 5-byte body makes a 17-byte packet
    // with the CRC taken over 13 bytes.
    LittleEndian_Store(bytes, CRC32_Compute(bytes + 4, size - 4));
    return packet;
}

// Looks the socket up at each sending, as a kept packet can outlive it; an empty slot answers -1.
int Send(int slot, const sockaddr_in& address, const uint8_t* packet, int size) {
    tnSocket* socket = Network_SendingSocket(slot);
    return socket ? socket->SendDatagramTo(address, packet, size) : -1;
}

void Queue(int slot, const sockaddr_in& address, uint32_t sequence, MemBlock packet, int size) {
    RelyState& state = State();
    state.resends.push_back(RelyResend{sequence, std::move(packet), size, address, slot, Timing_Time(), 0});
    state.bySequence[sequence] = std::prev(state.resends.end());
}

void Free(ResendList::iterator entry) {
    RelyState& state = State();
    // Erased from the map first, because the key is read from the list entry that the next line
    // destroys.
    state.bySequence.erase(entry->sequence);
    state.resends.erase(entry);
}

sockaddr_in PeerAddress(const RelyPeer& peer) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = peer.address;
    address.sin_port = htons(static_cast<uint16_t>(peer.port));
    return address;
}

// Acknowledges every number that waits, in one packet that is itself kept for resending.
void FlushAcks(RelyPeer& peer) {
    const int count = peer.Awaiting();
    // Returns without touching lastFlush, so after a quiet spell of over a second the next number
    // is acknowledged at the next update.
    if (count == 0) return;
    std::vector<uint8_t> list(static_cast<size_t>(count) * 4);
    // With head 254 and tail 2 this reads cells 254, 0 and 1, making a 12-byte list and a 24-byte
    // packet.
    for (int i = 0, cell = peer.head; i < count; ++i, cell = (cell + 1) % kRelyRingSize)
        LittleEndian_Store(list.data() + i * 4, peer.received[static_cast<size_t>(cell)]);
    RelyState& state = State();
    const uint32_t sequence = state.counter++;
    const int size = kRelyHeaderSize + count * 4;
    MemBlock packet = BuildPacket(kRelyAck, sequence, list.data(), count * 4);
    const sockaddr_in address = PeerAddress(peer);
    Send(peer.slot, address, packet.get(), size);
    // Queued whatever the send answered, so a failed acknowledgement gets another try from
    // Rely_Update.
    Queue(peer.slot, address, sequence, std::move(packet), size);
    peer.head = peer.tail;
    peer.lastFlush = Timing_Time();
}

// A record for a new sender: a new one while there are fewer than the cap, else the longest idle
// one (one with nothing awaited first; another's numbers are acknowledged before it is reused).
RelyPeer& NewPeer(in_addr_t address, int port, int slot, int64_t now) {
    RelyState& state = State();
    size_t index = state.peers.size();
    if (index < kRelyMaxPeers) {
        state.peers.emplace_back();
    } else {
        // Answers the record with the oldest lastSeen, or the number of records when none
        // qualifies, which the caller tests for.
        const auto idlest = [&state](bool settledOnly) {
            size_t best = state.peers.size();
            for (size_t i = 0; i < state.peers.size(); ++i) {
                const RelyPeer& peer = state.peers[i];
                if (settledOnly && peer.Awaiting() > 0) continue;
                if (best == state.peers.size() || peer.lastSeen < state.peers[best].lastSeen) best = i;
            }
            return best;
        };
        index = idlest(true);
        if (index == state.peers.size()) {
            index = idlest(false);
            FlushAcks(state.peers[index]);
        }
        const RelyPeer& old = state.peers[index];
        // The old key must go, or packets from the former sender would find the record of the new
        // one.
        state.peerIndex.erase(PeerKey(old.address, old.port, old.slot));
    }
    RelyPeer& peer = state.peers[index];
    peer = RelyPeer{address, port, slot, {}, 0, 0, now, now};
    state.peerIndex[PeerKey(address, port, slot)] = index;
    return peer;
}

// False for a number this sender's record already holds (a repeat).
bool RecordReceived(int slot, const sockaddr_in& sender, uint32_t sequence) {
    RelyState& state = State();
    const int port = ntohs(sender.sin_port);
    const int64_t now = Timing_Time();
    const auto found = state.peerIndex.find(PeerKey(sender.sin_addr.s_addr, port, slot));
    RelyPeer* peer = found == state.peerIndex.end() ? nullptr : &state.peers[found->second];
    // A repeat is not queued for acknowledgement again, since the packet that acknowledges it is
    // itself kept and resent.
    if (peer && peer->Holds(sequence)) {
        char text[kAddressTextSize];
        Network_AddressText(sender.sin_addr, text);
        ErrorConsole->Output("Already received packet %d from %s:%d\n", static_cast<int>(sequence), text, port);
        return false;
    }
    if (!peer) peer = &NewPeer(sender.sin_addr.s_addr, port, slot, now);
    peer->received[peer->tail] = sequence;
    peer->tail = static_cast<uint8_t>((peer->tail + 1) % kRelyRingSize);
    peer->lastSeen = now;
    // One more number would bring tail round to head, and the full ring would then count as empty.
    if (peer->Awaiting() == kRelyRingSize - 1) FlushAcks(*peer);
    return true;
}

// Frees the packet of that number when it went out on the slot to the address that acknowledges it.
void Acknowledge(uint32_t sequence, int slot, const sockaddr_in& sender) {
    RelyState& state = State();
    const auto found = state.bySequence.find(sequence);
    if (found == state.bySequence.end()) return;
    const RelyResend& entry = *found->second;
    if (entry.slot != slot || entry.address.sin_addr.s_addr != sender.sin_addr.s_addr ||
        entry.address.sin_port != sender.sin_port)
        return;
    Free(found->second);
}

void LogFrom(const char* format, const sockaddr_in& sender) {
    char text[kAddressTextSize];
    Network_AddressText(sender.sin_addr, text);
    ErrorConsole->Output(format, text, ntohs(sender.sin_port));
}
} // namespace

int Rely_SendReliable(int slot, const char* host, int port, const uint8_t* data, int size) {
    sockaddr_in address;
    // Fails before a number is taken, so nothing is queued for a host that does not resolve.
    if (!Network_ResolveAddress(host, address)) return -1;
    address.sin_port = htons(static_cast<uint16_t>(port));
    const uint32_t sequence = State().counter++;
    const int total = kRelyHeaderSize + size;
    MemBlock packet = BuildPacket(kRelyData, sequence, data, size);
    const int sent = Send(slot, address, packet.get(), total);
    // Also done when the send failed, so a negative answer does not mean the packet will never go
    // out.
    Queue(slot, address, sequence, std::move(packet), total);
    if (sent < 0) return sent;
    // A 5-byte payload answers 5. An empty one answers kRelyNothingSent, though its bare header
    // was sent and is kept.
    return total <= kRelyHeaderSize ? kRelyNothingSent : total - kRelyHeaderSize;
}

int Rely_CheckIncoming(int slot, const uint8_t* data, int size, const sockaddr_in& sender) {
    if (size < kRelyPlainHeaderSize) return -1;
    const uint8_t type = data[4];
    // Checked before the number at offset 8 is read; a plain packet has none and may be just 8
    // bytes long.
    if ((type == kRelyData || type == kRelyAck) && size < kRelyHeaderSize) return -1;
    if (CRC32_Compute(data + 4, static_cast<size_t>(size - 4)) != LittleEndian_Load<uint32_t>(data)) {
        LogFrom("RELY: crc on incoming packet from %s:%d does not match, discarding!\n", sender);
        return -1;
    }
    switch (type) {
    case kRelyPlain:
        return kRelyPlainHeaderSize;
    case kRelyData:
        return RecordReceived(slot, sender, LittleEndian_Load<uint32_t>(data + 8)) ? kRelyHeaderSize : -1;
    case kRelyAck:
        // The acknowledgement's own number is recorded too, so that its sender can stop resending
        // it.
        if (RecordReceived(slot, sender, LittleEndian_Load<uint32_t>(data + 8)))
            for (int at = kRelyHeaderSize; at + 4 <= size; at += 4)
                Acknowledge(LittleEndian_Load<uint32_t>(data + at), slot, sender);
        return -1;
    default:
        LogFrom("RELY: malformed packet from %s:%d (unknown type).  discarding!\n", sender);
        return -1;
    }
}

void Rely_Update() {
    RelyState& state = State();
    if (state.peers.empty() && state.resends.empty()) return;
    const int64_t now = Timing_Time();
    for (RelyPeer& peer : state.peers)
        if (now - peer.lastFlush > kRelyAckAfter) FlushAcks(peer);
    // The oldest sending is at the front, so the first packet that is not yet due ends the walk.
    while (!state.resends.empty() && now - state.resends.front().sentAt > kRelyResendAfter) {
        const ResendList::iterator entry = state.resends.begin();
        // Allows the first sending and 100 resends; the next time it falls due, more than 303
        // seconds after the first sending, the packet is dropped.
        if (++entry->resends > kRelyMaxResends) {
            char text[kAddressTextSize];
            Network_AddressText(entry->address.sin_addr, text);
            ErrorConsole->Output("RELY: packet %d to %s:%d not acknowledged after %d resends, dropped\n",
                                 static_cast<int>(entry->sequence), text, ntohs(entry->address.sin_port),
                                 kRelyMaxResends);
            Free(entry);
            continue;
        }
        // Unlike a failed first sending, a failed resend gives the packet up at once.
        if (Send(entry->slot, entry->address, entry->packet.get(), entry->size) < 0) {
            Free(entry);
            continue;
        }
        entry->sentAt = now;
        // Moved to the back with the current time, so the loop meets each packet at most once and
        // ends.
        state.resends.splice(state.resends.end(), state.resends, entry);
    }
}

void Rely_Reset() {
    RelyState& state = State();
    // Cleared before the list, as its iterators point into it.
    state.bySequence.clear();
    state.resends.clear();
    state.peerIndex.clear();
    state.peers.clear();
    state.counter = 1;
}

int Rely_PeerCount() {
    return static_cast<int>(State().peers.size());
}

int Rely_PendingCount() {
    return static_cast<int>(State().resends.size());
}
