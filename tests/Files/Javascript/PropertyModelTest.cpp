// The object and property model over a loaded game with the runtime on: get, put and define with
// their attribute rules, accessors found along the chain, delete, descriptors both ways, SameValue,
// the hooks found through the prototype chain, and the Arguments hooks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Files/Code/Code_ElementStore.h"
#include "Files/Code/Code_ObjectTable.h"
#include "Files/Code/VM_Exec.h"
#include "Files/Javascript/JS_Array.h"
#include "Files/Javascript/JS_Exception.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_Runtime.h"
#include "Files/Javascript/JS_Shape.h"
#include "Files/Variable/Variable_Names.h"
#include "support/ScriptObjectWorld.h"

namespace {
using namespace tarn::test;

// Answers the real 42 whatever it is given.
void FortyTwo(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(42);
}

class PropertyModel : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world_.Load()); }

    static TNObjectBase* NewObject() {
        ScriptValue value;
        return JS_NewStandardObject(value);
    }
    static ScriptValue WithFlags(ScriptValue value, uint32_t flags) {
        value.flags = flags;
        return value;
    }
    // An accessor pair value: a getter answering 42 and no setter, or both halves given.
    static ScriptValue Accessor(uint32_t flags, TRoutine getter = FortyTwo, TRoutine setter = nullptr) {
        TNObjectBase* pair = JS_NewAccessorPair();
        const auto half = [pair](int n, TRoutine native) {
            if (!native) return;
            ScriptValue value = MakeKind(VALUE_ACCESSOR);
            value.obj = JS_CreateBuiltinFunction(native, 0, false);
            *pair->GetSlot(n) = value;
        };
        half(0, getter);
        half(1, setter);
        return WithFlags(MakeObjectValue(pair), flags);
    }
    // The map of an object made through a shape against one whose properties were added one by
    // one: the same capacity, the same slots in the same entries, the same values and attributes.
    static void ExpectSameVariables(const TNObjectBase* made, const TNObjectBase* reference) {
        ASSERT_EQ(made->map == nullptr, reference->map == nullptr);
        if (!made->map) return;
        ASSERT_EQ(made->map->Capacity(), reference->map->Capacity());
        EXPECT_EQ(made->map->Count(), reference->map->Count());
        for (uint32_t i = 0; i < made->map->Capacity(); ++i) {
            const VarMap::Entry& entry = made->map->EntryAtIndex(i);
            const VarMap::Entry& expected = reference->map->EntryAtIndex(i);
            ASSERT_EQ(entry.hash, expected.hash) << "entry " << i;
            if (!expected.hash) continue;
            EXPECT_EQ(entry.key, expected.key) << "entry " << i;
            EXPECT_EQ(entry.value->Kind(), expected.value->Kind()) << "slot " << expected.key;
            EXPECT_EQ(entry.value->flags, expected.value->flags) << "slot " << expected.key;
            EXPECT_TRUE(JS_SameValue(*entry.value, *expected.value)) << "slot " << expected.key;
        }
    }
    // A literal of (name, value) pairs (a null name: the number 5 as name) made by JS_FillLiteral,
    // against the same pairs added one by one.
    using Pairs = std::vector<std::pair<const char*, double>>;
    static void ExpectLiteralLaidOutAsAddedOneByOne(const Pairs& pairs) {
        std::vector<ScriptValue> args;
        for (const auto& [name, value] : pairs) {
            args.push_back(name ? MakeString(name) : MakeReal(5));
            args.push_back(MakeString(std::to_string(value).c_str()));
        }
        TNObjectBase* made = NewObject();
        JS_FillLiteral(made, static_cast<int>(args.size()), args.data());
        TNObjectBase* reference = NewObject();
        for (size_t i = 0; i < args.size(); i += 2) {
            const char* name = Value_GetStringText(args[i]);
            if (!name) continue;
            ScriptValue* cell = reference->GetSlot(Variable_FindOrAddSlot(reference, name));
            AssignValue(*cell, args[i + 1]);
            cell->flags = kJSAllAttributes;
        }
        ExpectSameVariables(made, reference);
        for (ScriptValue& arg : args)
            FreeValue(arg);
    }
    static ScriptValue Own(TNObjectBase* object, const char* name) {
        ScriptValue out;
        JS_GetOwnProperty(object, &out, name);
        return out;
    }
    static ScriptValue Get(TNObjectBase* object, const char* name) {
        ScriptValue out;
        JS_Get(object, &out, name);
        return out;
    }

    ScriptObjectWorld world_;
};

