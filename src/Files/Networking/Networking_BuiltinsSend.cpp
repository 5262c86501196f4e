// The send builtins. Data comes from the start of the game's buffer; a size below 0 or past the
// buffer answers -1 and sends nothing (no bytes beyond the buffer ever reach a peer).
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Networking/Networking_Builtins.h"
#include "Files/Networking/Networking_Main.h"
#include "Files/Networking/Networking_Rely.h"
#include "Files/Networking/Winsock/tnSocketM.h"

namespace {
// The bytes a send takes from a buffer argument.
struct SendData {
    const uint8_t* bytes = nullptr;
    int size = 0;
};

// The buffer's first size bytes; false for a missing buffer or a size outside it.
bool BufferBytes(const ScriptValue* args, int bufferArgument, int sizeArgument, SendData& data) {
    const IBuffer* buffer = Buffer_Get(GetArgInt32(args, bufferArgument));
    if (!buffer) return false;
    const int32_t size = GetArgInt32(args, sizeArgument);
    if (size < 0 || size > buffer->Size()) return false;
    data = SendData{buffer->Data(), size};
    return true;
}

// socket, buffer, size: the stream sends.
template <typename Send>
void SendOnStream(ScriptValue& result, const ScriptValue* args, Send send) {
    result = MakeReal(-1);
    tnSocket* socket = Network_SendingSocket(GetArgInt32(args, 0));
    SendData data;
    if (!socket || !BufferBytes(args, 1, 2, data)) return;
    Network_InitWinsock();
    result = MakeReal(send(*socket, data));
}

// socket, host, port, buffer, size: the datagram sends, framed or not.
void SendUdp(ScriptValue& result, const ScriptValue* args, bool withHeader) {
    result = MakeReal(-1);
    const int index = GetArgInt32(args, 0);
    tnSocket* socket = Network_SendingSocket(index);
    SendData data;
    if (!socket || !BufferBytes(args, 3, 4, data)) return;
    Network_InitWinsock();
    const ArgumentText host(args, 1);
    const int32_t port = GetArgInt32(args, 2);
    const NetworkSlot* slot = Network_UsedSlot(index);
    if (withHeader && slot->socket && slot->socket->reliable)
        result = MakeReal(Rely_SendReliable(index, host.Get(), port, data.bytes, data.size));
    else
        result = MakeReal(socket->SendTo(host.Get(), port, data.bytes, data.size, withHeader));
}
} // namespace

void F_NETWORK_Send_Packet(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    SendOnStream(result, args, [](tnSocket& socket, const SendData& data) {
        return socket.WritePacket(data.bytes, data.size);
    });
}

void F_NETWORK_Send_Raw(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    SendOnStream(result, args, [](tnSocket& socket, const SendData& data) {
        return socket.Write(data.bytes, data.size);
    });
}

void F_NETWORK_Send_Broadcast(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(-1);
    if (!Buffer_Get(GetArgInt32(args, 2))) {
        ShowRuntimeError("Illegal Buffer ID", false);
        return;
    }
    tnSocket* socket = Network_SendingSocket(GetArgInt32(args, 0));
    SendData data;
    if (!socket || !BufferBytes(args, 2, 3, data)) return;
    Network_InitWinsock();
    const int sent = socket->Broadcast(GetArgInt32(args, 1), data.bytes, data.size);
    result = MakeReal(sent < 0 ? sent : data.size);
}

void F_NETWORK_Send_UDP(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    SendUdp(result, args, true);
}

void F_NETWORK_Send_UDP_Raw(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    SendUdp(result, args, false);
}
