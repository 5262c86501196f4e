// Changing an instance's object (instance_change and the relink that follows the phase) and
// copying one instance onto another.
#include "Files/Code/Code_Instance.h"
#include "Files/Collision/Collision_SpatialIndex.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Runner/Runner_Game.h"

void CInstance::ChangeObject(int index) {
    Run_ChangedObjectList().Push(this);
    // Only the first change before a Relink is remembered: going from object A to B to C keeps A,
    // whose lists still hold the instance.
    if (!previousObject) previousObject = object;
    objectIndex = index;
    object = Object_Get(index);
    // With no record for the index, the instance stays queued with the new objectIndex and a null
    // object, and keeps its old mask, sprite and flags.
    if (!object) return;
    // Games of the layered version keep the depth.
    const bool takeDepth = !Runner_Game().header.layerMode;
    TakeObjectValues(takeDepth);
    if (takeDepth) Run_DepthChangedList().AddUnique(this);
    // Follows TakeObjectValues because the new body depends on the new object's physics settings
    // and on its sprite.
    ResetPhysicsBody(Run_CurrentRoom());
    bboxDirty = true;
    SpatialIndex_MarkDirty(this);
}

void CInstance::Relink() {
    // Done before the deactivated test, so that a deactivated instance also leaves its old
    // object's lists.
    if (previousObject) previousObject->RemoveInstance(this);
    previousObject = nullptr;
    if (deactivated) return; // a deactivated instance stands in no object list: activation links it
    if (object) {
        object->RemoveInstance(this); // a second relink in one phase must not link it twice
        object->AddInstance(this);
    }
    CRoom* room = Run_CurrentRoom();
    // An instance outside the active list is left where it is; one inside is taken out and
    // inserted again, as its depth may have changed.
    if (room && room->active.Contains(this)) {
        room->active.Unlink(this);
        room->active.AddByDepth(this);
    }
}

void CInstance::CopyFrom(const CInstance& source, bool addToObjectList) {
    // Must come first: it finds the lists to leave through object and previousObject, which are
    // overwritten below.
    LeaveObjectLists();
    previousObject = nullptr;
    created = 0;
    // The id map is not updated here; the room inserts and removes its entries.
    id = source.id;
    CopySkeletonFrom(source);
    // Stored directly: SetSpriteIndex would free the pose just copied if the index differs, and
    // could set imageIndex back to 0.
    spriteIndex = source.spriteIndex;
    imageIndex = source.imageIndex;
    imageSpeed = source.imageSpeed;
    imageXScale = source.imageXScale;
    imageYScale = source.imageYScale;
    imageAngle = source.imageAngle;
    imageAlpha = source.imageAlpha;
    imageBlend = source.imageBlend;
    maskIndex = source.maskIndex;
    depth = source.depth;
    preciseCollision = source.preciseCollision;
    x = source.x;
    y = source.y;
    xStart = source.xStart;
    yStart = source.yStart;
    xPrevious = source.xPrevious;
    yPrevious = source.yPrevious;
    direction = source.direction;
    speed = source.speed;
    friction = source.friction;
    gravityDirection = source.gravityDirection;
    gravity = source.gravity;
    hspeed = source.hspeed;
    vspeed = source.vspeed;
    bboxDirty = source.bboxDirty;
    if (bboxDirty) SpatialIndex_MarkDirty(this);
    bbox = source.bbox;
    visible = source.visible;
    solid = source.solid;
    persistent = source.persistent;
    objectIndex = source.objectIndex;
    object = source.object;
    if (object && addToObjectList) object->AddInstance(this);
    for (int i = 0; i < kInstanceAlarmCount; ++i)
        alarms[i] = source.alarms[i];
    CopyVariablesFrom(source);
    // Goes through InstanceMark's assignment: copying true also flags the room list that holds
    // this instance, and the binding to that list stays its own.
    marked = source.marked;
    deactivated = source.deactivated;
    pathIndex = source.pathIndex;
    pathPosition = source.pathPosition;
    pathPositionPrevious = source.pathPositionPrevious;
    pathSpeed = source.pathSpeed;
    pathScale = source.pathScale;
    pathOrientation = source.pathOrientation;
    pathEndAction = source.pathEndAction;
    timelineIndex = source.timelineIndex;
    timelinePrevPosition = source.timelinePrevPosition;
    timelinePosition = source.timelinePosition;
    timelineSpeed = source.timelineSpeed;
    timelineRunning = source.timelineRunning;
    timelineLoop = source.timelineLoop;
    reservedWords[0] = source.reservedWords[0];
    reservedWords[1] = source.reservedWords[1];
    reservedFlag = source.reservedFlag;
    layerId = source.layerId;
}
