/*
 * Keeps the slot table, polls its sockets and servers once per step and decides when their objects
 * are freed. Network_Poll collects the descriptors of the used slots for a single poll, then walks
 * the table again in slot order and hands each object its own results. Events raised during that
 * walk can free or replace slots, so a result is matched by slot and object before it is used. A
 * depth counter holds deletions back while a pass runs, and the end of the outermost pass empties
 * the retired lists.
 */
#include "Files/Networking/Networking_Main.h"

#include <algorithm>
#include <array>
#include <vector>

#include "Files/Base/Console.h"
#include "Files/Networking/Networking_Rely.h"
#include "Files/Networking/Winsock/tnServerM.h"
#include "Files/Networking/Winsock/tnSocketM.h"
#include "Platform/MemoryManager.h"

namespace {
// Ties a run of poll entries to a slot. The object pointer is only compared, never followed, so it
// may be out of date.
struct PolledSlot {
    int slot;
    const void* object; // the slot's socket or server when it was polled
    size_t first;       // its entries
    size_t count;
};

struct NetworkState {
    std::array<NetworkSlot, kNetworkSlots> slots{};
    int used = 0;
    // One past the highest used slot: with slots 0 and 5 in use, used is 2 and end is 6.
    int end = 0; // every used slot lies below it
    bool winsockStarted = false;
    int passDepth = 0;
    std::vector<tnSocket*> retiredSockets;
    std::vector<tnServer*> retiredServers;
    // What one poll() asks about in the step's walk, and where each slot's entries are.
    std::vector<pollfd> entries;
    std::vector<PolledSlot> polled;
};

NetworkState& State() {
    static NetworkState state;
    return state;
}

// Resets the record and lowers end past free slots at the top: with 0 and 5 in use, clearing 5
// takes end from 6 to 1. The objects are not deleted, so callers copy the pointers they need
// first.
void ClearSlot(NetworkSlot& slot) {
    NetworkState& state = State();
    if (slot.used) --state.used;
    slot = NetworkSlot{};
    while (state.end > 0 && !state.slots[static_cast<size_t>(state.end - 1)].used)
        --state.end;
}

// A slot socket that the step reads itself: not a server's, not connecting or handshaking.
bool ReadByStep(const NetworkSlot& slot) {
    const tnSocket* socket = slot.socket;
    return !slot.server && socket && !slot.serverClient && socket->handle != INVALID_SOCKET &&
           (Socket_ReadsPackets(socket->kind) || Socket_ReadsDatagrams(socket->kind));
}

// One poll() over the descriptors of every slot the walk reads (a plain socket's, a server's
// listener and clients), with the slots' places in the entries in slot order.
void PollSlots(NetworkState& state) {
    state.entries.clear();
    state.polled.clear();
    for (int i = 0; i < state.end; ++i) {
        const NetworkSlot& slot = state.slots[static_cast<size_t>(i)];
        if (!slot.used) continue;
        const size_t first = state.entries.size();
        if (slot.server)
            slot.server->AppendPollEntries(state.entries);
        else if (ReadByStep(slot))
            state.entries.push_back(pollfd{slot.socket->handle, POLLIN, 0});
        // A slot that added no descriptor gets no record, so a record's first entry always exists.
        if (state.entries.size() > first)
            state.polled.push_back(PolledSlot{i, slot.server ? static_cast<void*>(slot.server) : slot.socket, first,
                                              state.entries.size() - first});
    }
    if (!state.entries.empty() && Winsock_Poll(state.entries.data(), state.entries.size(), 0) < 0)
        for (pollfd& entry : state.entries)
            entry.revents = POLLIN; // the reads themselves find out
}

// The entries polled for the slot when it still holds the object it held then; null otherwise
// (events since the poll may have freed or replaced it).
const PolledSlot* PolledFor(const NetworkState& state, size_t& next, int slot, const void* object) {
    // The cursor only moves forward, which works because the records are in slot order and the
    // walk asks in slot order. With records for slots 2 and 7, asking for 5 stops at 7 and answers
    // null; asking for 7 then finds it.
    while (next < state.polled.size() && state.polled[next].slot < slot)
        ++next;
    if (next == state.polled.size() || state.polled[next].slot != slot || state.polled[next].object != object)
        return nullptr;
    return &state.polled[next];
}

void PollServer(NetworkState& state, size_t& next, int index, tnServer* server) {
    if (const PolledSlot* polled = PolledFor(state, next, index, server))
        server->Process(&state.entries[polled->first], polled->count);
    else
        server->Process(); // made since the poll: it polls for itself
}

void ReadSocket(tnSocket* socket) {
    if (socket->connecting || socket->handshaking) return;
    if (Socket_ReadsPackets(socket->kind))
        socket->ReceivePackets(nullptr);
    else
        socket->ReceiveDatagrams();
}

void PollSocket(NetworkState& state, size_t& next, int index, tnSocket* socket) {
    // Runs before the checks below because the slot may hold another socket, or none, once it
    // returns. The socket pointer itself stays valid, as the pass in Network_Poll delays deletion.
    socket->PollConnect();
    const PolledSlot* polled = PolledFor(state, next, index, socket);
    const NetworkSlot& slot = state.slots[static_cast<size_t>(index)];
    if (!polled || slot.socket != socket || socket->retired || !ReadByStep(slot)) return;
    const pollfd& entry = state.entries[polled->first];
    // Packets the socket already holds do not show in the poll result, so they are asked about
    // separately. The handle comparison discards a result that belongs to an earlier descriptor of
    // the same socket.
    if ((entry.revents || socket->HoldsPackets()) && entry.fd == socket->handle) ReadSocket(socket);
}

// Clients that the server gives up lose their flag, so ReadByStep accepts them from the next poll
// on. This has to come before the server is deleted.
void DestroyServer(NetworkState& state, tnServer* server) {
    for (NetworkSlot& slot : state.slots)
        if (slot.used && slot.serverClient && server->RemoveClient(slot.socket)) slot.serverClient = false;
    Network_DeleteServer(server);
}

// Servers drop the socket from their clients first, so that none is left with a pointer to a freed
// object.
void DestroySocket(NetworkState& state, tnSocket* socket) {
    for (NetworkSlot& slot : state.slots)
        if (slot.used && slot.server) slot.server->RemoveClient(socket);
    socket->Shutdown();
    socket->state = kClientClosed;
    Network_DeleteSocket(socket);
}

// Outside a pass the object goes at once; inside one it is stopped now and deleted at its end.
template <typename T, typename Stop>
void DeleteNowOrLater(T* object, std::vector<T*>& later, Stop stop) {
    if (!object) return;
    if (State().passDepth == 0) {
        MemDelete(object);
        return;
    }
    stop(*object);
    later.push_back(object);
}

template <typename T>
void DeleteRetired(std::vector<T*>& retired) {
    while (!retired.empty()) {
        T* object = retired.back();
        // Taken off the list before the deletion, so the list never holds a freed pointer.
        retired.pop_back();
        MemDelete(object);
    }
}
} // namespace

