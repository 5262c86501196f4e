// A running room for tests of instances, variables and iteration: the name tables sized for a
// number of instance variables, object records in the object table, a room that is the current
// room, and instances made in it the way the room makes them (object lists, active list by depth,
// instance-id map). Everything is deleted again at the end of the fixture.
#pragma once

#include <vector>

#include "Files/Code/Code_Instance.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"

namespace tarn::test {

class InstanceWorld {
public:
    explicit InstanceWorld(int instanceVariables = 8, int globalVariables = 4);
    ~InstanceWorld();
    InstanceWorld(const InstanceWorld&) = delete;
    InstanceWorld& operator=(const InstanceWorld&) = delete;

    // An object record under index (parent -1 for none); parents are linked again.
    CObject& AddObject(int index, const char* name, int parent = -1);
    // A new instance of the object at the depth given (the object's when none), in every list and
    // (while the index is on) in the spatial index.
    CInstance* Spawn(int objectIndex, float depth);
    CInstance* Spawn(int objectIndex);
    // Moves an instance from the active list to the deactivated list (out of its object's lists).
    void Deactivate(CInstance* instance);
    // Takes an instance out of every list and deletes it.
    void Delete(CInstance* instance);

    CRoom& Room() { return room_; }
    int NextId() const { return nextId_; }

private:
    CRoom room_;
    int nextId_ = 100001;
};

} // namespace tarn::test