TEST_F(PropertyModel, PutAndDefineFollowTheAttributeRules) {
    TNObjectBase* object = NewObject();
    // A new name by put: enumerable, configurable and writable.
    JS_Put(object, MakeReal(1), "fresh", true);
    EXPECT_EQ(Own(object, "fresh").flags, kJSAllAttributes);
    // Put on an own data property keeps its attributes.
    JS_DefineOwnProperty(object, "kept", WithFlags(MakeReal(1), kJSWritable | kJSEnumerable), false);
    JS_Put(object, MakeReal(2), "kept", false);
    EXPECT_EQ(Own(object, "kept").real, 2);
    EXPECT_EQ(Own(object, "kept").flags, kJSWritable | kJSEnumerable);
    // A read-only property ignores a put, or throws under the strict flag.
    JS_DefineOwnProperty(object, "fixed", WithFlags(MakeReal(1), 0), false);
    JS_Put(object, MakeReal(2), "fixed", false);
    EXPECT_EQ(Own(object, "fixed").real, 1);
    // Undefined counts as absent for the put test: a non-writable undefined is assignable.
    JS_DefineOwnProperty(object, "empty", WithFlags(MakeUndefined(), 0), false);
    EXPECT_TRUE(JS_CanPut(object, "empty"));
    JS_Put(object, MakeReal(3), "empty", true);
    EXPECT_EQ(Own(object, "empty").real, 3);
    // A name found nowhere reads as unset, not undefined.
    EXPECT_EQ(Get(object, "nowhere").Kind(), VALUE_UNSET);
    // A non-extensible object takes no new name.
    object->objectFlags &= ~TNObjectBase::kFlagExtensible;
    EXPECT_FALSE(JS_CanPut(object, "another"));
    EXPECT_EQ(JS_DefineOwnProperty(object, "another", MakeReal(1), true), 2);
    EXPECT_EQ(JS_DefineOwnProperty(object, "another", MakeReal(1), false), 0);
}

TEST_F(PropertyModel, RedefinitionRejectsOnlyWhatAFixedPropertyForbids) {
    struct Case {
        const char* name;
        ScriptValue current;
        ScriptValue descriptor;
        int answer; // with the throw flag set
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"the same value and flags", WithFlags(MakeReal(1), 0), WithFlags(MakeReal(1), 0), 1},
        {"another value of a fixed one", WithFlags(MakeReal(1), 0), WithFlags(MakeReal(2), 0), 2},
        {"NaN again is another value", WithFlags(MakeReal(nan), 0), WithFlags(MakeReal(nan), 0), 2},
        {"fixed made configurable", WithFlags(MakeReal(1), 0), WithFlags(MakeReal(1), kJSConfigurable), 2},
        {"fixed made enumerable", WithFlags(MakeReal(1), 0), WithFlags(MakeReal(1), kJSEnumerable), 2},
        {"fixed enumerable made hidden", WithFlags(MakeReal(1), kJSEnumerable), WithFlags(MakeReal(1), 0), 1},
        {"fixed writable takes a value", WithFlags(MakeReal(1), kJSWritable),
         WithFlags(MakeReal(2), kJSWritable), 1},
        {"fixed data to accessor", WithFlags(MakeReal(1), kJSWritable), Accessor(0), 2},
        {"configurable data to accessor", WithFlags(MakeReal(1), kJSConfigurable), Accessor(kJSConfigurable),
         1},
        {"a fixed accessor takes another getter", Accessor(0), Accessor(0), 2},
        {"a configurable accessor takes another getter", Accessor(kJSConfigurable), Accessor(kJSConfigurable),
         1},
    };
    for (const Case& c : cases) {
        TNObjectBase* object = NewObject();
        ASSERT_EQ(JS_DefineOwnProperty(object, "p", c.current, true), 1) << c.name;
        EXPECT_EQ(JS_DefineOwnProperty(object, "p", c.descriptor, true), c.answer) << c.name;
        EXPECT_EQ(JS_DefineOwnProperty(object, "p", c.descriptor, false), c.answer == 2 ? 0 : 1) << c.name;
    }
}

