// The network layer over loopback sockets against plain POSIX loops that do the same work with no
// runner around it:
// - messages from a client to a server polled once per iteration (64-byte and 4 KB payloads), against
//   two non-blocking loopback sockets, poll() and the same 12-byte framing assembled in a growable
//   buffer, no events;
// - the round trip of one packet that the server's event echoes, against the same loop echoing;
// - Network_Poll over 10 and 1,024 idle sockets against one poll() over the same descriptors, and
//   with no socket at all;
// - reliable round trips without loss (send, CRC, record, the acknowledgements they cause) against
//   plain sendto/recvfrom of the same payloads, and Rely_Update with 10,000 packets in flight and
//   none due.
// The runner's events run for one instance of an object with other event 68 (in the echo, its code
// sends the packet back through the socket that received it).
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/Code_Instance.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Networking/Networking_Main.h"
#include "Files/Networking/Networking_Rely.h"
#include "Files/Networking/Winsock/tnServerM.h"
#include "Files/Networking/Winsock/tnSocketM.h"
#include "Files/Object/Object_EventLists.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Variable/Variable_Names.h"

namespace {
constexpr uint32_t kMagic = 0xDEADC0DE;
constexpr int kHeader = 12;

// What the event handler sees and does.
struct EchoState {
    bool echo = false;
    int echoSlot = -1; // the server's client: its packets are sent back
    int64_t delivered = 0;
};
EchoState g_echo;

double MapReal(int map, const char* key) {
    const CDS_Map* found = DS_GetMap(map);
    ScriptValue name = MakeString(key);
    const DsMapEntry* entry = found ? found->Find(name) : nullptr;
    FreeValue(name);
    return entry ? entry->value.real : -1;
}

void NetworkHandler(CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
    const int map = Async_LoadMap();
    if (MapReal(map, "type") != 3) return;
    ++g_echo.delivered;
    if (!g_echo.echo || MapReal(map, "id") != g_echo.echoSlot) return;
    const IBuffer* buffer = Buffer_Get(static_cast<int>(MapReal(map, "buffer")));
    Network_Slot(g_echo.echoSlot)->socket->WritePacket(buffer->Data(), static_cast<int>(MapReal(map, "size")));
}

const CompiledFunctionEntry kFunctions[] = {{"tsl_Object_oNet_Other_68", NetworkHandler}};

// One object with other event 68, one instance of it in a current room.
class NetworkWorld {
public:
    NetworkWorld() {
        GameLinkRecord& link = Runner_Game().link;
        link.functions = kFunctions;
        link.functionCount = static_cast<int32_t>(std::size(kFunctions));
        Variable_InitNameTables(0, 0);
        MemPtr<CObject> object = MakeMem<CObject>();
        object->MakeEvent(kEventOther, kOtherAsyncNetworking).code = MakeMem<CCode>(0, 0);
        Object_Insert(0, std::move(object));
        Object_BuildEventLists();
        SetCurrentRoom(&room_);
        instance_ = MemNew<CInstance>(0.0f, 0.0f, kInstanceIdBase, 0, true);
        room_.active.AddByDepth(instance_);
        g_echo = EchoState{};
    }
    ~NetworkWorld() {
        Network_DestroyAll();
        room_.active.Remove(instance_, InstanceList::kDelete);
        Object_Reset();
        Object_BuildEventLists();
        SetCurrentRoom(nullptr);
        Variable_FreeNameTables();
        Runner_Game().link = GameLinkRecord{};
        DS_FreeAll();
        Buffer_FreeAll();
    }

private:
    CRoom room_;
    CInstance* instance_;
};

// Binds the socket to a free loopback port; its address.
sockaddr_in BindLoopback(int fd) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return address;
}

int FreePort(int type) {
    const int fd = socket(AF_INET, type, 0);
    const int port = ntohs(BindLoopback(fd).sin_port);
    close(fd);
    return port;
}

int ServerSlot(int kind, int port) {
    const int slot = Network_AllocSlot();
    tnServer* server = MemNew<tnServer>(false);
    Network_Slot(slot)->server = server;
    server->Start(kind, port, 8, false);
    server->SetId(slot);
    return slot;
}

