// Object, the global functions and cv from C++: the Object constructor's and functions' edge cases
// (isSealed and isFrozen over every own property, enumerable or not), parseInt without a 32-bit
// wrap, parseFloat's ES5 literal, and cv: every registry builtin in registry order with its count,
// a later duplicate winning, constants as data and global variables as accessors, no prototypes,
// and registry builtins handed only instances as self and other.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Files/Code/Code_Constant.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Javascript/JS_Array.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_Global.h"
#include "Files/Variable/Variable_Names.h"
#include "support/ErrorCapture.h"
#include "support/ScriptObjectWorld.h"

namespace {
using namespace tarn::test;

// What RecordSelf saw of its calls. It has to live at file scope, because a registered native is a
// plain function pointer and can carry no state of its own. A test sets seen back to {} before
// each call it wants to judge, or the count and the pointers of the previous one would still be
// there.
struct SelfSeen {
    int calls = 0;
    CInstance* self = nullptr;
    CInstance* other = nullptr;
} seen;

// Registered as "recordSelf" with count 0. It keeps the raw self and other pointers, null
// included, so that a test can compare them with the instance it called on.
void RecordSelf(ScriptValue& result, CInstance* self, CInstance* other, int, ScriptValue*) {
    ++seen.calls;
    seen.self = self;
    seen.other = other;
    result = MakeReal(1);
}
// First and Second share the signature of a registry builtin and are both registered as "twice".
// Their addresses tell which of the two entries a function object in cv was made from.
void First(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(1);
}
void Second(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(2);
}
// Stands in as getter, setter and plain function alike. It ignores its arguments, so a write
// through an accessor made of it changes nothing and a read gives "T".
void TextT(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    SetStringValue(result, "T");
}

// A loaded world with one object and one room, seen from C++: the helpers look functions up by
// name on the global object, on Object or on its prototype and call them as a script would. SetUp
// must have finished before any helper is used, since they go through the cached pointers.
class ObjectAndGlobal : public ::testing::Test {
protected:
    void SetUp() override {
        Code_Constant_Init(); // as the engine's start-up has it before a game loads
        // The three entries go into the registry before the load, so that cv has them when the
        // tests look there.
        Function_Add("recordSelf", RecordSelf, 0, true);
        Function_Add("twice", First, 2, true);
        // The same name again with another function and count -1, so both the winning function and
        // its "length" can be told from the first entry's 2.
        Function_Add("twice", Second, -1, true);
        // A fatal failure here leaves SetUp, and gtest then skips the test body, so the pointers
        // set below are not used while still null.
        ASSERT_TRUE(world_.Load({}, [](GameDataBuilder& builder) {
            builder.Objects({ObjectDef{.name = "oThing"}}).Rooms({RoomDef{.name = "rOne"}});
        }));
        global_ = Variable_GlobalObject();
        object_ = Get(global_, "Object").obj;
        // Only a value that JS_FunctionOf accepts can be called, and the construct helper further
        // down reads a hook from that function, so this is settled before any test runs.
        ASSERT_NE(JS_FunctionOf(MakeObjectValue(object_)), nullptr);
        prototype_ = Get(object_, "prototype").obj;
    }