NetworkConfig& Network_Config() {
    static NetworkConfig config;
    return config;
}

void Network_InitWinsock() {
    NetworkState& state = State();
    if (state.winsockStarted) return;
    // Set before the attempt, so a failed start is reported once and not tried again.
    state.winsockStarted = true;
    WSADATA data{};
    if (WSAStartup(0x0202, &data) != 0 || data.wVersion != 0x0202) ErrorConsole->Output("Error: Cant init winsock\n");
}

NetworkSlot* Network_Slot(int index) {
    return index >= 0 && index < kNetworkSlots ? &State().slots[static_cast<size_t>(index)] : nullptr;
}

NetworkSlot* Network_UsedSlot(int index) {
    NetworkSlot* slot = Network_Slot(index);
    return slot && slot->used ? slot : nullptr;
}

tnSocket* Network_SendingSocket(int index) {
    const NetworkSlot* slot = Network_UsedSlot(index);
    if (!slot) return nullptr;
    return slot->socket ? slot->socket : slot->server ? slot->server->Listener() : nullptr;
}

// Lowest index first, so a freed id is soon reused: with 0 and 2 in use this takes 1, and end
// stays 3.
int Network_AllocSlot() {
    NetworkState& state = State();
    for (int i = 0; i < kNetworkSlots; ++i) {
        NetworkSlot& slot = state.slots[static_cast<size_t>(i)];
        if (slot.used) continue;
        slot = NetworkSlot{};
        slot.used = true;
        ++state.used;
        state.end = std::max(state.end, i + 1);
        return i;
    }
    return -1;
}

