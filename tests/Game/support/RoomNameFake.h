// room_get_name answering a test's name for one room while in scope, for code that picks its case
// by the room's name where the game has no room of that name ("room_level50"). Every other room
// keeps its own name. Made while a Play runs, gone before it ends; one at a time.
#pragma once

#include <string>

namespace tarn::test {

class RoomNameFake {
public:
    RoomNameFake(int room, std::string name);
    ~RoomNameFake();
    RoomNameFake(const RoomNameFake&) = delete;
    RoomNameFake& operator=(const RoomNameFake&) = delete;

    // What room_get_name answers (RoomNameFake.cpp).
    int room() const { return room_; }
    const std::string& name() const { return name_; }

private:
    int room_;
    std::string name_;
};

} // namespace tarn::test
