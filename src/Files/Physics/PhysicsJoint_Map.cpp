/*
 * Files joint records by id and ties each to its library joint in both directions: the record
 * holds the joint, and the joint's user data holds the record's address. Deletion by id goes
 * through the record's world, while PhysicsJoint_Forget drops only the record.
 */
#include "Files/Physics/PhysicsJoint.h"

#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Physics/Physics_Library.h"
#include "Platform/Hash.h"

namespace {
constexpr uint32_t kJointBuckets = 512;

struct JointTable {
    Hash<PhysicsJointRecord> map{kJointBuckets};
    int32_t lastId = 0;
};

// Every record goes with its joint's world, so the table is empty again before exit; it is never
// torn down by a static destructor.
JointTable& Table() {
    static JointTable* const table = MemNew<JointTable>();
    return *table;
}
} // namespace

PhysicsJointRecord* PhysicsJoint_Create(CPhysicsWorld* world, b2JointDef& definition, PhysicsJointKind kind) {
    JointTable& table = Table();
    PhysicsJointRecord* record = MemNew<PhysicsJointRecord>(PhysicsJointRecord{world, nullptr, ++table.lastId, kind});
    // The record is made before the joint because its address must be in the definition when the
    // library copies the user data.
    definition.userData.pointer = reinterpret_cast<uintptr_t>(record);
    record->joint = world->Library().CreateJoint(&definition);
    table.map.Insert(record->id, record);
    return record;
}

PhysicsJointRecord* PhysicsJoint_Find(int id) {
    return Table().map.Find(id);
}

PhysicsJointRecord* PhysicsJoint_FindByJoint(const b2Joint* joint) {
    return joint ? reinterpret_cast<PhysicsJointRecord*>(const_cast<b2Joint*>(joint)->GetUserData().pointer) : nullptr;
}

bool PhysicsJoint_Delete(int id) {
    PhysicsJointRecord* record = PhysicsJoint_Find(id);
    if (!record) return false;
    // The record must not be used after this call.
    record->world->DeleteJoint(*record);
    return true;
}

void PhysicsJoint_Forget(PhysicsJointRecord* record) {
    Table().map.Delete(record->id, HashClear::Delete);
}
