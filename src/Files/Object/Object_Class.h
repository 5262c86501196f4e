// The object record: the template that instances are made from, as far as the instances need it
// (their values on binding, the parent chain and the two instance lists). The event table, the
// physics settings and the loading from the "OBJT" record come with the objects themselves.
#pragma once

#include <cstdint>

#include "Files/Runner/Runner_Text.h"
#include "Platform/List.h"

class CInstance;

class CObject {
public:
    static constexpr uint32_t kFlagSolid = 0x1;
    static constexpr uint32_t kFlagVisible = 0x2;
    static constexpr uint32_t kFlagPersistent = 0x4;
    static constexpr uint32_t kFlagCollision = 0x8;
    static constexpr uint32_t kFlagSpatialIndex = 0x10;
    static constexpr uint32_t kDefaultFlags = kFlagVisible | kFlagSpatialIndex;

    CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    // Null when it has none.
    const char* GetName() const { return name.get(); }
    // An empty text leaves no name.
    void SetName(const char* text) { name = text && *text ? Text_Copy(text) : MemText(); }

    // Appends to the own list, then to the with-descendants list of this object and of every
    // ancestor (through the parent records).
    void AddInstance(CInstance* instance);
    // Leaves the own list and the with-descendants lists up the parent chain.
    void RemoveInstance(CInstance* instance);
    // Frees the nodes of both lists; the instances stay.
    void ClearInstanceLists();
    // True when the index is among this object's parents (by parent index).
    bool HasAncestor(int index) const;

    uint32_t flags = kDefaultFlags;
    int32_t spriteIndex = -1;
    int32_t depth = 0;
    int32_t parentIndex = -1; // any negative value: none
    int32_t maskIndex = -1;   // -1: the sprite is used
    MemText name;
    int32_t index = 0;
    bool usesPhysics = false;
    CObject* parent = nullptr;                 // set by Object_LinkParents
    SLinkedList<CInstance> instances;          // own instances, in order of entry
    SLinkedList<CInstance> instancesRecursive; // of this object and of every descendant

private:
    template <typename Visit>
    void ForSelfAndAncestors(Visit&& visit);
};
