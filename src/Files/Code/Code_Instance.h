// One instance of an object in the running room: an object whose variables are the game's
// instance variables (made on demand in its map, kind unset), plus the fixed state that the
// builtin instance variables read and write, and the links that put it in the room's lists.
// The room creates, owns and deletes instances; the instance-id map finds them by id.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Object.h"
#include "Platform/Hash.h"

class CObject;
class CSprite;
class CPhysicsObject;
class CRoom;
class CSkeletonInstance;
class CodeByteStream;
class CInstance;
class ObjectInstanceList;

// A link of an intrusive circular list (the with-iteration's collection list and the spatial
// index's moved and dirty lists). An unlisted node points at itself.
struct InstanceNode {
    InstanceNode* next;
    InstanceNode* prev;
    void* list; // the list that holds the node, null when unlisted
    CInstance* instance;

    void Reset(CInstance* owner) {
        next = prev = this;
        list = nullptr;
        instance = owner;
    }
    bool Listed() const { return list != nullptr; }
};

// Bounding-box edges, signed and inclusive of their last pixel.
struct InstanceBBox {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

inline constexpr int kInstanceAlarmCount = 12;
inline constexpr int kInstanceIdBase = 100000;
inline constexpr int kLastObjectIndex = kInstanceIdBase - 1;

// The special targets of with-iteration, variable access and the room queries; object indices are
// 0 to kLastObjectIndex, instance ids from kInstanceIdBase.
inline constexpr int kTargetSelf = -1;
inline constexpr int kTargetOther = -2;
inline constexpr int kTargetAll = -3;
inline constexpr int kTargetNoone = -4;
inline constexpr int kTargetGlobal = -5;
inline constexpr int kTargetSelfAlias = -6;
inline constexpr int kTargetLocal = -7;

// The destroyed flag. It reads and is stored as a bool; a store of true also tells the room list
// that holds the instance (InstanceList binds the flag to it), so that the room's sweep walks only
// a list that may hold a destroyed instance.
class InstanceMark {
public:
    InstanceMark() = default;
    InstanceMark(const InstanceMark&) = delete;
    InstanceMark& operator=(bool value) {
        if (value && listMarked_) *listMarked_ = true;
        marked_ = value;
        return *this;
    }
    // The flag alone: the instance stays bound to the list that holds it.
    InstanceMark& operator=(const InstanceMark& source) { return *this = static_cast<bool>(source); }
    operator bool() const { return marked_; }

private:
    friend class InstanceList;
    // The flag last, next to the fields that the walks read with it.
    bool* listMarked_ = nullptr; // the holding list's "may hold a marked instance", null when unlisted
    bool marked_ = false;
};

class CInstance final : public TNObjectBase {
public:
    // Binds the object (objectIndex -1 stores 0 and binds none), sets every field to its initial
    // value and registers the instance in the object table.
    CInstance(float x, float y, int id, int objectIndex, bool addToObjectList);
    // Leaves its object's lists and the object table.
    ~CInstance() override;

    // Neither destroyed nor deactivated.
    bool IsLive() const { return !marked && !deactivated; }
    // Live, and not made after the pass with that stamp began.
    bool IsLiveForPass(uint64_t passStamp) const { return IsLive() && creationStamp <= passStamp; }

    // Stores the index (-1 as 0), leaves the previous object's lists and binds the object record of
    // the index given: its lists (when asked), mask, depth, flags and sprite.
    void SetObjectIndex(int index, bool addToObjectList);
    // Stores the sprite; image_index goes back to 0 when its integer part is not below the new
    // sprite's frame count (0 for no sprite).
    void SetSpriteIndex(int index);
    // The sprite's frame count; 0 without a sprite.
    int GetImageNumber() const;
    // instance_change: queues the instance on the changed-object list and takes the new object's
    // values; the object lists follow at the next Relink.
    void ChangeObject(int index);
    // Leaves the remembered previous object's lists, enters the current object's and, unless
    // deactivated, moves to its place by depth in the room's active list.
    void Relink();
    // instance_copy and persistent instances: the source's state, variables and object.
    void CopyFrom(const CInstance& source, bool addToObjectList);

    // The saved-game record; reading binds the object and warns when the variable count differs
    // from the game's. False on short or damaged data.
    void Serialise(CodeByteStream& stream);
    bool Deserialise(CodeByteStream& stream, bool addToObjectList);

