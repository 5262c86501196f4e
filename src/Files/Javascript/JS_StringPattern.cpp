/*
 * Runs four string methods over bytes of this's UTF-8 text, searching either with a regular
 * expression or for plain text. Each entry point first fills a Receiver, which owns the text and
 * hands out views of it. Matches travel as offset pairs: replace gathers all of them before
 * building its text, whereas split and the global form of match store array elements as they go.
 * The regular expression's lastIndex property is shared state: replace writes it after each
 * search, and global match also reads its next start from it. Failures show as a pending
 * exception, upon which the helpers return early.
 */
#include "Files/Javascript/JS_StringPattern.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "Files/Base/StringHelpers.h"
#include "Files/Base/Utf8.h"
#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/VM_Exec.h"
#include "Files/Javascript/JS_Array.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Exception.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_RegExp.h"
#include "Files/Javascript/JS_String.h"
#include "Files/Variable/Variable_Global.h"

namespace {
// Lengths in ints, not pairs. PCRE keeps the last third of such a vector as workspace, so 30 ints
// give 10 pairs and 100 give 33, the whole match included.
constexpr int kSearchVector = 30;
constexpr int kMatchVector = 100;

bool Pending() {
    return VM_PendingException().pending;
}

// The value is borrowed from args: no caller here frees it.
ScriptValue ArgumentOf(int argc, const ScriptValue* args, int n) {
    return n < argc ? args[n] : MakeUndefined();
}

// S: this as text with its byte length.
struct Receiver {
    mutable ScopedValue value; // read through const receivers
    const char* text = "";
    int length = 0;

