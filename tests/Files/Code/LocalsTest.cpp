#include <gtest/gtest.h>

#include <vector>

#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_Object.h"
#include "Files/Code/Code_ObjectTable.h"
#include "Files/Code/Code_Record.h"
#include "Files/Code/VM_Exec.h"
#include "Files/Code/VM_Locals.h"

namespace {

struct LocalsCase {
    int localsCount; // the code's
    int grownTo;     // slots the call's stores left it with (a store past the end grows the array)
};

// Every field a call can leave changed on its locals, set to something a new locals object lacks.
void UseAsACallWould(TNObjectBase& locals, const LocalsCase& c, const ScriptValue& text,
                     TNObjectBase* scope) {
    for (int i = 0; i < c.grownTo; ++i)
        CopyValue(*locals.GetSlot(i), i == 0 ? text : MakeReal(i + 0.5));
    locals.prototype = scope;
    locals.outerScope = scope;
    locals.className = "Other";
    locals.objectFlags = (locals.objectFlags | TNObjectBase::kFlagCaptured) & ~TNObjectBase::kFlagExtensible;
    locals.generation = 2;
}

// A locals object freed after a call and made again reads as a new one: the shape of its code's
// count, every slot unset and zero, no prototype or scope, extensible and uncaptured, registered
// under the id a new object would take, and the values the call left released.
TEST(Locals, AFreedLocalsObjectIsMadeAgainAsANewOne) {
    const std::vector<LocalsCase> cases = {{0, 1}, {1, 1}, {3, 3}, {8, 8}, {9, 9}, {2, 4}, {1, 8}};
    const int liveAtStart = Code_ObjectTable().count;
    const uint32_t collections = GC_CollectionCount();
    TNObjectBase* scope = TNObjectBase_Alloc(1, VALUE_UNSET, false);
    for (const LocalsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "locals " << c.localsCount << ", grown to " << c.grownTo);
        CCode code(-1, 0);
        code.localsCount = static_cast<uint16_t>(c.localsCount);
        const int slots = c.localsCount > 0 ? c.localsCount : 1;
        ScriptValue text = MakeString("kept by the caller");
        TNObjectBase* first = VM_NewLocals(&code);
        const int id = first->tableId;
        UseAsACallWould(*first, c, text, scope);
        GC_CollectionCount() = collections + 9;
        VM_FreeLocals(first);
        EXPECT_EQ(ObjectTable_Get(id), nullptr);
        EXPECT_EQ(text.str->refCount, 1) << "the slot's copy is released";

        TNObjectBase* again = VM_NewLocals(&code);
        EXPECT_EQ(again->tableId, id);
        EXPECT_EQ(ObjectTable_Get(id), again);
        EXPECT_EQ(again->slotCount, slots);
        EXPECT_EQ(again->slotCapacity, slots);
        for (int i = 0; i < again->slotCapacity; ++i) {
            EXPECT_EQ(again->slots[i].kind, static_cast<uint32_t>(VALUE_UNSET)) << "slot " << i;
            EXPECT_EQ(again->slots[i].i64, 0) << "slot " << i;
            EXPECT_EQ(again->slots[i].flags, 0u) << "slot " << i;
        }
        EXPECT_STREQ(again->className, "Locals");
        EXPECT_EQ(again->prototype, nullptr);
        EXPECT_EQ(again->outerScope, nullptr);
        EXPECT_EQ(again->map, nullptr);
        EXPECT_TRUE(again->IsExtensible());
        EXPECT_FALSE(again->objectFlags & TNObjectBase::kFlagCaptured);
        EXPECT_EQ(again->generation, 0);
        EXPECT_EQ(again->creationCollection, collections + 9);
        VM_FreeLocals(again);
        FreeValue(text);
    }
    ObjectTable_FreeObject(scope);
    VM_FreeLocalsPool();
    TNObjectBase_FreePool();
    GC_CollectionCount() = collections;
    EXPECT_EQ(VM_LocalsPoolCount(), 0);
    EXPECT_EQ(Code_ObjectTable().count, liveAtStart);
}

} // namespace
