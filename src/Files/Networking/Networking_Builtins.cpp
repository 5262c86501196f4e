// The builtins that make, connect, configure and destroy sockets and servers, and the registration
// of the group.
#include "Files/Networking/Networking_Builtins.h"

#include <cstdio>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Networking/Networking_Address.h"
#include "Files/Networking/Networking_Main.h"
#include "Files/Networking/Winsock/tnServerM.h"
#include "Files/Networking/Winsock/tnSocketM.h"

namespace {
constexpr int32_t kSocketReceiveBuffer = 65536;

enum NetworkSetting : int32_t {
    kSettingConnectTimeout = 0,
    kSettingNonBlockingConnect = 1,
    kSettingReliableOn = 2,
    kSettingReliableOff = 3,
    kSettingHardClose = 4,
};

void WarnBluetooth(int32_t kind) {
    if (kind == kSocketBluetooth) ShowRuntimeError("Error: Bluetooth not yet implemented", false);
}

// A socket of the kind in a new slot with its receive buffer; its slot, or -1 (reported).
int NewSocket(int32_t kind) {
    WarnBluetooth(kind);
    Network_InitWinsock();
    const int index = Network_AllocSlot();
    if (index < 0) {
        ShowRuntimeError("Cannot allocate any more sockets", false);
        return -1;
    }
    tnSocket* socket = MemNew<tnSocket>(kind);
    Network_Slot(index)->socket = socket;
    socket->slot = index;
    socket->AllocReceiveBuffer(kSocketReceiveBuffer);
    return index;
}

void CreateServer(ScriptValue& result, const ScriptValue* args, bool raw) {
    result = MakeReal(-1);
    const int32_t kind = GetArgInt32(args, 0);
    const int32_t port = GetArgInt32(args, 1);
    const int32_t maxClients = GetArgInt32(args, 2);
    if (maxClients > tnServer::kDefaultMaxClients) {
        char message[128];
        std::snprintf(message, sizeof message,
                      "Maximum number of clients for server must be less than %d on this platform",
                      tnServer::kDefaultMaxClients);
        ShowRuntimeError(message, false);
        return;
    }
    if (maxClients < 1) {
        ShowRuntimeError("Maximum number of clients for server cannot be less than 1", false);
        return;
    }
    WarnBluetooth(kind);
    const int index = Network_AllocSlot();
    if (index < 0) {
        ShowRuntimeError("Cannot allocate anymore sockets", false);
        return;
    }
    tnServer* server = MemNew<tnServer>(raw);
    Network_Slot(index)->server = server;
    if (server->Start(kind, port, maxClients, false) != 0) {
        Network_Destroy(index);
        return;
    }
    server->SetId(index);
    result = MakeReal(index);
}

// The socket of a slot for the connect builtins; null (reported) for an index that names none.
tnSocket* ConnectingSocket(const ScriptValue* args) {
    const NetworkSlot* slot = Network_UsedSlot(GetArgInt32(args, 0));
    if (!slot || !slot->socket) {
        ShowRuntimeError("Illegal socket index", false);
        return nullptr;
    }
    return slot->socket;
}

// The socket of a used slot that holds a socket (not a server).
tnSocket* SlotSocket(int index) {
    const NetworkSlot* slot = Network_UsedSlot(index);
    return slot ? slot->socket : nullptr;
}
} // namespace

void F_NETWORK_Create_Socket(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const int32_t kind = GetArgInt32(args, 0);
    const int index = NewSocket(kind);
    if (index >= 0 && Socket_ReadsDatagrams(kind)) Network_Slot(index)->socket->Create();
    result = MakeReal(index);
}

void F_NETWORK_Create_Socket_Ext(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const int32_t kind = GetArgInt32(args, 0);
    const int index = NewSocket(kind);
    result = MakeReal(index);
    if (index < 0) return;
    tnSocket* socket = Network_Slot(index)->socket;
    socket->Create();
    if (kind != kSocketTcpUnbound && socket->Bind(GetArgInt32(args, 1)) != 0) {
        Network_Destroy(index);
        result = MakeReal(-1);
    }
}