    // On false an exception has been raised, and the caller must return without using text or
    // length.
    bool Read(CInstance* self) {
        TNObjectBase* object = Instance_SelfObject(self);
        if (!object) {
            JS_ThrowTypeError("NoMessage");
            return false;
        }
        if (!JS_TextOrThrow(MakeObjectValue(object), value)) return false;
        text = Value_GetStringText(*value);
        length = JS_TextLength(*value);
        return true;
    }
    // The range is half-open and the view copies nothing. It needs 0 <= from <= to <= length,
    // since a negative difference would turn into a huge size_t.
    std::string_view Bytes(int from, int to) const { return {text + from, static_cast<size_t>(to - from)}; }
};

void SetBytes(ScriptValue& value, std::string_view bytes) {
    JS_SetBytesValue(value, bytes.data(), bytes.size());
}

// The length has to be read before Release gives the builder's buffer up to the result.
void SetBuilt(ScriptValue& result, StringBuilder& out) {
    const auto length = static_cast<int32_t>(out.Length());
    SetAdoptedStringValue(result, out.Release(), length);
}

// The pattern of match and search: a RegExp argument, else one constructed from it (held in made).
TNObjectBase* PatternOf(int argc, ScriptValue* args, ScopedValue& made) {
    // A missing argument is handed to the constructor as an explicit undefined. The object
    // returned may belong to made, so made must outlive its use. Null can come back with or
    // without an exception pending, and callers tell the two apart with Pending.
    const ScriptValue pattern = ArgumentOf(argc, args, 0);
    if (pattern.Kind() == VALUE_OBJECT && JS_IsRegExp(pattern.obj)) return pattern.obj;
    ScriptValue argument = pattern;
    F_RegExp_construct(*made, nullptr, nullptr, 1, &argument);
    return !Pending() && made->Kind() == VALUE_OBJECT ? made->obj : nullptr;
}

// One match: its offset pairs (start, end; -1 for a group that took no part).
struct MatchRecord {
    // Pair 0 is the whole match and pair j is group j. Start and End index without a check, so a
    // record must be filled before either is called.
    std::vector<int> pairs;
    int Start() const { return pairs[0]; }
    int End() const { return pairs[1]; }
    int Count() const { return static_cast<int>(pairs.size() / 2); }
};

// Pair j's text, or undefined for a group that took no part.
void PairValue(ScriptValue& value, const Receiver& s, const MatchRecord& record, int j) {
    const int start = record.pairs[2 * j];
    if (start < 0) {
        value = MakeUndefined();
        return;
    }
    SetBytes(value, s.Bytes(start, record.pairs[2 * j + 1]));
}

// The first match at or after offset: lastIndex becomes its end, or 0 when there is none.
bool MatchFrom(TNObjectBase* regExp, const Receiver& s, int offset, MatchRecord& record) {
    // A negative count is treated alike whether nothing matched or the search failed.
    int vector[kMatchVector];
    const int count = JS_RegExpSearch(regExp, s.text, s.length, offset, vector, kMatchVector,
                                      JSPcreErrorSpelling::kMatchLoop);
    if (count < 0) {
        JS_Put(regExp, MakeReal(0), "lastIndex", false);
        return false;
    }
    // A count of 0 (more groups than the vector holds) still reports the whole match.
    record.pairs.assign(vector, vector + 2 * (count > 0 ? count : 1));
    JS_Put(regExp, MakeReal(record.End()), "lastIndex", true);
    return true;
}

// "$" in a replacement string: the reference at text[i] (after the "$") appended; the characters
// it used. Pair references only with a RegExp's record.
int AppendReference(StringBuilder& out, const char* text, const Receiver& s, const MatchRecord& record,
                    bool pairs) {
    // When "$" ends the replacement, c is the terminator. The tail of this method then writes the
    // "$" and answers 0, which keeps the caller from stepping past the end.
    const char c = text[0];
    switch (c) {
    case '$':
        out.AppendBytes("$", 1);
        return 1;
    case '&': {
        const std::string_view match = s.Bytes(record.Start(), record.End());
        out.AppendBytes(match.data(), match.size());
        return 1;
    }
    case '`':
        out.AppendBytes(s.text, static_cast<size_t>(record.Start()));
        return 1;
    case '\'': {
        const std::string_view after = s.Bytes(record.End(), s.length);
        out.AppendBytes(after.data(), after.size());
        return 1;
    }
    default:
        break;
    }
    // Without pairs, "$1" falls through and stays as written. With them, "$0" reads pair 0, the
    // whole match.
    if (pairs && c >= '0' && c <= '9') {
        int pair = c - '0';
        int used = 1;
        // Two digits by ES5's rule, when the match has that many pairs.
        if (record.Count() > 9 && text[1] >= '0' && text[1] <= '9') {
            // With 10 groups Count() is 11: "$10" takes group 10 and uses two characters, while
            // "$12" is out of range, so it stays group 1 and the "2" is copied as ordinary text.
            const int two = pair * 10 + (text[1] - '0');
            if (two >= 1 && two < record.Count()) {
                pair = two;
                used = 2;
            }
        }
        // A group that is out of range or took no part adds nothing, but its digits are still used
        // up.
        if (pair < record.Count() && record.pairs[2 * pair] >= 0) {
            const std::string_view group = s.Bytes(record.pairs[2 * pair], record.pairs[2 * pair + 1]);
            out.AppendBytes(group.data(), group.size());
        }
        return used;
    }
    // An unknown reference is kept literally: "$x" stays "$x".
    out.AppendBytes("$", 1);
    if (c != '\0') out.AppendBytes(text, 1);
    return c != '\0' ? 1 : 0;
}

// Copies the runs between "$" signs and steps over each reference by the count AppendReference
// returns. Inserted text is not scanned again, so a "$" inside the match stays a plain character.
void AppendExpanded(StringBuilder& out, const char* replacement, const Receiver& s, const MatchRecord& record,
                    bool pairs) {
    for (const char* p = replacement; *p;) {
        const char* dollar = std::strchr(p, '$');
        if (!dollar) {
            out.AppendText(p);
            return;
        }
        out.AppendBytes(p, static_cast<size_t>(dollar - p));
        p = dollar + 1;
        p += AppendReference(out, p, s, record, pairs);
    }
}

// A replacement function's answer for a RegExp match: called with the global object as this and
// the pairs' texts, the match's byte offset and S; false with an exception pending.
bool CallReplacer(ScriptValue& answer, CScriptRef* function, const Receiver& s, const MatchRecord& record) {
    // Matching /(b)(c)/ in "abcd" makes five arguments: "bc", "b", "c", 1, "abcd".
    std::vector<ScriptValue> arguments(static_cast<size_t>(record.Count()) + 2);
    for (int j = 0; j < record.Count(); ++j)
        PairValue(arguments[static_cast<size_t>(j)], s, record, j);
    arguments[arguments.size() - 2] = MakeReal(record.Start());
    // S is copied because the loop below frees every argument, whether or not the call succeeded.
    CopyValue(arguments.back(), *s.value);
    const int code = JS_Call(Variable_GlobalObject(), answer, function, static_cast<int>(arguments.size()),
                             arguments.data());
    for (ScriptValue& argument : arguments)
        FreeValue(argument);
    return code == 0;
}

// Needs at least one record, in text order. Since matching is over by now, a replacement function
// that changes lastIndex cannot affect which matches are replaced. The result is written only at
// the end, so a failed call leaves it untouched.
void ReplaceExpand(ScriptValue& result, const ScriptValue& replaceValue, const Receiver& s,
                   const std::vector<MatchRecord>& records) {
    CScriptRef* function = JS_FunctionOf(replaceValue);
    const char* replacement = function ? nullptr : Value_GetStringText(replaceValue);
    StringBuilder out;
    out.AppendBytes(s.text, static_cast<size_t>(records.front().Start()));
    for (size_t k = 0; k < records.size(); ++k) {
        const MatchRecord& record = records[k];
        if (function) {
            ScriptValue answer = MakeUndefined();
            if (!CallReplacer(answer, function, s, record)) return;
            out.AppendValue(answer);
            FreeValue(answer);
        } else {
            AppendExpanded(out, replacement ? replacement : "", s, record, true);
        }
        // The text after each match runs to the next one's start, or to the end. With "a1b2",
        // /\d/g and "#", the prefix "a" is followed by "#", "b", "#" and an empty tail: "a#b#".
        const int next = k + 1 < records.size() ? records[k + 1].Start() : s.length;
        const std::string_view between = s.Bytes(record.End(), next);
        out.AppendBytes(between.data(), between.size());
    }
    SetBuilt(result, out);
}

void ReplaceRegExp(ScriptValue& result, const Receiver& s, TNObjectBase* regExp, const ScriptValue& replaceValue) {
    const bool global = JS_RegExpIsGlobal(regExp);
    ScopedValue replacement;
    // The replacement is converted before the first search, so a failing conversion leaves before
    // this method touches lastIndex.
    if (JS_IsCallable(replaceValue)) {
        CopyValue(*replacement, replaceValue);
    } else if (!JS_TextOrThrow(replaceValue, replacement)) {
        return;
    }
    std::vector<MatchRecord> records;
    if (global) {
        JS_Put(regExp, MakeReal(0), "lastIndex", false);
        for (int offset = 0;;) {
            MatchRecord record;
            if (!MatchFrom(regExp, s, offset, record)) break;
            offset = record.End() + (record.End() == offset ? 1 : 0);
            records.push_back(std::move(record));
        }
    } else if (MatchRecord record; MatchFrom(regExp, s, 0, record)) {
        // A pattern without the global flag is searched from 0 whatever its lastIndex says, though
        // MatchFrom still rewrites that property.
        records.push_back(std::move(record));
    }
    if (Pending()) return;
    if (records.empty()) {
        CopyValue(result, *s.value);
        return;
    }
    ReplaceExpand(result, *replacement, s, records);
}

// Replaces the first occurrence only. The replacement is neither converted nor called unless the
// search text is found.
void ReplaceText(ScriptValue& result, const Receiver& s, const ScriptValue& searchValue,
                 const ScriptValue& replaceValue) {
    ScopedValue search;
    if (!JS_TextOrThrow(searchValue, search)) return;
    // The first occurrence as Utf8_Find finds it; in malformed text a match may take other bytes
    // than the needle's, so it ends where the finder says, never past the text.
    Utf8Finder finder(s.text, Value_GetStringText(*search));
    const char* found = finder.Next(s.text);
    if (!found) {
        CopyValue(result, *s.value);
        return;
    }
    MatchRecord record;
    const int at = static_cast<int>(found - s.text);
    // A single pair is enough for "$&" and the text before and after. Replacing "." in "a.b.c"
    // with "[$&]" gives the pair 1, 2 and the result "a[.]b.c".
    record.pairs = {at, static_cast<int>(finder.MatchEnd() - s.text)};
    StringBuilder out;
    out.AppendBytes(s.text, static_cast<size_t>(at));
    if (JS_IsCallable(replaceValue)) {
        // These arguments borrow their values, so unlike those in CallReplacer they are not freed
        // after the call.
        ScriptValue arguments[] = {*search, MakeReal(at), *s.value};
        ScopedValue answer;
        if (JS_CallValue(Variable_GlobalObject(), *answer, replaceValue, 3, arguments) != 0) return;
        ScopedValue text;
        if (!JS_TextOrThrow(*answer, text)) return;
        out.AppendText(Value_GetStringText(*text));
    } else {
        ScopedValue replacement;
        if (!JS_TextOrThrow(replaceValue, replacement)) return;
        AppendExpanded(out, Value_GetStringText(*replacement), s, record, false);
    }
    const std::string_view after = s.Bytes(record.End(), s.length);
    out.AppendBytes(after.data(), after.size());
    SetBuilt(result, out);
}

// split's result: elements appended until the limit.
class Pieces {
public:
    // The array is placed in result at once and rooted while elements are added. root_ is
    // initialised from array_, so array_ must stay declared before it.
    Pieces(ScriptValue& result, uint32_t limit) : array_(JS_NewArray(result, 0)), root_(array_), limit_(limit) {}
    // False once the array holds limit elements.
    bool Add(const ScriptValue& value) {
        // The value is stored before the limit is tested, so a limit of 0 must be handled before
        // the first Add. With a limit of 2, the second call stores its value and answers false.
        JS_ElementStoreSet(JS_ArrayStore(array_), count_++, value);
        return count_ < limit_;
    }
    bool AddBytes(std::string_view bytes) {
        ScriptValue piece;
        SetBytes(piece, bytes);
        const bool more = Add(piece);
        FreeValue(piece);
        return more;
    }

private:
    TNObjectBase* array_;
    GCRootScope root_;
    uint32_t limit_;
    uint32_t count_ = 0;
};

// p is where the current piece starts and q where the search goes on. "a,b," cut at "," gives "a",
// "b" and a last empty piece, because the tail is added even when p has reached the end.
void SplitText(Pieces& pieces, const Receiver& s, std::string_view separator) {
    const int r = static_cast<int>(separator.size());
    if (s.length == 0) { // only the empty separator matches the empty text
        if (r != 0) pieces.Add(*s.value);
        return;
    }
    const std::string_view text = s.Bytes(0, s.length);
    int p = 0;
    for (int q = 0; q != s.length;) {
        if (r > 0) { // the next occurrence (it cannot end at p)
            const size_t found = text.find(separator, static_cast<size_t>(q));
            if (found == std::string_view::npos) break;
            q = static_cast<int>(found);
        } else if (q == p) { // the empty separator matches everywhere: cut after each byte
            // Moving q off p makes the next round cut one byte: "abc" yields "a" and "b" in the
            // loop and "c" as the tail.
            ++q;
            continue;
        }
        if (!pieces.AddBytes(s.Bytes(p, q))) return;
        p = q = q + r;
    }
    pieces.AddBytes(s.Bytes(p, s.length));
}

void SplitRegExp(Pieces& pieces, const Receiver& s, TNObjectBase* regExp) {
    int vector[kMatchVector];
    const auto search = [&](int q) {
        return JS_RegExpSearch(regExp, s.text, s.length, q, vector, kMatchVector, JSPcreErrorSpelling::kMatchLoop);
    };
    if (s.length == 0) {
        // An empty text gives an empty array if the pattern matches it, else one empty element.
        if (search(0) < 0) pieces.Add(*s.value);
        return;
    }
    int p = 0;
    for (int q = 0; q < s.length;) {
        const int count = search(q);
        if (count < 0) break; // no match at q or after it
        const int end = vector[1];
        // An empty match at p would cut an empty piece and make no progress, so the search is
        // retried one byte on. A count of 0 cuts nothing either.
        if (count == 0 || end == p) {
            ++q;
            continue;
        }
        if (!pieces.AddBytes(s.Bytes(p, vector[0]))) return;
        MatchRecord record;
        record.pairs.assign(vector, vector + 2 * count);
        // Captures go into the array after the piece before them and count towards the limit:
        // "a1b" split by /(\d)/ gives "a", "1", "b".
        for (int j = 1; j < count; ++j) {
            ScriptValue capture;
            PairValue(capture, s, record, j);
            const bool more = pieces.Add(capture);
            FreeValue(capture);
            if (!more) return;
        }
        p = q = end;
    }
    pieces.AddBytes(s.Bytes(p, s.length));
}
} // namespace