tnSocket* SocketSlot(int kind) {
    const int slot = Network_AllocSlot();
    tnSocket* socket = MemNew<tnSocket>(kind);
    Network_Slot(slot)->socket = socket;
    socket->slot = slot;
    socket->AllocReceiveBuffer(65536);
    if (kind == kSocketUdp) socket->Create();
    return socket;
}

// A game server and a game client connected with the handshake; the server's client slot.
struct ConnectedPair {
    explicit ConnectedPair() {
        const int port = FreePort(SOCK_STREAM);
        ServerSlot(kSocketTcp, port);
        client = SocketSlot(kSocketTcp);
        client->ConnectWithHandshake("127.0.0.1", port);
        for (int i = 0; i < kNetworkSlots; ++i)
            if (Network_Slot(i)->serverClient) accepted = i;
    }
    tnSocket* client;
    int accepted = -1;
};

// The anchor's two ends: a loopback connection, both non-blocking, without Nagle.
struct PlainPair {
    PlainPair() {
        const int listener = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in address = BindLoopback(listener);
        listen(listener, 1);
        a = socket(AF_INET, SOCK_STREAM, 0);
        connect(a, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        b = accept(listener, nullptr, nullptr);
        close(listener);
        for (const int fd : {a, b}) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            const int on = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        }
    }
    ~PlainPair() {
        close(a);
        close(b);
    }
    int a;
    int b;
};

// The anchor's receiving side: poll, read what waits into a growable buffer, count the packets.
class PlainReceiver {
public:
    int64_t Poll(int fd) {
        pollfd entry{fd, POLLIN, 0};
        if (poll(&entry, 1, 0) <= 0) return 0;
        if (buffer_.size() - held_ < 65536) buffer_.resize(held_ + 65536);
        const ssize_t count = recv(fd, buffer_.data() + held_, buffer_.size() - held_, 0);
        if (count <= 0) return 0;
        held_ += static_cast<size_t>(count);
        int64_t packets = 0;
        size_t start = 0;
        while (held_ - start >= kHeader) {
            uint32_t header[3];
            std::memcpy(header, buffer_.data() + start, sizeof header);
            if (header[0] != kMagic || header[1] != kHeader) break;
            const size_t total = header[2] + size_t{kHeader};
            if (held_ - start < total) break;
            last_ = std::string(reinterpret_cast<const char*>(buffer_.data() + start + kHeader), header[2]);
            start += total;
            ++packets;
        }
        std::memmove(buffer_.data(), buffer_.data() + start, held_ - start);
        held_ -= start;
        return packets;
    }
    const std::string& Last() const { return last_; }

private:
    std::vector<uint8_t> buffer_;
    size_t held_ = 0;
    std::string last_;
};

std::vector<uint8_t> Framed(size_t size) {
    std::vector<uint8_t> packet(size + kHeader, 'p');
    const uint32_t header[3] = {kMagic, kHeader, static_cast<uint32_t>(size)};
    std::memcpy(packet.data(), header, sizeof header);
    return packet;
}

void SendAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t count = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count > 0) sent += static_cast<size_t>(count);
    }
}