    // Geometry and motion (Files/Motion). Every change that can move the box marks it dirty and
    // tells the spatial index; the box is recomputed by the next reader that finds it dirty.
    //
    // The four edges and the precise flag from the collision sprite, its origin, the scales and the
    // angle; with updateIndex the spatial index moves the instance's entry to the new box.
    void Compute_BoundingBox(bool updateIndex);
    // What every reader of the box calls first.
    void RefreshBoundingBox() {
        if (bboxDirty) Compute_BoundingBox(true);
    }
    // The mask when its index is 0 or more, else the sprite; null when that sprite is missing.
    CSprite* CollisionSprite() const;
    // A position it already has changes nothing (the box stays as it is).
    void SetPosition(float newX, float newY) {
        if (newX != x || newY != y) MoveTo(newX, newY);
    }
    void MoveTo(float newX, float newY);
    void SetDirection(float degrees);
    void SetSpeed(float value);
    void SetHSpeed(float value);
    void SetVSpeed(float value);
    // direction and speed from hspeed and vspeed, and the other way round.
    void UpdateSpeedDirection();
    void UpdateHVSpeed();
    void AddMotion(float dir, float sp);
    void ApplyFrictionGravity();
    void SetMaskIndex(int index);
    void SetImageXScale(float scale);
    void SetImageYScale(float scale);
    void SetImageAngle(float angle);
    void StartPath(int path, float pathSpeedValue, float scale, float orientation, bool relative,
                   int endAction);
    // True when an end of the path was reached this step while the path speed was not zero.
    bool StepPath();
    // Clamped to [0, 1].
    void SetPathPosition(float position);
    void SetPathPositionPrevious(float position);
    void SetPathSpeed(float value) { pathSpeed = value; }
    // -1 outside 0..11; setting outside that range is ignored.
    int GetAlarm(int index) const;
    void SetAlarm(int index, int value);
    void SetDeactivated(bool value);
    // The body from the object's physics settings, in the room's world: nothing unless the object
    // enables physics, the sprite exists and the room has a world.
    void CreatePhysicsBody(CRoom* room);
    // The body goes (from the world that holds it) and is made again as CreatePhysicsBody makes it.
    void ResetPhysicsBody(CRoom* room);

    // Collision tests (Files/Collision). An instance marked deleted never collides; precise asks
    // for the mask (or pose) where the instance's flags allow it.
    bool CollisionPoint(float px, float py, bool precise);
    // The corners in either order.
    bool CollisionRectangle(float x1, float y1, float x2, float y2, bool precise);
    // The ellipse inscribed in the rectangle.
    bool CollisionEllipse(float x1, float y1, float x2, float y2, bool precise);
    bool CollisionLine(float x1, float y1, float x2, float y2, bool precise);
    // The instance test when this instance has a skeleton pose.
    bool CollisionSkeleton(CInstance* other, bool precise);

    // The pose of the instance's skeleton sprite, made on first use; null when the sprite is not a
    // skeleton sprite with data. It goes when the sprite changes, the instance is destroyed or the
    // sprite's skeleton is freed; an instance copied over takes a copy of the source's.
    CSkeletonInstance* GetSkeletonInstance();
    void FreeSkeletonInstance();
    // This instance's pose replaced by a copy of the source's (none when the source has none).
    void CopySkeletonFrom(const CInstance& source);

