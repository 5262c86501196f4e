// Winsock 2 over POSIX sockets: the handle type, the error codes that Winsock reports (errno and
// getaddrinfo codes mapped onto them, kept per thread), and the socket calls the runner makes, with
// the Winsock behaviour the socket code relies on: every handle is IPv4, non-blocking and closed on
// exec, also an accepted one; a connect that is under way reports WSAEWOULDBLOCK; no send raises
// SIGPIPE; time-outs are milliseconds; readiness is asked of poll(), never select(), whose fd_set
// overflows above descriptor 1,023.
#pragma once

#include <netinet/in.h>
#include <poll.h>

#include <cstddef>
#include <cstdint>

using SOCKET = int;
inline constexpr SOCKET INVALID_SOCKET = -1;
inline constexpr int SOCKET_ERROR = -1;

// The Winsock error codes (WSAGetLastError).
enum WinsockError : int {
    WSA_NOT_ENOUGH_MEMORY = 8,
    WSAEINTR = 10004,
    WSAEBADF = 10009,
    WSAEACCES = 10013,
    WSAEFAULT = 10014,
    WSAEINVAL = 10022,
    WSAEMFILE = 10024,
    WSAEWOULDBLOCK = 10035,
    WSAEINPROGRESS = 10036,
    WSAEALREADY = 10037,
    WSAENOTSOCK = 10038,
    WSAEDESTADDRREQ = 10039,
    WSAEMSGSIZE = 10040,
    WSAEPROTOTYPE = 10041,
    WSAENOPROTOOPT = 10042,
    WSAEPROTONOSUPPORT = 10043,
    WSAESOCKTNOSUPPORT = 10044,
    WSAEOPNOTSUPP = 10045,
    WSAEPFNOSUPPORT = 10046,
    WSAEAFNOSUPPORT = 10047,
    WSAEADDRINUSE = 10048,
    WSAEADDRNOTAVAIL = 10049,
    WSAENETDOWN = 10050,
    WSAENETUNREACH = 10051,
    WSAENETRESET = 10052,
    WSAECONNABORTED = 10053,
    WSAECONNRESET = 10054,
    WSAENOBUFS = 10055,
    WSAEISCONN = 10056,
    WSAENOTCONN = 10057,
    WSAESHUTDOWN = 10058,
    WSAETIMEDOUT = 10060,
    WSAECONNREFUSED = 10061,
    WSAELOOP = 10062,
    WSAENAMETOOLONG = 10063,
    WSAEHOSTDOWN = 10064,
    WSAEHOSTUNREACH = 10065,
    WSASERVICE_NOT_FOUND = 10108,
    WSATYPE_NOT_FOUND = 10109,
    WSAHOST_NOT_FOUND = 11001,
    WSATRY_AGAIN = 11002,
    WSANO_RECOVERY = 11003,
    WSANO_DATA = 11004,
};

struct WSADATA {
    uint16_t wVersion;
    uint16_t wHighVersion;
};
// Nothing to start on POSIX: grants version 2.2 and answers 0.
int WSAStartup(uint16_t requested, WSADATA* data);
// The calling thread's last error of these calls, as a Winsock code (0 for none).
int WSAGetLastError();
void WSASetLastError(int code);
// The Winsock code of an errno value (unknown values keep their number).
int Winsock_ErrorOfErrno(int error);

// socket(): SOCK_STREAM over TCP or SOCK_DGRAM over UDP.
SOCKET Winsock_Socket(int type);
// accept() into the address; INVALID_SOCKET on failure.
SOCKET Winsock_Accept(SOCKET listener, sockaddr_in* address);
int Winsock_CloseSocket(SOCKET handle);
// shutdown() of both directions.
int Winsock_Shutdown(SOCKET handle);
int Winsock_Bind(SOCKET handle, const sockaddr_in& address);
int Winsock_Listen(SOCKET handle, int backlog);
// connect(); SOCKET_ERROR with WSAEWOULDBLOCK while the connection is still being made.
int Winsock_Connect(SOCKET handle, const sockaddr_in& address);
// The bytes sent or received, or SOCKET_ERROR (WSAEWOULDBLOCK when a non-blocking call would wait).
int Winsock_Send(SOCKET handle, const void* data, int length);
int Winsock_SendTo(SOCKET handle, const void* data, int length, const sockaddr_in& address);
int Winsock_Recv(SOCKET handle, void* data, int length);
int Winsock_RecvFrom(SOCKET handle, void* data, int length, sockaddr_in* sender);
// ioctlsocket(FIONREAD): the bytes waiting (for a datagram socket: the next datagram's), or
// SOCKET_ERROR.
int Winsock_Pending(SOCKET handle);
// ioctlsocket(FIONBIO).
int Winsock_SetNonBlocking(SOCKET handle, bool on);
// setsockopt() of an int option (TCP_NODELAY, SO_REUSEADDR, SO_BROADCAST, ...).
int Winsock_SetOption(SOCKET handle, int level, int name, int value);
int Winsock_SetLinger(SOCKET handle, bool on, int seconds);
// SO_RCVTIMEO or SO_SNDTIMEO in milliseconds (0: wait for ever).
int Winsock_SetTimeout(SOCKET handle, int name, int milliseconds);
// getsockopt(SO_ERROR) as a Winsock code; SOCKET_ERROR when the query fails.
int Winsock_PendingError(SOCKET handle);
int Winsock_PeerAddress(SOCKET handle, sockaddr_in* address);
// getsockname(): the address a handle is bound to.
int Winsock_LocalAddress(SOCKET handle, sockaddr_in* address);
// poll() over the entries (negative descriptors are skipped); the ready count, 0 at the time-out, or
// SOCKET_ERROR. A signal that interrupts the wait counts as a time-out with nothing ready.
int Winsock_Poll(pollfd* entries, size_t count, int timeoutMilliseconds);
// Whether one handle is writable within the time-out as Winsock's select() reports it: a connected
// stream is writable, a connection that failed is not (poll() calls it writable with an error).
bool Winsock_Writable(SOCKET handle, int timeoutMilliseconds);
// Whether one handle is readable or writable within the time-out, a failed connection counting as
// ready (its error is then pending).
bool Winsock_Ready(SOCKET handle, int timeoutMilliseconds);

// Name resolution: the first IPv4 address of a host name, or a Winsock code (0 when found).
// getaddrinfo() unless another resolver is installed (tests resolve without a name server).
using WinsockResolver = int (*)(const char* host, in_addr* address);
void Winsock_SetResolver(WinsockResolver resolver); // null: getaddrinfo()
int Winsock_Resolve(const char* host, in_addr* address);
