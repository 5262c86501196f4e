// A current room in layer mode with the layer builtins registered, the consoles and runtime errors
// captured; the room's layers and the run-wide layer state are reset at the end.
#pragma once

#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Layer.h"
#include "Files/Code/Code_GC.h"
#include "Files/Layer/Layer_Main.h"
#include "Files/Layer/Layer_Save.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Runner/Runner_Game.h"
#include "support/CapturingConsole.h"
#include "support/ErrorCapture.h"
#include "support/InstanceWorld.h"

namespace tarn::test {

// Installs the layer services for the life of the scope and puts the previous ones back after it.
class LayerServicesScope {
public:
    LayerServicesScope() { Layer_InstallServices(); }
    ~LayerServicesScope() {
        Particle_LayerServices() = particles_;
        SaveGame_Services() = save_;
        GC_Services() = gc_;
    }
    LayerServicesScope(const LayerServicesScope&) = delete;
    LayerServicesScope& operator=(const LayerServicesScope&) = delete;

private:
    ParticleLayerServices particles_ = Particle_LayerServices();
    SaveGameServices save_ = SaveGame_Services();
    GCServices gc_ = GC_Services();
};

class LayerWorld {
public:
    LayerWorld() {
        world.AddObject(0, "oThing");
        Runner_Game().lastInstanceId = 100000;
        Runner_Game().header.layerMode = true;
        Function_Free();
        InitLayerFunctions();
    }
    ~LayerWorld() {
        Layer_FreeRoomLayers(&world.Room());
        Layer_State() = LayerRunState{};
        Function_Free();
        Runner_Game().header.layerMode = false;
        Runner_Game().lastInstanceId = 0;
    }
    LayerWorld(const LayerWorld&) = delete;
    LayerWorld& operator=(const LayerWorld&) = delete;

    CRoom* Room() { return &world.Room(); }
    // A run-time instance of object 0, put on a layer the way the room does it.
    CInstance* Make(float depth) { return world.Room().AddInstanceDepth(0, 0, depth, 0); }

    InstanceWorld world;
    CapturedConsoles console;
    ErrorCapture errors;
};

} // namespace tarn::test
