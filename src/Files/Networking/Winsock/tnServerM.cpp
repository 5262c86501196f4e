/*
 * Accepts clients on a listening stream, walks them through the login and passes their data on, or
 * reads datagrams from one bound socket. Start builds the listener and the watched set, and each
 * pass then polls that set and acts on what was ready. For streams, ProcessTCP accepts or reads,
 * and received blocks come back through OnData, which checks the login first and delivers data
 * only afterwards. Event handlers can halt the server or free clients in the middle of a pass, so
 * the code tests the retired flags again after calls that may run them.
 */
#include "Files/Networking/Winsock/tnServerM.h"

#include <cstring>
#include <vector>

#include "Files/Base/Console.h"
#include "Files/Networking/Networking_Address.h"
#include "Files/Networking/Networking_Events.h"
#include "Files/Networking/Networking_Main.h"
#include "Files/Networking/Networking_Wire.h"
#include "Files/Run/Run_StepServices.h"
#include "Files/Support/Support_LittleEndian.h"

// Takes the lowest empty cell, so gaps are reused before the range grows. With cells 0 to 2 in use
// and cell 1 removed, the next socket goes into cell 1 and end_ stays 3.
bool SocketSet::Add(tnSocket* socket) {
    for (int cell = 0; cell < kCapacity; ++cell) {
        if (owners_[static_cast<size_t>(cell)]) continue;
        owners_[static_cast<size_t>(cell)] = socket;
        if (cell >= end_) end_ = cell + 1;
        return true;
    }
    return false;
}

bool SocketSet::Remove(tnSocket* socket) {
    for (int cell = 0; cell < end_; ++cell) {
        if (owners_[static_cast<size_t>(cell)] != socket) continue;
        owners_[static_cast<size_t>(cell)] = nullptr;
        // Trims trailing empty cells so that polls stay short. With cells 0 to 2 in use, removing
        // 1 leaves end_ at 3, and removing 2 afterwards drops it to 1.
        while (end_ > 0 && !owners_[static_cast<size_t>(end_ - 1)])
            --end_;
        return true;
    }
    return false;
}

// Empty cells get an entry too: entry i must describe cell i, because ProcessTCP uses one index
// for both.
void SocketSet::AppendEntries(std::vector<pollfd>& entries) const {
    for (int cell = 0; cell < end_; ++cell) {
        const tnSocket* owner = owners_[static_cast<size_t>(cell)];
        entries.push_back(pollfd{owner ? owner->handle : INVALID_SOCKET, POLLIN, 0});
    }
}

NetworkDebugHooks& Network_DebugHooks() {
    static NetworkDebugHooks hooks;
    return hooks;
}

tnServer::tnServer(bool isRaw) : raw(isRaw) {
    Network_InitWinsock();
}

tnServer::~tnServer() {
    Stop();
}

int tnServer::Start(int32_t socketKind, int port, int32_t clients, bool debug) {
    kind = socketKind;
    maxClients = clients;
    if (kind < kSocketTcp || kind > kSocketTcpDatagrams || kind == kSocketBluetooth) return -1;
    listener_ = MakeMem<tnSocket>(kind);
    // The flag must be set before Open and Bind: Open derives the linger option from it and Bind
    // the address.
    listener_->debug = debug;
    listener_->Open();
    if (listener_->handle == INVALID_SOCKET) {
        ErrorConsole->Output("Error: Can't open main server socket\n");
        listener_.reset();
        return -1;
    }
    int result = listener_->Bind(port);
    if (result != 0) {
        ErrorConsole->Output("cannot bind port ");
        listener_.reset();
        return result;
    }
    if (Socket_ReadsPackets(kind)) {
        result = listener_->Listen(kBacklog);
        if (result != 0) {
            ErrorConsole->Output("cannot listen on selected port");
            listener_.reset();
            return result;
        }
    } else {
        // Datagrams have no listen or accept step. The listener itself stands in as the client in
        // OnData and so needs the reply buffer.
        listener_->replyBuffer = MakeMem<Buffer_Standard>(kReplyBufferSize, kBufferGrow, 1);
        datagramBuffer_ = MemBlock(static_cast<uint8_t*>(MEM_ALLOC(kDatagramCapacity, false)));
    }
    listener_->port = port;
    if (port == 0) { // any free port: the one the system chose
        sockaddr_in bound{};
        if (Winsock_LocalAddress(listener_->handle, &bound) == 0) listener_->port = ntohs(bound.sin_port);
    }
    masterSet_ = MakeMem<SocketSet>();
    // The listener goes into the fresh set first and therefore gets cell 0. ProcessUDP relies on
    // this when it is given polled[0].
    masterSet_->Add(listener_.get());
    return 0;
}

void tnServer::SetId(int slot) {
    id = slot;
    if (listener_) listener_->slot = slot;
}

void tnServer::AppendPollEntries(std::vector<pollfd>& entries) const {
    if (masterSet_ && !retired) masterSet_->AppendEntries(entries);
}