// The socket must not be null, since null would match the first used slot that holds no socket.
// Unlike Network_Destroy, this does not take the socket off the servers' client lists.
int Network_FreeSlotOf(tnSocket* socket) {
    NetworkState& state = State();
    for (int i = 0; i < state.end; ++i) {
        NetworkSlot& slot = state.slots[static_cast<size_t>(i)];
        if (!slot.used || slot.socket != socket) continue;
        tnServer* server = slot.server;
        ClearSlot(slot);
        Network_DeleteSocket(socket);
        Network_DeleteServer(server);
        return i;
    }
    return -1;
}

void Network_Destroy(int index) {
    NetworkSlot* slot = Network_UsedSlot(index);
    if (!slot) return;
    NetworkState& state = State();
    tnServer* server = slot->server;
    tnSocket* socket = slot->socket;
    // Cleared before the objects are destroyed, so the table walks in DestroyServer and
    // DestroySocket no longer see this slot.
    ClearSlot(*slot);
    if (server) DestroyServer(state, server);
    if (socket) DestroySocket(state, socket);
}

void Network_DestroyAll() {
    for (int i = 0; i < kNetworkSlots; ++i)
        Network_Destroy(i);
    Rely_Reset();
}

void Network_PollServers() {
    // Keeps a server that is destroyed during its own Process allocated until the walk is over.
    const NetworkPass pass;
    NetworkState& state = State();
    for (int i = 0; i < state.end; ++i)
        if (const NetworkSlot& slot = state.slots[static_cast<size_t>(i)]; slot.used && slot.server)
            slot.server->Process();
}

void Network_Poll() {
    NetworkState& state = State();
    if (state.used > 0) {
        const NetworkPass pass;
        PollSlots(state);
        size_t next = 0; // the first polled slot not yet passed
        // The end is read again each round, so slots taken above the current one during the walk
        // are visited too.
        for (int i = 0; i < state.end; ++i) {
            const NetworkSlot& slot = state.slots[static_cast<size_t>(i)];
            if (!slot.used) continue;
            if (slot.server)
                PollServer(state, next, i, slot.server);
            else if (slot.socket)
                PollSocket(state, next, i, slot.socket);
        }
    }
    // Runs outside the pass and even with no slot in use: packets kept for a slot that is gone
    // fail to send there and are freed.
    Rely_Update();
}

void Network_DeleteSocket(tnSocket* socket) {
    DeleteNowOrLater(socket, State().retiredSockets, [](tnSocket& retired) {
        retired.Shutdown();
        // PollSocket tests this flag before it reads a socket.
        retired.retired = true;
    });
}

void Network_DeleteServer(tnServer* server) {
    DeleteNowOrLater(server, State().retiredServers, [](tnServer& retired) { retired.Halt(); });
}

NetworkPass::NetworkPass() {
    ++State().passDepth;
}

NetworkPass::~NetworkPass() {
    NetworkState& state = State();
    // A server pass reached from inside a poll takes the depth from 1 to 2 and back to 1, so
    // nothing is freed until the poll's own pass ends.
    if (--state.passDepth > 0) return;
    // Deleting runs no game code, so nothing joins the lists meanwhile.
    DeleteRetired(state.retiredSockets);
    DeleteRetired(state.retiredServers);
}