    // Reads like a script does: inherited properties are found and a getter is run. A property
    // that is nowhere on the chain comes back with kind VALUE_UNSET, which is not the same as
    // undefined, and the tests rely on that difference to see that nothing was defined.
    static ScriptValue Get(TNObjectBase* object, const char* name) {
        ScriptValue out = MakeUndefined();
        JS_Get(object, &out, name);
        return out;
    }
    // holder.name(args) with self as this.
    static ScriptValue Call(TNObjectBase* self, TNObjectBase* holder, const char* name,
                            std::vector<ScriptValue> args = {}) {
        ScriptValue result = MakeUndefined();
        // The function is looked up on holder while self becomes this, so the two may differ. The
        // arguments are a copy of the caller's vector, which gives the call a writable array of
        // its own.
        JS_CallValue(self, result, Get(holder, name), static_cast<int>(args.size()), args.data());
        return result;
    }
    // For the functions that sit on the constructor itself, such as keys or freeze, with the
    // constructor as this.
    ScriptValue Object(const char* name, std::vector<ScriptValue> args) { return Call(object_, object_, name, args); }
    // Takes the function straight from Object.prototype and not from self, so an override nearer
    // to self is passed by: toString on an Array gives "[object Array]" here and not its joined
    // elements. self must hold an object.
    ScriptValue Proto(const ScriptValue& self, const char* name, std::vector<ScriptValue> args = {}) {
        return Call(self.obj, prototype_, name, args);
    }
    // A plain object with the properties (flags 7, or those given).
    static ScriptValue Plain(const std::vector<std::pair<const char*, uint32_t>>& properties = {}) {
        ScriptValue made;
        TNObjectBase* object = JS_NewStandardObject(made);
        // Values are numbered in list order: {a, b, hidden} become 1, 2 and 3. A single property
        // therefore holds 1, which later checks use as the untouched value.
        double n = 1;
        for (const auto& [name, flags] : properties)
            object->AddReal(name, n++, flags);
        return made;
    }
    // An ordinary object with the given fields. It serves both as one property descriptor and,
    // nested, as the map from names to descriptors that create and defineProperties take.
    static ScriptValue Descriptor(const std::vector<std::pair<const char*, ScriptValue>>& fields) {
        ScriptValue made;
        TNObjectBase* object = JS_NewStandardObject(made);
        // All attributes include enumerable, which the nested use needs: defineProperties goes
        // through the enumerable own properties of its second argument.
        for (const auto& [name, value] : fields)
            object->AddValue(name, value, kJSAllAttributes);
        return made;
    }
    // A result as text: an Array as its elements in brackets, another object as its class in
    // braces, an object value holding none as "none", anything else by ToString. Released.
    static std::string Show(ScriptValue value) {
        std::string shown;
        // The null test comes first because both branches after it read through value.obj.
        if (value.Kind() == VALUE_OBJECT && !value.obj) {
            shown = "none";
        } else if (value.Kind() == VALUE_OBJECT && !JS_IsArray(value.obj)) {
            shown = std::string("{") + (value.obj->className ? value.obj->className : "") + "}";
        } else {
            // Primitives and Arrays both get here. ToString of an Array joins its elements with
            // commas, so keys a and b read "a,b" and, with the brackets added below, "[a,b]"; an
            // empty Array gives "[]".
            ScriptValue text = MakeUndefined();
            JS_ToString(text, value);
            shown = TextOf(text);
            FreeValue(text);
            if (value.Kind() == VALUE_OBJECT) shown = "[" + shown + "]";
        }
        // The value is released only after its kind was last read. A caller that shows a value it
        // holds has to do so as its last use of it.
        FreeValue(value);
        return shown;
    }

    // A string the fixture releases at the end.
    ScriptValue Str(const char* text) { return strings_.emplace_back(MakeString(text)); }
    // Runs before the members are destroyed, so world_ still exists while the strings and the
    // constant table are released. It also runs when SetUp failed halfway.
    void TearDown() override {
        for (ScriptValue& text : strings_)
            FreeValue(text);
        Code_Constant_Free();
    }

