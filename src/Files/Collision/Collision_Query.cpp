/*
 * Finds the instances of a target at a point, in a shape or where another instance would stand,
 * and also counts them or picks the nearest or furthest. A target is an instance id, an object
 * with its descendants, or -3 for the whole room. Rectangle, line and place queries go through
 * FindBy, which uses the instance lists or the spatial index as Collision_ChooseMethod decides;
 * counts, distances and ellipses walk the lists. Liveness is checked before a query's own test
 * runs. Queries with such a test return the first instance it accepts, so the answer depends on
 * the order of the walk.
 */
#include "Files/Collision/Collision_Query.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Numeric.h"
#include "Files/Collision/Collision_Settings.h"
#include "Files/Collision/Collision_Shapes.h"
#include "Files/Collision/Collision_SpatialIndex.h"
#include "Files/Object/Object_Main.h"

namespace {
// The instances of -3 (the room's active list) or of an object (its instances with descendants),
// live or not; visit returns false to stop.
template <typename Visit>
void WalkLists(int target, Visit&& visit) {
    // The next link is read after visit returns, so a visit must leave the instance on its list.
    // No current room, or an unknown object, gives an empty walk.
    if (target == kTargetAll) {
        const CRoom* room = Run_CurrentRoom();
        for (CInstance* instance = room ? room->active.Head() : nullptr; instance;
             instance = instance->roomNext)
            if (!visit(instance)) return;
    } else if (const CObject* object = Object_Get(target)) {
        for (CInstance* instance : object->instancesRecursive)
            if (!visit(instance)) return;
    }
}

// Walk through the instance lists: the first live target instance the test accepts.
template <typename Test>
CInstance* FindInLists(CInstance* self, int target, bool notMe, Test&& test) {
    // An id names one instance, which is looked up without a walk; with notMe set, self's own id
    // answers null.
    if (target >= kInstanceIdBase) {
        if (notMe && self && self->id == target) return nullptr;
        CInstance* instance = Instance_Find(target);
        return instance && instance->IsLive() && test(instance) ? instance : nullptr;
    }
    CInstance* found = nullptr;
    WalkLists(target, [&](CInstance* instance) {
        if (!instance->IsLive() || (notMe && instance == self) || !test(instance)) return true;
        found = instance;
        return false;
    });
    return found;
}

// Whether a hit of the index belongs to the target.
bool InTarget(const CInstance& hit, int target) {
    if (target == kTargetAll) return true;
    if (target >= kInstanceIdBase) return hit.id == target;
    if (target < 0) ErrorConsole->Output("not sure if this should happen");
    return hit.objectIndex == target || (hit.object && hit.object->HasAncestor(target));
}

// Walk through the index: search (tree, visit) runs the tree search; the first hit that is live, in
// the target and accepted by the test ends it. A test may recompute a dirty box, which moves its
// entry: from the first hit whose box is dirty (an instance reactivated since the last flush) on,
// the hits are only gathered, and tested in the same order once the search is over.
template <typename Search, typename Test>
CInstance* FindInIndex(CInstance* self, int target, bool notMe, Search&& search, Test&& test) {
    SpatialIndex_FlushDirty();
    const InstanceTree* tree = SpatialIndex_Tree();
    if (!tree) return nullptr;
    CInstance* found = nullptr;
    std::vector<CInstance*> deferred;
    search(*tree, [&](CInstance* hit) {
        if (!hit->IsLive() || !InTarget(*hit, target) || (notMe && hit == self)) return true;
        // Once one hit is deferred the later ones follow, even with clean boxes, to keep the
        // order. With hits A clean, B dirty and C clean, A is tested during the search, then B and
        // C after it.
        if (!deferred.empty() || hit->bboxDirty) {
            deferred.push_back(hit);
            return true;
        }
        if (!test(hit)) return true;
        found = hit;
        return false;
    });
    for (CInstance* hit : deferred)
        if (!found && test(hit)) found = hit;
    return found;
}

// A query through the index with the search given, or through the lists, as the target decides.
template <typename Search, typename Test>
CInstance* FindBy(CInstance* self, int target, bool notMe, Search&& search, Test&& test) {
    switch (Collision_ChooseMethod(target)) {
    case kMethodNone:
        return nullptr;
    case kMethodIndex:
        return FindInIndex(self, target, notMe, search, test);
    default:
        return FindInLists(self, target, notMe, test);
    }
}

// A query over a box (truncated to whole numbers).
template <typename Test>
CInstance* FindInBox(CInstance* self, int target, bool notMe, const InstanceRect& box, Test&& test) {
    return FindBy(
        self, target, notMe, [&box](const InstanceTree& tree, auto&& visit) { tree.Search(box, visit); },
        test);
}

// The corners may come in any order, and fractions are cut toward zero: (10.7, 3.2) and (-2.9,
// 8.9) give the box from (-2, 3) to (10, 8).
InstanceRect TruncatedBox(float x1, float y1, float x2, float y2) {
    const int32_t ax = TruncToInt32(x1), ay = TruncToInt32(y1), bx = TruncToInt32(x2), by = TruncToInt32(y2);
    return InstanceRect{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}

// Self standing at (x, y) for the test, then back where it was.
template <typename Test>
CInstance* FindAt(CInstance* self, float x, float y, int target, Test&& test) {
    const float savedX = self->x;
    const float savedY = self->y;
    // Self really moves for the search, because the search box and the overlap test are taken from
    // the instance itself. Self must not be null, and a return added before the restore below
    // would leave it displaced.
    self->SetPosition(x, y);
    self->RefreshBoundingBox();
    const InstanceRect box = SpatialIndex_Normalise(self->bbox);
    CInstance* found = FindInBox(self, target, false, box, [self, &test](CInstance* other) {
        return test(other) && Collision_Instance(self, other, true);
    });
    self->SetPosition(savedX, savedY);
    return found;
}

bool Anything(const CInstance*) {
    return true;
}

bool Solid(const CInstance* instance) {
    return instance->solid;
}

// The live target instance whose position is best by squared distance; better (d, best) decides.
template <typename Better>
CInstance* FindByDistance(float x, float y, int target, float start, Better&& better) {
    if (target >= kInstanceIdBase) return nullptr;
    CInstance* found = nullptr;
    float best = start;
    WalkLists(target, [&](CInstance* instance) {
        if (!instance->IsLive()) return true;
        const float dx = instance->x - x;
        const float dy = instance->y - y;
        // Squared distance ranks instances as distance does, without a root: an offset of (3, 4)
        // gives 25.
        const float d = dx * dx + dy * dy;
        // Both callers compare strictly, so on a tie the instance visited first is kept.
        if (better(d, best)) {
            best = d;
            found = instance;
        }
        return true;
    });
    return found;
}
} // namespace

// Instance ids are sorted out first, as they need no search. kMethodNone arises only with the
// index on; with it off, an unknown object goes to the lists and finds nothing there.
CollisionMethod Collision_ChooseMethod(int target) {
    if (target >= kInstanceIdBase || !Collision_Settings().spatialIndex) return kMethodLists;
    if (target == kTargetAll) return kMethodIndex;
    const CObject* object = Object_Get(target);
    if (!object) return kMethodNone;
    const InstanceTree* tree = SpatialIndex_Tree();
    // An object with fewer instances than the tree's root level is walked instead: at root level
    // 3, two instances use the lists and three use the index.
    if (tree && object->instancesRecursive.Count() < tree->RootLevel()) return kMethodLists;
    return kMethodIndex;
}

CInstance* Command_CollisionPoint(CInstance* self, float x, float y, int target, bool precise, bool notMe) {
    return FindInLists(self, target, notMe,
                       [=](CInstance* instance) { return instance->CollisionPoint(x, y, precise); });
}

CInstance* Command_CollisionRectangle(CInstance* self, float x1, float y1, float x2, float y2, int target,
                                      bool precise, bool notMe) {
    // The truncated box only picks candidates from the index; each one is then tested against the
    // rectangle with its fractions. A walk through the lists does not use the box.
    return FindInBox(self, target, notMe, TruncatedBox(x1, y1, x2, y2), [=](CInstance* instance) {
        return instance->CollisionRectangle(x1, y1, x2, y2, precise);
    });
}

CInstance* Command_CollisionEllipse(CInstance* self, float x1, float y1, float x2, float y2, int target,
                                    bool precise, bool notMe) {
    return FindInLists(self, target, notMe, [=](CInstance* instance) {
        return instance->CollisionEllipse(x1, y1, x2, y2, precise);
    });
}

CInstance* Command_CollisionLine(CInstance* self, float x1, float y1, float x2, float y2, int target,
                                 bool precise, bool notMe) {
    return FindBy(
        self, target, notMe,
        [=](const InstanceTree& tree, auto&& visit) {
            tree.SearchSegment(TruncToInt32(x1), TruncToInt32(y1), TruncToInt32(x2), TruncToInt32(y2), visit);
        },
        [=](CInstance* instance) { return instance->CollisionLine(x1, y1, x2, y2, precise); });
}

CInstance* Command_InstancePosition(float x, float y, int target) {
    return FindInLists(nullptr, target, false,
                       [=](CInstance* instance) { return instance->CollisionPoint(x, y, true); });
}

bool Command_PositionMeeting(float x, float y, int target) {
    return Command_InstancePosition(x, y, target) != nullptr;
}

bool Collision_PositionMeeting(CInstance* self, CInstance* other, float x, float y, int target) {
    // The target is resolved against self and other first, because the method choice and both
    // searches work on the resolved id.
    target = Collision_TargetId(target, self, other);
    switch (Collision_ChooseMethod(target)) {
    case kMethodNone:
        return false;
    case kMethodLists:
        return Command_PositionMeeting(x, y, target);
    default:
        break;
    }
    // On the index path the search and the test both use the truncated point, so (10.7, 5.2) is
    // tested as (10, 5). The list path above passes the fractions on.
    const int px = TruncToInt32(x);
    const int py = TruncToInt32(y);
    return FindInIndex(
               nullptr, target, false,
               [px, py](const InstanceTree& tree, auto&& visit) {
                   tree.Search(InstanceRect{px, py, px, py}, visit);
               },
               [px, py](CInstance* hit) {
                   return hit->CollisionPoint(static_cast<float>(px), static_cast<float>(py), true);
               }) != nullptr;
}

int Command_InstanceNumber(int target) {
    if (target >= kInstanceIdBase) {
        const CInstance* instance = Instance_Find(target);
        return instance && instance->IsLive() ? 1 : 0;
    }
    int count = 0;
    WalkLists(target, [&count](CInstance* instance) {
        count += instance->IsLive() ? 1 : 0;
        return true;
    });
    if (target == kTargetAll) return count;
    // Object targets also count live entries of the changed-object list whose objectIndex equals
    // the target; entries there may be null. Three from the walk and one from here give 4.
    for (CInstance* instance : Run_ChangedObjectList())
        if (instance && instance->IsLive() && instance->objectIndex == target) ++count;
    return count;
}

// Starts from the largest finite float, so the first live instance at a smaller squared distance
// replaces it.
CInstance* Command_InstanceNearest(float x, float y, int target) {
    return FindByDistance(x, y, target, 3.4028235e38f, [](float d, float best) { return d < best; });
}

// Starts below zero, so an instance exactly at the point, with squared distance 0, can still be
// found.
CInstance* Command_InstanceFurthest(float x, float y, int target) {
    return FindByDistance(x, y, target, -1.0f, [](float d, float best) { return d > best; });
}

CInstance* Command_InstancePlace(CInstance* self, float x, float y, int target) {
    return FindAt(self, x, y, target, Anything);
}

// Takes the target before the point, where Command_InstancePlace takes it after.
bool Command_PlaceMeeting(CInstance* self, int target, float x, float y) {
    return Command_InstancePlace(self, x, y, target) != nullptr;
}

bool Command_PlaceEmpty(CInstance* self, float x, float y) {
    return FindAt(self, x, y, kTargetAll, Anything) == nullptr;
}

// Differs from Command_PlaceEmpty only in the filter: instances that are not solid do not make the
// place taken.
bool Command_PlaceFree(CInstance* self, float x, float y) {
    return FindAt(self, x, y, kTargetAll, Solid) == nullptr;
}
