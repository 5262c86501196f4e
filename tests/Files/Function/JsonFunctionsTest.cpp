// "json_encode" and "json_decode" over maps and lists, and the conversions other parts use.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Files/Code/Code_ObjectTable.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/Function/Function_File.h"
#include "Files/Function/Function_Json.h"
#include "Files/Support/Support_Data_Structures.h"
#include "support/BuiltinCall.h"
#include "support/Containers.h"
#include "support/ErrorCapture.h"

namespace {
using tarn::test::BuiltinArgument;
using tarn::test::Describe;
using tarn::test::FreshContainers;

// The tests build containers through the "ds_" builtins or by decoding, then compare text. Indexes
// travel as plain reals, and whether a stored number means a nested map or list depends only on
// the mark in its kind. Each test begins with fresh containers, which those that expect a certain
// index rely on.
class JsonFunctions : public ::testing::Test {
protected:
    JsonFunctions() {
        Function_Free();
        InitFileFunctions();
        InitDSFunctions();
    }
    ~JsonFunctions() override { Function_Free(); }
    static std::string Call(const char* name, std::initializer_list<BuiltinArgument> arguments = {}) {
        return tarn::test::CallBuiltinByName(name, arguments);
    }
    // A builtin's result arrives as text. std::stod throws on a text that is not a number, so a
    // failed create or decode ends the test there.
    static double Index(const std::string& text) { return std::stod(text); }
    static std::string Encode(double map) { return Call("json_encode", {map}); }

