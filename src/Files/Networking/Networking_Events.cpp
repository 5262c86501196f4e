/*
 * Turns connects, connect results and arrived data into a key and value map and runs the
 * networking event on the spot. Each poster builds its entries on the stack and hands them to
 * Post, which refills one shared map, points async_load at it, walks the instances and then
 * restores the earlier async_load. A poster returns only after the handlers have run.
 */
#include "Files/Networking/Networking_Events.h"

#include <iterator>

#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Networking/Networking_EventMap.h"
#include "Files/Networking/Networking_Main.h"
#include "Files/Networking/Winsock/tnSocketM.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_StepWalk.h"
#include "Files/Support/Support_Data_Structures.h"

namespace {
// The map the index names when it is still the one made here: game code may have destroyed it,
// and its slot may hold a map of the game's by now.
CDS_Map* g_eventMap = nullptr;

// The event map, emptied (made on first use), filled with the entries.
int FillEventMap(const DsMapGroup* entries, int count) {
    // Held until the return, so it covers lookup, clearing and filling but not the handlers that
    // Post runs afterwards.
    const DSLock lock;
    int32_t& index = NetworkEventMapIndex();
    CDS_Map* map = DS_Maps().Get(index);
    if (map && map == g_eventMap) {
        map->Clear();
    } else {
        // A map that is not the one made here is left untouched; the new one takes over the index,
        // which can therefore change between events.
        map = MemNew<CDS_Map>();
        index = DS_Maps().Add(map);
        g_eventMap = map;
    }
    for (int i = 0; i < count; ++i)
        map->AddEntry(entries[i].key, entries[i].real, entries[i].text);
    return index;
}

template <size_t N>
void Post(const DsMapGroup (&entries)[N]) {
    const int map = FillEventMap(entries, static_cast<int>(N));
    const int32_t previous = Async_LoadMap();
    Async_LoadMap() = map;
    const uint64_t stamp = Instance_TakePassStamp();
    Step_ForEachListedInstance(kEventOther, kOtherAsyncNetworking, stamp, [](CInstance* instance) {
        PerformEvent(instance, instance, instance->objectIndex, kEventOther, kOtherAsyncNetworking);
    });
    Async_LoadMap() = previous; // -1 unless a network event is running further up
}
} // namespace

void Network_PostConnectEvent(int serverId, int socketSlot, int port, int otherPort, const char* ip, bool connected) {
    const DsMapGroup entries[] = {
        {"type", connected ? double{kNetworkEventConnect} : double{kNetworkEventDisconnect}, nullptr},
        {"id", static_cast<double>(serverId), nullptr},
        {"socket", static_cast<double>(socketSlot), nullptr},
        {"port", static_cast<double>(port), nullptr},
        {"other_port", static_cast<double>(otherPort), nullptr},
        {"ip", 0, ip ? ip : ""},
    };
    Post(entries);
}

void Network_PostConnectResult(int slot, bool succeeded) {
    // Looked up again from the slot, so a slot already freed still posts its result, with an empty
    // ip and port 0.
    const tnSocket* socket = Network_SendingSocket(slot);
    const DsMapGroup entries[] = {
        {"type", kNetworkEventConnectResult, nullptr},
        {"socket", static_cast<double>(slot), nullptr},
        {"id", static_cast<double>(slot), nullptr},
        {"succeeded", succeeded ? 1.0 : 0.0, nullptr},
        {"ip", 0, socket ? socket->ipText : ""},
        {"port", socket ? static_cast<double>(socket->port) : 0.0, nullptr},
    };
    Post(entries);
}

// Only the buffer's index goes into the map, not its bytes, so the caller must keep the buffer
// until this returns.
void Network_PostDataEvent(int slot, int buffer, int size, const char* ip, int port) {
    const DsMapGroup entries[] = {
        {"type", kNetworkEventData, nullptr},
        {"id", static_cast<double>(slot), nullptr},
        {"buffer", static_cast<double>(buffer), nullptr},
        {"size", static_cast<double>(size), nullptr},
        {"ip", 0, ip ? ip : ""},
        {"port", static_cast<double>(port), nullptr},
    };
    Post(entries);
}
