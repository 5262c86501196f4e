// What the saved game, the particle systems and the garbage collector take from the layers.
#include "Files/Code/Code_GC.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_Numeric.h"
#include "Files/Layer/Layer_Save.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Run/Run_Instances.h"

namespace {

// Puts a particle system on the given layer, or by depth when layer is null; depth is ignored
// otherwise. Returns the new element's id, or a negative number on failure.
int32_t AddParticleElement(CRoom* room, CLayer* layer, int32_t depth, int system) {
    auto* element = Layer_New<CLayerParticleElement>();
    element->system = system;
    const int32_t id = layer ? Layer_AddElement(room, layer, element, true)
                             : Layer_AddElementAtDepth(room, depth, element, true, true);
    // When adding fails no layer holds the element, so it goes back to its pool here or it would
    // be lost to it.
    if (id < 0) Layer_GiveBack(element);
    return id;
}

// Each service looks its room up when it is called, not when it is installed, so a room change
// needs no new installation. Lookups by name and depth use the target room, while adding and
// removing work on the current room.
void InstallParticleServices(ParticleLayerServices& s) {
    s.targetRoomExists = [] { return Layer_GetTargetRoom() != nullptr; };
    s.targetRoomIsCurrent = [] { return Layer_GetTargetRoom() == Run_CurrentRoom(); };
    s.layerExists = [](int id, bool inCurrentRoom) {
        return Layer_FindById(inCurrentRoom ? Run_CurrentRoom() : Layer_GetTargetRoom(), id) != nullptr;
    };
    s.findLayerByName = [](const char* name) {
        const CLayer* layer = Layer_FindByName(Layer_GetTargetRoom(), name);
        return layer ? layer->id : -1;
    };
    s.layerDepth = [](int id) {
        const CLayer* layer = Layer_FindById(Layer_GetTargetRoom(), id);
        // An unknown layer also reports depth 0, so a caller that must tell the difference asks
        // layerExists first.
        return layer ? static_cast<float>(layer->depth) : 0.0f;
    };
    s.addToLayer = [](int id, int system) {
        CRoom* room = Run_CurrentRoom();
        CLayer* layer = Layer_FindById(room, id);
        return layer ? AddParticleElement(room, layer, 0, system) : -1;
    };
    s.addAtDepth = [](float depth, int system) {
        // The depth loses its fraction: 10.7 becomes 10.
        return AddParticleElement(Run_CurrentRoom(), nullptr, TruncToInt32(depth), system);
    };
    s.removeElement = [](int id) { Layer_DestroyElement(Run_CurrentRoom(), id, true, false); };
}

} // namespace

void Layer_InstallServices() {
    SaveGameServices& save = SaveGame_Services();
    save.saveLayers = Layer_SaveRoom;
    save.loadLayers = Layer_LoadRoom;
    save.raiseLayerId = Layer_RaiseId;
    save.addInstanceToLayer = Layer_AddSavedInstance;
    InstallParticleServices(Particle_LayerServices());
    // The instance is fetched at every call because it is made at room start and dropped at room
    // end; in between the pointer is null.
    GC_Services().layerScriptInstance = [] { return Instance_SelfObject(Layer_State().scriptInstance.get()); };
}