    FreshContainers fresh;
    tarn::test::ErrorCapture errors;
};

// A map's contents: "key=value" sorted by key (a map walks by bucket), nested maps as {...} and
// lists as [...].
std::string Contents(const ScriptValue& value) {
    // The mark decides, not the number: an unmarked real is described as a number even when a
    // container with that index exists. The walk follows nested marks without remembering its
    // path, so it is not meant for a map that holds itself.
    if (Ds_IsMarkedReal(value)) {
        const int index = Ds_MarkedIndex(value.real);
        std::string text;
        // A marked value without the map bit is taken to be a list.
        if (value.kind & kValueMarkMap) {
            const CDS_Map* map = DS_Maps().Get(index);
            // A mark can outlive its container, so a missing index becomes a visible text.
            if (!map) return "(no map)";
            std::vector<std::string> entries;
            map->ForEachEntry(
                [&](const DsMapEntry& entry) { entries.push_back(Describe(entry.key) + "=" + Contents(entry.value)); });
            std::sort(entries.begin(), entries.end());
            for (const std::string& entry : entries)
                text += (text.empty() ? "" : ",") + entry;
            return "{" + text + "}";
        }
        const CDS_List* list = DS_Lists().Get(index);
        if (!list) return "(no list)";
        for (int i = 0; i < list->Size(); ++i)
            text += (i ? "," : "") + Contents(*list->GetValue(i));
        return "[" + text + "]";
    }
    return Describe(value);
}
// The builtins hand out a map's index unmarked, so the mark is added here; otherwise Contents
// would print the bare number.
std::string MapContents(double map) {
    ScriptValue marked = MakeReal(map);
    marked.kind = kValueMarkMap;
    return Contents(marked);
}

TEST_F(JsonFunctions, EncodingGivesTheSpacedTextExactly) {
    const double map = Index(Call("ds_map_create"));
    EXPECT_EQ(Encode(map), "{ }");
    Call("ds_map_add", {map, "a", 1.0});
    EXPECT_EQ(Encode(map), "{ \"a\": 1.000000 }");
    const double list = Index(Call("ds_list_create"));
    Call("ds_list_add", {list, 1.0, 2.5, "x/y"});
    const double inner = Index(Call("ds_map_create"));
    Call("ds_map_add", {inner, "q", "say \"hi\"\n\t\b\r\\\f\x01"});
    Call("ds_map_add_list", {map, "list", list});
    Call("ds_map_add_map", {map, "inner", inner});
    // The inner map is the second one created and has index 1, which is why "plain" must come out
    // as 1.000000.
    Call("ds_map_add", {map, "plain", inner}); // the same number, unmarked: a number
    const std::string text = Encode(map);
    // Members are looked for one by one because a map is walked by bucket, so their order in the
    // text is not fixed.
    for (const char* member :
         {"\"a\": 1.000000", "\"list\": [ 1.000000, 2.500000, \"x\\/y\" ]",
          "\"inner\": { \"q\": \"say \\\"hi\\\"\\n\\t\\b\\r\\\\\\u000c\\u0001\" }", "\"plain\": 1.000000"})
        EXPECT_NE(text.find(member), std::string::npos) << member << " in " << text;
    EXPECT_EQ(Encode(99), "") << "no map";
    EXPECT_EQ(Encode(-1), "");
    // Encoding an index without a map gives an empty text and reports nothing.
    EXPECT_EQ(errors.LastMessage(), "");
}

TEST_F(JsonFunctions, ValuesOfEveryKind) {
    ScriptValue int32 = MakeInt32(-7);
    // 2 to the power of 40 does not fit in 32 bits, so a conversion by way of a 32-bit integer
    // would show.
    ScriptValue int64 = MakeInt64(int64_t{1} << 40);
    ScriptValue yes = MakeBool(true);
    ScriptValue undefined = MakeUndefined();
    ScopedValue text(MakeString("t"));
    // The rows hold references, so the values above are named variables that live as long as the
    // table.
    const struct {
        const ScriptValue& value;
        const char* json;
    } cases[] = {
        {int32, "-7"}, {int64, "1099511627776"}, {yes, "true"}, {undefined, "null"}, {*text, "\"t\""},
    };
    for (const auto& c : cases) {
        json_object* json = Json_FromValue(c.value);
        EXPECT_EQ(Json_Print(json), c.json);
        // The tree returned by Json_FromValue belongs to the caller and is released here.
        json_object_put(json);
    }
    ScriptValue marked = MakeReal(5);
    marked.kind = kValueMarkList;
    EXPECT_EQ(Json_FromValue(marked), nullptr) << "a list that does not exist is null";
}

// The map's text and the printed tree of the same map are one text.
TEST_F(JsonFunctions, TheTextIsTheTreePrinted) {
    // Brings together what the two writers could treat differently: empty containers, nesting,
    // null, escapes in a name and in a value, and a slash.
    const double map = Index(Call("json_decode", {"{ \"n\": -2.5, \"s\": \"a\\u000cb\\\"/\", \"l\": [ { }, [ ], [ 1, { \"x\": null } ] ], "
                                                  "\"e\": { }, \"\\u000c\": true }"}));
    Call("ds_map_add", {map, 7.9, "seven"});
    const double list = Index(Call("ds_map_find_value", {map, "l"}));
    Call("ds_list_add", {list, 1e300, "\x01"});
    std::string text;
    // One route writes the text straight from the map, the other builds a json-c tree and prints
    // it. They must agree byte for byte, so a change to the format of one has to be made in the
    // other.
    ASSERT_TRUE(DsMap_EncodeJson(static_cast<int>(map), text));
    ScriptValue marked = MakeReal(map);
    marked.kind = kValueMarkMap;
    json_object* tree = Json_FromValue(marked);
    EXPECT_EQ(Json_Print(tree), text);
    json_object_put(tree);
    // The real key 7.9 is truncated to the name "7".
    EXPECT_NE(text.find("\"7\": \"seven\""), std::string::npos) << text;
}

// A map holding itself, directly or through a list, is written once: the repeat is null.
TEST_F(JsonFunctions, AContainerOnItsOwnPathIsNull) {
    const double map = Index(Call("ds_map_create"));
    const double list = Index(Call("ds_list_create"));
    Call("ds_map_add_map", {map, "self", map});
    Call("ds_list_add", {list, map});
    // "ds_list_add" stored only a number; marking position 0 is what turns it into a nested map
    // and closes the circle.
    Call("ds_list_mark_as_map", {list, 0.0});
    Call("ds_map_add_list", {map, "list", list});
    const std::string text = Encode(map);
    // Either order is right, as the members come in bucket order.
    EXPECT_TRUE(text == "{ \"self\": null, \"list\": [ null ] }" || text == "{ \"list\": [ null ], \"self\": null }")
        << text;
    const double other = Index(Call("ds_map_create"));
    Call("ds_map_add_map", {other, "first", map});
    // The guard looks at the path from the root, not at everything written so far. "first" is
    // finished before "again" begins, so both carry the full text.
    Call("ds_map_add_map", {other, "again", map}); // the same map twice, not on one path: both written
    const std::string twice = Encode(other);
    for (const char* member : {"\"first\": " , "\"again\": "})
        EXPECT_NE(twice.find(member + text), std::string::npos) << twice;
}

// Keys 1, "1" and 1.5 all give the name "1": one member where the first of them stands, with the
// last one's value, in the text as in the tree; a lone real key is its truncated number.
TEST_F(JsonFunctions, KeysThatGiveOneNameAreOneMember) {
    const double map = Index(Call("ds_map_create"));
    Call("ds_map_add", {map, 1.0, "real"});
    Call("ds_map_add", {map, "1", "text"});
    Call("ds_map_add", {map, 1.5, "fraction"});
    // Truncation goes toward zero: -2.75 gives "-2", not "-3".
    Call("ds_map_add", {map, -2.75, "negative"});
    const std::string text = Encode(map);
    // The first and the last place found are the same, so the name is not written twice.
    EXPECT_EQ(text.find("\"1\":"), text.rfind("\"1\":")) << text;
    EXPECT_NE(text.find("\"-2\": \"negative\""), std::string::npos) << text;
    ScriptValue marked = MakeReal(map);
    marked.kind = kValueMarkMap;
    json_object* tree = Json_FromValue(marked);
    EXPECT_EQ(Json_Print(tree), text);
    json_object_put(tree);
    const double back = Index(Call("json_decode", {text}));
    // Four entries went in, but three share the name "1", which leaves "1" and "-2".
    EXPECT_EQ(Call("ds_map_size", {back}), "2");
}

// With no script-object runtime to list its members, an object is an empty object, not null.
TEST_F(JsonFunctions, AnObjectWithoutALister) {
    // The lister is a global setting, so it is cleared here and the result does not hang on what
    // was set before.
    Json_SetObjectLister(nullptr);
    ScriptValue object;
    object.obj = TNObjectBase_Alloc(4, VALUE_UNSET, false);
    object.kind = VALUE_OBJECT;
    object.flags = 0;
    EXPECT_EQ(Json_TextOf(object), "{ }");
    json_object* tree = Json_FromValue(object);
    EXPECT_EQ(Json_Print(tree), "{ }");
    json_object_put(tree);
}

TEST_F(JsonFunctions, DecodingWrapsWhatIsNotAnObject) {
    // Only an object becomes the map itself. An array goes in as a list under "default", and
    // everything else, a lone true or broken text included, is kept there whole as a string; the
    // real 3 becomes '3.00'. Inside an object a null member is left out, while a null in a list
    // becomes 0 so that later items keep their places. Of two equal names the last wins.
    const struct {
        BuiltinArgument argument;
        const char* contents;
    } cases[] = {
        {"{ \"a\": 1, \"b\": \"x\", \"t\": true }", "{'a'=1,'b'='x','t'=1}"},
        {"  [1, 2, 3]  ", "{'default'=[1,2,3]}"},
        {"plain words", "{'default'='plain words'}"},
        {"true", "{'default'='true'}"},
        {3.0, "{'default'='3.00'}"},
        {"{ \"n\": null, \"l\": [null, {\"k\": [1]}] }", "{'l'=[0,{'k'=[1]}]}"},
        {"{ \"a\": 1, \"a\": 2 }", "{'a'=2}"},
        {"{ broken", "{'default'='{ broken'}"},
        {"{ \"a\": 1", "{'default'='{ \"a\": 1'}"},
        // Quotes in the text stay text: no member can be forged.
        {"x\", \"admin\": \"1", "{'default'='x\", \"admin\": \"1'}"},
        {"a\\tb", "{'default'='a\\tb'}"},
        {"", "{'default'=''}"},
    };
    for (const auto& c : cases) {
        const std::string map = tarn::test::CallBuiltinByName("json_decode", {c.argument});
        EXPECT_EQ(MapContents(Index(map)), c.contents);
    }
}

TEST_F(JsonFunctions, NestedContainersGetTheirIndexesFirst) {
    // The inner object becomes map 0 before the outer one is made, so the outer gets 1. The two
    // arrays make two lists.
    const double map = Index(Call("json_decode", {"{ \"inner\": { \"x\": 1 }, \"list\": [ [ 2 ] ] }"}));
    EXPECT_EQ(map, 1) << "the nested map came first";
    EXPECT_EQ(MapContents(map), "{'inner'={'x'=1},'list'=[[2]]}");
    // Destroying the outer map must also destroy what is marked inside it, so both maps and both
    // lists, indexes 0 and 1, are gone.
    Call("ds_map_destroy", {map});
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(DS_Exists(kDsMap, i));
        EXPECT_FALSE(DS_Exists(kDsList, i));
    }
}

