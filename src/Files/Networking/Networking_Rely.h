// Reliable datagrams: a datagram socket in reliable mode sends each payload of "network_send_udp"
// as a numbered packet with a CRC, keeps it and sends it again every 3 seconds until the receiver
// acknowledges its number; the receiver checks the CRC, drops repeats of its last 255 numbers from
// that sender, and acknowledges what it received at most a second later (at once when 254 wait).
// Acknowledgements are numbered packets too, acknowledged and resent like data. Delivery order is
// not restored. Main thread only.
//
// Packet, little-endian, without the 12-byte packet header:
//   0  u32  CRC-32 (CRC32_Compute) of every byte from offset 4 to the end
//   4  u32  type: 0 plain (payload at 8), 1 data, 2 acknowledgement (the low byte is read)
//   8  u32  sequence number (types 1 and 2), one counter for every socket, from 1
//   12      type 1: the payload; type 2: the u32 numbers acknowledged
#pragma once

#include <netinet/in.h>

#include <cstdint>

enum RelyPacketType : uint8_t {
    kRelyPlain = 0,
    kRelyData = 1,
    kRelyAck = 2,
};

inline constexpr int kRelyHeaderSize = 12;
inline constexpr int kRelyPlainHeaderSize = 8;
inline constexpr int kRelyRingSize = 255;
inline constexpr int64_t kRelyResendAfter = 3000000; // microseconds without acknowledgement
inline constexpr int64_t kRelyAckAfter = 1000000;    // microseconds since a peer's last acknowledgement
// A sender is one peer record; past this many, the longest idle one with nothing awaited is reused.
inline constexpr int kRelyMaxPeers = 4096;
// A packet sent this many times again without acknowledgement is dropped.
inline constexpr int kRelyMaxResends = 100;
// What a reliable send answers when no more than the header went out.
inline constexpr int kRelyNothingSent = -4;

// Sends the first size bytes of data to host:port through the slot's socket as a numbered packet and
// keeps it for resending: the payload bytes sent, a negative failure of the send, or
// kRelyNothingSent.
int Rely_SendReliable(int slot, const char* host, int port, const uint8_t* data, int size);
// A datagram that a reliable socket received: the offset of the payload to deliver, or -1 for
// nothing (malformed, a wrong CRC, a repeat, an acknowledgement, an unknown type).
int Rely_CheckIncoming(int slot, const uint8_t* data, int size, const sockaddr_in& sender);
// Once per step: acknowledgements that waited more than a second, then resends of packets
// unacknowledged for more than 3 seconds.
void Rely_Update();
// Forgets every peer and every packet kept; the counter starts at 1 again (end of a run).
void Rely_Reset();

// For the tests and benchmarks: peer records, packets kept.
int Rely_PeerCount();
int Rely_PendingCount();
