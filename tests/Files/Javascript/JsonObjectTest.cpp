// The JSON object: parse's mapping of JSON values to script values with its messages, stringify's
// text for objects (own enumerable properties, Arrays as objects keyed by their elements), the
// refusals of a value holding itself and of nesting past the limit, and round trips.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Files/Function/Function_Json.h"
#include "Files/Javascript/JS_Array.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_JSON.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_PropertyIterator.h"
#include "Files/Javascript/JS_Runtime.h"
#include "Files/Support/Support_DsMap.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Variable/Variable_Global.h"
#include "support/ErrorCapture.h"
#include "support/ScriptObjectWorld.h"

namespace {
using namespace tarn::test;

// A value as compact text: numbers by "%g", strings quoted, Arrays in brackets by their store,
// other objects in braces by their enumerable properties sorted by name (the listing follows the
// variable map, not the order of definition).
std::string Describe(const ScriptValue& value) {
    // Walks the value recursively and does not look for cycles, so it must only be given values
    // that don't hold themselves. Other kinds are printed by number, which keeps a mismatch
    // readable.
    switch (value.Kind()) {
    case VALUE_UNDEFINED:
        return "undefined";
    case VALUE_REAL: {
        char text[32];
        // "%g" keeps six significant digits and drops trailing zeros: -1.5e3 becomes -1500 and
        // 3.25 stays 3.25. Longer numbers would be rounded, so expected texts should use short
        // ones.
        std::snprintf(text, sizeof text, "%g", value.real);
        return text;
    }
    case VALUE_STRING:
        return "'" + TextOf(value) + "'";
    case VALUE_OBJECT:
        break;
    default:
        return "kind " + std::to_string(value.Kind());
    }
    std::string text;
    // Only an Array has an element store. This is what separates an empty Array, "[]", from an
    // empty object, "{}". The elements are read in place and not freed.
    if (TNObjectBase* store = JS_ArrayStore(value.obj)) {
        for (int32_t i = 0; i < store->slotCount; ++i)
            text += (i ? "," : "") + Describe(store->slots[i]);
        return "[" + text + "]";
    }
    std::vector<std::string> names;
    CPropertyIterator iterator(value.obj, kJSEnumerable);
    for (ScriptValue name = MakeUndefined(); iterator.Next(name); FreeValue(name))
        names.push_back(TextOf(name));
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        // The member read here is freed after it has been described, unlike the Array elements
        // above, which stay with their store.
        ScriptValue member = PropertyOf(value.obj, name.c_str());
        text += (text.empty() ? "" : ",") + name + ":" + Describe(member);
        FreeValue(member);
    }
    return "{" + text + "}";
}

class JsonObject : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world_.Load());
        // Looked up after the load, since the global object gets its JSON member when the runtime
        // is set up.
        json_ = PropertyOf(Variable_GlobalObject(), "JSON").obj;
        ASSERT_NE(json_, nullptr);
    }
    // The method is read from the JSON object and called with that object as this. The caller
    // keeps the argument and has to free the returned value.
    ScriptValue Call(const char* method, ScriptValue argument) {
        ScriptValue result = MakeUndefined();
        ScriptValue method_ = PropertyOf(json_, method);
        JS_CallValue(json_, result, method_, 1, &argument);
        return result;
    }
    ScriptValue Parse(const std::string& text) {
        ScriptValue argument = MakeString(text.c_str());
        ScriptValue result = Call("parse", argument);
        // The source text is freed as soon as parse returns, so the tests describe a value that
        // has to stand without it.
        FreeValue(argument);
        return result;
    }
    std::string Stringify(const ScriptValue& value) {
        // When stringify raises an error there is no text and the answer is "". An empty answer is
        // therefore only a sign of refusal, and the tests look at the message as well.
        ScriptValue text = Call("stringify", value);
        std::string answer = TextOf(text);
        FreeValue(text);
        return answer;
    }
    static ScriptValue Object(std::vector<std::pair<const char*, ScriptValue>> members) {
        ScriptValue object = MakeUndefined();
        TNObjectBase* made = JS_NewStandardObject(object);
        for (auto& [name, value] : members) {
            made->AddValue(name, value, kJSAllAttributes);
            // Each member is freed once the object holds it, so a string can be created right in
            // the call. An object passed in remains usable: pair goes into shared twice below and
            // is then stringified itself.
            FreeValue(value);
        }
        return object;
    }

    ScriptObjectWorld world_;
    TNObjectBase* json_ = nullptr;
};

TEST_F(JsonObject, TheObjectAndItsFunctionsAreLaidOut) {
    EXPECT_STREQ(json_->className, "JSON");
    for (const char* name : {"parse", "stringify"})
        EXPECT_EQ(PropertyOf(PropertyOf(json_, name).obj, "length").real, 0) << name;
}

