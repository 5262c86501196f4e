// The activation builtins: each changes instances' deactivated flags and appends them to the
// phase's activation-changed list, which moves them between the room's active and deactivated lists
// after the phase. Here a live instance is one not marked deleted; an instance whose flag changed
// in this phase is still in its old room list, so both lists are walked by flag.
#include <vector>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Numeric.h"
#include "Files/Code/Code_Value.h"
#include "Files/Collision/Collision_Query.h"
#include "Files/Function/Function_MotionBuiltins.h"
#include "Files/Object/Object_Main.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {
// Flips the flag at once and queues the instance, but leaves the room lists alone, so ForEachLive
// can call it while walking them. Each call pushes again, even for an instance already pushed in
// this phase.
void SetActive(CInstance* instance, bool active) {
    instance->SetDeactivated(!active);
    Run_ActivationChangedList().Push(instance);
}

// Every live instance of the room whose deactivated flag is as given.
template <typename Visit>
void ForEachLive(bool deactivated, Visit&& visit) {
    CRoom* room = Run_CurrentRoom();
    // Without a current room nothing is visited.
    if (!room) return;
    for (InstanceList* list : {&room->active, &room->deactivated})
        for (CInstance* instance = list->Head(); instance;) {
            // The link is read before the visit, so the walk does not depend on what the visitor
            // does to the instance.
            CInstance* next = instance->roomNext;
            if (!instance->marked && instance->deactivated == deactivated) visit(instance);
            instance = next;
        }
}

// The region [left, left + width] x [top, top + height]; a box touching it counts as inside.
struct Region {
    // The right and bottom members are edges, not a width and a height.
    float left, top, right, bottom;
    bool Outside(float l, float t, float r, float b) const {
        // The comparisons are strict, so shared edges still meet: with a right edge of 100, a box
        // starting at 100 is not outside, one starting at 101 is. Any overlap is enough; the box
        // need not lie wholly within the region.
        return left > r || l > right || top > b || t > bottom;
    }
};
// Takes the first four arguments as left, top, width and height: 32, 32, 64, 64 gives edges from
// 32 to 96 on both axes.
Region ReadRegion(const ScriptValue* args) {
    const float left = GetArgFloat(args, 0);
    const float top = GetArgFloat(args, 1);
    const float width = GetArgFloat(args, 2);
    const float height = GetArgFloat(args, 3);
    return Region{left, top, left + width, top + height};
}

bool OutsideByBox(CInstance* instance, const Region& region) {
    // The box is refreshed before it is read, so that the test uses the instance's present place
    // and shape.
    instance->RefreshBoundingBox();
    const InstanceBBox& box = instance->bbox;
    return region.Outside(static_cast<float>(box.left), static_cast<float>(box.top),
                          static_cast<float>(box.right), static_cast<float>(box.bottom));
}

// Runs after the walk: self is switched off with the rest and then on again. As its flag is not
// tested, self ends up active even if it was already deactivated before the call.
void ReactivateSelf(CInstance* self, bool notMe) {
    if (notMe && self && !self->marked) SetActive(self, true);
}

// The ids and object indices of an array argument's first row; any other value is empty.
std::vector<double> ReadMatchList(const ScriptValue* args, int n) {
    std::vector<double> values;
    const ScriptValue& value = args[n];
    // An empty list matches no instance, so a list argument of another kind simply has no effect.
    if (value.Kind() != VALUE_ARRAY || !value.arr || value.arr->rowCount < 1) return values;
    const ArrayRow& row = value.arr->rows[0];
    for (int i = 0; i < row.length; ++i) {
        // The conversion works on a local copy, not on the array's own element.
        ScriptValue item = row.items[i];
        values.push_back(ValueToReal(item));
    }
    return values;
}

bool Activation_ListMatches(const CInstance& instance, const std::vector<double>& values) {
    for (double v : values) {
        // The entry is compared as a double with both numbers, so 5.5 matches neither object 5 nor
        // any id.
        if (v == instance.objectIndex || v == instance.id) return true;
        const int index = TruncToInt32(v);
        // Only whole numbers go on to the ancestor test: 3.7 truncates to 3, which differs from
        // 3.7, and is passed over. The object must exist and the instance must have one before the
        // ancestors are asked.
        if (index == v && Object_Exists(index) && instance.object && instance.object->HasAncestor(index))
            return true;
    }
    return false;
}
} // namespace

