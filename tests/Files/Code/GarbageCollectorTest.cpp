// The collector over builder-made games with the general-information flag 0x8000 set (and clear):
// what it frees, what its roots keep, arrays and containers included, and the shutdown.
#include <gtest/gtest.h>

#include "Builder/GameDataBuilder.h"
#include "Files/Code/Code_GC.h"
#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_Object.h"
#include "Files/Code/Code_ObjectTable.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Variable/Variable_Global.h"
#include "support/EventGame.h"

namespace {
using tarn::test::EventGame;

// Load puts this flag in the game header to switch the collector on; with flags of 0,
// GC_IsEnabled() is false.
constexpr uint32_t kScriptObjects = 0x8000;

class GarbageCollector : public ::testing::Test {
protected:
    // Returns void because the ASSERT macros leave the function with a plain return.
    void Load(bool collector) {
        ASSERT_TRUE(game_.Load(GameDataBuilder()
                                   .Header({.name = "Collected", .flags = collector ? kScriptObjects : 0u})
                                   .Objects({ObjectDef{.name = "oHolder"}})
                                   .Build()));
        ASSERT_EQ(GC_IsEnabled(), collector);
    }
    static TNObjectBase* NewObject() { return TNObjectBase_Alloc(4, VALUE_UNSET, false); }
    // Compares the pointer with the table entry and never follows it, so it can be asked about an
    // object that has been freed. The id must therefore be read before the collection.
    static bool Live(const TNObjectBase* object, int id) { return ObjectTable_Get(id) == object; }
    static void Hold(TNObjectBase* holder, int slot, const ScriptValue& value) {
        AssignValue(*holder->GetSlot(slot), value);
    }

    EventGame game_;
};

TEST_F(GarbageCollector, OffItFreesNothingAndKeepsNoRoots) {
    Load(false);
    TNObjectBase* lost = NewObject();
    const int id = lost->tableId;
    // With the collector off the push is ignored, so the root count stays 0.
    GC_PushRoot(lost);
    EXPECT_EQ(GC_RootCount(), 0);
    EXPECT_FALSE(GarbageCollect());
    EXPECT_TRUE(Live(lost, id));
    // Nothing collects the object in this mode, so the test frees it by hand.
    ObjectTable_FreeObject(lost);
}

TEST_F(GarbageCollector, ACycleThatNothingReachesIsFreedInOneCollection) {
    Load(true);
    TNObjectBase* a = NewObject();
    TNObjectBase* b = NewObject();
    // The two objects refer to each other, so each is still referenced although no root leads to
    // them. Following references from the roots is what shows them to be garbage.
    Hold(a, 0, MakeObjectValue(b));
    Hold(b, 0, MakeObjectValue(a));
    const int idA = a->tableId;
    const int idB = b->tableId;
    // Passing an object turns the call into a question about it: true means unreachable, and the
    // object is still in the table afterwards.
    EXPECT_TRUE(GarbageCollect(a)) << "unreachable, and nothing is swept when asking";
    EXPECT_TRUE(Live(a, idA));
    GarbageCollect();
    EXPECT_FALSE(Live(a, idA));
    EXPECT_FALSE(Live(b, idB));
}

TEST_F(GarbageCollector, RootsKeepWhatTheyReachThroughVariablesPrototypesAndArrays) {
    Load(true);
    TNObjectBase* global = Variable_GlobalObject();
    TNObjectBase* direct = NewObject();
    TNObjectBase* inherited = NewObject();
    TNObjectBase* inArray = NewObject();
    TNObjectBase* nested = NewObject();
    TNObjectBase* onRootStack = NewObject();
    // inherited is held by no variable; the prototype link is its one path from the global object.
    direct->prototype = inherited;
    Hold(global, 0, MakeObjectValue(direct));
    // global[1] = [inArray, [[nested]]]
    ScriptValue list = MakeUndefined();
    Array_SetValue(list, MakeObjectValue(inArray), 0);
    ScriptValue inner = MakeUndefined();
    ScriptValue innermost = MakeUndefined();
    Array_SetValue(innermost, MakeObjectValue(nested), 0);
    Array_SetValue(inner, innermost, 0);
    Array_SetValue(list, inner, 1);
    Hold(global, 1, list);
    // Clearing the locals leaves slot 1 of the global object as the holder of the arrays, so
    // inArray and nested depend on the path through that slot.
    ClearValue(list);
    ClearValue(inner);
    ClearValue(innermost);
    GC_PushRoot(onRootStack);
    // The ids are stored now because reading tableId from an object after it was swept would touch
    // freed memory.
    const std::vector<std::pair<TNObjectBase*, int>> kept = {{direct, direct->tableId},
                                                             {inherited, inherited->tableId},
                                                             {inArray, inArray->tableId},
                                                             {nested, nested->tableId},
                                                             {onRootStack, onRootStack->tableId}};
    GarbageCollect();
    for (const auto& [object, id] : kept)
        EXPECT_TRUE(Live(object, id)) << id;
    // Takes off onRootStack, the one object pushed. It is the fifth entry in kept, hence the index
    // 4 below.
    GC_PopRoot();
    GarbageCollect();
    EXPECT_FALSE(Live(onRootStack, kept[4].second)) << "off the root stack and reachable from nothing";
}

TEST_F(GarbageCollector, InstancesAndContainersAreRoots) {
    Load(true);
    CInstance* holder = game_.World().Spawn(0);
    TNObjectBase* held = NewObject();
    Hold(holder, 0, MakeObjectValue(held));
    // An instance outside the room (a kept room's) keeps what it holds too.
    CInstance* elsewhere = MemNew<CInstance>(0.0f, 0.0f, 200000, 0, false);
    TNObjectBase* heldElsewhere = NewObject();
    Hold(elsewhere, 0, MakeObjectValue(heldElsewhere));
    TNObjectBase* inGrid = NewObject();
    const int grid = DS_NewGrid(2, 2);
    // Cell (1, 1) is the far corner of the 2 by 2 grid, so the marking has to go beyond the first
    // cell.
    DS_GetGrid(grid)->SetCell(1, 1, MakeObjectValue(inGrid));
    const int ids[] = {held->tableId, heldElsewhere->tableId, inGrid->tableId};
    GarbageCollect();
    EXPECT_TRUE(Live(held, ids[0]));
    EXPECT_TRUE(Live(heldElsewhere, ids[1]));
    EXPECT_TRUE(Live(inGrid, ids[2]));
    EXPECT_TRUE(Live(holder, holder->tableId)) << "instances are never swept";
    // The grid is destroyed after the checks, since it is what kept inGrid alive.
    DS_Grids().Destroy(grid);
    MemDelete(elsewhere);
}

TEST_F(GarbageCollector, ShutdownFreesEveryObject) {
    Load(true);
    TNObjectBase* a = NewObject();
    Hold(a, 0, MakeObjectValue(NewObject()));
    // Global object, a and the unnamed object form a reachable chain, so a normal collection would
    // keep them; the shutdown frees them regardless.
    Hold(Variable_GlobalObject(), 0, MakeObjectValue(a));
    GC_FreeAllObjects();
    EXPECT_EQ(Code_ObjectTable().count, 0);
    EXPECT_EQ(Variable_GlobalObject(), nullptr);
    GC_FreeAllPools();
    // The generation records can still be read once the pools are gone, and entry 3 still carries
    // its own number.
    EXPECT_EQ(GC_Generations()[3].generation, 3);
}
} // namespace
