// A running game for saved-game tests: objects and the variable tables of an InstanceWorld, a
// global object, a kept-room table of three slots whose second holds the current room, and the
// saved game's layer services recording what they are handed. Everything goes back at the end of
// the fixture.
#pragma once

#include <cstdint>
#include <vector>

#include "Files/Code/Code_Instance.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_SaveFormat.h"
#include "support/CapturingConsole.h"
#include "support/InstanceWorld.h"

namespace tarn::test {

class SaveGameWorld {
public:
    static constexpr int kInstanceVariables = 3;
    static constexpr int kGlobalVariables = 2;
    static constexpr int kCurrentRoom = 1;

    SaveGameWorld();
    ~SaveGameWorld();
    SaveGameWorld(const SaveGameWorld&) = delete;
    SaveGameWorld& operator=(const SaveGameWorld&) = delete;

    // A new instance in the room, with the next id, in its object's lists and (for the current
    // room) the instance-id map.
    CInstance* Spawn(CRoom& room, int objectIndex, float x, float y);
    CRoom& Current();
    // Slot i of the kept-room table.
    MemPtr<CRoom>& Slot(int i);
    // The whole run as a saved game writes it.
    std::vector<uint8_t> Save() const;

    CapturedConsoles consoles;
    // Layers that the services hand out for every room written, and what was handed back.
    std::vector<SavedLayer> layersToSave;
    std::vector<SavedLayer> layersLoaded;
    std::vector<int32_t> layerIdsRaised;

private:
    InstanceWorld world_{kInstanceVariables, kGlobalVariables};
};

} // namespace tarn::test
