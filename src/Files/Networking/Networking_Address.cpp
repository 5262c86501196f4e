#include "Files/Networking/Networking_Address.h"

#include <arpa/inet.h>

#include <cstdio>
#include <cstring>

#include "Files/Base/Console.h"

namespace {
struct ErrorName {
    int code;
    const char* name;
    const char* text;
};
constexpr ErrorName kErrorTexts[] = {
    {WSAEINTR, "WSAEINTR", "interrupted system call"},
    {WSAEBADF, "WSAEBADF", "bad file number"},
    {WSAEACCES, "WSAEACCES", "permission denied"},
    {WSAEFAULT, "WSAEFAULT", "bad address"},
    {WSAEINVAL, "WSAEINVAL", "invalid argument"},
    {WSAEMFILE, "WSAEMFILE", "too many open files"},
    {WSAEWOULDBLOCK, "WSAEWOULDBLOCK", "operation would block"},
    {WSAEINPROGRESS, "WSAEINPROGRESS", "operation now in progress"},
    {WSAEALREADY, "WSAEALREADY", "operation already in progress"},
    {WSAENOTSOCK, "WSAENOTSOCK", "socket operation on non-socket"},
    {WSAEDESTADDRREQ, "WSAEDESTADDRREQ", "destination address required"},
    {WSAEMSGSIZE, "WSAEMSGSIZE", "message too long"},
    {WSAEPROTOTYPE, "WSAEPROTOTYPE", "protocol wrong type for socket"},
    {WSAENOPROTOOPT, "WSAENOPROTOOPT", "bad protocol option / protocol not available"},
    {WSAEPROTONOSUPPORT, "WSAEPROTONOSUPPORT", "protocol not suppported"},
    {WSAEOPNOTSUPP, "WSAEOPNOTSUPP", "operation not supported on socket"},
    {WSAETIMEDOUT, "WSAETIMEDOUT", "Connection timed out."},
    {WSAECONNREFUSED, "WSAECONNREFUSED", "Connection refused."},
    {WSASERVICE_NOT_FOUND, "WSASERVICE_NOT_FOUND", "(Winsock2)"},
};

char* PutNumber(char* out, unsigned value) {
    if (value >= 100) *out++ = static_cast<char>('0' + value / 100);
    if (value >= 10) *out++ = static_cast<char>('0' + value / 10 % 10);
    *out++ = static_cast<char>('0' + value % 10);
    return out;
}

bool IsLetterOrDigit(uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
} // namespace

void Network_AddressText(in_addr address, char* out) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&address.s_addr);
    char* end = out;
    for (int i = 0; i < 4; ++i) {
        if (i) *end++ = '.';
        end = PutNumber(end, bytes[i]);
    }
    *end = '\0';
}

bool Network_ResolveAddress(const char* host, sockaddr_in& address) {
    address = sockaddr_in{};
    address.sin_family = AF_INET;
    if (!host) return false;
    if (std::strcmp(host, "localhost") == 0) host = "127.0.0.1";
    if (inet_aton(host, &address.sin_addr)) return true;
    const int code = Winsock_Resolve(host, &address.sin_addr);
    if (code == 0) return true;
    WSASetLastError(code);
    return false;
}

bool Network_ResolveText(const char* host, char (&out)[kAddressTextSize]) {
    sockaddr_in address;
    if (!Network_ResolveAddress(host, address)) return false;
    Network_AddressText(address.sin_addr, out);
    return true;
}

void Network_HexDump(tagIConsole* console, const uint8_t* data, int length) {
    constexpr int kRow = 16;
    for (int offset = 0; offset < length; offset += kRow) {
        const int count = length - offset < kRow ? length - offset : kRow;
        char line[16 + kRow * 3 + 1 + kRow * 2 + 2];
        int at = std::snprintf(line, sizeof line, "%08x :: ", static_cast<unsigned>(offset));
        for (int i = 0; i < count; ++i)
            at += std::snprintf(line + at, sizeof line - static_cast<size_t>(at), " %02x", data[offset + i]);
        line[at++] = '\t';
        for (int i = 0; i < count; ++i) {
            const uint8_t c = data[offset + i];
            line[at++] = ' ';
            line[at++] = IsLetterOrDigit(c) ? static_cast<char>(c) : '.';
        }
        line[at++] = '\n';
        line[at] = '\0';
        console->Output("%s", line);
    }
}

bool Network_ErrorTextOf(int code, const char*& name, const char*& text) {
    for (const ErrorName& entry : kErrorTexts) {
        if (entry.code != code) continue;
        name = entry.name;
        text = entry.text;
        return true;
    }
    return false;
}

void Network_ErrorText() {
    const char* name;
    const char* text;
    if (Network_ErrorTextOf(WSAGetLastError(), name, text)) ErrorConsole->Output("Error (%s): %s\n", name, text);
}
