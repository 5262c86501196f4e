// The room record. The room table needs only a record it can hold, copy and free; the running
// room's instance lists, its size (which motion reads), speed, persistence, views, background slots
// and physics world are what the game step reads and changes; the room's other fields, its loading
// from the ROOM record and its copies come with the rooms themselves.
#pragma once

#include <cstdint>

#include "Files/Room/Room_InstanceList.h"
#include "Files/Runner/Runner_AssetTable.h"

class CPhysicsWorld;

inline constexpr int kRoomViewCount = 8;
inline constexpr int kRoomBackgroundCount = 8;

// A background slot (the values a clear gives).
struct CRoomBackground {
    bool visible = false;
    bool foreground = false;
    int32_t index = -1;
    float x = 0;
    float y = 0;
    bool tileX = true;
    bool tileY = true;
    float hspeed = 0;
    float vspeed = 0;
    float xScale = 1;
    float yScale = 1;
    int32_t blend = 0xFFFFFF;
    float alpha = 1;
};

// A view slot (the values a clear gives).
struct CRoomView {
    bool visible = false;
    float x = 0;
    float y = 0;
    float width = 640;
    float height = 480;
    int32_t portX = 0;
    int32_t portY = 0;
    int32_t portWidth = 640;
    int32_t portHeight = 480;
    float angle = 0;
    int32_t borderX = 32;
    int32_t borderY = 32;
    int32_t hspeed = -1; // -1: unlimited
    int32_t vspeed = -1;
    int32_t follow = -1;
    int32_t surfaceId = -1;
    int32_t cameraId = -1; // layer mode
};

class CRoom : public AssetRecordRef {
public:
    // Moves the instances whose deactivated flag changed since the last call between the two lists:
    // reactivated ones into the active list by depth and back into their objects' lists, deactivated
    // ones to the tail of the deactivated list and out of their objects' lists.
    void ApplyActivationChanges();
    // Frees every instance flagged as destroyed, from whichever of the two lists holds it: out of the
    // depth-changed list and the instance-id map, unlinked and deleted.
    void RemoveDestroyedInstances();
    // Layer mode: layer scrolling and element animation (nothing until the room has layers).
    void UpdateLayers();
    // Each background slot moves by its speed (the draw wraps tiled backgrounds).
    void ScrollBackgrounds();

    int32_t speed = 30;
    int32_t width = 640;
    int32_t height = 480;
    bool persistent = false;
    bool viewsEnabled = false;
    CRoomBackground backgrounds[kRoomBackgroundCount];
    CRoomView views[kRoomViewCount];
    CPhysicsWorld* physicsWorld = nullptr; // owned by the room; null when physics is off
    InstanceList active;                   // ascending depth from head to tail
    InstanceList deactivated;              // in the order of deactivation
};
