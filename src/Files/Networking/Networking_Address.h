// Host names and addresses, and the texts the socket code logs: the hex dumps of "-networkdebug"
// and the Winsock error texts.
#pragma once

#include <cstdint>

#include "Shim/Winsock/Winsock.h"

class tagIConsole;

// "%d.%d.%d.%d" of the address with its terminator into out (kAddressTextSize bytes at most).
inline constexpr int kAddressTextSize = 16;
void Network_AddressText(in_addr address, char* out);

// An IPv4 socket address (port 0) for a host: "localhost" is 127.0.0.1, dotted text is converted
// directly, any other text is resolved. False when it does not resolve (the resolver's code is the
// last network error) or for a null host.
bool Network_ResolveAddress(const char* host, sockaddr_in& address);
// The resolved address as dotted text; false when the host does not resolve.
bool Network_ResolveText(const char* host, char (&out)[kAddressTextSize]);

// Rows of 16 bytes: "%08x :: " with the row's offset, " %02x" per byte, a tab, " %c" per byte with
// everything but ASCII letters and digits shown as '.', a newline.
void Network_HexDump(tagIConsole* console, const uint8_t* data, int length);

// Logs "Error (<code name>): <text>\n" for the calling thread's last network error when the table
// knows the code; nothing otherwise.
void Network_ErrorText();
// The name and text of a code; false when the table does not know it.
bool Network_ErrorTextOf(int code, const char*& name, const char*& text);