void F_NETWORK_Create_Server(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    CreateServer(result, args, false);
}

void F_NETWORK_Create_Server_Raw(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    CreateServer(result, args, true);
}

void F_NETWORK_Connect(ScriptValue& result, CInstance*, CInstance*, int argc, ScriptValue* args) {
    result = MakeReal(0);
    if (argc != 3) {
        ShowRuntimeError("Illegal argument count", false);
        return;
    }
    tnSocket* socket = ConnectingSocket(args);
    if (!socket) return;
    Network_InitWinsock();
    const ArgumentText host(args, 1);
    const NetworkPass pass; // the handshake runs the servers, whose events may destroy the socket
    result = MakeReal(socket->ConnectWithHandshake(host.Get(), GetArgInt32(args, 2)));
}

void F_NETWORK_Connect_Raw(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(0);
    tnSocket* socket = ConnectingSocket(args);
    if (!socket) return;
    Network_InitWinsock();
    const ArgumentText host(args, 1);
    result = MakeReal(socket->Connect(host.Get(), GetArgInt32(args, 2)));
}

void F_NETWORK_Resolve(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    Network_InitWinsock();
    const ArgumentText host(args, 0);
    char text[kAddressTextSize];
    result = MakeString(Network_ResolveText(host.Get(), text) ? text : "");
}

void F_NETWORK_Destroy(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    Network_Destroy(GetArgInt32(args, 0));
}

void F_NETWORK_Set_Timeout(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(0);
    tnSocket* socket = Network_SendingSocket(GetArgInt32(args, 0));
    if (socket) result = MakeReal(socket->SetTimeouts(GetArgInt32(args, 1), GetArgInt32(args, 2)));
}

void F_NETWORK_Set_Config(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(0);
    const int32_t setting = GetArgInt32(args, 0);
    switch (setting) {
    case kSettingConnectTimeout:
        Network_Config().connectTimeout = GetArgInt32(args, 1);
        return;
    case kSettingNonBlockingConnect:
        Network_Config().nonBlockingConnect = GetArgBool(args, 1);
        return;
    case kSettingReliableOn:
    case kSettingReliableOff:
        if (tnSocket* socket = SlotSocket(GetArgInt32(args, 1))) socket->reliable = setting == kSettingReliableOn;
        return;
    case kSettingHardClose:
        if (tnSocket* socket = SlotSocket(GetArgInt32(args, 1))) result = MakeReal(socket->SetHardClose());
        return;
    default:
        ShowRuntimeError("network_set_config : unknown parameter", false);
        result = MakeReal(-1);
        return;
    }
}

namespace {
constexpr BuiltinRow kNetworkBuiltins[] = {
    {"network_create_socket", F_NETWORK_Create_Socket, 1, false},
    {"network_create_socket_ext", F_NETWORK_Create_Socket_Ext, 2, false},
    {"network_create_server", F_NETWORK_Create_Server, 3, false},
    {"network_create_server_raw", F_NETWORK_Create_Server_Raw, 3, false},
    {"network_connect", F_NETWORK_Connect, 3, false},
    {"network_connect_raw", F_NETWORK_Connect_Raw, 3, false},
    {"network_send_packet", F_NETWORK_Send_Packet, 3, false},
    {"network_send_raw", F_NETWORK_Send_Raw, 3, false},
    {"network_send_broadcast", F_NETWORK_Send_Broadcast, 4, false},
    {"network_send_udp", F_NETWORK_Send_UDP, 5, false},
    {"network_send_udp_raw", F_NETWORK_Send_UDP_Raw, 5, false},
    {"network_resolve", F_NETWORK_Resolve, 1, false},
    {"network_destroy", F_NETWORK_Destroy, 1, false},
    {"network_set_timeout", F_NETWORK_Set_Timeout, 3, false},
    {"network_set_config", F_NETWORK_Set_Config, 2, false},
};
static_assert(std::size(kNetworkBuiltins) == 15);
} // namespace

void InitNetworkFunctions() {
    Network_DestroyAll();
    Function_AddRows(kNetworkBuiltins);
}
