// The asynchronous network event (other event 68): it runs at once, inside the network poll, for
// every instance of every object that has it, with async_load naming one map that is kept from the
// first event on and emptied before each later one. Its "type" says what happened.
#pragma once

#include <cstdint>

enum NetworkEventType : int {
    kNetworkEventConnect = 1,       // a server's client connected
    kNetworkEventDisconnect = 2,    // a connected client went
    kNetworkEventData = 3,          // a packet, raw block or datagram arrived
    kNetworkEventConnectResult = 4, // a non-blocking connect (and its handshake) ended
};

// Types 1 and 2: "id" the server's slot, "socket" the client's, "port" the server's port,
// "other_port" the client's own, "ip" the client's address.
void Network_PostConnectEvent(int serverId, int socketSlot, int port, int otherPort, const char* ip, bool connected);
// Type 4: "socket" and "id" the slot, "succeeded" 1 or 0, "ip" and "port" of its socket.
void Network_PostConnectResult(int slot, bool succeeded);
// Type 3: "id" the receiving slot, "buffer" an index valid while the event runs, "size", and the
// "ip" and "port" of the receiving socket.
void Network_PostDataEvent(int slot, int buffer, int size, const char* ip, int port);