TEST_F(PropertyModel, AnAccessorRedefinedWithNewFlagsKeepsItsPair) {
    // Sealing and freezing redefine every accessor with its own pair and fewer flags.
    TNObjectBase* object = NewObject();
    const ScriptValue pair = Accessor(kJSConfigurable | kJSEnumerable);
    ASSERT_EQ(JS_DefineOwnProperty(object, "p", pair, true), 1);
    EXPECT_EQ(JS_DefineOwnProperty(object, "p", WithFlags(pair, kJSEnumerable), true), 1);
    const ScriptValue now = Own(object, "p");
    EXPECT_EQ(now.obj, pair.obj);
    EXPECT_EQ(now.flags, kJSEnumerable);
    EXPECT_EQ(Get(object, "p").real, 42) << "the getter still answers";
}

TEST_F(PropertyModel, AccessorsAreFoundAlongTheChainAndCalledWithTheObject) {
    TNObjectBase* prototype = NewObject();
    TNObjectBase* object = NewObject();
    object->prototype = prototype;
    JS_DefineOwnProperty(prototype, "getterOnly", Accessor(kJSConfigurable), false);
    EXPECT_EQ(Get(object, "getterOnly").real, 42);
    // An inherited accessor without a setter ignores even a strict put and adds no own property.
    JS_Put(object, MakeReal(1), "getterOnly", true);
    EXPECT_FALSE(VM_PendingException().pending);
    EXPECT_EQ(Own(object, "getterOnly").Kind(), VALUE_UNSET);
    // An inherited data property that is read-only refuses the put.
    JS_DefineOwnProperty(prototype, "readOnly", WithFlags(MakeReal(1), 0), false);
    EXPECT_FALSE(JS_CanPut(object, "readOnly"));
}

TEST_F(PropertyModel, AnObjectWithoutHooksActsAsItsPrototypesKind) {
    // An Arguments-kind prototype: its hook reads the elements of the object the read started on.
    ScriptValue made;
    TNObjectBase* prototype = JS_NewStandardObject(made);
    prototype->getOwnPropertyHook = JS_ArgumentsGetOwnProperty;
    TNObjectBase* object = TNObjectBase_Alloc(2, VALUE_UNSET, false);
    object->prototype = prototype;
    TNObjectBase* store = TNObjectBase_Alloc(2, VALUE_UNDEFINED, false);
    *store->GetSlot(0) = WithFlags(MakeReal(7), kJSAllAttributes);
    *object->GetSlot(kElementStoreSlot) = MakeObjectValue(store);
    EXPECT_EQ(Get(object, "0").real, 7);
    EXPECT_EQ(Get(object, "").real, 7) << "the empty name is element 0";
    JS_Put(object, MakeReal(5), "named", false);
    EXPECT_EQ(Own(object, "named").real, 5) << "the default define serves it too";
}