JS_BUILTIN(F_StringProto_match) {
    Receiver s;
    if (!s.Read(self)) return;
    ScopedValue made;
    TNObjectBase* regExp = PatternOf(argc, args, made);
    if (!regExp) return;
    const GCRootScope root(regExp);
    // The single-match form is exec itself, with the regular expression as this and the converted
    // text as its one argument.
    if (!JS_RegExpIsGlobal(regExp))
        return F_RegExpProto_exec(result, reinterpret_cast<CInstance*>(regExp), other, 1, &*s.value);
    // Each round starts its search at lastIndex, so a value left from earlier use must be cleared
    // first.
    JS_Put(regExp, MakeReal(0), "lastIndex", false);
    ScriptValue matches;
    TNObjectBase* array = JS_NewArray(matches, 0);
    // result does not refer to the array until the end, so the root keeps it alive while elements
    // are created.
    const GCRootScope arrayRoot(array);
    uint32_t n = 0;
    // exec's steps without its Array: lastIndex where the match ends (0 after the last), element 0
    // the whole match.
    int previous = 0;
    for (;;) {
        int vector[kMatchVector];
        const int count = JS_RegExpSearch(regExp, s.text, s.length, JS_RegExpLastIndex(regExp), vector, kMatchVector,
                                          JSPcreErrorSpelling::kMatchLoop);
        if (count < 0) {
            JS_Put(regExp, MakeReal(0), "lastIndex", false);
            break;
        }
        JS_Put(regExp, MakeReal(vector[1]), "lastIndex", true);
        if (Pending()) break;
        const int k = JS_RegExpLastIndex(regExp);
        if (k == previous) {
            JS_Put(regExp, MakeReal(k + 1), "lastIndex", false);
            previous = k + 1;
        } else {
            previous = k;
        }
        ScriptValue first = MakeUndefined();
        if (count > 0) SetBytes(first, s.Bytes(vector[0], vector[1]));
        JS_ElementStoreSet(JS_ArrayStore(array), n++, first);
        FreeValue(first);
    }
    // No match answers null, not an empty array.
    result = n > 0 ? matches : MakeKind(VALUE_NULL);
}

