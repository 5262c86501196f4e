// The object table: one record per object index in a hash map of 512 buckets; table order (bucket
// by bucket, insertion order within one) is ascending index order below 512 objects.
#pragma once

#include <cstdint>

#include "Files/Object/Object_Class.h"
#include "Files/Runner/Runner_Form.h"
#include "Platform/MemoryManager.h"

inline constexpr int kObjectTableBuckets = 512;

// Changes whenever a record leaves the table: a walk over a record's lists that ran events stops
// when it changed.
inline uint32_t& Object_TableGeneration() {
    static uint32_t generation = 0;
    return generation;
}
// Changes whenever an object may find a different handler for an event: a record entering or
// leaving the table, the object count changing, a handler made, its code cleared or every handler
// cleared, the event lists rebuilt (after a parent changed). A walk that found an object's handler
// once finds it again when this changed.
inline uint32_t& Object_HandlerGeneration() {
    static constinit uint32_t generation = 0;
    return generation;
}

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
// Deletes every record and empties the table; the count becomes 0 (the full walk's reset).
void Object_Reset();
// The same at shutdown.
void Object_FreeAll();

// The "OBJT" chunk loader: the count, then every record that is there under its index, each with
// its event table; then the parents are linked. A record that does not fit the file refuses it.
void Object_Load(const GameChunk& chunk);
// Logs the objects, prepares every event with the event globals set, links the parents. False
// when an event cannot be prepared.
bool Object_Prepare();
// object_add: an empty object named "__newobject" and the count, under the count as its index;
// returns the index. The event lists are not rebuilt.
int Object_Add();
// object_delete: the record leaves the table and is destroyed. Its instances keep their object
// index but no record; its descendants lose their parent record. True.
bool Object_Delete(int index);
// Empties the two instance lists of every object (before a saved game is applied).
void Object_ClearAllInstanceLists();
// Bit 31 of the sprite words that carried it (shown by the debug overlay).
uint32_t Object_SpriteFlagWord();
void Object_NoteSpriteFlag(uint32_t bit);