    // What every step reads comes first, in the fewest cache lines: what the object walks read (the
    // liveness, pass stamp, object, next link and alarms), then what the room-list passes read (the
    // next link, the animation, previous values, speeds, friction, gravity and path).
    bool bboxDirty = true;
    bool visible = false;
    bool solid = false;
    bool persistent = false;
    bool destroyBegun = false; // instance_destroy has run its events
    bool carriedIn = false;    // a persistent instance took this one's place: no create steps
    InstanceMark marked;       // destroyed, waiting for the room's sweep
    uint64_t creationStamp;
    CObject* object = nullptr;
    CInstance* objectNext = nullptr; // the object's own list (ObjectInstanceList)
    int32_t objectIndex = 0;
    bool deactivated = false;
    int32_t alarms[kInstanceAlarmCount];
    CInstance* roomNext = nullptr; // the room's active or deactivated list
    int32_t spriteIndex = -1;
    float imageIndex = 0;
    float imageSpeed = 1;
    float x;
    float y;
    float xPrevious;
    float yPrevious;
    float hspeed = 0;
    float vspeed = 0;
    float friction = 0; // friction, gravity and the path index: the motion pass's one test
    float gravity = 0;
    int32_t pathIndex = -1;
    float pathPosition = 0;
    float pathPositionPrevious = 0;
    bool timelineRunning = false;
    CInstance* roomPrev = nullptr;
    // Then what drawing reads, and the rest.
    float imageXScale = 1;
    float imageYScale = 1;
    float imageAngle = 0;
    float imageAlpha = 1;
    uint32_t imageBlend = 0xFFFFFF; // blue << 16 | green << 8 | red
    float depth = 0;
    float sortDepth = 0; // the depth at insertion into the room list
    int32_t maskIndex = -1;
    bool preciseCollision = false;
    bool timelineLoop = false;
    bool reservedFlag = false;
    bool outsideRoom = false; // the last outside-room pass found it outside
    int32_t created = 0;      // set once the create event has run
    int32_t id;
    CPhysicsObject* physicsBody = nullptr;
    CSkeletonInstance* skeleton = nullptr;
    float xStart;
    float yStart;
    float direction = 0;
    float speed = 0;
    float gravityDirection = 270;
    InstanceBBox bbox;
    float pathSpeed = 0;
    float pathScale = 1;
    float pathOrientation = 0;
    int32_t pathEndAction = 0;
    float pathXStart = 0; // the position the path is drawn relative to
    float pathYStart = 0;
    int32_t timelineIndex = -1;
    float timelinePrevPosition = 0;
    float timelinePosition = 0;
    float timelineSpeed = 1;
    int32_t reservedWords[2] = {};
    CObject* previousObject = nullptr; // before a change of object in this phase
    CInstance* objectPrev = nullptr;
    ObjectInstanceList* objectList = nullptr; // the object's own list that holds it, null when none
    // The mouse over the instance: bit 0 over, bit 1 not, bits 2 and 3 which of them changed.
    int32_t hoverFlags = 2;
    int32_t layerId = -1;
    int32_t onLayer = 0;
    int32_t collisionStamp = -1;
    const void* spatialLeaf = nullptr; // the spatial index's hint of the leaf that files it
    InstanceNode movedNode;
    InstanceNode dirtyNode;
    InstanceNode iterationNode;

private:
    void TakeObjectValues(bool takeDepth);
    void LeaveObjectLists();
};

// The instance behind an object, or null when the object is not an instance.
inline CInstance* Instance_Of(TNObjectBase* object) {
    return object && object->objectKind == TNObjectBase::kKindInstance ? static_cast<CInstance*>(object)
                                                                       : nullptr;
}

// Code and builtins take self as a CInstance*, yet the global object and the script-object
// runtime's objects run as self too. These two are the only conversions between the two views: the
// pointer is passed on unchanged (never cast down), and whoever needs an instance asks Instance_Of.
inline CInstance* Instance_AsSelf(TNObjectBase* object) {
    return reinterpret_cast<CInstance*>(object);
}
inline TNObjectBase* Instance_SelfObject(CInstance* self) {
    return reinterpret_cast<TNObjectBase*>(self);
}
// The instance behind self, or null when self is another kind of object.
inline CInstance* Instance_OfSelf(CInstance* self) {
    return Instance_Of(Instance_SelfObject(self));
}

// The self or other a function object's native is handed: any object for the runtime's own
// natives; for a registry builtin, which reads instance fields, the instance or null.
inline CInstance* Instance_ForNative(const CScriptRef* function, TNObjectBase* object) {
    return function->registryBuiltin ? Instance_Of(object) : Instance_AsSelf(object);
}

// What later subsystems plug into the instance: null entries do nothing.
struct InstanceServices {
    void (*addAccessors)(CInstance* instance) = nullptr; // script-object runtime: builtin accessors
};
InstanceServices& Instance_Services();

// The instance-id map: every live instance by id (the room inserts and removes).
Hash<CInstance>& Instance_IdMap();
// Null for a negative id or one that is not there.
CInstance* Instance_Find(int id);
// Deletes every instance in the map and empties it (shutdown).
void Instance_FreeAll();

// The event-pass counter: every instance records it when made; a pass takes it as its stamp.
uint64_t& Instance_PassCounter();
uint64_t Instance_TakePassStamp();
