// The room-level queries over a target: the first live instance that meets a point, a rectangle,
// an ellipse, a segment or another instance, counts, nearest and furthest. A target is -3 (every
// instance of the room's active list), an object index (its instances with descendants) or an
// instance id (100,000 and more). A query walks the instance lists or, when the spatial index is on
// and the target is large enough, the index. A target object that does not exist finds nothing.
#pragma once

#include "Files/Code/Code_Instance.h"
#include "Files/Run/Run_Instances.h"

// A target of -1 or -2 named by the instance's id (when there is that instance).
inline int Collision_TargetId(int target, const CInstance* self, const CInstance* other) {
    if (target == kTargetSelf && self) return self->id;
    if (target == kTargetOther && other) return other->id;
    return target;
}

enum CollisionMethod { kMethodNone = -1, kMethodIndex = 1, kMethodLists = 2 };
CollisionMethod Collision_ChooseMethod(int target);

// Visits the live instances a target names for the instance builtins: -1 self, -2 other, -3 the
// room's active list, an instance id, or an object's instances with descendants followed by the
// matching instances of the phase's changed-object and changed-activation lists. visit returns
// false to stop.
template <typename Visit>
void Collision_ForEachTarget(int target, CInstance* self, CInstance* other, Visit&& visit) {
    if (target == kTargetSelf || target == kTargetOther || target >= kInstanceIdBase) {
        CInstance* single = target == kTargetSelf    ? self
                            : target == kTargetOther ? other
                                                     : Instance_Find(target);
        if (single && single->IsLive()) visit(single);
    } else if (target == kTargetAll) {
        Run_ForEachActiveInstance(visit);
    } else {
        Run_ForEachObjectInstance(target, PhaseMatch::OwnObject, visit);
    }
}

CInstance* Command_CollisionPoint(CInstance* self, float x, float y, int target, bool precise, bool notMe);
CInstance* Command_CollisionRectangle(CInstance* self, float x1, float y1, float x2, float y2, int target,
                                      bool precise, bool notMe);
// Also serves collision_circle.
CInstance* Command_CollisionEllipse(CInstance* self, float x1, float y1, float x2, float y2, int target,
                                    bool precise, bool notMe);
CInstance* Command_CollisionLine(CInstance* self, float x1, float y1, float x2, float y2, int target,
                                 bool precise, bool notMe);
// The first live target instance containing the point (precise).
CInstance* Command_InstancePosition(float x, float y, int target);
bool Command_PositionMeeting(float x, float y, int target);
// position_meeting: -1 and -2 name self and other; with the spatial index on, the index is searched
// at the pixel of the point (truncated) for a target instance whose mask contains it.
bool Collision_PositionMeeting(CInstance* self, CInstance* other, float x, float y, int target);
int Command_InstanceNumber(int target);
// By squared distance from the instance's position; null for an instance-id target. Equal
// distances keep the first.
CInstance* Command_InstanceNearest(float x, float y, int target);
CInstance* Command_InstanceFurthest(float x, float y, int target);
// What self would meet standing at (x, y); self is put back where it was.
CInstance* Command_InstancePlace(CInstance* self, float x, float y, int target);
bool Command_PlaceMeeting(CInstance* self, int target, float x, float y);
// Self at (x, y) meets no instance at all, or no solid one.
bool Command_PlaceEmpty(CInstance* self, float x, float y);
bool Command_PlaceFree(CInstance* self, float x, float y);
