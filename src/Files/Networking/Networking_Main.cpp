#include "Files/Networking/Networking_Main.h"

#include <array>
#include <vector>

#include "Files/Base/Console.h"
#include "Files/Networking/Networking_Rely.h"
#include "Files/Networking/Winsock/tnServerM.h"
#include "Files/Networking/Winsock/tnSocketM.h"
#include "Platform/MemoryManager.h"

namespace {
struct NetworkState {
    std::array<NetworkSlot, kNetworkSlots> slots{};
    int used = 0;
    bool winsockStarted = false;
    int passDepth = 0;
    std::vector<tnSocket*> retiredSockets;
    std::vector<tnServer*> retiredServers;
    // The plain sockets that one poll() asks about, in slot order.
    std::vector<pollfd> readEntries;
    std::vector<int> readSlots;
};

NetworkState& State() {
    static NetworkState state;
    return state;
}

void ClearSlot(NetworkSlot& slot) {
    if (slot.used) --State().used;
    slot = NetworkSlot{};
}

// A slot socket that the step reads itself: not a server's, not connecting or handshaking.
bool ReadByStep(const NetworkSlot& slot) {
    const tnSocket* socket = slot.socket;
    return !slot.server && socket && !slot.serverClient && socket->handle != INVALID_SOCKET &&
           (Socket_ReadsPackets(socket->kind) || Socket_ReadsDatagrams(socket->kind));
}

// One poll() over every socket the slot walk may read; their entries in slot order.
void PollPlainSockets(NetworkState& state) {
    state.readEntries.clear();
    state.readSlots.clear();
    for (int i = 0; i < kNetworkSlots; ++i) {
        const NetworkSlot& slot = state.slots[static_cast<size_t>(i)];
        if (!slot.used || !ReadByStep(slot)) continue;
        state.readEntries.push_back(pollfd{slot.socket->handle, POLLIN, 0});
        state.readSlots.push_back(i);
    }
    if (!state.readEntries.empty() && Winsock_Poll(state.readEntries.data(), state.readEntries.size(), 0) < 0)
        for (pollfd& entry : state.readEntries)
            entry.revents = POLLIN; // the reads themselves find out
}

void ReadSocket(tnSocket* socket) {
    if (socket->connecting || socket->handshaking) return;
    if (Socket_ReadsPackets(socket->kind))
        socket->ReceivePackets(nullptr);
    else
        socket->ReceiveDatagrams();
}

void DestroyServer(NetworkState& state, tnServer* server) {
    for (NetworkSlot& slot : state.slots)
        if (slot.used && slot.serverClient && server->RemoveClient(slot.socket)) slot.serverClient = false;
    Network_DeleteServer(server);
}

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

int Network_AllocSlot() {
    NetworkState& state = State();
    for (int i = 0; i < kNetworkSlots; ++i) {
        NetworkSlot& slot = state.slots[static_cast<size_t>(i)];
        if (slot.used) continue;
        slot = NetworkSlot{};
        slot.used = true;
        ++state.used;
        return i;
    }
    return -1;
}

int Network_FreeSlotOf(tnSocket* socket) {
    NetworkState& state = State();
    for (int i = 0; i < kNetworkSlots; ++i) {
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
    const NetworkPass pass;
    NetworkState& state = State();
    for (const NetworkSlot& slot : state.slots)
        if (slot.used && slot.server) slot.server->Process();
}

void Network_Poll() {
    NetworkState& state = State();
    if (state.used > 0) {
        const NetworkPass pass;
        PollPlainSockets(state);
        size_t next = 0; // the first read entry not yet passed
        for (int i = 0; i < kNetworkSlots; ++i) {
            NetworkSlot& slot = state.slots[static_cast<size_t>(i)];
            if (!slot.used) continue;
            if (slot.server) {
                slot.server->Process();
                continue;
            }
            tnSocket* socket = slot.socket;
            if (!socket) continue;
            socket->PollConnect();
            while (next < state.readSlots.size() && state.readSlots[next] < i)
                ++next;
            if (next == state.readSlots.size() || state.readSlots[next] != i) continue;
            const pollfd& entry = state.readEntries[next];
            // Events may have freed or replaced the slot's socket since the poll.
            if ((entry.revents || socket->HoldsPackets()) && slot.socket == socket && !socket->retired &&
                ReadByStep(slot) && entry.fd == socket->handle)
                ReadSocket(socket);
        }
    }
    Rely_Update();
}

void Network_DeleteSocket(tnSocket* socket) {
    DeleteNowOrLater(socket, State().retiredSockets, [](tnSocket& retired) {
        retired.Shutdown();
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
    if (--state.passDepth > 0) return;
    // Deleting runs no game code, so nothing joins the lists meanwhile.
    DeleteRetired(state.retiredSockets);
    DeleteRetired(state.retiredServers);
}