    // Filled by Str. Str returns its value by value and not a reference into this vector, so later
    // growth does not disturb strings already handed out.
    std::vector<ScriptValue> strings_;
    ScriptObjectWorld world_;
    // Borrowed from the loaded game: the fixture looks them up once and does not free them.
    TNObjectBase* global_ = nullptr;
    TNObjectBase* object_ = nullptr;
    TNObjectBase* prototype_ = nullptr;
};

// Cases whose result is a single value, run without any error being raised. The objects made up
// front are shared between the cases, so a case that changes an object mostly builds one of its
// own.
TEST_F(ObjectAndGlobal, ObjectAnswersItsEdgeCases) {
    // Flags 7 give a property all three attributes. With 1 it is enumerable but neither writable
    // nor configurable, and with 6 it is writable and configurable but left out of keys.
    const ScriptValue three = Plain({{"a", 7}, {"b", 1}, {"hidden", 6}});
    const ScriptValue p = Plain({{"inherited", 7}});
    const ScriptValue arrayValue = Call(global_, global_, "Array", {Str("x"), Str("y")});
    ScriptValue accessor = Plain();
    TNObjectBase* pair = JS_CreateNativeAccessor(TextT, TextT);
    // The accessor goes in through the same define path that scripts use, and 1 is the answer for
    // a definition that was accepted.
    ASSERT_EQ(JS_DefineOwnProperty(accessor.obj, "t", MakeObjectValue(pair), false), 1);
    // A function object and not a pair: this is what the "get" field of a descriptor takes.
    CScriptRef* getter = JS_CreateBuiltinFunction(TextT, 0, false);
    // Does what "new Object(...)" does by calling the constructor's hook directly, with the
    // constructor as self and no other. The cases can so tell construction from a plain call of
    // Object.
    const auto construct = [this](std::vector<ScriptValue> args) {
        ScriptValue result = MakeUndefined();
        CScriptRef* constructor = JS_FunctionOf(MakeObjectValue(object_));
        constructor->constructHook(result, Instance_AsSelf(object_), nullptr, static_cast<int>(args.size()),
                                   args.data());
        return result;
    };
    // Names are listed in the order of the object's map: sorted here.
    const auto sorted = [](const ScriptValue& array) { return Call(array.obj, array.obj, "sort"); };
    const auto keysOf = [&](const ScriptValue& o) { return sorted(Object("keys", {o})); };
    // Each case is a function and not a ready value, so that its work happens inside the loop,
    // under that case's own error capture.
    const struct {
        const char* what;
        std::function<ScriptValue()> run;
        const char* expected;
    } cases[] = {
        {"Object()", [&] { return Call(global_, global_, "Object"); }, "{Object}"},
        {"Object(null)", [&] { return Call(global_, global_, "Object", {MakeKind(VALUE_NULL)}); }, "{Object}"},
        {"Object(5)", [&] { return Call(global_, global_, "Object", {MakeReal(5)}); }, "{Number}"},
        {"new Object(true)", [&] { return construct({MakeBool(true)}); }, "{Boolean}"},
        {"new Object(1, 2)", [&] { return construct({MakeReal(1), MakeReal(2)}); }, "{Number}"},
        {"new Object(o) is o", [&] { return MakeBool(construct({three}).obj == three.obj); }, "true"},
        {"new Object(undefined)", [&] { return construct({MakeUndefined()}); }, "{Object}"},
        {"keys", [&] { return keysOf(three); }, "[a,b]"},
        {"getOwnPropertyNames", [&] { return sorted(Object("getOwnPropertyNames", {three})); }, "[a,b,hidden]"},
        {"keys of an Array", [&] { return keysOf(arrayValue); }, "[0,1]"},
        {"isPrototypeOf", [&] { return Proto(p, "isPrototypeOf", {Object("create", {p})}); }, "true"},
        {"isPrototypeOf of a primitive", [&] { return Proto(p, "isPrototypeOf", {MakeReal(1)}); }, "false"},
        {"create(p) inherits", [&] { return Get(Object("create", {p}).obj, "inherited"); }, "1"},
        {"create(null) has none", [&] { return Object("getPrototypeOf", {Object("create", {MakeKind(VALUE_NULL)})}); },
         "none"},
        {"create(p, undefined)", [&] { return keysOf(Object("create", {p, MakeUndefined()})); }, "[]"},
        {"create(p, {a: {value: 1}}) on the new object",
         [&] {
             const ScriptValue made =
                 Object("create", {p, Descriptor({{"a", Descriptor({{"value", MakeReal(1)}, {"enumerable", MakeBool(true)}})}})});
             // Packs two checks into one number: 1 * 10 for the value on the new object, plus 1
             // when p has no "a". Had the property landed on p, the new object would still inherit
             // 1, and the result would be 10 and not 11.
             return MakeReal(Get(made.obj, "a").real * 10 + (Get(p.obj, "a").Kind() == VALUE_UNSET));
         },
         "11"},
        {"getPrototypeOf(Object.prototype)", [&] { return Object("getPrototypeOf", {MakeObjectValue(prototype_)}); },
         "none"},
        {"toString of an Array", [&] { return Proto(arrayValue, "toString"); }, "[object Array]"},
        {"toString of Object.prototype", [&] { return Proto(MakeObjectValue(prototype_), "toString"); },
         "[object [[Object]]]"},
        {"toLocaleString calls toString", [&] { return Proto(arrayValue, "toLocaleString"); }, "x,y"},
        {"valueOf", [&] { return MakeBool(Proto(three, "valueOf").obj == three.obj); }, "true"},
        {"hasOwnProperty own", [&] { return Proto(three, "hasOwnProperty", {Str("hidden")}); }, "true"},
        {"hasOwnProperty inherited", [&] { return Proto(Object("create", {p}), "hasOwnProperty", {Str("inherited")}); },
         "false"},
        {"hasOwnProperty of an element", [&] { return Proto(arrayValue, "hasOwnProperty", {MakeReal(1)}); }, "true"},
        {"propertyIsEnumerable hidden", [&] { return Proto(three, "propertyIsEnumerable", {Str("hidden")}); },
         "false"},
        {"propertyIsEnumerable missing", [&] { return Proto(Plain(), "propertyIsEnumerable", {Str("x")}); },
         "false"},
        {"getOwnPropertyDescriptor missing", [&] { return Object("getOwnPropertyDescriptor", {three, Str("missing")}); },
         "undefined"},
        {"getOwnPropertyDescriptor data",
         [&] { return keysOf(Object("getOwnPropertyDescriptor", {three, Str("b")})); },
         "[configurable,enumerable,value,writable]"},
        {"getOwnPropertyDescriptor writable", [&] {
             // "hidden" has flags 6: not enumerable, yet writable, so the descriptor must report
             // the two apart.
             return Get(Object("getOwnPropertyDescriptor", {three, Str("hidden")}).obj, "writable"); },
         "true"},
        {"getOwnPropertyDescriptor accessor",
         [&] { return keysOf(Object("getOwnPropertyDescriptor", {accessor, Str("t")})); },
         "[configurable,enumerable,get,set]"},
        {"defineProperty with a getter",
         [&] {
             const ScriptValue o = Plain();
             Object("defineProperty", {o, Str("g"), Descriptor({{"get", MakeObjectValue(getter)}})});
             return Get(o.obj, "g");
         },
         "T"},
        {"defineProperty answers O", [&] {
             const ScriptValue o = Plain();
             return MakeBool(Object("defineProperty", {o, Str("v"), Descriptor({{"value", MakeReal(2)}})}).obj == o.obj);
         },
         "true"},
        {"isExtensible", [&] { return Object("isExtensible", {Plain()}); }, "true"},
        {"preventExtensions refuses a new property",
         [&] {
             const ScriptValue o = Object("preventExtensions", {Plain()});
             // A put with false as its last argument is not strict: the refusal is silent, and the
             // loop's check for zero errors covers that too. The strict form of a refused put is
             // tested with the errors below.
             JS_Put(o.obj, MakeReal(1), "n", false);
             return MakeBool(Object("isExtensible", {o}).real == 0 && Get(o.obj, "n").Kind() == VALUE_UNSET);
         },
         "true"},
        {"seal keeps values writable",
         [&] {
             const ScriptValue o = Object("seal", {Plain({{"a", 7}})});
             // Sealing takes away configurable but leaves writable, so the old value 1 gives way
             // to 5.
             JS_Put(o.obj, MakeReal(5), "a", false);
             return Get(o.obj, "a");
         },
         "5"},
        {"sealed, not frozen", [&] {
             const ScriptValue o = Object("seal", {Plain({{"a", 7}})});
             // Tens digit for isSealed, units digit for isFrozen: sealed and still writable gives
             // 1 * 10 + 0 = 10, while a frozen object would give 11.
             return MakeReal(Object("isSealed", {o}).real * 10 + Object("isFrozen", {o}).real); },
         "10"},
        {"frozen", [&] { return Object("isFrozen", {Object("freeze", {Plain({{"a", 7}, {"b", 0}})})}); }, "true"},
        {"a frozen accessor stays an accessor", [&] {
             // Freezes the shared accessor object, so a case that needs it unfrozen has to come
             // earlier in the table. Had freezing turned the property into data, the getter would
             // no longer answer "T".
             const ScriptValue o = Object("freeze", {accessor});
             return Get(o.obj, "t"); },
         "T"},
        {"an empty non-extensible object is frozen", [&] { return Object("isFrozen", {Object("preventExtensions", {Plain()})}); },
         "true"},
        // Every own property counts: a non-enumerable configurable (or writable) one keeps the
        // object from being sealed (or frozen).
        {"hidden configurable: not sealed",
         [&] { return Object("isSealed", {Object("preventExtensions", {Plain({{"hidden", 6}})})}); }, "false"},
        {"hidden writable: not frozen",
         [&] {
             // Sealing makes "hidden" non-configurable but leaves it writable, so the answer is
             // 10. A check that looked at enumerable properties alone would find nothing writable
             // and give 11.
             const ScriptValue o = Object("seal", {Plain({{"hidden", 6}})});
             return MakeReal(Object("isSealed", {o}).real * 10 + Object("isFrozen", {o}).real);
         },
         "10"},
        {"an extensible object is not sealed", [&] { return Object("isSealed", {Plain()}); }, "false"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, so an error is counted against the case that raised it.
        // Show runs under it as well, which brings the conversion to text into the check.
        ErrorCapture errors;
        EXPECT_EQ(Show(c.run()), c.expected) << c.what;
        EXPECT_EQ(errors.Count(), 0) << c.what << ": " << errors.LastMessage();
    }
}

// Calls that must raise a TypeError, followed by checks that the objects involved hold what they
// held before, apart from definitions completed before the error.
TEST_F(ObjectAndGlobal, ObjectRefusesWhatIsNoObject) {
    const ScriptValue frozen = Object("freeze", {Plain({{"b", 7}})});
    // Two definitions, the second (in listing order) of a property the target holds fixed.
    const ScriptValue two = Descriptor({{"one", Descriptor({{"value", MakeReal(1)}})}, {"two", Descriptor({{"value", MakeReal(2)}})}});
    // The listing order is that of the object's map and need not be the order of writing, so it is
    // asked for at run time and not assumed.
    ScriptValue order = Object("keys", {two});
    const std::string first = Show(Get(order.obj, "0")), second = Show(Get(order.obj, "1"));
    const ScriptValue fixed = Plain({{second.c_str(), 1}}); // extensible; neither writable nor configurable
    // Target of a definition list with a bad entry; it must stay empty.
    const ScriptValue later = Plain();
    const ScriptValue throwing = Plain();
    const struct {
        const char* what;
        std::function<void()> run;
        const char* message;
    } cases[] = {
        {"create(5)", [&] { Object("create", {MakeReal(5)}); }, "TypeError: NoMessage"},
        {"keys(5)", [&] { Object("keys", {MakeReal(5)}); }, "TypeError: NoMessage"},
        {"getPrototypeOf()", [&] { Object("getPrototypeOf", {}); }, "TypeError: NoMessage"},
        {"freeze(null)", [&] { Object("freeze", {MakeKind(VALUE_NULL)}); }, "TypeError: NoMessage"},
        {"defineProperty with no descriptor", [&] { Object("defineProperty", {Plain(), Str("a"), MakeReal(1)}); },
         "TypeError: NoMessage"},
        {"defineProperty on a frozen property", [&] {
             Object("defineProperty", {frozen, Str("b"), Descriptor({{"value", MakeReal(2)}})}); },
         "TypeError: NoMessage"},
        {"defineProperties(o, 5)", [&] { Object("defineProperties", {Plain(), MakeReal(5)}); }, "TypeError: NoMessage"},
        {"a strict put on a frozen object", [&] { JS_Put(frozen.obj, MakeReal(1), "b", true); }, "TypeError: NoMessage"},
        {"a new property on a frozen object", [&] { JS_Put(frozen.obj, MakeReal(1), "c", true); }, "TypeError: NoMessage"},
        {"toLocaleString without a callable toString", [&] {
             // An own "toString" holding the number 1 hides the inherited function. toLocaleString
             // looks the name up on this, finds something it cannot call and raises the error.
             JS_Put(throwing.obj, MakeReal(1), "toString", false);
             Proto(throwing, "toLocaleString"); },
         "TypeError: NoMessage"},
        // The definitions made before the failing one stay.
        {"defineProperties keeps the earlier ones", [&] {
             Object("defineProperties", {fixed, two});
         },
         "TypeError: NoMessage"},
        {"a descriptor that is none defines nothing", [&] {
             // "a" has a proper descriptor and "b" has the number 5. The descriptors are all read
             // before the first property is defined, so the bad one keeps "a" from being defined
             // as well; a definition refused by the target, as in the case above, comes later and
             // leaves the earlier ones in place.
             Object("defineProperties", {later, Descriptor({{"a", Descriptor({{"value", MakeReal(1)}})}, {"b", MakeReal(5)}})});
         },
         "TypeError: NoMessage"},
    };
    for (const auto& c : cases) {
        ErrorCapture errors;
        c.run();
        // Looks for the expected text anywhere in the message, so whatever else the error report
        // carries does not matter. With no error raised, the search finds nothing and the case
        // fails.
        EXPECT_NE(errors.LastMessage().find(c.message), std::string::npos) << c.what << ": " << errors.LastMessage();
    }
    // Plain gave "b" the value 1, and neither the attempt to redefine it as 2 nor the strict put
    // may have changed it.
    EXPECT_EQ(Get(frozen.obj, "b").real, 1);
    EXPECT_EQ(Get(frozen.obj, "c").Kind(), VALUE_UNSET);
    EXPECT_EQ(Get(later.obj, "a").Kind(), VALUE_UNSET);
    // With the listing order one, two: "one" was added with 1 before the failure and stays, while
    // "two" keeps its fixed 1 because the change to 2 was refused.
    EXPECT_EQ(Get(fixed.obj, first.c_str()).real, first == "one" ? 1 : 2);
    EXPECT_EQ(Get(fixed.obj, second.c_str()).real, 1);
}

TEST_F(ObjectAndGlobal, FreezingAnArrayFixesItsElements) {
    const ScriptValue array = Call(global_, global_, "Array", {MakeReal(1), MakeReal(2)});
    Object("freeze", {array});
    EXPECT_EQ(Show(Object("isFrozen", {array})), "true");
    // An element is addressed by its index as a name. The put is not strict, so the frozen Array
    // ignores it without an error and still shows 1 first.
    JS_Put(array.obj, MakeReal(9), "0", false);
    EXPECT_EQ(Show(array), "[1,2]");
}

// Conversions and number parsing against exact expected doubles, then one function that exists but
// only raises an error.
TEST_F(ObjectAndGlobal, GlobalFunctionsAnswerTheirEdgeCases) {
    // Large inputs show that parseInt accumulates in a double: "4294967297" is 2^32 + 1 and would
    // wrap to 1 in 32 bits, and eighteen f digits are 2^72 - 1, which rounds to 2^72 as a double.
    // Strings here come from MakeString and not from Str, so the loop has to release them.
    const struct {
        const char* name;
        std::vector<ScriptValue> args;
        double expected;
    } cases[] = {
        {"isNaN", {}, 1},
        {"isNaN", {MakeString("x")}, 1},
        {"isNaN", {MakeString(" 12 ")}, 0},
        {"isFinite", {}, 0},
        {"isFinite", {MakeString("12")}, 1},
        {"isFinite", {MakeReal(HUGE_VAL)}, 0},
        {"parseInt", {}, NAN},
        {"parseInt", {MakeString("  -0x1F")}, -31},
        {"parseInt", {MakeString("08")}, 8},
        {"parseInt", {MakeString("1e3")}, 1},
        {"parseInt", {MakeString("z"), MakeReal(36)}, 35},
        {"parseInt", {MakeString("Z"), MakeReal(36)}, 35},
        {"parseInt", {MakeString("1"), MakeReal(1)}, NAN},
        {"parseInt", {MakeString("1"), MakeReal(37)}, NAN},
        {"parseInt", {MakeString("a")}, NAN},
        {"parseInt", {MakeString("")}, NAN},
        {"parseInt", {MakeString("0x")}, NAN},
        {"parseInt", {MakeString("-0")}, -0.0},
        {"parseInt", {MakeString("+7")}, 7},
        {"parseInt", {MakeString("4294967297")}, 4294967297.0},
        {"parseInt", {MakeString("123456789012345678901234567890")}, 123456789012345678901234567890.0},
        {"parseInt", {MakeString("ffffffffffffffffff"), MakeReal(16)}, 4722366482869645213696.0},
        {"parseInt", {MakeString("0xff"), MakeReal(16)}, 255},
        {"parseInt", {MakeString("0xff"), MakeReal(10)}, 0},
        {"parseInt", {MakeString("101"), MakeReal(2)}, 5},
        {"parseInt", {MakeString("10"), MakeReal(4294967312.0)}, 16}, // the radix through ToInt32
        {"parseInt", {MakeString("\t\n\f\r 9")}, 9},
        {"parseInt", {MakeString("\v1")}, NAN},
        {"parseInt", {MakeString("\xC2\xA0" "1")}, NAN},
        {"parseInt", {MakeReal(15.9)}, 15},
        {"parseFloat", {}, NAN},
        {"parseFloat", {MakeString("3.5e2xyz")}, 350},
        {"parseFloat", {MakeString("1e999")}, NAN},
        {"parseFloat", {MakeString("-1e999")}, NAN},
        {"parseFloat", {MakeString("1e-999")}, 0},
        {"parseFloat", {MakeString(" -Infinityx")}, -HUGE_VAL},
        {"parseFloat", {MakeString("inf")}, NAN},
        {"parseFloat", {MakeString("0x10")}, 0},
        {"parseFloat", {MakeString(".5.")}, 0.5},
        {"parseFloat", {MakeString("-.5e-1")}, -0.05},
        {"parseFloat", {MakeString("1e")}, 1},
        {"parseFloat", {MakeString("+")}, NAN},
        {"parseFloat", {MakeString("\v1")}, NAN},
        {"parseFloat", {MakeString("\xC2\xA0" "1")}, NAN},
    };
    for (const auto& c : cases) {
        const ScriptValue answer = Call(global_, global_, c.name, c.args);
        // isNaN and isFinite answer booleans, which are read through the same field as 1 or 0.
        const double number = answer.real;
        // NaN equals nothing, itself included, so it needs its own test. The sign is compared
        // separately because -0.0 == 0.0 holds: parseInt of "-0" must give negative zero, and
        // parseFloat of "1e-999" a positive one.
        const bool same = std::isnan(c.expected) ? std::isnan(number)
                                                  : number == c.expected && std::signbit(number) == std::signbit(c.expected);
        EXPECT_TRUE(same) << c.name << "(" << (c.args.empty() ? "" : TextOf(c.args[0])) << ") gave " << number;
        // Comes after the failure message, which still reads the first argument. The table is
        // const but the elements live in each vector's own storage, so casting const away to
        // release them is allowed.
        for (const ScriptValue& a : c.args)
            FreeValue(const_cast<ScriptValue&>(a));
    }
    // encodeURI can be looked up and called like the others, but the call raises a ReferenceError
    // in place of an answer.
    ErrorCapture errors;
    Call(global_, global_, "encodeURI", {MakeString("a b")});
    EXPECT_NE(errors.LastMessage().find("ReferenceError: unimplemented function"), std::string::npos)
        << errors.LastMessage();
}

TEST_F(ObjectAndGlobal, GlobalObjectHoldsItsValuesWithTheirFlags) {
    const struct {
        const char* name;
        uint32_t flags;
    } properties[] = {{"undefined", 0}, {"NaN", 0},       {"Infinity", 0},   {"isNaN", 6},
                      {"parseInt", 6},  {"decodeURI", 6}, {"cv", 1},         {"global", 1},
                      {"Object", 0}};
    for (const auto& [name, flags] : properties) {
        // Starts as unset and not as undefined, since the property named "undefined" does exist
        // and holds exactly that value. Its presence can only be told by the kind.
        ScriptValue own = MakeKind(VALUE_UNSET);
        // Reads the property itself, with its flags and without the prototype chain, which Get
        // would follow.
        JS_GetOwnProperty(global_, &own, name);
        EXPECT_NE(own.Kind(), VALUE_UNSET) << name;
        EXPECT_EQ(own.flags, flags) << name;
    }
    // Compared as bits, because a NaN is unequal to itself and == could not confirm it.
    EXPECT_EQ(std::bit_cast<uint64_t>(Get(global_, "NaN").real), 0x7FFFFFFFFFFFFFFFull);
    EXPECT_EQ(Get(global_, "global").obj, global_);
    TNObjectBase* cv = Get(global_, "cv").obj;
    ASSERT_NE(cv, nullptr);
    // Names are resolved along outerScope and not along prototypes: the scope chain starts at the
    // global object, goes on to cv and ends there.
    EXPECT_EQ(global_->prototype, nullptr);
    EXPECT_EQ(cv->prototype, nullptr);
    EXPECT_EQ(Variable_ScopeChain(), global_);
    EXPECT_EQ(global_->outerScope, cv);
    EXPECT_EQ(cv->outerScope, nullptr);
    // Everything made from step 3 on has the chain.
    EXPECT_EQ(Get(object_, "prototype").obj->prototype, nullptr);
    // From the function to the functions' shared prototype, and from there to Object.prototype.
    // The field followed here is the internal link, not the script property "prototype" read
    // through Get.
    EXPECT_EQ(JS_FunctionOf(Get(global_, "isNaN"))->prototype->prototype, prototype_);
    EXPECT_EQ(Plain().obj->prototype, prototype_);
}

TEST_F(ObjectAndGlobal, CvHoldsEveryBuiltinConstantAndGlobalVariable) {
    TNObjectBase* cv = Get(global_, "cv").obj;
    ASSERT_NE(cv, nullptr);
    // Each name's last registry entry.
    std::map<std::string, int> last;
    // insert_or_assign overwrites, so after the loop each name maps to its highest index: "twice"
    // ends at the entry for Second.
    for (int i = 0; i < Function_Count(); ++i)
        last.insert_or_assign(Function_Get(i)->name, i);
    // Keeps the loop below from passing just because the registry was nearly empty.
    ASSERT_GT(last.size(), 1000u);
    for (const auto& [name, index] : last) {
        const BuiltinFunction* entry = Function_Get(index);
        // A name that is also a constant or a builtin variable may be held by that in cv, so the
        // entry says nothing certain about the property.
        if (Code_Constant_Find(name.c_str()) || Variable_BuiltIn_Find(name.c_str()) >= 0) continue;
        ScriptValue own = MakeKind(VALUE_UNSET);
        JS_GetOwnProperty(cv, &own, name.c_str());
        CScriptRef* function = JS_FunctionOf(own);
        ASSERT_NE(function, nullptr) << name;
        EXPECT_EQ(own.flags, kJSEnumerable) << name;
        EXPECT_EQ(function->nativeFunction, entry->function) << name;
        // The registered count is carried over unchanged, so a builtin registered with -1 has a
        // "length" of -1.
        EXPECT_EQ(Get(function, "length").real, entry->argumentCount) << name;
    }
    EXPECT_EQ(JS_FunctionOf(Get(cv, "twice"))->nativeFunction, Second);
    EXPECT_EQ(Get(JS_FunctionOf(Get(cv, "twice")), "length").real, -1);
    // Constants are data properties (but "global"); global builtin variables accessors.
    int constants = 0;
    // Goes through the constant table and looks each name up in cv. Names that something else may
    // hold are skipped before they are counted.
    for (int i = 0; i < Code_Constant_Count(); ++i) {
        const char* name = nullptr;
        const ScriptValue* value = nullptr;
        Code_Constant_Get(i, &name, &value);
        ScriptValue own = MakeKind(VALUE_UNSET);
        JS_GetOwnProperty(cv, &own, name);
        if (std::string(name) == "global" || Variable_BuiltIn_Find(name) >= 0) continue;
        if (own.Kind() == VALUE_OBJECT) continue; // a later builtin of that name
        ++constants;
        EXPECT_TRUE(JS_IsDataDescriptor(own)) << name;
        EXPECT_EQ(own.flags, kJSEnumerable) << name;
        FreeValue(own);
    }
    // The skips above could in principle leave nothing to check, so the number of constants really
    // compared is checked as well.
    EXPECT_GT(constants, 100);
    ScriptValue roomSpeed = MakeKind(VALUE_UNSET);
    // An own-property read returns the accessor pair without running its getter, which is how a
    // builtin variable is told from a constant.
    JS_GetOwnProperty(cv, &roomSpeed, "room_speed");
    EXPECT_TRUE(JS_IsAccessorPair(roomSpeed));
    ScriptValue x = MakeKind(VALUE_UNSET);
    JS_GetOwnProperty(cv, &x, "x"); // an instance variable
    EXPECT_EQ(x.Kind(), VALUE_UNSET);
    // The write has to pass through the setter and the read through the getter; 45 coming back
    // shows that both reach the same variable.
    JS_Put(cv, MakeReal(45), "room_speed", false);
    EXPECT_EQ(Get(cv, "room_speed").real, 45);
    // The scope chain reaches what cv keeps in its map: the global object first, then cv.
    const int slot = Variable_FindSlot(cv, "c_red");
    // The slot becomes part of a variable id below, so a negative result for an unknown name has
    // to stop the test here.
    ASSERT_GE(slot, 0);
    ScriptValue red = MakeUndefined();
    // Variable ids are slots offset by kVariableIdBase. The global object is asked first and does
    // not stop the search, so the value comes from cv, the next scope.
    EXPECT_TRUE(ScopeChain_GetVariable(kVariableIdBase + slot, kNoIndex, &red));
    EXPECT_EQ(red.Kind(), VALUE_REAL);
    EXPECT_EQ(red.real, 255);
}

TEST_F(ObjectAndGlobal, RegistryBuiltinsSeeOnlyInstancesAsSelf) {
    TNObjectBase* cv = Get(global_, "cv").obj;
    CInstance* instance = world_.World().Spawn(0);
    ASSERT_NE(instance, nullptr);
    // Three objects that are not instances must reach the builtin as null. A real instance arrives
    // as itself, and as other too, since the call names no second one.
    const struct {
        TNObjectBase* self;
        CInstance* expected;
    } cases[] = {{cv, nullptr}, {global_, nullptr}, {Plain().obj, nullptr}, {instance, instance}};
    for (const auto& c : cases) {
        // Without the reset, the call count would run on from case to case, and a call that never
        // happened could pass on the pointers of the one before.
        seen = {};
        Call(c.self, cv, "recordSelf");
        EXPECT_EQ(seen.calls, 1);
        EXPECT_EQ(seen.self, c.expected);
        EXPECT_EQ(seen.other, c.expected);
    }
    // The runtime's own natives still see any object as this.
    const ScriptValue o = Plain();
    // The counterpart: valueOf is handed a plain object as this and returns that very object, so
    // the narrowing to instances applies to registry builtins and not to this function.
    EXPECT_EQ(Proto(o, "valueOf").obj, o.obj);
}

} // namespace
