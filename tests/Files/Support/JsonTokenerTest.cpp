/*
 * Feeds JSON texts to the tokener and compares the json-c tree it builds, or its error code, with
 * an expected string. Parse is the short route: it calls Json_Parse and prints the tree through
 * Tree, so one table can hold good and bad texts side by side. The later tests go lower, calling
 * the UTF-8 decoder directly and driving a JsonTokener by hand to check its error and offset for
 * an explicit length.
 */
#include "Files/Support/Support_Json.h"

#include <gtest/gtest.h>
#include <json-c/json.h>

#include <cstdio>
#include <string>

namespace {

// A tree as compact text: reals by "%.15g", strings quoted with their bytes as they are, members in
// their order.
std::string Tree(const json_object* value) {
    // In json-c a JSON null is a null pointer, so this is a regular value and not a failure.
    if (!value) return "null";
    switch (json_object_get_type(value)) {
    case json_type_boolean:
        return json_object_get_boolean(value) ? "true" : "false";
    case json_type_double: {
        char number[32];
        std::snprintf(number, sizeof number, "%.15g", json_object_get_double(value));
        return number;
    }
    case json_type_string:
        // The text is taken up to its first NUL, so nothing behind an embedded one would show. The
        // cast is there because json_object_get_string takes a non-const pointer.
        return "\"" + std::string(json_object_get_string(const_cast<json_object*>(value))) + "\"";
    case json_type_array: {
        std::string text = "[";
        for (size_t i = 0; i < json_object_array_length(value); ++i)
            text += (i ? "," : "") + Tree(json_object_array_get_idx(value, i));
        return text + "]";
    }
    case json_type_object: {
        std::string text = "{";
        bool first = true;
        json_object_object_foreach(const_cast<json_object*>(value), key, member) {
            text += (first ? "" : ",") + std::string(key) + ":" + Tree(member);
            first = false;
        }
        return text + "}";
    }
    // An integer node would end up here and print as a kind number. The expected trees hold plain
    // numbers, so they also check that whole numbers such as 7 are stored as doubles.
    default:
        return "kind " + std::to_string(json_object_get_type(value));
    }
}

// What Json_Parse makes of a text: the tree, or "error N".
std::string Parse(const std::string& text) {
    json_object* root = Json_Parse(text.c_str());
    // The error travels inside the returned pointer, so it must be tested before the pointer is
    // used as a tree. A plain null passes this test and prints as "null".
    if (Json_IsError(root)) return "error " + std::to_string(Json_ErrorCode(root));
    std::string tree = Tree(root);
    json_object_put(root);
    return tree;
}

struct Case {
    std::string text;
    std::string expected;
};

TEST(JsonTokener, TextsAndTheirTreesOrErrors) {
    // The depth limit shows in these two: 32 arrays pass while the innermost is empty, but a 1
    // inside them needs one more level and gives error 2. With 31 arrays the 1 still fits.
    const std::string nested32 = std::string(32, '[') + std::string(32, ']');
    const std::string nested31 = std::string(31, '[') + std::string(31, ']');
    const Case cases[] = {
        {"[1, 2, 3]", "[1,2,3]"},
        {"[1,2,]", "[1,2]"},
        {"{'name': 'value',}", "{name:\"value\"}"},
        {"[,1]", "error 4"},
        {"[TRUE, False, NULL, null, true]", "[true,false,null,null,true]"},
        {"nul", "error 3"},
        {"nil", "error 5"},
        {"NaN", "error 5"},
        {"Infinity", "error 4"},
        {"tru", "error 3"},
        {"trux", "error 6"},
        {"[1E5, 1e5, 007, 1.5.2, -0.25, 12e-1]", "[100000,100000,7,1.5,-0.25,1.2]"},
        {"-", "error 7"},
        {"[-]", "error 7"},
        {"12abc", "12"},
        {"99999999999999999999", "1e+20"},
        {"-9223372036854775809", "-9.22337203685478e+18"},
        {"[1e400, -1e400, 1e-400]", "[inf,-inf,0]"},
        {"/* block */ 5", "5"},
        {"// line\n5", "5"},
        {"5 // to the end", "5"},
        {"/* x **/ 5", "error 3"},
        {"/**/5", "5"},
        {"/x 5", "error 13"},
        {"\"a\\u00e9b\"", "\"a\xC3\xA9" "b\""},
        {"\"a\\u00E9b\"", "error 12"},
        {"\"\\f\"", "error 12"},
        {"\"\\'\"", "error 12"},
        {"\"\xC3\xA4\"", "\"\xC3\xA4\""},
        {"'it\"s'", "\"it\"s\""},
        {"\"\\\"\\/\\\\\\b\\n\\r\\t\"", "\"\"/\\\b\n\r\t\""},
        {"\"cut\\u0000here\"", "\"cut\""},
        {"\"\\ud83d\\ude00\"", "\"\xF0\x9F\x98\x80\""},
        {"\"\\ud83dx\"", "\"\xED\xA0\xBDx\""},
        {"\"\\ude00\"", "\"\xED\xB8\x80\""},
        {"\"\\ud83d\\u0041\"", "\"\xED\xA0\xBD" "A\""},
        {"\"\\ud83d\\\\\\ude00\"", "\"\xED\xA0\xBD\\\xED\xB8\x80\""},
        {nested32, std::string(32, '[') + std::string(32, ']')},
        {std::string(32, '[') + "1" + std::string(32, ']'), "error 2"},
        {nested31.substr(0, 31) + "1" + nested31.substr(31), std::string(31, '[') + "1" + std::string(31, ']')},
        {"", "error 3"},
        {"   ", "error 3"},
        {"[1, 2", "error 3"},
        {"{\"a\": 1, \"b\": 2, \"a\": 3}", "{b:2,a:3}"},
        {"{\"a\" 1}", "error 10"},
        {"{1: 2}", "error 9"},
        {"{\"a\": 1 \"b\"}", "error 11"},
        {"[1 2]", "error 8"},
        {"\"open", "error 3"},
        {"null", "null"},
        {" 7 ", "7"},
        {"\"x\" trailing", "\"x\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.text), c.expected) << c.text;
}

TEST(JsonTokener, MalformedUtf8NeverReadsPastTheText) {
    const Case cases[] = {
        {"\"\xE4\"", "\"\xE4\""},        // a lead byte whose sequence the quote cuts
        {"\"\xF0\x9F\"", "\"\xF0\x9F\""}, // four bytes cut by the quote
        {"\"\xC0\xA2\"", "\"\xC0\xA2\""}, // an overlong quote stays text
        {"\"\xE4", "error 3"},            // cut by the NUL
        {"\xE4", "error 4"},
        {"[\xF0]", "error 4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.text), c.expected) << c.text;
    int bytes = 0;
    // The array has no terminating NUL, so only the end pointer stops the decoder. Three of the
    // four bytes are there; all three are consumed and the result is the replacement character.
    const char cut[] = {'\xF0', '\x9F', '\x98'};
    EXPECT_EQ(Json_DecodeUTF8Char(cut, cut + 3, &bytes), 0xFFFDu);
    EXPECT_EQ(bytes, 3);
    EXPECT_EQ(Json_DecodeUTF8Char("\xF0\x9F\x98\x80", nullptr, &bytes), 0x1F600u);
    EXPECT_EQ(bytes, 4);
    // C0 80 would decode to 0, which needs only one byte. The decoder answers U+FFFD but still
    // steps over both bytes.
    EXPECT_EQ(Json_DecodeUTF8Char("\xC0\x80", nullptr, &bytes), 0xFFFDu) << "an overlong NUL";
    EXPECT_EQ(bytes, 2);
}

TEST(JsonTokener, AnExplicitLengthAndTheOffset) {
    JsonTokener* tokener = JsonTokener_New();
    ASSERT_NE(tokener, nullptr);
    // A length of -1 reads up to the NUL. The offset tells where parsing stopped: blanks after the
    // value are consumed, so "[1, 2] x" ends at 7, on the x. A NUL inside an explicit length is an
    // error of its own, not an incomplete text.
    const struct {
        const char* text;
        int32_t length;
        int32_t error;
        int32_t offset;
    } cases[] = {
        {"[1, 2", 5, kJsonIncomplete, 5},
        {"[1, 2]", 6, kJsonOk, 6},
        {"[1, 2]  ", 8, kJsonOk, 8},
        {"12abc", 5, kJsonOk, 2},
        {"12abc", -1, kJsonOk, 2},
        {"[1, 2] x", 8, kJsonOk, 7},
        {"7", 1, kJsonIncomplete, 1}, // the length ends inside the number
        {"\"abc", 4, kJsonIncomplete, 4},
        {"[1,\0 2]", 7, kJsonEndedEarly, 3},
        {"\"a\" ", 2, kJsonIncomplete, 2},
    };
    for (const auto& c : cases) {
        json_object* root = JsonTokener_Parse(tokener, c.text, c.length);
        EXPECT_EQ(tokener->error, c.error) << c.text;
        EXPECT_EQ(tokener->offset, c.offset) << c.text;
        // Here a failure gives a null root and the code is in the tokener, so error and offset
        // have to be read before the reset that readies it for the next case.
        EXPECT_EQ(root != nullptr, c.error == kJsonOk) << c.text;
        json_object_put(root);
        JsonTokener_Reset(tokener);
    }
    JsonTokener_Free(tokener);
    JsonTokener_Reset(nullptr);
}

// The printed form of the runner's own JSON texts reads back to the tree it prints: every escape,
// \u000c for a form feed, reals as "%lf".
TEST(JsonTokener, TheRunnersPrintedFormReadsBack) {
    // The expected trees are printed with "%.15g", so -0.000001 comes back as -1e-06: another
    // spelling of the same value.
    const Case cases[] = {
        {"{ \"a\": 1.000000 }", "{a:1}"},
        {"{ }", "{}"},
        {"[ 1.000000, 2.000000 ]", "[1,2]"},
        {"[ ]", "[]"},
        {"{ \"list\": [ 0.500000, \"x\" ], \"map\": { \"n\": -3.250000 }, \"t\": true }",
         "{list:[0.5,\"x\"],map:{n:-3.25},t:true}"},
        {"\"\\b\\t\\n\\r\\\"\\/\\\\\\u000c\\u0001\\u001f\"", "\"\b\t\n\r\"/\\\f\x01\x1f\""},
        {"[ 123456789012.000000, -0.000001 ]", "[123456789012,-1e-06]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.text), c.expected) << c.text;
}

} // namespace
