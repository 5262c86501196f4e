// Framed packets on streams, datagrams and broadcasts.
#include <sys/socket.h>

#include <cstring>

#include "Files/Base/Console.h"
#include "Files/Networking/Networking_Address.h"
#include "Files/Networking/Networking_Wire.h"
#include "Files/Networking/Winsock/tnSocketM.h"
#include "Files/Support/Support_LittleEndian.h"
#include "Win32/CommandLine.h"

namespace {
constexpr int kResolveFailed = -1;
constexpr int kSendFailed = -2;
constexpr int kSendShort = -3;

// SendDatagram's answer for what sendto did.
int DatagramResult(int sent, int length) {
    // Tested first because SOCKET_ERROR is negative and would otherwise pass for a short send.
    if (sent == SOCKET_ERROR) return kSendFailed;
    return sent < length ? kSendShort : 0;
}
} // namespace

// Builds the bytes to send in the one scratch buffer that framed sends share, so the returned
// pointer holds good only until the next call. On null, total is left as it was.
const uint8_t* tnSocket::Frame(const uint8_t* data, int length, bool withHeader, int& total) {
    const int header = withHeader ? static_cast<int>(kPacketHeaderSize) : 0;
    // Summed in 64 bits so that a length near INT32_MAX cannot wrap: 2147483640 plus the 12-byte
    // header gives 2147483652, which is over the limit and refused.
    const int64_t size = int64_t{length} + header;
    if (length < 0 || size > INT32_MAX) return nullptr;
    // The scratch only ever grows. An empty payload without a header still gets one byte, so null
    // keeps meaning a refused length.
    if (size > sendCapacity_ || !sendBuffer_) {
        sendBuffer_.reset(static_cast<uint8_t*>(MemAllocOrDie(size > 0 ? static_cast<size_t>(size) : 1, __FILE__,
                                                              __LINE__, false)));
        sendCapacity_ = size;
    }
    uint8_t* packet = sendBuffer_.get();
    if (withHeader) {
        LittleEndian_Store(packet, kPacketMagic);
        LittleEndian_Store(packet + 4, kPacketHeaderSize);
        // The payload alone is counted: 5 bytes of data store 5 here and send 17, and ReadHeaderOf
        // adds the header back.
        LittleEndian_Store(packet + 8, static_cast<uint32_t>(length));
    }
    if (length > 0) std::memcpy(packet + header, data, static_cast<size_t>(length));
    total = static_cast<int>(size);
    return packet;
}

int tnSocket::WritePacket(const uint8_t* data, int length) {
    if (CommandLine().networkDebug) {
        ErrorConsole->Output("WRI : ");
        Network_HexDump(ErrorConsole, data, length);
    }
    int total = 0;
    const uint8_t* packet = Frame(data, length, true, total);
    // A refused length answers like a failed write; otherwise the count from Write includes the
    // header.
    return packet ? Write(packet, total) : SOCKET_ERROR;
}

int tnSocket::SendTo(const char* host, int hostPort, const uint8_t* data, int length, bool withHeader) {
    int total = 0;
    const uint8_t* packet = Frame(data, length, withHeader, total);
    if (!packet) return kSendFailed;
    const int result = SendDatagram(host, hostPort, packet, total);
    // SendDatagram answers 0 for a complete send, so the byte count has to come from total.
    return result < 0 ? result : total;
}

int tnSocket::SendDatagram(const char* host, int hostPort, const uint8_t* data, int length) {
    sockaddr_in address;
    if (!Network_ResolveAddress(host, address)) return kResolveFailed;
    address.sin_port = htons(static_cast<uint16_t>(hostPort));
    return SendDatagramTo(address, data, length);
}

int tnSocket::SendDatagramTo(const sockaddr_in& address, const uint8_t* data, int length) {
    if (retired) return kSendFailed;
    return DatagramResult(Winsock_SendTo(handle, data, length, address), length);
}

int tnSocket::Broadcast(int hostPort, const uint8_t* data, int length, in_addr broadcastAddress) {
    if (retired) return kSendFailed;
    if (broadcastHandle == INVALID_SOCKET) {
        broadcastHandle = Winsock_Socket(SOCK_DGRAM);
        if (broadcastHandle == INVALID_SOCKET) return -1;
        // Without this option the system refuses sends to a broadcast address. A handle that
        // cannot get it is closed and the field reset, so the next call tries again from the
        // start.
        if (Winsock_SetOption(broadcastHandle, SOL_SOCKET, SO_BROADCAST, 1) != 0) {
            Winsock_CloseSocket(broadcastHandle);
            broadcastHandle = INVALID_SOCKET;
            return -1;
        }
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr = broadcastAddress;
    address.sin_port = htons(static_cast<uint16_t>(hostPort));
    return DatagramResult(Winsock_SendTo(broadcastHandle, data, length, address), length);
}