JS_BUILTIN(F_StringProto_search) {
    Receiver s;
    if (!s.Read(self)) return;
    ScopedValue made;
    TNObjectBase* regExp = PatternOf(argc, args, made);
    if (!regExp) {
        // With no pattern object and no exception, the answer is the same as for no match.
        if (!Pending()) result = MakeReal(-1);
        return;
    }
    // The smaller vector is enough because only the match's start is read; a count of 0 still
    // means a match was found.
    int vector[kSearchVector];
    const int count =
        JS_RegExpSearch(regExp, s.text, s.length, 0, vector, kSearchVector, JSPcreErrorSpelling::kSearch);
    result = MakeReal(count >= 0 ? vector[0] : -1);
}

JS_BUILTIN(F_StringProto_replace) {
    Receiver s;
    if (!s.Read(self)) return;
    const ScriptValue searchValue = ArgumentOf(argc, args, 0);
    const ScriptValue replaceValue = ArgumentOf(argc, args, 1);
    // Only a RegExp object is matched as a pattern. Any other value is searched for literally,
    // unlike in match and search, which construct a RegExp from it.
    if (searchValue.Kind() == VALUE_OBJECT && JS_IsRegExp(searchValue.obj))
        return ReplaceRegExp(result, s, searchValue.obj, replaceValue);
    ReplaceText(result, s, searchValue, replaceValue);
}

