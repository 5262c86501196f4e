// RegExp and the string pattern methods from C++: construction and its errors, the exec loop and
// lastIndex, test, byte offsets, the "$" rules of replace, replacement functions, every match of a
// global replace, split with texts and patterns, match and search, and the recursion limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Object.h"
#include "support/ErrorCapture.h"
#include "support/ScriptCalls.h"
#include "support/ScriptObjectWorld.h"

namespace {
using namespace tarn::test;

ScriptValue S(const char* text) {
    return MakeString(text);
}
// Goes through c_str, so the value ends at the first zero byte of the text.
ScriptValue S(const std::string& text) {
    return MakeString(text.c_str());
}

// What the replacement functions saw, and what they answer.
struct Replacer {
    // One inner list per call, in call order, with the arguments already turned into text.
    std::vector<std::vector<std::string>> calls;
    // A fractional default, because 3.5 comes out differently for text needles and RegExp
    // patterns.
    ScriptValue answer = MakeReal(3.5);
};
// Global because the callback is a plain function and can carry no state of its own. SetUp
// replaces it, so calls from one test don't show up in the next.
Replacer replacer;

// Writes down its arguments before answering. Reals are cut to int, so a match position of 1 is
// recorded as "1", and undefined gets its own word because it is told apart by kind.
void RecordingReplacer(ScriptValue& result, CInstance*, CInstance*, int argc, ScriptValue* args) {
    std::vector<std::string> seen;
    for (int i = 0; i < argc; ++i)
        seen.push_back(args[i].Kind() == VALUE_REAL ? std::to_string(static_cast<int>(args[i].real))
                       : args[i].Kind() == VALUE_UNDEFINED ? "undefined"
                                                           : TextOf(args[i]));
    replacer.calls.push_back(seen);
    result = replacer.answer;
}

class RegExps : public ::testing::Test {
protected:
    void SetUp() override {
        // The world has to load first, since the helpers below construct objects in its runtime. A
        // failed assertion leaves SetUp at once.
        ASSERT_TRUE(world_.Load());
        replacer = Replacer{};
    }

    // A null flags pointer means the argument is left out, while an empty string would be passed
    // on as a second argument.
    static TNObjectBase* Make(const char* pattern, const char* flags = nullptr) {
        std::vector<ScriptValue> args{S(pattern)};
        if (flags) args.push_back(S(flags));
        const ScriptValue made = Construct("RegExp", args);
        EXPECT_EQ(made.Kind(), VALUE_OBJECT) << pattern;
        return made.obj;
    }
    static ScriptValue Regex(const char* pattern, const char* flags = nullptr) {
        return MakeObjectValue(Make(pattern, flags));
    }
    static double LastIndex(TNObjectBase* regExp) { return GetProperty(regExp, "lastIndex").real; }
    // Copies the answer's text into a std::string before freeing the answer, so the returned text
    // does not depend on the script value.
    static std::string Text(const std::string& self, const char* method, std::vector<ScriptValue> args) {
        ScriptValue answer = CallOnText(self, method, std::move(args));
        std::string text = TextOf(answer);
        FreeValue(answer);
        return text;
    }
    // Turns an array answer into plain strings for comparison. A null answer shows up as the
    // single element "null", which the match tests rely on.
    static std::vector<std::string> Elements(const std::string& self, const char* method,
                                             std::vector<ScriptValue> args) {
        ScriptValue answer = CallOnText(self, method, std::move(args));
        return ElementTexts(answer);
    }
    static ScriptValue Function() {
        return MakeObjectValue(JS_CreateBuiltinFunction(RecordingReplacer, 0, false));
    }