TEST_F(PropertyModel, DeleteByIndexAndByName) {
    ScriptValue made;
    TNObjectBase* array = JS_NewStandardObject(made);
    array->className = "Array";
    TNObjectBase* store = TNObjectBase_Alloc(5, VALUE_UNDEFINED, false);
    for (int i = 0; i < 5; ++i)
        *store->GetSlot(i) = MakeReal(i);
    *array->GetSlot(kElementStoreSlot) = MakeObjectValue(store);
    ScriptValue result;
    JS_Delete(array, &result, "3", false);
    EXPECT_TRUE(result.Kind() == VALUE_BOOL && result.real != 0);
    EXPECT_EQ(store->GetSlot(3)->Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(store->slotCount, 5) << "the length stays";
    JS_Delete(array, &result, "7", false);
    EXPECT_EQ(result.real, 0);
    JS_Delete(array, &result, "", false);
    EXPECT_EQ(result.real, 1) << "on an Array the empty name is an ordinary, absent name";

    TNObjectBase* object = NewObject();
    JS_DefineOwnProperty(object, "fixed", WithFlags(MakeString("s"), 0), false);
    JS_Put(object, MakeString("t"), "loose", false);
    JS_Delete(object, &result, "loose", false);
    EXPECT_EQ(result.real, 1);
    EXPECT_EQ(Own(object, "loose").Kind(), VALUE_UNSET);
    JS_Delete(object, &result, "fixed", false);
    EXPECT_EQ(result.real, 0);
    EXPECT_FALSE(VM_PendingException().pending);
}

TEST_F(PropertyModel, SameValue) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ScriptValue made;
    TNObjectBase* object = JS_NewStandardObject(made);
    struct Case {
        ScriptValue a, b;
        bool same;
    };
    const Case cases[] = {
        {MakeReal(nan), MakeReal(nan), false},
        {MakeReal(0), MakeReal(-0.0), true},
        {MakeBool(true), MakeBool(true), true},
        {MakeBool(true), MakeReal(1), false},
        {MakeUndefined(), MakeUndefined(), true},
        {MakeKind(VALUE_NULL), MakeKind(VALUE_NULL), true},
        {MakeInt32(3), MakeInt32(3), true},
        {MakeObjectValue(object), MakeObjectValue(object), true},
        {MakeObjectValue(object), MakeObjectValue(NewObject()), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JS_SameValue(c.a, c.b), c.same);
    ScopedValue s(MakeString("ab"));
    ScopedValue t(MakeString("ab"));
    EXPECT_TRUE(JS_SameValue(*s, *t)) << "strings by their bytes";
}

TEST_F(PropertyModel, DescriptorsBothWays) {
    TNObjectBase* source = NewObject();
    JS_Put(source, MakeReal(1), "value", false);
    JS_Put(source, MakeBool(true), "enumerable", false);
    ScriptValue data;
    ASSERT_EQ(JS_ToPropertyDescriptor(&data, MakeObjectValue(source)), 0);
    EXPECT_EQ(data.real, 1);
    EXPECT_EQ(data.flags, kJSEnumerable) << "{value: 1, enumerable: true}: not writable, not configurable";

    ScriptValue back;
    JS_FromPropertyDescriptor(&back, WithFlags(MakeReal(5), kJSWritable | kJSConfigurable));
    ASSERT_EQ(back.Kind(), VALUE_OBJECT);
    EXPECT_EQ(Get(back.obj, "value").real, 5);
    EXPECT_EQ(Get(back.obj, "writable").real, 1);
    EXPECT_EQ(Get(back.obj, "enumerable").real, 0);
    EXPECT_EQ(Get(back.obj, "configurable").real, 1);

    TNObjectBase* accessor = NewObject();
    JS_Put(accessor, MakeObjectValue(JS_CreateBuiltinFunction(FortyTwo, 0, false)), "get", false);
    ScriptValue pair;
    ASSERT_EQ(JS_ToPropertyDescriptor(&pair, MakeObjectValue(accessor)), 0);
    EXPECT_TRUE(JS_IsAccessorPair(pair));
    EXPECT_NE(JS_AccessorHalf(pair.obj, 0), nullptr);
    EXPECT_EQ(JS_AccessorHalf(pair.obj, 1), nullptr);
    ScriptValue described;
    JS_FromPropertyDescriptor(&described, pair);
    EXPECT_EQ(Get(described.obj, "set").Kind(), VALUE_UNDEFINED);

    // Refused: a value beside a getter, a getter that is no function, a descriptor that is no object.
    JS_Put(accessor, MakeReal(1), "value", false);
    ScriptValue refused;
    EXPECT_EQ(JS_ToPropertyDescriptor(&refused, MakeObjectValue(accessor)), 1);
    TNObjectBase* badGetter = NewObject();
    JS_Put(badGetter, MakeReal(1), "get", false);
    EXPECT_EQ(JS_ToPropertyDescriptor(&refused, MakeObjectValue(badGetter)), 1);
    EXPECT_EQ(JS_ToPropertyDescriptor(&refused, MakeReal(1)), 1);
}

TEST_F(PropertyModel, ALookupAddsNoNameToTheTable) {
    TNObjectBase* object = NewObject();
    JS_Put(object, MakeReal(1), "present", false);
    ScriptValue out;
    JS_Get(object, &out, "neverSeenAnywhere");
    JS_GetOwnProperty(object, &out, "neverSeenEither");
    EXPECT_FALSE(JS_CanPut(object, "neverSeenThird") == false);
    EXPECT_EQ(Variable_FindSlot(nullptr, "neverSeenAnywhere"), -1);
    EXPECT_EQ(Variable_FindSlot(nullptr, "neverSeenEither"), -1);
    EXPECT_EQ(Variable_FindSlot(nullptr, "neverSeenThird"), -1);
}

TEST_F(PropertyModel, ArgumentsReadElementsAndTheEmptyName) {
    const ScriptValue args[] = {MakeReal(10), MakeReal(20)};
    CScriptRef* function = JS_CreateBuiltinFunction(FortyTwo, 3, false);
    ScriptValue made;
    JS_CreateArgumentsObject(made, function, 2, args, false);
    TNObjectBase* arguments = made.obj;
    EXPECT_EQ(Get(arguments, "length").real, 2);
    EXPECT_EQ(Get(arguments, "").real, 10);
    EXPECT_EQ(Get(arguments, "1").real, 20);
    EXPECT_EQ(Get(arguments, "2").Kind(), VALUE_UNDEFINED) << "declared but not passed";
    EXPECT_EQ(Own(arguments, "0").flags, kJSAllAttributes);
    EXPECT_EQ(Get(arguments, "callee").obj, function);
    JS_Put(arguments, MakeReal(5), "0", false);
    EXPECT_EQ(Get(arguments, "0").real, 5);
}

// The slots literals take their names in come from a small table by text: each answer is the name
// table's, for names met again, names sharing a table entry, names too long for one, and a name
// the table has since given another slot.
TEST_F(PropertyModel, ALiteralsNamesTakeTheSlotsTheNameTableGivesThem) {
    const std::string longName(40, 'q');
    struct Step {
        const char* name;
        int moveTo; // >= 0: the name table gives the name this slot first
    };
    const int moved = Variable_InstanceVariableCount() + 7;
    const Step steps[] = {{"a", -1},  {"a", -1},   {"axb", -1}, {"ayb", -1}, {"axb", -1},
                          {"ayb", -1}, {longName.c_str(), -1}, {longName.c_str(), -1},
                          {"a", moved}, {"a", -1}, {"", -1}};
    TNObjectBase* object = NewObject();
    for (const Step& step : steps) {
        if (step.moveTo >= 0) Variable_FindName(step.name, kScopeInstance, step.moveTo);
        const int32_t slot = JS_LiteralNameSlot(object, step.name);
        EXPECT_GE(slot, 0) << step.name;
        EXPECT_EQ(slot, Variable_FindSlot(object, step.name)) << step.name;
        if (step.moveTo >= 0) {
            EXPECT_EQ(slot, step.moveTo);
        }
    }
}

// Literals filled from the shape their names make are laid out as the same properties added one
// by one: names in either order, a repeated name, a name that is no text, the empty name, enough
// names to grow the map, names too long or too many for a shape, and a name the name table moves
// after its shape was made. Each literal is made three times among the others (its shape made, or
// found again when no other literal took its place in the table).
TEST_F(PropertyModel, ALiteralFromItsShapeIsLaidOutAsItsPropertiesAddedOneByOne) {
    const std::string longName(30, 'q');
    const std::string longer(31, 'r');
    const std::vector<Pairs> literals = {
        {{"a", 1}, {"b", 2}, {"c", 3}},
        {{"c", 3}, {"b", 2}, {"a", 1}},
        {{"a", 1}, {"a", 2}},
        {{"a", 1}, {nullptr, 2}, {"b", 3}},
        {{"", 1}, {"x", 2}},
        {{"p0", 0}, {"p1", 1}, {"p2", 2}, {"p3", 3}, {"p4", 4}, {"p5", 5}, {"p6", 6}},
        {{longName.c_str(), 1}, {longer.c_str(), 2}, {"s", 3}},
        {{"n0", 0}, {"n1", 1}, {"n2", 2}, {"n3", 3}, {"n4", 4}, {"n5", 5}, {"n6", 6}, {"n7", 7}, {"n8", 8}},
        {{"mv", 1}, {"a", 2}},
    };
    const int moved = Variable_InstanceVariableCount() + 11;
    for (int round = 0; round < 3; ++round) {
        if (round == 2) Variable_FindName("mv", kScopeInstance, moved);
        for (const Pairs& pairs : literals) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", literal of " << pairs.size());
            ExpectLiteralLaidOutAsAddedOneByOne(pairs);
        }
    }
    EXPECT_EQ(Variable_FindSlot(NewObject(), "mv"), moved);
}

