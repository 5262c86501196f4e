// Writes the saved-game fuzzer's seeds into a folder: saves of a running game with instances,
// variables of every kind, a deactivated instance, a second kept room, layers and tiles.
#include <string>
#include <vector>

#include "SeedFile.h"
#include "support/SaveGameWorld.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    tarn::test::SaveGameWorld world;
    if (!WriteSeedFile(folder + "/seed-empty.sav", world.Save())) return 1;
    CInstance* player = world.Spawn(world.Current(), 0, 32, 48);
    ScriptValue text = MakeString("hero");
    AssignValue(*player->GetSlot(1), text);
    FreeValue(text);
    Array_SetValue(*player->GetSlot(2), MakeReal(3), 32001);
    CInstance* asleep = world.Spawn(world.Current(), 1, 5, 5);
    world.Current().active.Unlink(asleep);
    asleep->deactivated = true;
    world.Current().deactivated.Append(asleep);
    world.Spawn(*world.Slot(2), 1, 1, 1);
    SavedLayer layer;
    layer.id = 3;
    layer.backgrounds.resize(1);
    layer.sprites.resize(1);
    layer.tiles.resize(1);
    SavedTilemap tilemap;
    tilemap.width = tilemap.height = 2;
    tilemap.cells = {1, 2, 3, 4};
    layer.tilemaps.push_back(tilemap);
    world.layersToSave = {layer};
    world.Current().tiles.resize(2);
    return WriteSeedFile(folder + "/seed-full.sav", world.Save()) ? 0 : 1;
}
