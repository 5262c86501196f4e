// A server: a listening stream (or a receiving datagram socket) and its clients, served without a
// thread. Each pass makes one zero-time-out poll over the listener and every client, accepts a
// newcomer, greets it with the handshake (a raw server does not), refuses clients beyond its
// maximum, reads complete packets from each client and reports connects, disconnects and data as
// network events. The clients of a server opened with the debug flag belong to the debugger link:
// their requests go to its dispatcher (through the hooks below) instead of the game. Diagnostic
// lines go to the error console. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Files/Networking/Winsock/tnSocketM.h"
#include "Platform/MemoryManager.h"
#include "Shim/Winsock/Winsock.h"

class IBuffer;

// The sockets a server watches: 1,024 owner cells, each added socket in the first empty one, with
// the poll entries of their handles beside them.
class SocketSet {
public:
    static constexpr int kCapacity = 1024;

    // False when every cell is taken.
    bool Add(tnSocket* socket);
    // True when the socket was in the set.
    bool Remove(tnSocket* socket);
    // The poll entries of the cells below End(), with the handles as they are now (none for an
    // empty cell).
    void AppendEntries(std::vector<pollfd>& entries) const;
    // The cells below End() may be in use.
    int End() const { return end_; }
    tnSocket* Owner(int cell) const { return owners_[static_cast<size_t>(cell)]; }

private:
    std::array<tnSocket*, kCapacity> owners_{};
    int end_ = 0;
};

// What the debugger link plugs in; empty until it exists.
struct NetworkDebugHooks {
    // A request of a debugger client (the reply buffer set back to its start).
    void (*processDebugPacket)(tnSocket* client, IBuffer* reply, const uint8_t* data, int size) = nullptr;
    void (*destroyAnnounceSocket)() = nullptr;
    void (*setConnected)(bool connected) = nullptr;
    void (*setPaused)(bool paused) = nullptr;
    void (*clearWatches)() = nullptr;
};
NetworkDebugHooks& Network_DebugHooks();

class tnServer {
public:
    static constexpr int kDefaultMaxClients = 1014;
    static constexpr int32_t kDatagramCapacity = 65536; // holds the largest IPv4 datagram
    static constexpr int32_t kReplyBufferSize = 131072;
    static constexpr int kBacklog = 5;

    explicit tnServer(bool raw);
    ~tnServer();
    tnServer(const tnServer&) = delete;
    tnServer& operator=(const tnServer&) = delete;

    // Opens the listener: 0, or a negative failure (the kinds 0, 1, 3 and 4 are tried; Open takes
    // only 0 and 1).
    int Start(int32_t kind, int port, int32_t maxClients, bool debug);
    void SetId(int slot);
    // One pass: streams by ProcessTCP, datagrams by ProcessUDP; nothing without a listener, for a
    // halted server, or while a pass of this server is already running further up the stack. The
    // server polls its sockets itself, or takes what a poll of AppendPollEntries' entries found.
    void Process();
    void Process(const pollfd* polled, size_t count);
    void AppendPollEntries(std::vector<pollfd>& entries) const;
    // One complete packet, raw block or datagram of a client (the listener, for datagrams).
    void OnData(tnSocket* client, const uint8_t* data, int size);
    // Takes the client out of the watched set; true (and one client fewer) when it was there.
    bool RemoveClient(tnSocket* client);
    // Closes and deletes the listener, the set and the debugger's clients; the game's clients are
    // not closed (they are detached first and live on in their own slots).
    void Stop();
    // Destroyed during a network pass: the listener is closed at once, nothing more is accepted,
    // read or delivered.
    void Halt();

    tnSocket* Listener() const { return listener_.get(); }
    // The listener's port (the one the system chose for port 0); 0 without a listener.
    int Port() const { return listener_ ? listener_->port : 0; }

    int32_t id = -1;
    bool raw;
    int32_t kind = kSocketTcp;
    int32_t maxClients = kDefaultMaxClients;
    int32_t clientCount = 0;
    bool retired = false;

private:
    void ProcessTCP(const pollfd* polled, size_t count);
    void ProcessUDP(const pollfd& listener);
    void AcceptClient();
    void Refuse(tnSocket* client);
    void Disconnect(tnSocket* client);
    // Frees a client that never reached the game (no event): its slot, or itself for a debugger's.
    void Discard(tnSocket* client);
    void CheckLogin(tnSocket* client, const uint8_t* data, int size);

    MemPtr<tnSocket> listener_;
    MemPtr<SocketSet> masterSet_;
    MemBlock datagramBuffer_;
    bool processing_ = false;
};
