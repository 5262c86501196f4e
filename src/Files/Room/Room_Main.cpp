#include "Files/Room/Room_Main.h"

#include "Files/Runner/Runner_AssetTable.h"

namespace {
struct RoomTable {
    AssetTable<CRoom> rooms{"__newroom%d"};
    std::vector<int> order;
};

RoomTable& Rooms() {
    static RoomTable table;
    return table;
}
} // namespace

int Room_Count() {
    return Rooms().rooms.Count();
}
bool Room_Exists(int index) {
    return Rooms().rooms.Exists(index);
}
CRoom* Room_Get(int index) {
    return Rooms().rooms.Get(index);
}
const char* Room_GetName(int index) {
    return Rooms().rooms.GetName(index);
}
int Room_Find(const char* name) {
    return Rooms().rooms.Find(name);
}

void Room_Load(const GameChunk& chunk) {
    Rooms().rooms.Load(chunk);
}

void Room_Reset() {
    Rooms().rooms.Clear();
    Rooms().order.clear();
}

void Room_SetOrder(std::vector<int> order) {
    Rooms().order = std::move(order);
}
const std::vector<int>& Room_Order() {
    return Rooms().order;
}

int Room_First() {
    return Rooms().order.empty() ? -1 : Rooms().order.front();
}
int Room_Last() {
    return Rooms().order.empty() ? -1 : Rooms().order.back();
}

// The entry before the room's first place in the order (searched from the second entry on); the
// next-to-last entry when the room is not there.
int Room_Previous(int room) {
    const std::vector<int>& order = Rooms().order;
    if (order.size() < 2) return -1;
    for (size_t i = 1; i < order.size(); ++i)
        if (order[i] == room) return order[i - 1];
    return order[order.size() - 2];
}

// The entry after the room's last place before the end (searched from the next-to-last entry back);
// the second entry when the room is not there.
int Room_Next(int room) {
    const std::vector<int>& order = Rooms().order;
    if (order.size() < 2) return -1;
    for (size_t i = order.size() - 1; i-- > 0;)
        if (order[i] == room) return order[i + 1];
    return order[1];
}