TEST_F(JsonFunctions, EncodedMapsDecodeBack) {
    const double map = Index(Call("json_decode", {"{ \"n\": 2.5, \"s\": \"\\u000c\\u0001é/\", \"l\": [ { }, [ ] ] }"}));
    const double back = Index(Call("json_decode", {Encode(map)}));
    EXPECT_EQ(MapContents(back), MapContents(map));
    // Comparing the two maps alone would miss a loss that happens in both decodes, so the contents
    // are also checked against a fixed text.
    EXPECT_EQ(MapContents(back), "{'l'=[{},[]],'n'=2.5,'s'='\f\x01é/'}");

    std::string text;
    EXPECT_TRUE(DsMap_EncodeJson(static_cast<int>(map), text));
    EXPECT_FALSE(DsMap_EncodeJson(77, text));
    EXPECT_EQ(DsMap_DecodeJson("[1]", -1), -1) << "not an object";
    EXPECT_EQ(DsMap_DecodeJson("{ nope", -1), -1);
    // Given an existing map, the call adds the new members to it and still returns -1, so the
    // outcome has to be read from the map itself.
    EXPECT_EQ(DsMap_DecodeJson("{ \"n\": 9, \"new\": 1 }", static_cast<int>(map)), -1);
    EXPECT_EQ(Call("ds_map_find_value", {map, "n"}), "2.5") << "a key the map holds keeps its value";
    EXPECT_EQ(Call("ds_map_find_value", {map, "new"}), "1");
}