void tnServer::Process() {
    if (!listener_ || retired || processing_) return;
    std::vector<pollfd> entries;
    AppendPollEntries(entries);
    if (Winsock_Poll(entries.data(), entries.size(), 0) < 0) {
        Network_ErrorText();
        return;
    }
    Process(entries.data(), entries.size());
}

void tnServer::Process(const pollfd* polled, size_t count) {
    // A handler run by this pass may ask for the servers to be run again. The processing_ test
    // turns such a nested call into a no-op, so the walk below is never entered twice.
    if (!listener_ || retired || processing_ || count == 0) return;
    const NetworkPass pass; // clients freed by events stay valid until the pass ends
    const NetworkBusy busy(processing_);
    if (Socket_ReadsPackets(kind))
        ProcessTCP(polled, count);
    else
        ProcessUDP(polled[0]);
}

// Events run below may add, remove and free clients: the walk acts on the sockets that were ready,
// each while it still owns its cell with the handle polled.
void tnServer::ProcessTCP(const pollfd* polled, size_t count) {
    // The ready sockets are collected before any is served, since serving one can change the cells
    // and the polled entries would no longer match them.
    std::vector<tnSocket*> readable;
    for (size_t cell = 0; cell < count && static_cast<int>(cell) < masterSet_->End(); ++cell) {
        tnSocket* owner = masterSet_->Owner(static_cast<int>(cell));
        if (polled[cell].revents && owner && owner->handle == polled[cell].fd) readable.push_back(owner);
    }
    tnSocket* const listener = listener_.get();
    for (tnSocket* socket : readable) {
        if (retired) return;
        if (socket->retired) continue;
        if (socket == listener)
            AcceptClient();
        else if (!socket->ReceivePackets(this) && !socket->retired && !retired)
            Disconnect(socket);
    }
}

void tnServer::AcceptClient() {
    const SOCKET handle = listener_->Accept();
    if (handle == INVALID_SOCKET) return;
    tnSocket* client = MemNew<tnSocket>(handle, kind, true);
    // The count is tested before Add, so a client over the maximum never takes a cell. With
    // maxClients 2 and two clients present, the third goes straight to Refuse.
    if (clientCount >= maxClients || !masterSet_->Add(client)) {
        Refuse(client);
        return;
    }
    int slot = -1;
    if (listener_->debug) {
        client->debug = true;
    } else {
        slot = Network_AllocSlot();
        if (slot < 0) {
            // Refuse deletes the socket, so it has to leave the set first or the cell would keep a
            // dangling pointer.
            masterSet_->Remove(client);
            Refuse(client);
            return;
        }
        NetworkSlot* entry = Network_Slot(slot);
        entry->socket = client;
        entry->serverClient = true;
    }
    // Counted before the greeting is sent, so that RemoveClient on the failure path below takes
    // back exactly this one.
    ++clientCount;
    client->GetPeerAddress();
    ErrorConsole->Output("Client(%d) Connected: %s\n", slot, client->ipText);
    client->port = listener_->port;
    client->slot = slot;
    if (!raw) {
        client->state = kClientAwaitingLogin;
        if (client->Write(kGreeting, kGreetingSize) < kGreetingSize) {
            ErrorConsole->Output("send error");
            RemoveClient(client);
            Discard(client);
            return;
        }
    }
    if (client->debug) client->replyBuffer = MakeMem<Buffer_Standard>(kReplyBufferSize, kBufferGrow, 1);
    // A raw server has no login to wait for, so the connect event is posted here. Otherwise
    // CheckLogin posts it.
    if (raw) {
        client->state = kClientConnected;
        Network_PostConnectEvent(id, slot, client->port, client->otherPort, client->ipText, true);
    }
}

// For a client that is neither in the set nor in a slot: it is deleted directly, without an event
// or a change to clientCount.
void tnServer::Refuse(tnSocket* client) {
    client->GetPeerAddress();
    ErrorConsole->Output("Client Refused: %s\n", client->ipText);
    if (client->Write(kRefusal, kRefusalSize) < kRefusalSize) ErrorConsole->Output("send error");
    client->Shutdown();
    client->Close();
    MemDelete(client);
}

void tnServer::Disconnect(tnSocket* client) {
    ErrorConsole->Output("Client(%d) Disconnected: %s\n", client->slot, client->ipText);
    // The event at the end needs these values after the client's slot has been freed, so they are
    // copied while the client is still intact.
    const int32_t port = client->port;
    const int32_t otherPort = client->otherPort;
    char ip[tnSocket::kIpTextSize];
    std::memcpy(ip, client->ipText, sizeof ip);
    if (client->debug) {
        const NetworkDebugHooks& hooks = Network_DebugHooks();
        Step_Call(hooks.clearWatches);
        Step_Call(hooks.setPaused, false);
        Step_Call(hooks.setConnected, false);
    }
    RemoveClient(client);
    client->Shutdown();
    // Remembered because the next line overwrites it, and the choice to post a disconnect event
    // depends on the old state.
    const int32_t stateBefore = client->state;
    client->state = kClientClosed;
    if (client->debug) {
        // A debugger's client holds no slot, so the socket is deleted directly and no event is
        // posted.
        Network_DeleteSocket(client);
        return;
    }
    const int slot = Network_FreeSlotOf(client);
    if (stateBefore >= kClientConnected) Network_PostConnectEvent(id, slot, port, otherPort, ip, false);
}

