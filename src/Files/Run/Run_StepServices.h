// What other subsystems plug into the game step: input, online services, physics, motion,
// collisions, particles and the room draw. A null entry does nothing, or answers as
// noted; start-up fills in what exists. Input, motion and collisions start out as the real ones
// (tests may put stand-ins in their place), and so do the device services' tick and callbacks.
#pragma once

#include <cstdint>

#include "Files/Function/Tarn_Functions.h"
#include "Files/IO/IO_Events.h"
#include "Files/IO/IO_Main.h"
#include "Files/Physics/Physics_Main.h"

class CInstance;

// A corner of a view's outline, in room coordinates.
struct ViewCorner {
    float x;
    float y;
};

// The motion pass's steps for one instance, and the collision pass over the object pairs with
// collision events, run through event dispatch.
void Step_ApplyFrictionGravity(CInstance* instance);
bool Step_StepPath(CInstance* instance);
void Step_HandleCollision();
// The game speed: the game clock's rate when the game runs by the clock (layer mode), else the
// current room's speed; 0 without a room.
double Step_GameSpeed();

struct StepServices {
    void (*collectGarbage)() = nullptr;
    void (*invalidateRenderStates)() = nullptr; // every render state dirty, then flushed
    void (*applyQueuedLoad)() = nullptr;        // a saved game queued for loading
    void (*updateInput)() = IO_Update;
    void (*tickDeviceServices)() = DeviceServices_Tick; // achievement queue, pause event
    void (*pollNetwork)() = nullptr;
    void (*tickSteam)() = nullptr;
    void (*keyboardEvents)() = IO_DispatchKeyboardEvents; // keyboard, key-press and key-release events
    void (*gamepadEvents)() = Gamepad_Update;             // gamepad and legacy joystick events
    void (*mouseEvents)() = HandleMouse;

    // One step of the room's physics world at the rate given; it moves the instances itself.
    void (*physicsWorldUpdate)(CPhysicsWorld* world, double rate, bool anyOnPath) = Physics_StepWorld;
    void (*applyFrictionGravity)(CInstance* instance) = Step_ApplyFrictionGravity;
    // Advances the instance on its path; true when it reached an end of the path this step.
    bool (*stepPath)(CInstance* instance) = Step_StepPath;
    // Layer mode: brings the view's camera up to date when it asks for it and gives the outline
    // (the clip-space corners (-1, 1), (1, 1), (1, -1), (-1, -1) through its inverse view-projection);
    // false when the camera does not exist.
    bool (*cameraOutline)(int cameraId, ViewCorner corners[4]) = nullptr;

    void (*processScriptCallbacks)() = DeviceServices_AsyncPhase; // the push hook, then callbacks
    void (*reapHttpThreads)() = nullptr;
    void (*handleCollision)() = Step_HandleCollision;
    void (*updateParticles)() = nullptr; // the particle systems that update automatically
    void (*drawRoom)() = nullptr;
};
StepServices& Step_Services();

// Calls a service when it is there.
template <typename Function, typename... Args>
void Step_Call(Function* function, Args... args) {
    if (function) function(args...);
}