// More literals than the table has entries, so that several take the same entry in turn (each
// filled by name and recorded, or made from its shape when it found its names again), some
// repeated at once, and a name moved by the name table halfway: every one is laid out as its
// properties added one by one.
TEST_F(PropertyModel, LiteralsTakingTheSameTableEntryInTurnAreLaidOutAsAddedOneByOne) {
    std::vector<std::string> names;
    for (int i = 0; i < 3 * JSShapeTable::kLiteralSites; ++i)
        names.push_back(std::string(1, static_cast<char>('A' + i % 26)) + std::to_string(i));
    const int moved = Variable_InstanceVariableCount() + 13;
    for (int round = 0; round < 4; ++round) {
        if (round == 2) Variable_FindName(names[5].c_str(), kScopeInstance, moved);
        for (size_t i = 0; i < names.size(); ++i) {
            const Pairs pairs = {{names[i].c_str(), 1.0 * i}, {"tail", 2}, {names[(i + 7) % names.size()].c_str(), 3}};
            SCOPED_TRACE(testing::Message() << "round " << round << ", literal " << i);
            for (int again = 0; again < 1 + static_cast<int>(i % 3); ++again)
                ExpectLiteralLaidOutAsAddedOneByOne(pairs);
        }
    }
    EXPECT_EQ(Variable_FindSlot(NewObject(), names[5].c_str()), moved);
}