JS_BUILTIN(F_StringProto_split) {
    Receiver s;
    if (!s.Read(self)) return;
    const ScriptValue separator = ArgumentOf(argc, args, 0);
    uint32_t limit = UINT32_MAX;
    if (argc >= 2 && args[1].Kind() != VALUE_UNDEFINED) {
        // The limit is converted before the separator. ToUint32 wraps, so -1 becomes 4294967295,
        // in effect no limit.
        ScriptValue converted;
        if (JS_ToUint32(converted, args[1]) != 0 || Pending()) return;
        limit = static_cast<uint32_t>(converted.real);
    }
    if (separator.Kind() == VALUE_UNDEFINED) {
        // An undefined separator gives one element holding the whole text, and the limit plays no
        // part.
        Pieces pieces(result, UINT32_MAX);
        pieces.Add(*s.value);
        return;
    }
    const bool pattern = separator.Kind() == VALUE_OBJECT && JS_IsRegExp(separator.obj);
    ScopedValue text;
    // Conversion comes before Pieces writes to result, so a failure leaves result as it was.
    if (!pattern && !JS_TextOrThrow(separator, text)) return;
    Pieces pieces(result, limit);
    // Pieces has already put an empty array in result, which is the answer for a limit of 0.
    if (limit == 0) return;
    if (pattern) return SplitRegExp(pieces, s, separator.obj);
    const char* bytes = Value_GetStringText(*text);
    SplitText(pieces, s, bytes ? bytes : "");
}