TEST_F(JsonObject, ParseMapsEveryJsonValue) {
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        {"[1,2,3]", "[1,2,3]"},
        {R"({"a": [true, null]})", "{a:[1,undefined]}"},
        {"null", "undefined"},
        {"true", "1"},
        {"false", "0"},
        {"-1.5e3", "-1500"},
        {"7", "7"},
        {R"("t\u00e9\n")", "'t\xC3\xA9\n'"},
        {R"({"b": 1, "a": {"c": []}, "d": {}})", "{a:{c:[]},b:1,d:{}}"},
        {" [1] \n\t", "[1]"},                                         // white space after the value
        {R"({"a": 1, "a": 2})", "{a:2}"},
    };
    // One capture for the whole table, so the count has to stay 0 from row to row, and the first
    // row to raise an error is named in the output.
    ErrorCapture errors;
    for (const auto& c : cases) {
        ScriptValue value = Parse(c.text);
        EXPECT_EQ(Describe(value), c.value) << c.text;
        EXPECT_EQ(errors.Count(), 0) << c.text << ": " << errors.LastMessage();
        FreeValue(value);
    }
    ScriptValue array = Parse("[5]");
    ScriptValue length = PropertyOf(array.obj, "length");
    EXPECT_EQ(length.real, 1);
    EXPECT_EQ(array.obj->prototype, JS_Runtime().arrayPrototype);
}

TEST_F(JsonObject, ParseRefusesWithItsMessages) {
    // Kept in a variable declared ahead of the table, because the table stores only a pointer to
    // its characters.
    const std::string tooDeep(40, '[');
    // Positions count from 0 and name the first character after the value that isn't white space.
    // "[1,2]" takes positions 0 to 4, so x is at 5, or at 6 after a space. Input that breaks off
    // or is malformed gets the general message without a position.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"[1,2]x", "SyntaxError: JSON.parse - unexpected non-whitespace character at pos 5 of input"},
        {"[1,2] x", "SyntaxError: JSON.parse - unexpected non-whitespace character at pos 6 of input"},
        {"{} {}", "SyntaxError: JSON.parse - unexpected non-whitespace character at pos 3 of input"},
        {"[1,", "SyntaxError: JSON.parse - error parsing input data"},
        {"", "SyntaxError: JSON.parse - error parsing input data"},
        {"[1,}", "SyntaxError: JSON.parse - error parsing input data"},
        {tooDeep.c_str(), "SyntaxError: JSON.parse - error parsing input data"}, // past 32 levels
    };
    for (const auto& c : cases) {
        ErrorCapture errors;
        Parse(c.text);
        EXPECT_NE(errors.LastMessage().find(c.message), std::string::npos) << c.text << ": " << errors.LastMessage();
    }
    ScriptValue bare = Object({}); // no toString or valueOf anywhere on its chain
    // An object from the helper would inherit its conversion methods through the prototype, so the
    // chain is cut. Parse can then get no text from the argument, which has its own message, a
    // TypeError and not a SyntaxError.
    bare.obj->prototype = nullptr;
    ErrorCapture errors;
    Call("parse", bare);
    EXPECT_NE(errors.LastMessage().find("TypeError: Could not convert JSON.parse argument to string before parsing"),
              std::string::npos)
        << errors.LastMessage();
}

