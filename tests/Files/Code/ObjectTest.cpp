/*
 * Exercises script objects through their life: allocation, growth of their slots, properties,
 * copied and shared maps, and freeing. Most tests take objects from TNObjectBase_Alloc and hand
 * them back through ObjectTable_FreeObject, which keeps plain objects for the next allocation. An
 * object holds its variables either in an array of slots or in a map from a name's number to a
 * cell, and the allocation's last argument chooses which. The object table, the cell pool, the
 * name registry and the collector's settings are shared by the whole process, so each test must
 * leave them as it found them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_Object.h"
#include "Files/Code/Code_ObjectTable.h"
#include "Files/Code/Code_VarCells.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Variable/Variable_Names.h"
#include "Platform/MemoryManager.h"

namespace {

// Objects made by a test are freed by it; the fixture checks that the table and the cell pool
// end as they began, and gives the name registry a few instance names.
class ObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Variable_InitNameTables(0, 4);
        for (int i = 0; i < 4; ++i)
            Variable_FindName(kNames[i], kScopeInstance, i);
        // Both counts are baselines rather than assumed zeros, because other tests in the same
        // process use the same table and pool.
        liveAtStart_ = Code_ObjectTable().count;
        cellsAtStart_ = VarCell_InUse();
    }
    void TearDown() override {
        TNObjectBase_FreePool();
        EXPECT_EQ(Code_ObjectTable().count, liveAtStart_);
        EXPECT_EQ(VarCell_InUse(), cellsAtStart_);
        Variable_FreeNameTables();
        // Some tests turn the collector on or install a dispose hook and leave them so; without
        // this reset both would still be in force for the next test.
        Runner_Game().header.scriptObjects = false;
        TNObject_Services() = ObjectRuntimeServices{};
    }

    static constexpr const char* kNames[4] = {"hp", "name", "speed_x", "items"};
    int liveAtStart_ = 0;
    int cellsAtStart_ = 0;
};

TEST_F(ObjectTest, AVariableNeverWrittenIsAnUnsetCellThatTheMapThenHolds) {
    TNObjectBase* object = TNObjectBase_Alloc(4, VALUE_UNSET, false);
    EXPECT_EQ(object->map, nullptr);
    // FindMapSlot only looks and gives null for a variable that has no cell; GetSlot is the call
    // that makes one.
    EXPECT_EQ(object->FindMapSlot(2), nullptr);
    ScriptValue* cell = object->GetSlot(2);
    EXPECT_EQ(cell->Kind(), VALUE_UNSET);
    EXPECT_EQ(object->FindMapSlot(2), cell);
    EXPECT_EQ(object->GetSlot(2), cell) << "the same cell on the next touch";
    // The first touch makes the map with 8 places, although the object was allocated with a count
    // of 4.
    EXPECT_EQ(object->map->Capacity(), 8u);
    ObjectTable_FreeObject(object);
}

TEST_F(ObjectTest, NewObjectsStartWithTheDocumentedFields) {
    // A count other than zero shows that both stamps are taken from the counter and are not just
    // cleared fields. The fixture does not restore the counter, so the test sets it back at its
    // end.
    GC_CollectionCount() = 7;
    TNObjectBase* object = TNObjectBase_Alloc(3, VALUE_UNSET, false);
    EXPECT_EQ(object->slotCount, 3);
    EXPECT_EQ(object->slotCapacity, 3);
    EXPECT_TRUE(object->IsExtensible());
    EXPECT_EQ(object->generation, 0);
    EXPECT_EQ(object->markGeneration, 7u);
    EXPECT_EQ(object->creationCollection, 7u);
    EXPECT_EQ(object->objectKind, TNObjectBase::kKindPlain);
    EXPECT_EQ(ObjectTable_Get(object->tableId), object);
    ObjectTable_FreeObject(object);
    GC_CollectionCount() = 0;
}

TEST_F(ObjectTest, ASlotArrayTakesTheDefaultKindAndGrowsForALaterSlot) {
    TNObjectBase* object = TNObjectBase_Alloc(2, VALUE_REAL, true);
    ASSERT_NE(object->slots, nullptr);
    EXPECT_EQ(object->GetSlot(1), &object->slots[1]);
    EXPECT_EQ(object->GetSlot(1)->Kind(), VALUE_REAL);
    // An array held by a slot keeps its slot as owner when the slot array moves.
    Array_SetValue(*object->GetSlot(0), MakeReal(5), 3);
    // Slot 40 needs 41 slots, so the array grows from 2 to exactly that, and the added slots take
    // the real kind given at allocation.
    ScriptValue* past = object->GetSlot(40);
    EXPECT_EQ(past->Kind(), VALUE_REAL);
    EXPECT_EQ(object->slotCapacity, 41);
    // The array records the address of the value that holds it. If growth moved the slots without
    // rewriting that address, the owner would point into the old block. The slot is read afresh
    // here because pointers taken before the growth may be stale too.
    EXPECT_EQ(object->slots[0].arr->owner, &object->slots[0]);
    EXPECT_EQ(object->map, nullptr) << "slot arrays never fall back to the map";
    ObjectTable_FreeObject(object);
}

// Wherever arrays sit among the slots (before, inside and after the groups the walk tests at
// once), each keeps its own slot as owner when the slot array moves.
TEST_F(ObjectTest, ArraysAnywhereAmongMovedSlotsKeepTheirSlotsAsOwners) {
    struct Case {
        int32_t slots;
        std::vector<int32_t> arrays;
    };
    // Each case gives the slot count and the indexes that hold arrays. The last has no arrays, so
    // it checks that plain slots come through the move as reals.
    const std::vector<Case> cases = {
        {1, {0}}, {3, {2}}, {4, {3}}, {5, {4}}, {9, {0, 4, 5, 8}}, {12, {7}}, {13, {1, 2, 3, 12}},
        {8, {0, 1, 2, 3, 4, 5, 6, 7}}, {10, {}},
    };
    for (const Case& c : cases) {
        TNObjectBase* object = TNObjectBase_Alloc(c.slots, VALUE_REAL, true);
        for (const int32_t at : c.arrays)
            Array_SetValue(object->slots[at], MakeReal(at), 1);
        object->ResizeSlots(4096); // far past the block, so that it moves
        for (int32_t at = 0; at < c.slots; ++at) {
            const bool holds = std::find(c.arrays.begin(), c.arrays.end(), at) != c.arrays.end();
            // The kind is asserted before arr is read, since in a slot that had lost its array
            // that field would not be a usable pointer.
            ASSERT_EQ(object->slots[at].Kind(), holds ? VALUE_ARRAY : VALUE_REAL)
                << c.slots << " slots, at " << at;
            if (holds) {
                EXPECT_EQ(object->slots[at].arr->owner, &object->slots[at]) << c.slots << " slots, at " << at;
            }
        }
        ObjectTable_FreeObject(object);
    }
}

TEST_F(ObjectTest, TheTableGrowsByHalfWhenFullAndReusesTheLowestFreedId) {
    std::vector<TNObjectBase*> objects;
    const int capacity = Code_ObjectTable().capacity;
    // Filling every free place first makes the next allocation the one that must grow the table.
    // From a capacity of 100 it would go to 150, and the new object would get id 100, the first of
    // the added ones.
    while (Code_ObjectTable().count < capacity)
        objects.push_back(TNObjectBase_Alloc(0, VALUE_UNSET, false));
    EXPECT_EQ(Code_ObjectTable().capacity, capacity);
    objects.push_back(TNObjectBase_Alloc(0, VALUE_UNSET, false));
    EXPECT_EQ(Code_ObjectTable().capacity, capacity * 3 / 2);
    EXPECT_EQ(objects.back()->tableId, capacity);

    // Index 10 needs at least ten free places at the start, because the loop adds one object for
    // each free place and a single one follows.
    TNObjectBase* low = objects[3];
    const int lowId = low->tableId;
    ObjectTable_FreeObject(objects[10]);
    // Two rules meet here: the id handed out is the lowest free one, while the object is the last
    // one recycled. Freeing low after objects[10] makes both lead to the same object.
    ObjectTable_FreeObject(low);
    TNObjectBase* next = TNObjectBase_Alloc(0, VALUE_UNSET, false);
    EXPECT_EQ(next->tableId, lowId);
    EXPECT_EQ(next, low) << "the most recently freed object is handed out first";
    // The object in next is also objects[3], so the loop frees it once. objects[10] is already
    // recycled and must not be freed a second time.
    for (TNObjectBase* object : objects)
        if (object != objects[10]) ObjectTable_FreeObject(object);
}

TEST_F(ObjectTest, FreeingRecyclesPlainObjectsAndDeletesCallableOnes) {
    TNObject_Services().dispose = [](TNObjectBase* object) { object->AddReal("hp", 1, 0); };
    TNObjectBase* plain = TNObjectBase_Alloc(4, VALUE_UNSET, false);
    plain->className = "Locals";
    SetStringValue(*plain->FindOrAddProperty("name"), "kept until freed");
    // Clearing the flag lets the second allocation prove that it is set again; otherwise a
    // recycled object would silently drop the properties given to it.
    plain->objectFlags &= ~TNObjectBase::kFlagExtensible;
    const int recycled = TNObjectBase_FreeCount();
    ObjectTable_FreeObject(plain);
    // Reading the object after its release works only because a plain object is kept for reuse.
    // The same reads on the callable object below would touch deleted memory, so only the count is
    // checked there.
    EXPECT_EQ(plain->tableId, -1);
    EXPECT_EQ(plain->className, nullptr);
    EXPECT_EQ(plain->map, nullptr) << "cleared, the dispose hook's write included";
    EXPECT_EQ(TNObjectBase_FreeCount(), recycled + 1);

    TNObjectBase* again = TNObjectBase_Alloc(2, VALUE_UNSET, false);
    EXPECT_EQ(again, plain);
    EXPECT_TRUE(again->IsExtensible()) << "a recycled object takes properties like a new one";
    EXPECT_EQ(again->slotCount, 2);
    ObjectTable_FreeObject(again);

    ScriptValue ref;
    CreateScriptRefValue(ref);
    EXPECT_EQ(ref.obj->objectKind, TNObjectBase::kKindCallable);
    EXPECT_GE(ref.obj->tableId, 0);
    ObjectTable_FreeObject(ref.obj);
    // The count went up by one for plain, down when it was reused and up again when it was freed,
    // and the callable object adds nothing to it.
    EXPECT_EQ(TNObjectBase_FreeCount(), recycled + 1) << "callable objects are deleted, not recycled";
}

TEST_F(ObjectTest, PropertySettersStoreKindAndAttributesOnlyOnExtensibleObjects) {
    TNObjectBase* object = TNObjectBase_Alloc(4, VALUE_UNSET, false);
    object->AddInt("hp", 12, 7);
    object->AddBool("speed_x", true, 1);
    object->AddString("name", "Ana", 2);
    const ScriptValue* hp = object->FindProperty("hp");
    // There is no integer property: AddInt stores 12 as the real 12.0, with its last argument kept
    // as the value's flags.
    EXPECT_EQ(hp->Kind(), VALUE_REAL);
    EXPECT_EQ(hp->real, 12.0);
    EXPECT_EQ(hp->flags, 7u);
    EXPECT_EQ(object->FindProperty("speed_x")->Kind(), VALUE_BOOL);
    EXPECT_STREQ(Value_GetStringText(*object->FindProperty("name")), "Ana");
    EXPECT_TRUE(object->HasProperty("name"));
    EXPECT_FALSE(object->HasProperty("items")) << "a slot that exists only as unset is not a property";
    EXPECT_EQ(object->FindProperty("never_named"), nullptr);

    // From here the setters do nothing and raise nothing, both for a property that exists and for
    // a new name. The check must come before the name is looked up, or fresh_name would gain a
    // number in the registry.
    object->objectFlags &= ~TNObjectBase::kFlagExtensible;
    object->AddReal("hp", 99, 0);
    object->AddValue("fresh_name", MakeReal(1), 0);
    EXPECT_EQ(object->FindProperty("hp")->real, 12.0);
    EXPECT_EQ(Variable_Instance_Find("fresh_name"), -1) << "nothing happens, not even a new slot";
    ObjectTable_FreeObject(object);
}

TEST_F(ObjectTest, AddValueSharesAStringAndSurvivesAssigningAPropertyToItself) {
    TNObjectBase* object = TNObjectBase_Alloc(4, VALUE_UNSET, false);
    object->AddString("name", "shared", 0);
    ScriptValue* name = object->FindProperty("name");
    RefString* record = name->str;
    // Replacing a value releases its old string. If that came before the new reference was taken,
    // the count would fall from 1 to 0 and free the very record about to be stored.
    object->AddValue("name", *name, 3); // the source is the slot being replaced
    EXPECT_EQ(object->FindProperty("name")->str, record);
    EXPECT_EQ(record->refCount, 1);
    EXPECT_EQ(object->FindProperty("name")->flags, 3u);
    ObjectTable_FreeObject(object);
}

TEST_F(ObjectTest, CopyVariablesMakesIndependentCellsAndNamesShareOneSlotEverywhere) {
    TNObjectBase* source = TNObjectBase_Alloc(4, VALUE_UNSET, false);
    TNObjectBase* copy = TNObjectBase_Alloc(4, VALUE_UNSET, false);
    copy->AddReal("items", 3, 0);
    source->AddString("name", "copied", 0);
    // This name is not among the fixture's, so it gets its number on this first write. The number
    // belongs to the name and not to the object, which is why both objects report the same one
    // below.
    source->AddReal("added_later", 5, 0);
    copy->CopyVariablesFrom(*source);
    EXPECT_NE(copy->FindProperty("name"), source->FindProperty("name"));
    // The cells are separate but the string record is shared by reference count, so freeing one
    // object gives up one reference and leaves the other's text alone.
    EXPECT_EQ(copy->FindProperty("name")->str, source->FindProperty("name")->str);
    EXPECT_EQ(copy->FindProperty("added_later")->real, 5.0);
    EXPECT_EQ(copy->FindMapSlot(Variable_Instance_Find("items")), nullptr)
        << "the copy replaces its variables";
    EXPECT_EQ(Variable_FindSlot(copy, "added_later"), Variable_FindSlot(source, "added_later"));
    ObjectTable_FreeObject(copy);
    ObjectTable_FreeObject(source);
}

TEST_F(ObjectTest, ObjectsSharingAMapReadItUntilTheirOwnWriteAndOutliveItsRelease) {
    auto* pattern = MemNew<TNObjectBase>(0, VALUE_UNSET);
    pattern->AddReal("hp", 5, 1);
    {
        TNObjectBase writer(0, VALUE_UNSET);
        TNObjectBase reader(0, VALUE_UNSET);
        writer.ShareMapOf(*pattern);
        reader.ShareMapOf(*pattern);
        // The release must follow the sharing, since the two objects are then what keeps the
        // pattern alive. The pointer is not used after this.
        TNObjectBase::ReleasePattern(pattern); // freed with the last object that reads it
        const int hp = Variable_Instance_Find("hp");
        const int speed = Variable_Instance_Find("speed_x");
        EXPECT_TRUE(writer.HasProperty("hp"));
        writer.AddReal("hp", 7, 1);
        // This name is new to the map, so a write that reached the shared one would show up in the
        // reader as an extra variable.
        writer.AddReal("speed_x", 2, 1);
        EXPECT_EQ(writer.FindProperty("hp")->real, 7.0);
        EXPECT_EQ(writer.FindProperty("speed_x")->real, 2.0);
        EXPECT_EQ(std::as_const(reader).FindMapSlot(hp)->real, 5.0) << "the write went to a copy";
        EXPECT_EQ(std::as_const(reader).FindMapSlot(speed), nullptr);
        EXPECT_EQ(reader.FindMapSlot(hp)->flags, 1u);
    }
    // The fixture finds every cell back in the pool: the pattern's went with the last reader.
}

// A new object's first cells live in its own block and the rest come from the cell pool: with
// either kind or both, added one by one or copied from a pattern, every value reads back, each
// object's cells are its own, and freeing releases them all (the string held by the test is
// back to its one reference) so that the recycled object starts empty again.
TEST_F(ObjectTest, AnObjectsCellsInItsBlockOrThePoolHoldTheirValuesUntilFreed) {
    ScriptValue kept = MakeString("held by every cell");
    // The counts cover a single cell, a block exactly full, the first cell that must come from the
    // pool, and a larger mix.
    for (const int count : {1, TNObjectBase::kRoomCells, TNObjectBase::kRoomCells + 1, 9}) {
        SCOPED_TRACE(testing::Message() << count << " variables");
        const int cellsBefore = VarCell_InUse();
        TNObjectBase* object = TNObjectBase_Alloc(0, VALUE_UNSET, false);
        for (int slot = 0; slot < count; ++slot)
            AssignValue(*object->GetSlot(slot), slot % 2 ? kept : MakeReal(slot));
        // Only the cells beyond the block's room are counted by the pool: if the room were 4, then
        // 9 variables would take 5 from it.
        EXPECT_EQ(VarCell_InUse() - cellsBefore, std::max(0, count - TNObjectBase::kRoomCells));
        TNObjectBase* copy = TNObjectBase_Alloc(0, VALUE_UNSET, false);
        // The copy is made before slot 0 is overwritten, so it must still read 0 there while the
        // object reads -1. The overwrite is a plain assignment, which suits a slot that holds a
        // real and has nothing to release.
        copy->CloneMapOf(*object);
        *object->GetSlot(0) = MakeReal(-1);
        for (const TNObjectBase* made : {std::as_const(object), std::as_const(copy)}) {
            for (int slot = 0; slot < count; ++slot) {
                const ScriptValue* cell = made->FindMapSlot(slot);
                ASSERT_NE(cell, nullptr) << slot;
                if (slot % 2) {
                    EXPECT_EQ(cell->str, kept.str) << slot;
                } else {
                    EXPECT_EQ(cell->real, made == object && slot == 0 ? -1.0 : slot) << slot;
                }
            }
        }
        // Odd slots hold the string, so 9 variables give 4 references in each object; with the
        // test's own that makes 1 + 2 * 4 = 9. A single variable leaves the count at 1.
        EXPECT_EQ(kept.str->refCount, 1 + 2 * (count / 2));
        ObjectTable_FreeObject(copy);
        // The object is freed after the copy so that it is the next one handed out.
        ObjectTable_FreeObject(object);
        EXPECT_EQ(kept.str->refCount, 1);
        EXPECT_EQ(VarCell_InUse(), cellsBefore);
        TNObjectBase* again = TNObjectBase_Alloc(0, VALUE_UNSET, false);
        EXPECT_EQ(again, object);
        EXPECT_EQ(again->map, nullptr);
        EXPECT_EQ(again->GetSlot(0)->Kind(), VALUE_UNSET) << "a recycled object's first cell is new";
        ObjectTable_FreeObject(again);
    }
    FreeValue(kept);
}

TEST_F(ObjectTest, LocalsObjectsAndTheRootStack) {
    TNObjectBase* locals = CreateLocalsObject(3);
    EXPECT_STREQ(locals->className, "Locals");
    EXPECT_EQ(locals->slotCount, 3);
    ObjectTable_FreeObject(locals);

    GC_PushRoot(locals);
    EXPECT_EQ(GC_RootCount(), 0) << "push does nothing while the collector is off";
    Runner_Game().header.scriptObjects = true;
    {
        GCRootScope scope(locals);
        EXPECT_EQ(GC_TopRoot(), locals);
    }
    EXPECT_EQ(GC_RootCount(), 0);
    // Popping an empty stack leaves the count at 0 and does not take it below.
    GC_PopRoot();
    EXPECT_EQ(GC_RootCount(), 0);
}

// This test runs without the fixture, so it compares the pool's count with its own starting value.
TEST(VarCellPoolTest, CellsComeFromPagesAndGoBackOnFree) {
    const int inUse = VarCell_InUse();
    ScriptValue* a = VarCell_Alloc();
    ScriptValue* b = VarCell_Alloc();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u);
    EXPECT_EQ(VarCell_InUse(), inUse + 2);
    VarCell_Free(a);
    VarCell_Free(b);
    EXPECT_EQ(VarCell_InUse(), inUse);
    EXPECT_EQ(VarCell_Alloc(), b) << "the last cell freed is the next one handed out";
    // The cell taken by the check above is given back, or the count below would be one too high.
    VarCell_Free(b);
    ScriptValue foreign{};
    VarCell_Free(&foreign); // not a cell of the pool: ignored
    EXPECT_EQ(VarCell_InUse(), inUse);
    VarCell_Check();
}

} // namespace
