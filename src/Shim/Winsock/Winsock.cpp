/*
 * Wraps POSIX socket calls so that they return and report errors as Winsock does. Nearly every
 * call passes its result through Checked, which turns a failure into SOCKET_ERROR and stores the
 * mapped errno as the thread's last error. Name resolution and Winsock_PendingError instead return
 * the Winsock code they find. The sockets made here are non-blocking, so callers wait through the
 * poll helpers.
 */
#include "Shim/Winsock/Winsock.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
// Per thread, like errno, so a failure on one thread does not replace the code another is about to
// read. A successful call does not clear it; it means something only after a failure.
thread_local int t_lastError = 0;
WinsockResolver g_resolver = nullptr;

// Searched from the top by Winsock_ErrorOfErrno. Several errno values may share one code: EPIPE
// reads as a reset connection, ENOMEM as a lack of buffers.
struct ErrnoCode {
    int error;
    int code;
};
constexpr ErrnoCode kErrnoCodes[] = {
    {EINTR, WSAEINTR},
    {EBADF, WSAEBADF},
    {EACCES, WSAEACCES},
    {EFAULT, WSAEFAULT},
    {EINVAL, WSAEINVAL},
    {EMFILE, WSAEMFILE},
    {ENFILE, WSAEMFILE},
    {EAGAIN, WSAEWOULDBLOCK},
    {EINPROGRESS, WSAEWOULDBLOCK}, // Winsock's would-block of a connect under way
    {EALREADY, WSAEALREADY},
    {ENOTSOCK, WSAENOTSOCK},
    {EDESTADDRREQ, WSAEDESTADDRREQ},
    {EMSGSIZE, WSAEMSGSIZE},
    {EPROTOTYPE, WSAEPROTOTYPE},
    {ENOPROTOOPT, WSAENOPROTOOPT},
    {EPROTONOSUPPORT, WSAEPROTONOSUPPORT},
    {ESOCKTNOSUPPORT, WSAESOCKTNOSUPPORT},
    {EOPNOTSUPP, WSAEOPNOTSUPP},
    {EPFNOSUPPORT, WSAEPFNOSUPPORT},
    {EAFNOSUPPORT, WSAEAFNOSUPPORT},
    {EADDRINUSE, WSAEADDRINUSE},
    {EADDRNOTAVAIL, WSAEADDRNOTAVAIL},
    {ENETDOWN, WSAENETDOWN},
    {ENETUNREACH, WSAENETUNREACH},
    {ENETRESET, WSAENETRESET},
    {ECONNABORTED, WSAECONNABORTED},
    {ECONNRESET, WSAECONNRESET},
    {EPIPE, WSAECONNRESET},
    {ENOBUFS, WSAENOBUFS},
    {ENOMEM, WSAENOBUFS},
    {EISCONN, WSAEISCONN},
    {ENOTCONN, WSAENOTCONN},
    {ESHUTDOWN, WSAESHUTDOWN},
    {ETIMEDOUT, WSAETIMEDOUT},
    {ECONNREFUSED, WSAECONNREFUSED},
    {ELOOP, WSAELOOP},
    {ENAMETOOLONG, WSAENAMETOOLONG},
    {EHOSTDOWN, WSAEHOSTDOWN},
    {EHOSTUNREACH, WSAEHOSTUNREACH},
};

// getaddrinfo has its own error numbers, separate from errno, so they need a table of their own.
struct ResolverCode {
    int error;
    int code;
};
constexpr ResolverCode kResolverCodes[] = {
    {EAI_NONAME, WSAHOST_NOT_FOUND}, {EAI_AGAIN, WSATRY_AGAIN},          {EAI_FAIL, WSANO_RECOVERY},
    {EAI_NODATA, WSANO_DATA},        {EAI_ADDRFAMILY, WSANO_DATA},       {EAI_SERVICE, WSATYPE_NOT_FOUND},
    {EAI_MEMORY, WSA_NOT_ENOUGH_MEMORY}, {EAI_FAMILY, WSAEAFNOSUPPORT},  {EAI_SOCKTYPE, WSAESOCKTNOSUPPORT},
    {EAI_BADFLAGS, WSAEINVAL},
};

