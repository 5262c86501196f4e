// What runners say to each other over TCP and UDP. Every word is a little-endian u32.
//
// Packet: the 12-byte header (kPacketMagic, kPacketHeaderSize, payload size), then the payload.
// Handshake, on a server's stream right after the accept:
//   server -> client   the greeting: the text "Corvant-Connect" with its NUL (kGreetingSize bytes)
//   client -> server   the login reply, 16 bytes: kLoginWord1, kLoginWord2, 16, 0 (ignored)
//   server -> client   the answer, 12 bytes: kAnswerWord1, kAnswerWord2, 12
// The four words say "this peer is a runner": "TARN" "HELO" from the client, "TARN" "OKAY" from
// the server, in ASCII as they lie in memory.
#pragma once

#include <cstdint>

inline constexpr uint32_t kPacketMagic = 0xDEADC0DE;
inline constexpr uint32_t kPacketHeaderSize = 12;
// The debugger's request header (magic, header size, total packet size), recognised only on the
// debugger link's own sockets.
inline constexpr uint32_t kDebugMagic = 0xBE11C0DE;
inline constexpr uint32_t kDebugHeaderSize = 44;

inline constexpr char kGreeting[] = "Corvant-Connect";
inline constexpr int kGreetingSize = sizeof kGreeting;
inline constexpr uint32_t kLoginWord1 = 0x4E524154; // "TARN"
inline constexpr uint32_t kLoginWord2 = 0x4F4C4548; // "HELO"
inline constexpr int kLoginReplySize = 16;
inline constexpr uint32_t kAnswerWord1 = 0x4E524154; // "TARN"
inline constexpr uint32_t kAnswerWord2 = 0x59414B4F; // "OKAY"
inline constexpr int kAnswerSize = 12;

// The 6 bytes a full server sends a client it refuses before it closes the stream.
inline constexpr char kRefusal[] = "CV:BYE";
inline constexpr int kRefusalSize = sizeof kRefusal - 1;

// The largest packet a socket takes, header included: a peer announcing more is closed as gone.
// One poll of one socket reads at most this many bytes, and a raw block is handed over at this size.
inline constexpr int32_t kPacketLimit = 16 * 1024 * 1024;
// The most datagrams one poll reads from one socket.
inline constexpr int kDatagramsPerPoll = 1024;
