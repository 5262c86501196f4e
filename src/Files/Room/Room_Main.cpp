#include "Files/Room/Room_Main.h"

#include "Files/Code/Code_Record.h"
#include "Files/Layer/Layer_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Runner/Runner_AssetTable.h"
#include "Files/Runner/Runner_Game.h"

namespace {
struct RoomTable {
    AssetTable<CRoom> rooms{"__newroom%d"};
    std::vector<int> order;
    std::vector<MemPtr<CCode>> codes; // shared by the templates and their copies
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

int Room_Add() {
    MemPtr<CRoom> room = MakeMem<CRoom>();
    room->Create();
    return Rooms().rooms.Append(std::move(room));
}

int Room_Duplicate(int index) {
    const CRoom* source = Room_Get(index);
    if (!source) return -1;
    MemPtr<CRoom> copy = MakeMem<CRoom>();
    copy->ownsTemplate = true;
    copy->CopyFrom(source, false);
    return Rooms().rooms.Append(std::move(copy));
}

// A template holds no live instances: the copy is made without them. A copy of a room that owns its
// records owns copies of them too, so that it outlives the source.
bool Room_Assign(int destination, int source) {
    const CRoom* from = Room_Get(source);
    if (!from || !Room_Exists(destination)) return false;
    if (destination == source) return true;
    MemPtr<CRoom> room = MakeMem<CRoom>();
    room->ownsTemplate = from->ownsTemplate;
    room->CopyFrom(from, false);
    const MemText name = Text_Copy(Room_GetName(destination));
    Rooms().rooms.Set(destination, std::move(room), name.get());
    return true;
}

// In layer mode the templates' legacy tiles go onto their layers once every room is read, so that
// a layer made for them takes an id after every layer id of the file.
void Room_Load(const GameChunk& chunk) {
    Rooms().rooms.Load(chunk);
    if (!Layer_Mode()) return;
    for (int i = 0; i < Room_Count(); ++i)
        if (CRoom* room = Room_Get(i); room && room->Records()) Layer_AddRoomTiles(room, room->Records()->tiles);
}

void Room_Reset() {
    RoomTable& table = Rooms();
    table.rooms.Clear();
    table.order.clear();
    table.codes.clear();
}

CCode* Room_MakeCode(int index) {
    const RunnerGame& game = Runner_Game();
    if (index == -1 || !game.HasCode()) return nullptr;
    return Rooms().codes.emplace_back(MakeMem<CCode>(index, 0)).get();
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

RoomServices& Room_Services() {
    static RoomServices services;
    return services;
}