// The result of a call: kept as it is, with the thread's last error set from errno on failure.
int Checked(int result) {
    // errno has to be read before any other library call can overwrite it, so the call to check
    // stands directly in the argument.
    if (result < 0) {
        t_lastError = Winsock_ErrorOfErrno(errno);
        return SOCKET_ERROR;
    }
    return result;
}

// The cast loses nothing for these callers: their lengths are ints, so a byte count fits one too.
int CheckedLength(ssize_t result) {
    return Checked(static_cast<int>(result));
}

// Returns the code instead of storing it as the last error. The address is written only when an
// IPv4 entry is found; on failure it keeps its old content.
int ResolveByName(const char* host, in_addr* address) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    const int error = getaddrinfo(host, nullptr, &hints, &found);
    if (error != 0) {
        // With EAI_SYSTEM the real reason is in errno, not in the returned number.
        if (error == EAI_SYSTEM) return Winsock_ErrorOfErrno(errno);
        for (const ResolverCode& entry : kResolverCodes)
            if (entry.error == error) return entry.code;
        return WSANO_RECOVERY;
    }
    // Stands if the list holds no IPv4 entry.
    int code = WSANO_DATA;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET) continue;
        *address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr;
        code = 0;
        break;
    }
    // The address was copied out by value above, so the list can be released here.
    freeaddrinfo(found);
    return code;
}
} // namespace

int WSAStartup(uint16_t, WSADATA* data) {
    // Each version word holds the major number in the low byte and the minor in the high byte.
    if (data) *data = WSADATA{0x0202, 0x0202};
    return 0;
}

int WSAGetLastError() {
    return t_lastError;
}

void WSASetLastError(int code) {
    t_lastError = code;
}

int Winsock_ErrorOfErrno(int error) {
    for (const ErrnoCode& entry : kErrnoCodes)
        if (entry.error == error) return entry.code;
    return error;
}

SOCKET Winsock_Socket(int type) {
    const int protocol = type == SOCK_DGRAM ? IPPROTO_UDP : IPPROTO_TCP;
    // Setting both flags in the call itself leaves no moment in which another thread could fork
    // and exec with the descriptor still inheritable.
    return Checked(socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol));
}

SOCKET Winsock_Accept(SOCKET listener, sockaddr_in* address) {
    socklen_t length = sizeof *address;
    // On Linux an accepted socket does not take over the listener's non-blocking flag, so it is
    // asked for again here.
    return Checked(accept4(listener, reinterpret_cast<sockaddr*>(address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC));
}

int Winsock_CloseSocket(SOCKET handle) {
    return Checked(close(handle));
}

int Winsock_Shutdown(SOCKET handle) {
    return Checked(shutdown(handle, SHUT_RDWR));
}

int Winsock_Bind(SOCKET handle, const sockaddr_in& address) {
    return Checked(bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address));
}

int Winsock_Listen(SOCKET handle, int backlog) {
    return Checked(listen(handle, backlog));
}

int Winsock_Connect(SOCKET handle, const sockaddr_in& address) {
    return Checked(connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address));
}

int Winsock_Send(SOCKET handle, const void* data, int length) {
    // Without MSG_NOSIGNAL, sending on a stream whose peer has closed would raise SIGPIPE, which
    // ends the process by default; with it the call fails with EPIPE.
    return CheckedLength(send(handle, data, static_cast<size_t>(length), MSG_NOSIGNAL));
}

int Winsock_SendTo(SOCKET handle, const void* data, int length, const sockaddr_in& address) {
    return CheckedLength(sendto(handle, data, static_cast<size_t>(length), MSG_NOSIGNAL,
                                reinterpret_cast<const sockaddr*>(&address), sizeof address));
}

int Winsock_Recv(SOCKET handle, void* data, int length) {
    return CheckedLength(recv(handle, data, static_cast<size_t>(length), 0));
}

int Winsock_RecvFrom(SOCKET handle, void* data, int length, sockaddr_in* sender) {
    // The sender is zeroed before the call, so after a failure it holds no address from an earlier
    // datagram. It must not be null.
    socklen_t size = sizeof *sender;
    *sender = sockaddr_in{};
    return CheckedLength(
        recvfrom(handle, data, static_cast<size_t>(length), 0, reinterpret_cast<sockaddr*>(sender), &size));
}

