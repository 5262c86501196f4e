/*
 * Swaps the room_get_name builtin for a function that answers for one room and hands other calls
 * to the saved routine, until the destructor puts that routine back.
 */
#include "Game/support/RoomNameFake.h"

#include <stdexcept>

#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_Builtin.h"

namespace tarn::test {
namespace {
constexpr const char* kRoomGetName = "room_get_name";
RoomNameFake* g_fake = nullptr;
TRoutine g_saved = nullptr;

void FakeRoomGetName(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args) {
    // The count is tested before the argument is read.
    if (g_fake && argc == 1 && GetArgInt32(args, 0) == g_fake->room()) {
        result = MakeString(g_fake->name().c_str());
        return;
    }
    g_saved(result, self, other, argc, args);
}
} // namespace

RoomNameFake::RoomNameFake(int room, std::string name) : room_(room), name_(std::move(name)) {
    if (g_fake) throw std::logic_error("one RoomNameFake at a time");
    int id = -1;
    if (!Function_Find(kRoomGetName, &id)) throw std::logic_error("no builtin room_get_name to stand in for");
    // Saved before the replacement, because the fake needs the real routine to fall back on and
    // the destructor to restore.
    g_saved = Function_Get(id)->function;
    Function_Replace(kRoomGetName, FakeRoomGetName);
    g_fake = this;
}

RoomNameFake::~RoomNameFake() {
    Function_Replace(kRoomGetName, g_saved);
    g_fake = nullptr;
}

} // namespace tarn::test