    ScriptObjectWorld world_;
};

TEST_F(RegExps, ConstructionReadsPatternAndFlags) {
    TNObjectBase* all = Make("a", "gim");
    EXPECT_STREQ(all->className, "RegExp");
    EXPECT_EQ(TextOf(CallMethod(all, "toString")), "/a/gim");
    ScriptValue lastIndex = MakeUndefined();
    // Reads the own property itself so that its attribute flags can be checked: writable and
    // nothing else.
    JS_GetOwnProperty(all, &lastIndex, "lastIndex");
    EXPECT_EQ(lastIndex.flags, kJSWritable);
    // A RegExp given as the only argument passes on both its pattern and its flags. Adding a flags
    // argument to one is refused, as the third row below shows.
    const ScriptValue copy = Construct("RegExp", {Regex("ab", "g")});
    EXPECT_EQ(TextOf(CallMethod(copy.obj, "toString")), "/ab/g");
    TNObjectBase* empty = Make("");
    // An empty pattern is valid and matches the empty text at position 0.
    EXPECT_EQ(ElementTexts(CallMethod(empty, "exec", {S("xyz")})), (std::vector<std::string>{""}));
    EXPECT_EQ(GetProperty(CallMethod(empty, "exec", {S("xyz")}).obj, "index").real, 0);

    const struct {
        std::vector<ScriptValue> args;
        const char* message;
    } refusals[] = {
        {{S("a"), S("gg")}, "SyntaxError: malformed flags in RegExp"},
        {{S("a"), S("x")}, "SyntaxError: malformed flags in RegExp"},
        {{Regex("ab"), S("i")}, "TypeError: flags is not undefined at RegExp construction"},
        {{S("(")}, "SyntaxError: missing )"},
    };
    for (const auto& r : refusals) {
        // A new capture for each row, so the last message belongs to that row's construction. The
        // check looks for the message inside the reported text, which may hold more around it.
        ErrorCapture errors;
        Construct("RegExp", r.args);
        EXPECT_NE(errors.LastMessage().find(r.message), std::string::npos) << errors.LastMessage();
    }
}

TEST_F(RegExps, ExecWalksAGlobalPatternThroughLastIndex) {
    TNObjectBase* r = Make("b(c)?", "g");
    // The object carries lastIndex from row to row, so the order matters: the second search starts
    // at 3, where the first match ended. In the last row -1 is only a filler, because a null match
    // has no index to compare.
    const struct {
        std::vector<std::string> elements;
        double index;
        double lastIndex;
    } steps[] = {{{"bc", "c"}, 1, 3}, {{"b", "undefined"}, 4, 5}, {{"null"}, -1, 0}};
    for (const auto& step : steps) {
        ScriptValue match = CallMethod(r, "exec", {S("abcab")});
        EXPECT_EQ(ElementTexts(match), step.elements);
        if (match.Kind() == VALUE_OBJECT) {
            EXPECT_EQ(GetProperty(match.obj, "index").real, step.index);
            EXPECT_EQ(TextProperty(match.obj, "input"), "abcab");
        }
        EXPECT_EQ(LastIndex(r), step.lastIndex);
    }
    // Not global: the search starts at 0, lastIndex still ends up at the match's end.
    TNObjectBase* plain = Make("b");
    // The b sits at offset 3, so the match ends at 4.
    CallMethod(plain, "exec", {S("xx b")});
    EXPECT_EQ(LastIndex(plain), 4);
    // lastIndex is still 4 here, past the end of this three-byte text, yet the match is found
    // because a pattern without g ignores it.
    EXPECT_EQ(GetProperty(CallMethod(plain, "exec", {S("\xC3\xA9" "b")}).obj, "index").real, 2); // bytes
    // test leaves lastIndex alone; a global one beyond the text fails at once.
    JS_Put(r, MakeReal(2), "lastIndex", false);
    EXPECT_EQ(CallMethod(r, "test", {S("abcab")}).real, 1);
    EXPECT_EQ(LastIndex(r), 2);
    JS_Put(r, MakeReal(9), "lastIndex", false);
    EXPECT_EQ(CallMethod(r, "test", {S("abcab")}).real, 0);
    // RegExp.prototype has no pattern: exec gives null and resets lastIndex.
    TNObjectBase* prototype = GetProperty(GlobalObjectNamed("RegExp"), "prototype").obj;
    JS_Put(prototype, MakeReal(3), "lastIndex", false);
    EXPECT_EQ(CallMethod(prototype, "exec", {S("a")}).Kind(), VALUE_NULL);
    EXPECT_EQ(LastIndex(prototype), 0);
    ErrorCapture errors;
    ScriptValue ignored = MakeUndefined();
    // Calls exec with a wrapped text as its this value, which is not a RegExp and must raise a
    // TypeError.
    JS_CallValue(WrapText("a"), ignored, GetProperty(prototype, "exec"), 0, nullptr);
    EXPECT_NE(errors.LastMessage().find("TypeError: NoMessage"), std::string::npos);
}

TEST_F(RegExps, ReplaceExpandsItsReferences) {
    // Eleven one-letter groups, (a) to (k), and the text they match. They show that $11 is read as
    // group eleven: "$11$10$1" gives "kja", where reading $1 followed by a 1 would give "a1".
    std::string groups, eleven;
    for (char c = 'a'; c <= 'k'; ++c) {
        groups += std::string("(") + c + ")";
        eleven += c;
    }
    // A $ that starts no reference stays as it is, so "x$" gives "ax$c". With two groups $9
    // expands to nothing, and so does a group that took no part. The pattern x* matches emptily at
    // 0, 1 and 2 of "ab", which gives "-a-b-".
    const struct {
        std::string self;
        ScriptValue pattern;
        const char* replacement;
        std::string expected;
    } cases[] = {
        {"abc", S("b"), "[$&|$`|$'|$$|$1]", "a[b|a|c|$|$1]c"},
        {"abc", S("b"), "x$", "ax$c"},
        {"abc", S("z"), "x", "abc"},
        {"q", S("q\xA3"), "[$&|$']", "[q|]"}, // a needle cut short matches within the text
        {"ab", Regex("(a)(b)"), "$2$1", "ba"},
        {"ab", Regex("(a)(b)"), "<$0>", "<ab>"},
        {"ab", Regex("(a)(b)"), "[$9]", "[]"},
        {"abc", Regex("b"), "[$&|$`|$'|$$]", "a[b|a|c|$]c"},
        {"abc", Regex("x", "g"), "y", "abc"},
        {"abc", Regex("x"), "y", "abc"},
        {"a-a-a", Regex("a", "g"), "b", "b-b-b"},
        {"ab", Regex("x*", "g"), "-", "-a-b-"},
        {"ab", Regex("a(x)?"), "[$1]", "[]b"},
        {eleven, Regex(groups.c_str()), "$11$10$1", "kja"},
        {"\xC3\xA9" "b", Regex("b"), "<$`>", "\xC3\xA9<\xC3\xA9>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(c.self, "replace", {c.pattern, S(c.replacement)}), c.expected) << c.replacement;

    // Every one of 101 matches is replaced.
    const std::string many(101, 'a');
    EXPECT_EQ(Text(many, "replace", {Regex("a", "g"), S("b")}), std::string(101, 'b'));
}

TEST_F(RegExps, ReplacementFunctionsSeeTheMatch) {
    EXPECT_EQ(Text("abc", "replace", {S("b"), Function()}), "a3.5c"); // ToString of the answer
    EXPECT_EQ(Text("abc", "replace", {Regex("(b)(x)?"), Function()}), "a3.50c"); // the value text
    // The arguments are the match, the captured groups, the position and the whole text. A text
    // needle has no groups. For (b)(x)? the list holds b for the first group and no entry for the
    // second, which took no part.
    const std::vector<std::vector<std::string>> expected = {{"b", "1", "abc"}, {"b", "b", "1", "abc"}};
    EXPECT_EQ(replacer.calls, expected);
}

TEST_F(RegExps, SplitCutsOnTextsAndPatterns) {
    // Captured groups are put between the pieces, so (b) on "abc" gives a, b, c. An empty text
    // gives no pieces if the separator can match emptily, otherwise one empty piece. An undefined
    // separator returns the whole text even with a limit of 0, whereas a real separator with that
    // limit returns nothing.
    const struct {
        std::string self;
        std::vector<ScriptValue> args;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a,b,c", {S(",")}, {"a", "b", "c"}},
        {"a,b,c", {S(","), MakeReal(2)}, {"a", "b"}},
        {"a b  c", {S(" ")}, {"a", "b", "", "c"}},
        {"abc", {S("")}, {"a", "b", "c"}},
        {"\xC3\xA9", {S("")}, {"\xC3", "\xA9"}},
        {"", {S("")}, {}},
        {"", {S(",")}, {""}},
        {"abc", {Regex("(b)")}, {"a", "b", "c"}},
        {"abc", {Regex("x*")}, {"a", "b", "c"}},
        {"a1b22c", {Regex("\\d+")}, {"a", "b", "c"}},
        {"", {Regex("x*")}, {}},
        {"", {Regex("x")}, {""}},
        {"abc", {}, {"abc"}},
        {"abc", {MakeUndefined(), MakeReal(0)}, {"abc"}},
        {"abc", {S(","), MakeReal(0)}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Elements(c.self, "split", c.args), c.pieces) << c.self;
}

TEST_F(RegExps, MatchAndSearch) {
    // The pattern matches emptily before the b, then takes the a, then matches emptily at the end.
    // After an empty match the search has to move on by one, or it would never finish.
    EXPECT_EQ(Elements("ba", "match", {Regex("a*", "g")}), (std::vector<std::string>{"", "a", ""}));
    EXPECT_EQ(Elements("abcab", "match", {Regex("b", "g")}), (std::vector<std::string>{"b", "b"}));
    EXPECT_EQ(Elements("abc", "match", {S("x")}), (std::vector<std::string>{"null"}));
    // A text argument is compiled as a pattern here: the parentheses form a group, so the result
    // is the match followed by its capture.
    EXPECT_EQ(Elements("abc", "match", {S("(b)")}), (std::vector<std::string>{"b", "b"}));
    // Offsets count bytes, so the b after the two-byte character is at 2. A miss gives -1 and an
    // empty pattern matches at 0.
    const struct {
        std::string self;
        ScriptValue pattern;
        double at;
    } searches[] = {{"abc", Regex("c"), 2},  {"\xC3\xA9" "b", S("b"), 2}, {"abc", S("x"), -1},
                    {"abc", S(""), 0},       {"ba", Regex("\\Ga"), 1}}; // \G: each start is tried
    for (const auto& s : searches)
        EXPECT_EQ(CallOnText(s.self, "search", {s.pattern}).real, s.at) << s.self;
}

// /(a|b)*c/ over a megabyte recurses once per character: past the limit the search fails instead
// of overflowing the stack, while a shallow one still matches.
TEST_F(RegExps, DeepMatchesFailInsteadOfOverflowing) {
    // Grows by two bytes at a time to exactly 1048576. It holds no c, so the group consumes as
    // much as it can before the match can fail.
    std::string deep;
    while (deep.size() < 1 << 20)
        deep += "ab";
    // The values -1 and 0 are the ordinary answers for no match, so the caller sees a normal
    // result, not a crash.
    EXPECT_EQ(CallOnText(deep, "search", {Regex("(a|b)*c")}).real, -1);
    EXPECT_EQ(CallMethod(Make("(a|b)*c"), "test", {S(deep)}).real, 0);
    // With 400 letters before the c the recursion stays under the limit, and the match starts at
    // 0.
    EXPECT_EQ(CallOnText(deep.substr(0, 400) + "c", "search", {Regex("(a|b)*c")}).real, 0);
}

} // namespace