// An Error takes its message, name, call stack and prototype link through a shape: each one made
// is laid out as the same properties added one by one, and so is the object its link holds. The
// message is the argument's text: a text as it is, a number as text, a text with a zero byte up
// to that byte.
TEST_F(PropertyModel, AnErrorIsLaidOutAsItsPropertiesAddedOneByOne) {
    TNObjectBase* prototype = JS_Runtime().errorPrototypes[kJSTypeError];
    const auto withZero = [] {
        RefString* record = RefString_Allocate(3);
        std::memcpy(record->text, "a\0b", 3);
        ScriptValue value = MakeKind(VALUE_STRING);
        value.str = record;
        return value;
    };
    const struct {
        ScriptValue argument;
        const char* message;
    } cases[] = {{MakeString("m"), "m"}, {MakeReal(5), "5"}, {withZero(), "a"}, {MakeString("m"), "m"}};
    for (const auto& [argument, message] : cases) {
        ScopedValue held(argument);
        ScriptValue error;
        JS_MakeError("TypeError", prototype, error, 1, &*held);
        TNObjectBase* reference = NewObject();
        reference->AddString("message", message, 0);
        reference->AddString("name", "TypeError", 0);
        reference->AddString("callstack", "", 0);
        const ScriptValue* madeLink = error.obj->FindMapSlot(kPrototypeSlot);
        ASSERT_TRUE(madeLink && madeLink->Kind() == VALUE_OBJECT);
        *reference->GetSlot(kPrototypeSlot) = WithFlags(MakeObjectValue(madeLink->obj), kJSHidden);
        SCOPED_TRACE(message);
        ExpectSameVariables(error.obj, reference);
        ScopedValue text(Own(error.obj, "message"));
        EXPECT_EQ(text->str->length, static_cast<int32_t>(std::strlen(message)));
        TNObjectBase* link = NewObject();
        link->AddObject("constructor", error.obj, kJSHidden);
        ExpectSameVariables(madeLink->obj, link);
        EXPECT_EQ(error.obj->prototype, prototype);
    }
}

// An Array takes its length, prototype link and element store through a shape, laid out as the
// same properties added one by one; so is the object its link holds.
TEST_F(PropertyModel, AnArrayIsLaidOutAsItsPropertiesAddedOneByOne) {
    for (int made = 0; made < 2; ++made) {
        ScriptValue value;
        TNObjectBase* array = JS_NewArray(value, 4);
        const ScriptValue* link = array->FindMapSlot(kPrototypeSlot);
        const ScriptValue* store = array->FindMapSlot(kElementStoreSlot);
        ASSERT_TRUE(link && link->Kind() == VALUE_OBJECT && store && store->Kind() == VALUE_OBJECT);
        TNObjectBase* reference = NewObject();
        reference->AddObject("length", JS_Runtime().arrayLengthAccessor, kJSHidden);
        *reference->GetSlot(kPrototypeSlot) = WithFlags(MakeObjectValue(link->obj), 0);
        *reference->GetSlot(kElementStoreSlot) = WithFlags(MakeObjectValue(store->obj), 0);
        ExpectSameVariables(array, reference);
        TNObjectBase* holder = NewObject();
        holder->AddObject("constructor", array, kJSHidden);
        ExpectSameVariables(link->obj, holder);
        EXPECT_EQ(store->obj->slotCount, 0);
        EXPECT_EQ(store->obj->slotCapacity, 4);
    }
}