void tnServer::Discard(tnSocket* client) {
    // A negative result means no slot held the client, so nothing else would free it.
    if (client->debug || Network_FreeSlotOf(client) < 0) Network_DeleteSocket(client);
}

void tnServer::ProcessUDP(const pollfd& polled) {
    tnSocket* const listener = listener_.get();
    if (!polled.revents || polled.fd != listener->handle) return;
    // The cap keeps a steady stream of datagrams from holding the pass forever. What is left waits
    // for the next pass.
    for (int i = 0; i < kDatagramsPerPoll; ++i) {
        sockaddr_in sender;
        const int count = Winsock_RecvFrom(listener->handle, datagramBuffer_.get(), kDatagramCapacity, &sender);
        if (count < 1) return; // an empty datagram is taken off the queue too
        listener->SetSender(sender);
        listener->otherPort = listener->port;
        OnData(listener, datagramBuffer_.get(), count);
        if (retired) return;
    }
}

void tnServer::CheckLogin(tnSocket* client, const uint8_t* data, int size) {
    // The size test comes first because the three loads read 12 bytes. The fourth word of the
    // 16-byte reply is not looked at.
    const bool valid = size >= 12 && LittleEndian_Load<uint32_t>(data) == kLoginWord1 &&
                       LittleEndian_Load<uint32_t>(data + 4) == kLoginWord2 &&
                       LittleEndian_Load<uint32_t>(data + 8) == static_cast<uint32_t>(kLoginReplySize);
    if (!valid) {
        ErrorConsole->Output("ERROR: login failed\n");
        RemoveClient(client);
        Discard(client);
        return;
    }
    uint8_t answer[kAnswerSize];
    LittleEndian_Store(answer, kAnswerWord1);
    LittleEndian_Store(answer + 4, kAnswerWord2);
    LittleEndian_Store(answer + 8, static_cast<uint32_t>(kAnswerSize));
    client->Write(answer, kAnswerSize);
    // Set before the event or hook runs. From here on OnData lets this client's packets through.
    client->state = kClientConnected;
    if (client->debug) {
        Step_Call(Network_DebugHooks().destroyAnnounceSocket);
        Step_Call(Network_DebugHooks().setConnected, true);
    } else {
        Network_PostConnectEvent(id, client->slot, client->port, client->otherPort, client->ipText, true);
    }
}

// Sorts incoming data by state, then by debug flag. Datagram servers skip both state tests, as
// their listener never goes through a login.
void tnServer::OnData(tnSocket* client, const uint8_t* data, int size) {
    if (Socket_ReadsPackets(kind) && client->state == kClientAwaitingLogin) {
        CheckLogin(client, data, size);
        return;
    }
    if (Socket_ReadsPackets(kind) && client->state != kClientConnected) return; // not greeted yet, or gone
    // The magic counts only on a debug client. The same bytes from a game client are delivered as
    // ordinary data.
    const bool debugRequest = client->debug && size >= 8 && LittleEndian_Load<uint32_t>(data) == kDebugMagic &&
                              LittleEndian_Load<uint32_t>(data + 4) == kDebugHeaderSize;
    if (client->debug && !debugRequest) { // the link's clients never reach the game
        ErrorConsole->Output("Debugger: dropped %d bytes that are not a debugger request\n", size);
        return;
    }
    if (!debugRequest) {
        client->DeliverData(size, data);
        return;
    }
    if (client->replyBuffer) client->replyBuffer->Seek(0, 0);
    Step_Call(Network_DebugHooks().processDebugPacket, client, client->replyBuffer.get(), data, size);
}

// Refuses the listener, which was never counted. A second call for the same client finds no cell
// and leaves clientCount alone.
bool tnServer::RemoveClient(tnSocket* client) {
    if (!masterSet_ || client == listener_.get() || !masterSet_->Remove(client)) return false;
    --clientCount;
    return true;
}

void tnServer::Stop() {
    if (masterSet_) {
        // Must run before the set is reset, since the set is how these clients are found here.
        for (int cell = 0; cell < masterSet_->End(); ++cell) {
            tnSocket* owner = masterSet_->Owner(cell);
            if (owner && owner->debug && owner != listener_.get()) MemDelete(owner);
        }
    }
    masterSet_.reset();
    if (listener_) listener_->Close();
    listener_.reset();
    datagramBuffer_.reset();
}

// Only marks and disconnects: the listener object, the set and the datagram buffer stay allocated,
// because a pass further up the stack may still be using them.
void tnServer::Halt() {
    retired = true;
    if (listener_) listener_->Shutdown();
}