TEST_F(JsonObject, StringifyWritesOwnEnumerablePropertiesInJsonCsForm) {
    ScriptValue hidden = Object({{"shown", MakeString("x")}});
    // Added with the hidden attribute set, so it must be missing from the text while "shown"
    // appears.
    hidden.obj->AddValue("hidden", MakeReal(1), kJSHidden);
    ScriptValue literal = MakeUndefined();
    JS_NewArray(literal, 2);
    JS_ElementStoreSet(JS_ArrayStore(literal.obj), 0, MakeReal(1));
    JS_ElementStoreSet(JS_ArrayStore(literal.obj), 1, MakeString("b"));
    ScriptValue pair = Object({{"a", MakeReal(1.5)}, {"b", MakeUndefined()}});
    ScriptValue shared = Object({{"x", pair}, {"y", pair}}); // the same object twice is no cycle
    // Numbers are written with six decimals and undefined as null. An Array comes out as an object
    // keyed by index. In shared the same object appears under two names and is written out twice,
    // since only a value inside itself is a cycle.
    const struct {
        ScriptValue value;
        const char* text;
    } cases[] = {
        {pair, R"({ "a": 1.500000, "b": null })"},
        {hidden, R"({ "shown": "x" })"},
        {literal, R"({ "0": 1.000000, "1": "b" })"},
        {shared, R"({ "x": { "a": 1.500000, "b": null }, "y": { "a": 1.500000, "b": null } })"},
        {MakeReal(2), "2.000000"},
        {MakeUndefined(), "null"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Stringify(c.value), c.text);
    ScriptValue text = MakeString("q\"/");
    // The slash is escaped as well as the quote, which is how json-c writes strings by default.
    EXPECT_EQ(Stringify(text), R"("q\"\/")");
    FreeValue(text);
    ScriptValue empty = Object({});
    EXPECT_EQ(Stringify(empty), "{ }");
    // The tree that the runner's other JSON writers get prints as the same text, and a map holding
    // an object writes it as its member.
    for (const ScriptValue& value : {shared, literal, empty}) {
        // The tree belongs to this loop and is released with json_object_put after it has been
        // printed. Comparing the texts keeps the two ways of writing an object from drifting
        // apart.
        json_object* tree = JS_ObjectToJson(value.obj);
        EXPECT_EQ(Json_Print(tree), Stringify(value));
        json_object_put(tree);
    }
    const int map = DsMap_Create();
    ScriptValue key = MakeString("o");
    {
        // The lock lasts only for this block, while the map is fetched and changed. It has been
        // given up again before the map is encoded by its number.
        const DSLock lock;
        DS_Maps().Get(map)->Add(key, pair);
    }
    FreeValue(key);
    std::string encoded;
    ASSERT_TRUE(DsMap_EncodeJson(map, encoded));
    EXPECT_EQ(encoded, R"({ "o": { "a": 1.500000, "b": null } })");
    DsMap_Destroy(map);
}

TEST_F(JsonObject, StringifyRefusesAValueHoldingItselfAndDeepNesting) {
    ScriptValue self = Object({});
    self.obj->AddValue("self", self, kJSAllAttributes);
    // The cycle here does not pass through the outermost object: outer leads by inner and back to
    // self, which holds itself. Comparing only against the root would miss it.
    ScriptValue outer = Object({{"inner", Object({{"back", self}})}});
    ScriptValue deep = Object({});
    // Starts from one empty object and wraps it kJSMaxJsonDepth times, which makes one level more
    // than the limit. The loop for fits below wraps once less and lands exactly on the limit.
    for (int level = 1; level <= kJSMaxJsonDepth; ++level)
        deep = Object({{"d", deep}});
    for (const ScriptValue& refused : {self, outer, deep}) {
        ErrorCapture errors;
        EXPECT_EQ(Stringify(refused), "");
        EXPECT_NE(errors.LastMessage().find("TypeError: NoMessage"), std::string::npos) << errors.LastMessage();
    }
    ScriptValue fits = Object({});
    for (int level = 1; level < kJSMaxJsonDepth; ++level)
        fits = Object({{"d", fits}});
    // Each wrapper adds seven characters in front and two behind, and the empty object in the
    // middle has three. With a limit of 3 that would be 2 * 7 + 3 + 2 * 2 = 21, the length of {
    // "d": { "d": { } } }.
    EXPECT_EQ(Stringify(fits).size(), (kJSMaxJsonDepth - 1) * std::string(R"({ "d": )").size() + 3 +
                                          (kJSMaxJsonDepth - 1) * 2);
    ScriptValue pair = Object({{"a", MakeReal(1)}});
    EXPECT_EQ(Stringify(pair), R"({ "a": 1.000000 })"); // a refusal leaves nothing behind
}

TEST_F(JsonObject, ADocumentSurvivesParseStringifyAndParse) {
    const char* document =
        R"({"name": "tarn", "levels": [{"id": 1, "tiles": [0, 1, 2], "exit": {"x": 3.25, "y": -4}},)"
        R"( {"id": 2, "tiles": [], "exit": null, "secret": true}], "meta": {"author": "a\"b", "empty": {}}})";
    ScriptValue first = Parse(document);
    const std::string text = Stringify(first);
    ScriptValue second = Parse(text);
    const std::string again = Stringify(second);
    // The first stringify has already turned Arrays into objects and true into 1. Parsing that
    // text and writing it again changes nothing more, so the two texts must be identical.
    EXPECT_EQ(again, text);
    // Arrays come back as objects keyed by index, every element listed.
    EXPECT_NE(text.find(R"("tiles": { "0": 0.000000, "1": 1.000000, "2": 2.000000 })"), std::string::npos) << text;
    // Names are sorted by Describe, so the listing order plays no part. The empty Array has become
    // {}, secret is the number 1, the null exit reads as undefined, and the quote in the author's
    // text has come through both trips.
    EXPECT_EQ(Describe(second), "{levels:{0:{exit:{x:3.25,y:-4},id:1,tiles:{0:0,1:1,2:2}},1:{exit:undefined,id:2,"
                                "secret:1,tiles:{}}},meta:{author:'a\"b',empty:{}},name:'tarn'}");
    FreeValue(first);
    FreeValue(second);
}

} // namespace
