// The network slot table through which game code names sockets and servers, the step's network
// poll, and the end of sockets and servers. A slot holds a socket or a server; its index is the id
// that the builtins take and return and that the events report.
//
// Game code may destroy a socket or a server inside an event that the poll raised while the poll is
// inside that object: while a network pass runs, a destroyed object is shut at once (nothing more
// is read, delivered or sent) and freed when the outermost pass ends. Main thread only.
#pragma once

#include <cstdint>

class tnServer;
class tnSocket;

inline constexpr int kNetworkSlots = 1024;

struct NetworkSlot {
    bool used = false;
    bool serverClient = false; // a client accepted by a server, which reads it
    tnSocket* socket = nullptr;
    tnServer* server = nullptr;
};

// Set by "network_set_config".
struct NetworkConfig {
    static constexpr int32_t kDefaultConnectTimeout = 50000; // milliseconds
    int32_t connectTimeout = kDefaultConnectTimeout;
    bool nonBlockingConnect = false;
};
NetworkConfig& Network_Config();

// Starts the socket layer once per run.
void Network_InitWinsock();

// The slot of an index; null outside 0..1023.
NetworkSlot* Network_Slot(int index);
// The slot of an index when it is used; null otherwise.
NetworkSlot* Network_UsedSlot(int index);
// The socket that sends for a slot: its socket, or its server's listener; null for none.
tnSocket* Network_SendingSocket(int index);
// The lowest free slot, taken; -1 when all are.
int Network_AllocSlot();
// Frees the slot that holds the socket (closing and deleting the socket, and the slot's server
// if any); the slot, or -1 when none holds it.
int Network_FreeSlotOf(tnSocket* socket);
// Frees a slot; a server's clients live on as plain sockets in their own slots. Posts nothing.
void Network_Destroy(int index);
// Every slot (engine shutdown), and the reliable-datagram records.
void Network_DestroyAll();

// One pass over every server (a blocking read lets servers of this runner answer meanwhile).
void Network_PollServers();
// Once per step: every used slot in index order (pending connects, server passes, socket reads),
// then the reliable-datagram upkeep.
void Network_Poll();

// Deletes a socket or server now, or when the running network pass ends.
void Network_DeleteSocket(tnSocket* socket);
void Network_DeleteServer(tnServer* server);

// Marks a network pass for the life of a scope (passes nest): objects destroyed meanwhile are freed
// when the outermost one ends.
class NetworkPass {
public:
    NetworkPass();
    ~NetworkPass();
    NetworkPass(const NetworkPass&) = delete;
    NetworkPass& operator=(const NetworkPass&) = delete;
};

// Sets a busy flag for the life of a scope: a socket's receive or a server's pass that game code
// reaches again from inside an event of its own does nothing.
class NetworkBusy {
public:
    explicit NetworkBusy(bool& flag) : flag_(flag) { flag_ = true; }
    ~NetworkBusy() { flag_ = false; }
    NetworkBusy(const NetworkBusy&) = delete;
    NetworkBusy& operator=(const NetworkBusy&) = delete;

private:
    bool& flag_;
};

// Registers the fifteen "network_" builtins (the "Networking.." group); empties the slot table first.
void InitNetworkFunctions();