// Every byte below 32 in a text is written so that the runner reads it back.
TEST_F(JsonFunctions, EveryControlCharacterRoundTrips) {
    std::string all;
    // Starts at 1, since 0 would end a C string.
    for (int c = 1; c < 32; ++c)
        all.push_back(static_cast<char>(c));
    all += "\"\\/";
    const double map = Index(Call("ds_map_create"));
    // The same text serves as key and value, because names and values both have to be escaped.
    Call("ds_map_add", {map, all, all});
    Call("ds_map_add", {map, "plain", 1.0});
    const std::string text = Encode(map);
    EXPECT_EQ(text.find("\\f"), std::string::npos) << text;
    const double back = Index(Call("json_decode", {text}));
    EXPECT_EQ(Call("ds_map_find_value", {back, all}), all) << "a name and a value";
    EXPECT_EQ(Call("ds_map_find_value", {back, "plain"}), "1");
}

TEST_F(JsonFunctions, ScalarConversion) {
    const struct {
        const char* json;
        const char* value;
    } cases[] = {{"null", "u"}, {"true", "1"}, {"false", "0"}, {"2.5", "2.5"}, {"\"s\"", "'s'"}};
    for (const auto& c : cases) {
        // json-c represents null as a null pointer, so the first row also checks that the
        // conversion accepts one and gives undefined.
        json_object* json = json_tokener_parse(c.json);
        // None of the rows expects -1, so a conversion that wrote nothing would be noticed.
        ScriptValue value = MakeReal(-1);
        Json_ScalarToValue(json, value);
        EXPECT_EQ(Describe(value), c.value) << c.json;
        // The string row leaves a value that holds a string, which has to be released before the
        // next round.
        FreeValue(value);
        json_object_put(json);
    }
    json_object* array = json_object_new_array();
    ScriptValue kept = MakeReal(4);
    Json_ScalarToValue(array, kept);
    EXPECT_EQ(Describe(kept), "4") << "an array leaves the value as it was";
    json_object_put(array);
}

} // namespace