// A slot's name as listings hand it out is its text, shared while the slot keeps it and made anew
// when the slot's text changes; slots past the shared range get their own text.
TEST_F(PropertyModel, ASlotsListedNameIsItsText) {
    const struct {
        int32_t slot;
        const char* text;
        bool sameRecordAsBefore;
    } steps[] = {{3, "alpha", false}, {3, "alpha", true}, {3, "beta", false}, {3, "beta", true},
                 {5, "beta", false},  {1 << 20, "far", false}, {1 << 20, "far", false}};
    const RefString* before = nullptr;
    for (const auto& [slot, text, same] : steps) {
        ScopedValue name(JS_SlotNameText(slot, text));
        ASSERT_EQ(name->Kind(), VALUE_STRING);
        EXPECT_STREQ(name->str->text, text);
        EXPECT_EQ(name->str->length, static_cast<int32_t>(std::strlen(text)));
        if (same) {
            EXPECT_EQ(name->str, before) << slot << " " << text;
        }
        before = name->str;
    }
}

} // namespace

// The interpreter's element forms (a number key on an Array) leave the Array as [[Put]] and [[Get]]
// under the index's name leave it, whatever the element, the store's room, the key or the chain.
TEST_F(PropertyModel, AnElementFormActsAsTheIndexsNamedAccess) {
    const auto elements = [](TNObjectBase* array) { return JS_ElementStore(array); };
    const auto readOnly = [](TNObjectBase* array) { JS_ElementStore(array)->slots[1].flags = kJSEnumerable; };
    const auto hole = [](TNObjectBase* array) { JS_ElementStore(array)->slots[1] = MakeKind(VALUE_UNSET); };
    const auto accessor = [](TNObjectBase* array) {
        AssignValue(JS_ElementStore(array)->slots[1], Accessor(kJSAllAttributes));
    };
    const auto full = [](TNObjectBase* array) { JS_ElementStoreSet(JS_ElementStore(array), 3, MakeReal(3)); };
    const auto fixed = [](TNObjectBase* array) { array->objectFlags &= ~TNObjectBase::kFlagExtensible; };
    const auto heldOnChain = [](TNObjectBase* array) {
        ScriptValue made;
        TNObjectBase* prototype = JS_NewArray(made, 4);
        JS_ElementStoreSet(JS_ElementStore(prototype), 3, MakeReal(9));
        JS_ElementStore(prototype)->slots[3].flags = kJSEnumerable;
        array->prototype = prototype;
    };
    const auto none = [](TNObjectBase*) {};
    const struct {
        const char* what;
        void (*setUp)(TNObjectBase*);
        double key;
        const char* name;
    } cases[] = {
        {"an element", none, 1, "1"},
        {"the length, with room", none, 3, "3"},
        {"the length, the store full", full, 4, "4"},
        {"past the length", none, 6, "6"},
        {"a hole", hole, 1, "1"},
        {"a read-only element", readOnly, 1, "1"},
        {"an accessor", accessor, 1, "1"},
        {"the length, not extensible", fixed, 3, "3"},
        {"the length, read-only along the chain", heldOnChain, 3, "3"},
        {"a fraction", none, 1.5, "1.5"},
        {"a negative index", none, -1, "-1"},
    };
    const auto made = [&](void (*setUp)(TNObjectBase*)) {
        ScriptValue value;
        TNObjectBase* array = JS_NewArray(value, 4);
        for (uint32_t i = 0; i < 3; ++i)
            JS_ElementStoreSet(elements(array), i, MakeReal(i));
        setUp(array);
        return array;
    };
    for (const auto& [what, setUp, key, name] : cases) {
        SCOPED_TRACE(what);
        TNObjectBase* byForm = made(setUp);
        TNObjectBase* byName = made(setUp);
        if (!JS_ArrayPutElement(byForm, MakeReal(key), MakeReal(7))) JS_Put(byForm, MakeReal(7), name, false);
        JS_Put(byName, MakeReal(7), name, false);
        const TNObjectBase* formStore = elements(byForm);
        const TNObjectBase* nameStore = elements(byName);
        ASSERT_EQ(formStore->slotCount, nameStore->slotCount);
        for (int32_t i = 0; i < formStore->slotCount + 2; ++i) {
            if (i < formStore->slotCount) {
                EXPECT_EQ(formStore->slots[i].Kind(), nameStore->slots[i].Kind()) << "element " << i;
                EXPECT_EQ(formStore->slots[i].flags, nameStore->slots[i].flags) << "element " << i;
            }
            ScriptValue read = MakeUndefined();
            if (!JS_ArrayGetElement(byForm, MakeReal(i), read)) continue;
            const ScopedValue held(read);
            ScopedValue expected(Get(byName, std::to_string(i).c_str()));
            EXPECT_TRUE(JS_SameValue(read, *expected)) << "element " << i;
        }
        ScopedValue formNamed(Get(byForm, name));
        ScopedValue nameNamed(Get(byName, name));
        EXPECT_TRUE(JS_SameValue(*formNamed, *nameNamed));
    }
}

