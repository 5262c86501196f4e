// The property iterator: named properties, then elements as decimal names, the enumerable mask,
// internal names, deleted properties, and a walk up the chain that lists each name once.
#include <gtest/gtest.h>

#include "Files/Code/Code_ObjectTable.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_PropertyIterator.h"
#include "Files/Variable/Variable_Names.h"
#include "support/ScriptObjectWorld.h"

namespace {
using namespace tarn::test;

// Fixture that loads a fresh world for each test, so objects can be made with the runtime in
// place. A test builds its objects by hand through Define or direct slot writes, then drains an
// iterator through Names and compares the text. Listings that depend on the map's order go through
// Sorted first.
class PropertyIterator : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world_.Load()); }

    static TNObjectBase* NewObject() {
        ScriptValue value;
        return JS_NewStandardObject(value);
    }
    // The attributes travel in the value's own flags field. The last argument is the throw flag:
    // with false, a refused definition raises nothing, and the answer is dropped here.
    static void Define(TNObjectBase* object, const char* name, uint32_t flags, double value = 1) {
        ScriptValue v = MakeReal(value);
        v.flags = flags;
        JS_DefineOwnProperty(object, name, v, false);
    }
    // Every name the iterator gives, sorted where the map's order is not the point.
    static std::vector<std::string> Names(CPropertyIterator& iterator) {
        // Runs the iterator to its end, so a second call on the same one would find nothing. Each
        // name is freed once its text is copied, since Next fills the value anew each round.
        std::vector<std::string> names;
        ScriptValue name = MakeUndefined();
        while (iterator.Next(name)) {
            names.push_back(TextOf(name));
            FreeValue(name);
        }
        return names;
    }
    static std::vector<std::string> Sorted(std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    }

    ScriptObjectWorld world_;
};

TEST_F(PropertyIterator, NamedPropertiesByMaskInternalOnesWhenAsked) {
    TNObjectBase* object = NewObject();
    Define(object, "shown", kJSAllAttributes);
    Define(object, "hidden", kJSWritable);
    Define(object, "[[PrimitiveValue]]", kJSAllAttributes);
    // Two brackets alone do not make a name internal: this one is listed even without
    // includeInternal, while "[[PrimitiveValue]]" needs it despite having the same attributes.
    Define(object, "[[", kJSAllAttributes);
    Define(object, "gone", kJSAllAttributes);
    ScriptValue deleted;
    JS_Delete(object, &deleted, "gone", false);
    {
        CPropertyIterator enumerable(object, kJSEnumerable);
        EXPECT_EQ(Sorted(Names(enumerable)), (std::vector<std::string>{"[[", "shown"}));
    }
    // A mask of 0 demands no attribute, so the merely writable "hidden" is listed too, but the
    // deleted "gone" still is not.
    CPropertyIterator every(object, 0);
    every.includeInternal = true;
    EXPECT_EQ(Sorted(Names(every)),
              (std::vector<std::string>{"[[", "[[PrimitiveValue]]", "hidden", "shown"}));
}

TEST_F(PropertyIterator, ElementsComeAfterTheNamesInIndexOrder) {
    TNObjectBase* object = NewObject();
    Define(object, "named", kJSAllAttributes);
    // All three slots start unset and only 0 and 2 are filled, leaving slot 1 as the hole.
    TNObjectBase* store = TNObjectBase_Alloc(3, VALUE_UNSET, false);
    for (int i : {0, 2}) {
        ScriptValue* element = store->GetSlot(i);
        *element = MakeReal(i);
        // Set after the assignment, which overwrites the whole value, flags included; the
        // enumerable mask tests them on elements too.
        element->flags = kJSAllAttributes;
    }
    *object->GetSlot(kElementStoreSlot) = MakeObjectValue(store);
    CPropertyIterator iterator(object, kJSEnumerable);
    EXPECT_EQ(Names(iterator), (std::vector<std::string>{"named", "0", "2"})) << "a hole is skipped";
}

TEST_F(PropertyIterator, TheChainListsEachNameOnceFromTheNearestHolder) {
    TNObjectBase* grand = NewObject();
    TNObjectBase* parent = NewObject();
    TNObjectBase* object = NewObject();
    parent->prototype = grand;
    object->prototype = parent;
    Define(grand, "far", kJSAllAttributes);
    Define(grand, "same", kJSAllAttributes, 5);
    Define(grand, "hiddenNearer", kJSAllAttributes);
    Define(parent, "middle", kJSAllAttributes);
    Define(parent, "same", kJSAllAttributes, 5);
    // Not enumerable, so not listed itself, yet it must still keep the enumerable one on grand
    // from appearing.
    Define(parent, "hiddenNearer", kJSWritable);
    Define(object, "own", kJSAllAttributes);
    Define(object, "same", kJSAllAttributes, 5);
    CPropertyIterator iterator(object, kJSEnumerable);
    iterator.walkPrototypes = true;
    std::vector<std::string> names = Names(iterator);
    // Stops the test here if names are missing, as the sort below reaches two entries in.
    ASSERT_EQ(names.size(), 4u);
    std::sort(names.begin(), names.begin() + 2); // the object's own two in the map's order
    EXPECT_EQ(names, (std::vector<std::string>{"own", "same", "middle", "far"}))
        << "same is listed once even with equal values; a hidden nearer property hides the farther one";
    ScriptValue name = MakeUndefined();
    EXPECT_FALSE(iterator.Next(name)) << "the end stays the end";
}

} // namespace