void BM_Messages(benchmark::State& state) {
    const NetworkWorld world;
    const ConnectedPair pair;
    const std::vector<uint8_t> payload(static_cast<size_t>(state.range(0)), 'p');
    for (auto _ : state) {
        pair.client->WritePacket(payload.data(), static_cast<int>(payload.size()));
        Network_Poll();
    }
    state.counters["delivered"] = static_cast<double>(g_echo.delivered) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_MessagesAnchor(benchmark::State& state) {
    const PlainPair pair;
    PlainReceiver receiver;
    const std::vector<uint8_t> packet = Framed(static_cast<size_t>(state.range(0)));
    int64_t delivered = 0;
    for (auto _ : state) {
        SendAll(pair.a, packet);
        delivered += receiver.Poll(pair.b);
    }
    state.counters["delivered"] = static_cast<double>(delivered) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_PingPong(benchmark::State& state) {
    const NetworkWorld world;
    const ConnectedPair pair;
    g_echo.echo = true;
    g_echo.echoSlot = pair.accepted;
    const std::vector<uint8_t> payload(64, 'p');
    for (auto _ : state) {
        const int64_t before = g_echo.delivered;
        pair.client->WritePacket(payload.data(), static_cast<int>(payload.size()));
        while (g_echo.delivered < before + 2)
            Network_Poll();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PingPongAnchor(benchmark::State& state) {
    const PlainPair pair;
    PlainReceiver atServer;
    PlainReceiver atClient;
    const std::vector<uint8_t> packet = Framed(64);
    for (auto _ : state) {
        SendAll(pair.a, packet);
        while (atServer.Poll(pair.b) == 0) {
        }
        SendAll(pair.b, Framed(atServer.Last().size()));
        while (atClient.Poll(pair.a) == 0) {
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// Idle datagram sockets in the first slots.
void BM_PollIdle(benchmark::State& state) {
    const NetworkWorld world;
    for (int i = 0; i < state.range(0); ++i)
        SocketSlot(kSocketUdp);
    for (auto _ : state)
        Network_Poll();
    state.SetItemsProcessed(state.iterations());
}

void BM_PollIdleAnchor(benchmark::State& state) {
    std::vector<pollfd> entries;
    for (int i = 0; i < state.range(0); ++i)
        entries.push_back(pollfd{socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0), POLLIN, 0});
    for (auto _ : state)
        benchmark::DoNotOptimize(poll(entries.data(), entries.size(), 0));
    for (const pollfd& entry : entries)
        close(entry.fd);
    state.SetItemsProcessed(state.iterations());
}

// Two reliable sockets; each iteration sends one packet from the first to the second and polls
// once (the second acknowledges every 254th at once, the first reads the acknowledgements).
void BM_Reliable(benchmark::State& state) {
    const NetworkWorld world;
    tnSocket* from = SocketSlot(kSocketUdp);
    tnSocket* to = SocketSlot(kSocketUdp);
    from->Bind(FreePort(SOCK_DGRAM));
    const int port = FreePort(SOCK_DGRAM);
    to->Bind(port);
    from->reliable = true;
    to->reliable = true;
    const std::vector<uint8_t> payload(static_cast<size_t>(state.range(0)), 'r');
    for (auto _ : state) {
        Rely_SendReliable(from->slot, "127.0.0.1", port, payload.data(), static_cast<int>(payload.size()));
        Network_Poll();
    }
    state.counters["delivered"] = static_cast<double>(g_echo.delivered) / static_cast<double>(state.iterations());
    state.counters["kept"] = Rely_PendingCount();
    state.SetItemsProcessed(state.iterations());
}

void BM_ReliableAnchor(benchmark::State& state) {
    const int from = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    const int to = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    const sockaddr_in address = BindLoopback(to);
    std::vector<uint8_t> payload(static_cast<size_t>(state.range(0)), 'r');
    std::vector<uint8_t> received(65536);
    int64_t delivered = 0;
    for (auto _ : state) {
        sendto(from, payload.data(), payload.size(), 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        sockaddr_in sender{};
        socklen_t size = sizeof sender;
        if (recvfrom(to, received.data(), received.size(), 0, reinterpret_cast<sockaddr*>(&sender), &size) > 0)
            ++delivered;
    }
    close(from);
    close(to);
    state.counters["delivered"] = static_cast<double>(delivered) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}

void BM_RelyUpdateInFlight(benchmark::State& state) {
    const NetworkWorld world;
    tnSocket* from = SocketSlot(kSocketUdp);
    const int nowhere = FreePort(SOCK_DGRAM);
    const std::vector<uint8_t> payload(32, 'r');
    for (int i = 0; i < state.range(0); ++i)
        Rely_SendReliable(from->slot, "127.0.0.1", nowhere, payload.data(), static_cast<int>(payload.size()));
    for (auto _ : state)
        Rely_Update();
    state.counters["kept"] = Rely_PendingCount();
    state.SetItemsProcessed(state.iterations());
}
} // namespace

BENCHMARK(BM_Messages)->Arg(64)->Arg(4096);
BENCHMARK(BM_MessagesAnchor)->Arg(64)->Arg(4096);
BENCHMARK(BM_PingPong);
BENCHMARK(BM_PingPongAnchor);
BENCHMARK(BM_PollIdle)->Arg(0)->Arg(10)->Arg(1024);
BENCHMARK(BM_PollIdleAnchor)->Arg(10)->Arg(1024);
BENCHMARK(BM_Reliable)->Arg(64);
BENCHMARK(BM_ReliableAnchor)->Arg(64);
BENCHMARK(BM_RelyUpdateInFlight)->Arg(10000);

BENCHMARK_MAIN();