// An Array reads its element store through the cell it keeps, and that cell is the one its map
// holds whatever is done to the map: the slot written, the map grown or freed.
TEST_F(PropertyModel, AnArraysKeptStoreCellIsTheCellItsMapHolds) {
    const struct {
        const char* what;
        void (*change)(TNObjectBase*);
    } cases[] = {
        {"as made", [](TNObjectBase*) {}},
        {"the slot given a number", [](TNObjectBase* array) { *array->GetSlot(kElementStoreSlot) = MakeReal(5); }},
        {"the slot given another store",
         [](TNObjectBase* array) {
             ScriptValue other;
             *array->GetSlot(kElementStoreSlot) = MakeObjectValue(JS_ElementStore(JS_NewArray(other, 2)));
         }},
        {"the map grown by twenty names",
         [](TNObjectBase* array) {
             for (int i = 0; i < 20; ++i)
                 array->AddReal(("p" + std::to_string(i)).c_str(), i, kJSAllAttributes);
         }},
        {"the map freed", [](TNObjectBase* array) { array->Clear(); }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        ScriptValue value;
        TNObjectBase* array = JS_NewArray(value, 4);
        change(array);
        const TNObjectBase* read = array;
        const ScriptValue* cell = read->FindMapSlot(kElementStoreSlot);
        EXPECT_EQ(array->ElementCell(), cell);
        EXPECT_EQ(JS_ElementStore(array), cell && cell->Kind() == VALUE_OBJECT ? cell->obj : nullptr);
    }
}

// The interpreter's in-line element read, where it answers, answers as the runtime's element read;
// it answers an Array's elements and its length itself.
TEST_F(PropertyModel, TheInlineElementReadAnswersAsTheRuntimesRead) {
    const auto none = [](TNObjectBase*) {};
    const auto hole = [](TNObjectBase* array) { JS_ElementStore(array)->slots[1] = MakeKind(VALUE_UNSET); };
    const auto accessor = [](TNObjectBase* array) {
        AssignValue(JS_ElementStore(array)->slots[1], Accessor(kJSAllAttributes));
    };
    const auto text = [](TNObjectBase* array) {
        ScopedValue held(MakeString("one"));
        JS_ElementStoreSet(JS_ElementStore(array), 1, *held);
    };
    const auto noStore = [](TNObjectBase* array) { *array->GetSlot(kElementStoreSlot) = MakeReal(5); };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        void (*setUp)(TNObjectBase*);
        ScriptValue key;
        bool inlineAnswers;
    } cases[] = {
        {"an element", none, MakeReal(1), true},
        {"a text element", text, MakeReal(1), true},
        {"the length", none, MakeReal(3), true},
        {"past the length", none, MakeReal(6), false},
        {"a hole", hole, MakeReal(1), false},
        {"an accessor", accessor, MakeReal(1), false},
        {"a fraction", none, MakeReal(1.5), false},
        {"a negative index", none, MakeReal(-1), false},
        {"not a number", none, MakeReal(nan), false},
        {"an integer key", none, MakeInt32(1), false},
        {"no store in the slot", noStore, MakeReal(1), false},
    };
    for (const auto& [what, setUp, key, inlineAnswers] : cases) {
        SCOPED_TRACE(what);
        ScriptValue value;
        TNObjectBase* array = JS_NewArray(value, 4);
        for (uint32_t i = 0; i < 3; ++i)
            JS_ElementStoreSet(JS_ElementStore(array), i, MakeReal(i));
        setUp(array);
        ScriptValue inlined = MakeUndefined();
        ScriptValue runtime = MakeUndefined();
        const bool answered = ElementStore_ReadDense(array, key, inlined);
        const ScopedValue heldInline(inlined);
        const bool runtimeAnswered = JS_ArrayGetElement(array, key, runtime);
        const ScopedValue heldRuntime(runtime);
        EXPECT_EQ(answered, inlineAnswers);
        if (!answered) continue;
        ASSERT_TRUE(runtimeAnswered);
        EXPECT_EQ(inlined.Kind(), runtime.Kind());
        EXPECT_TRUE(JS_SameValue(inlined, runtime));
    }
    ScriptValue out = MakeUndefined();
    EXPECT_FALSE(ElementStore_ReadDense(NewObject(), MakeReal(0), out)); // no Array: the runtime's read
}