int Winsock_Pending(SOCKET handle) {
    int pending = 0;
    return Checked(ioctl(handle, FIONREAD, &pending)) < 0 ? SOCKET_ERROR : pending;
}

int Winsock_SetNonBlocking(SOCKET handle, bool on) {
    // The current flags are read first because F_SETFL replaces the whole set; only O_NONBLOCK is
    // to change.
    const int flags = Checked(fcntl(handle, F_GETFL));
    if (flags < 0) return SOCKET_ERROR;
    return Checked(fcntl(handle, F_SETFL, on ? flags | O_NONBLOCK : flags & ~O_NONBLOCK)) < 0 ? SOCKET_ERROR : 0;
}

int Winsock_SetOption(SOCKET handle, int level, int name, int value) {
    return Checked(setsockopt(handle, level, name, &value, sizeof value));
}

int Winsock_SetLinger(SOCKET handle, bool on, int seconds) {
    const linger value{on ? 1 : 0, seconds};
    return Checked(setsockopt(handle, SOL_SOCKET, SO_LINGER, &value, sizeof value));
}

int Winsock_SetTimeout(SOCKET handle, int name, int milliseconds) {
    // A negative time becomes 0, which means no time-out. 1,500 ms becomes 1 second and 500,000
    // microseconds; the split keeps the microseconds below the million that a timeval allows.
    const int ms = milliseconds < 0 ? 0 : milliseconds;
    const timeval value{ms / 1000, (ms % 1000) * 1000};
    return Checked(setsockopt(handle, SOL_SOCKET, name, &value, sizeof value));
}

int Winsock_PendingError(SOCKET handle) {
    int error = 0;
    socklen_t length = sizeof error;
    // Reading SO_ERROR also clears it, so a second query reports 0 unless another error has come
    // up. The last error is set only if the query itself fails.
    if (Checked(getsockopt(handle, SOL_SOCKET, SO_ERROR, &error, &length)) < 0) return SOCKET_ERROR;
    return error ? Winsock_ErrorOfErrno(error) : 0;
}

int Winsock_PeerAddress(SOCKET handle, sockaddr_in* address) {
    socklen_t length = sizeof *address;
    *address = sockaddr_in{};
    return Checked(getpeername(handle, reinterpret_cast<sockaddr*>(address), &length));
}

int Winsock_LocalAddress(SOCKET handle, sockaddr_in* address) {
    socklen_t length = sizeof *address;
    *address = sockaddr_in{};
    return Checked(getsockname(handle, reinterpret_cast<sockaddr*>(address), &length));
}

int Winsock_Poll(pollfd* entries, size_t count, int timeoutMilliseconds) {
    const int ready = poll(entries, count, timeoutMilliseconds);
    // Returns without touching the last error. The wait is not resumed, so a caller may get 0
    // before its time-out has passed.
    if (ready < 0 && errno == EINTR) return 0;
    return Checked(ready);
}

bool Winsock_Writable(SOCKET handle, int timeoutMilliseconds) {
    pollfd entry{handle, POLLOUT, 0};
    if (Winsock_Poll(&entry, 1, timeoutMilliseconds) <= 0) return false;
    // poll() reports POLLERR, POLLHUP and POLLNVAL even when not asked for. A refused connect
    // typically shows POLLOUT together with POLLERR, and has to answer false.
    return (entry.revents & POLLOUT) && !(entry.revents & (POLLERR | POLLHUP | POLLNVAL));
}

bool Winsock_Ready(SOCKET handle, int timeoutMilliseconds) {
    pollfd entry{handle, POLLIN | POLLOUT, 0};
    // An entry whose descriptor is not open is also counted as ready by poll(), so POLLNVAL is
    // ruled out separately.
    return Winsock_Poll(&entry, 1, timeoutMilliseconds) > 0 && !(entry.revents & POLLNVAL);
}

void Winsock_SetResolver(WinsockResolver resolver) {
    g_resolver = resolver;
}

int Winsock_Resolve(const char* host, in_addr* address) {
    // An installed resolver replaces getaddrinfo() entirely; there is no fallback when it fails.
    return g_resolver ? g_resolver(host, address) : ResolveByName(host, address);
}
