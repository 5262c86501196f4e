// The motion and collision passes' hooks into the instances and the collision pass.
#include "Files/Code/Code_Instance.h"
#include "Files/Collision/Collision_Pass.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Object/Object_EventLists.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_StepServices.h"

namespace {
// The collision events of the objects' handler tables, along both parent chains.
class DispatchedCollisionEvents final : public CollisionEvents {
public:
    bool HasCollisionEvent(const CObject& object, const CObject& other) override {
        int owner;
        return Object_FindEventAlongChains(&object, kEventCollision, other.index, &owner) != nullptr;
    }
    void Perform(CInstance* self, CInstance* other) override {
        PerformEventOwnObject(self, other, kEventCollision, other->objectIndex);
    }
};
} // namespace

void Step_ApplyFrictionGravity(CInstance* instance) {
    instance->ApplyFrictionGravity();
}

bool Step_StepPath(CInstance* instance) {
    return instance->StepPath();
}

void Step_HandleCollision() {
    const std::vector<CollisionPair>& pairs = Object_CollisionPairs();
    DispatchedCollisionEvents events;
    HandleCollision(pairs.data(), static_cast<int>(pairs.size()), events);
}