void F_InstanceDeactivateAll(ScriptValue&, CInstance* self, CInstance*, int, ScriptValue* args) {
    const bool notMe = GetArgBool(args, 0);
    // Only instances still active are visited, so those already off are not queued a second time.
    ForEachLive(false, [](CInstance* instance) { SetActive(instance, false); });
    ReactivateSelf(self, notMe);
}

void F_InstanceDeactivateObject(ScriptValue&, CInstance* self, CInstance* other, int, ScriptValue* args) {
    // The flags change during the walk, but the instances are pushed only after it, so the
    // activation-changed list does not grow while targets are being enumerated.
    std::vector<CInstance*> changed;
    Collision_ForEachTarget(GetArgInt32(args, 0), self, other, [&changed](CInstance* instance) {
        instance->SetDeactivated(true);
        changed.push_back(instance);
        return true;
    });
    for (CInstance* instance : changed)
        Run_ActivationChangedList().Push(instance);
}

void F_InstanceDeactivateRegion(ScriptValue&, CInstance* self, CInstance*, int, ScriptValue* args) {
    const Region region = ReadRegion(args);
    const bool inside = GetArgBool(args, 4);
    const bool notMe = GetArgBool(args, 5);
    ForEachLive(false, [&](CInstance* instance) {
        // The inequality picks the side: with inside true, a box that is not outside is switched
        // off; with inside false, one that is outside is.
        if (OutsideByBox(instance, region) != inside) SetActive(instance, false);
    });
    ReactivateSelf(self, notMe);
}

void F_InstanceActivateAll(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {
    ForEachLive(true, [](CInstance* instance) { SetActive(instance, true); });
}

void F_InstanceActivateObject(ScriptValue&, CInstance* self, CInstance* other, int, ScriptValue* args) {
    const int target = GetArgInt32(args, 0);
    // Self and other name one instance directly. It is queued as active whatever its flag is,
    // whereas an id is acted on only when deactivated.
    if (target == kTargetSelf || target == kTargetOther) {
        CInstance* instance = target == kTargetSelf ? self : other;
        if (instance && !instance->marked) SetActive(instance, true);
        return;
    }
    // Numbers from kInstanceIdBase up are instance ids, those below it object indices or special
    // targets, so this test must come before the object walk.
    if (target >= kInstanceIdBase) {
        CInstance* instance = Instance_Find(target);
        if (instance && !instance->marked && instance->deactivated) SetActive(instance, true);
        return;
    }
    ForEachLive(true, [target](CInstance* instance) {
        // An object index also wakes instances of its descendants, as the match accepts an
        // ancestor.
        if (target == kTargetAll ||
            Run_InstanceMatchesObject(*instance, target, PhaseMatch::ObjectOrAncestor))
            SetActive(instance, true);
    });
}

void F_InstanceActivateRegion(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    const Region region = ReadRegion(args);
    const bool inside = GetArgBool(args, 4);
    ForEachLive(true, [&](CInstance* instance) {
        // With neither a sprite nor a mask, the position stands in as a box of no size: an
        // instance at x 100 is still inside a region whose right edge is 100.
        const bool outside = Sprite_Exists(instance->spriteIndex) || Sprite_Exists(instance->maskIndex)
                                 ? OutsideByBox(instance, region)
                                 : region.Outside(instance->x, instance->y, instance->x, instance->y);
        if (outside != inside) SetActive(instance, true);
    });
}

// The arguments after the region are inside, not me, the list of instances to keep and the list of
// those to switch off always.
void F_InstanceDeactivateRegionSpecial(ScriptValue&, CInstance* self, CInstance*, int, ScriptValue* args) {
    const Region region = ReadRegion(args);
    const bool inside = GetArgBool(args, 4);
    const bool notMe = GetArgBool(args, 5);
    const std::vector<double> keep = ReadMatchList(args, 6);
    const std::vector<double> always = ReadMatchList(args, 7);
    ForEachLive(false, [&](CInstance* instance) {
        // The always list is asked first and wins over both the keep list and the region; the keep
        // list only exempts an instance from the region test.
        if (Activation_ListMatches(*instance, always))
            SetActive(instance, false);
        else if (!Activation_ListMatches(*instance, keep) && OutsideByBox(instance, region) != inside)
            SetActive(instance, false);
    });
    // Not me has the last word, even over an entry in the always list.
    ReactivateSelf(self, notMe);
}
