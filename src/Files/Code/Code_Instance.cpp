#include "Files/Code/Code_Instance.h"

#include <cmath>
#include <cstdlib>

#include "Files/Code/Code_ObjectTable.h"
#include "Files/Collision/Collision_SpatialIndex.h"
#include "Files/Object/Object_Main.h"
#include "Files/Physics/Physics_Main.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Variable/Variable_Names.h"

namespace {
uint64_t g_passCounter = 0;
} // namespace

InstanceServices& Instance_Services() {
    static InstanceServices services;
    return services;
}

uint64_t& Instance_PassCounter() {
    return g_passCounter;
}

uint64_t Instance_TakePassStamp() {
    return g_passCounter++;
}

// Never torn down: instances left at process exit are not deleted in an order that could reach
// tables already gone (the room deletes its instances before the run ends).
Hash<CInstance>& Instance_IdMap() {
    static Hash<CInstance>* const map = MemNew<Hash<CInstance>>(512u);
    return *map;
}

CInstance* Instance_Find(int id) {
    return id < 0 ? nullptr : Instance_IdMap().Find(id);
}

void Instance_FreeAll() {
    Instance_IdMap().Clear(HashClear::Delete);
}

CInstance::CInstance(float px, float py, int instanceId, int index, bool addToObjectList)
    : TNObjectBase(Variable_InstanceVariableCount(), VALUE_UNSET), creationStamp(g_passCounter), x(px),
      y(py), xPrevious(px), yPrevious(py), id(instanceId), xStart(px), yStart(py) {
    movedNode.Reset(this);
    dirtyNode.Reset(this);
    iterationNode.Reset(this);
    for (int32_t& alarm : alarms)
        alarm = -1;
    SetObjectIndex(index, addToObjectList);
    ObjectTable_Add(this);
    if (Runner_Game().header.scriptObjects && Instance_Services().addAccessors)
        Instance_Services().addAccessors(this);
    objectKind = kKindInstance;
    std::free(creationTrace);
    creationTrace = nullptr;
    MemFree(creationScriptTrace);
    creationScriptTrace = nullptr;
}

CInstance::~CInstance() {
    Physics_RemoveInstanceBody(this);
    SpatialIndex_Remove(this);
    LeaveObjectLists();
    // An own list that holds it for an object it no longer names keeps no link to it either.
    if (objectList) objectList->Remove(this);
    FreeSkeletonInstance();
    ObjectTable_Remove(this);
}

// The current object's lists, and those of an object it changed from in this phase and has not
// been relinked from yet: a deleted instance must leave no node behind in either.
void CInstance::LeaveObjectLists() {
    if (object) object->RemoveInstance(this);
    if (previousObject && previousObject != object) previousObject->RemoveInstance(this);
}

// Mask, depth (when asked), solid, visible, persistent and sprite from the bound object.
void CInstance::TakeObjectValues(bool takeDepth) {
    maskIndex = object->maskIndex;
    if (takeDepth) depth = static_cast<float>(object->depth);
    solid = (object->flags & CObject::kFlagSolid) != 0;
    visible = (object->flags & CObject::kFlagVisible) != 0;
    persistent = (object->flags & CObject::kFlagPersistent) != 0;
    SetSpriteIndex(object->spriteIndex);
}

void CInstance::SetObjectIndex(int index, bool addToObjectList) {
    objectIndex = index == -1 ? 0 : index;
    if (object) object->RemoveInstance(this);
    object = Object_Get(index);
    if (!object) return;
    if (addToObjectList) object->AddInstance(this);
    TakeObjectValues(true);
    bboxDirty = true;
    SpatialIndex_MarkDirty(this);
}

void CInstance::SetSpriteIndex(int index) {
    if (index != spriteIndex) FreeSkeletonInstance();
    spriteIndex = index;
    if (std::trunc(imageIndex) >= static_cast<float>(GetImageNumber())) imageIndex = 0;
    bboxDirty = true;
    SpatialIndex_MarkDirty(this);
}

int CInstance::GetImageNumber() const {
    const CSprite* sprite = Sprite_Get(spriteIndex);
    return sprite ? sprite->frameCount : 0;
}
