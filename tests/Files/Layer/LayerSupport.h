// A current room in layer mode with the layer builtins registered, the consoles and runtime errors
// captured; the room's layers and the run-wide layer state are reset at the end.
#pragma once

#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Layer.h"
#include "Files/Layer/Layer_Main.h"
#include "Files/Runner/Runner_Game.h"
#include "support/CapturingConsole.h"
#include "support/ErrorCapture.h"
#include "support/InstanceWorld.h"

namespace tarn::test {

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
