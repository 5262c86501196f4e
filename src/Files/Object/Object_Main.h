// The object table: one record per object index in a hash map of 512 buckets; table order (bucket
// by bucket, insertion order within one) is ascending index order below 512 objects.
#pragma once

#include "Files/Object/Object_Class.h"
#include "Platform/MemoryManager.h"

inline constexpr int kObjectTableBuckets = 512;

// The object count: the number of object slots.
int Object_Count();
void Object_SetCount(int count);
bool Object_Exists(int index);
// Null for an index without a record.
CObject* Object_Get(int index);
// The object's name; "<undefined>" when there is no such object.
const char* Object_GetName(int index);
// The first object (in table order) of that name, exact and case-sensitive; -1 when none.
int Object_FindByName(const char* name);
// Puts a record in the table under its index (replacing one there); the count covers it.
void Object_Insert(int index, MemPtr<CObject> record);
// Sets every object's parent record from its parent index (0 to 99,999 naming an existing object).
void Object_LinkParents();
// Deletes every record and empties the table; the count becomes 0.
void Object_Reset();
