// RegExp: construction and flags, compilation and study with a recursion limit, the match loop,
// exec, test and toString.
#include "Files/Javascript/JS_RegExp.h"

#include <pcre.h>
#include <sys/resource.h>

#include <cstring>
#include <string>

#include "Files/Base/Console.h"
#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Javascript/JS_Array.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Exception.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Init.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_Runtime.h"
#include "Files/Javascript/JS_String.h"
#include "Files/Variable/Variable_Global.h"
#include "Files/Variable/Variable_Names.h"

namespace {
// PCRE returns offset pairs in the first two thirds of the vector and works in the rest. It rounds
// 100 down to 99, which leaves 33 pairs: the whole match and 32 groups.
constexpr int kExecVector = 100;
// Room for 10 pairs. F_RegExpProto_test asks just whether there was a match, and PCRE still
// answers 0, not an error, when the groups don't fit.
constexpr int kTestVector = 30;
// The share of the main thread's stack that one match may use by recursion.
constexpr size_t kStackShare = 4;
// 8 MiB, used when the stack limit can't be read, is unlimited or is 1 GiB or more.
constexpr size_t kDefaultStack = 8u << 20;

// PCRE's match() recursion depth that fits the stack: PCRE answers its frame size for a NULL
// pattern and the length -999.
unsigned long RecursionLimit() {
    // Worked out on the first call and kept, so a later change of the stack limit has no effect.
    // With 8 MiB and a frame of 500 bytes it is 2097152 / 1000, or 2097 levels; without a usable
    // frame size it is 2097152 / 1024, or 2048.
    static const unsigned long limit = [] {
        // PCRE answers the size as a negative number, hence the minus sign.
        const int frame = -pcre_exec(nullptr, nullptr, nullptr, -999, -999, 0, nullptr, 0);
        rlimit stack{};
        size_t bytes = kDefaultStack;
        if (getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY && stack.rlim_cur < 1u << 30)
            bytes = stack.rlim_cur;
        // Each level takes a frame and the calls around it: two frames per level leave room.
        return static_cast<unsigned long>(bytes / kStackShare / static_cast<size_t>(frame > 0 ? 2 * frame : 1024));
    }();
    return limit;
}

bool Flag(TNObjectBase* object, const char* name) {
    ScopedValue value;
    JS_Get(object, &*value, name);
    return value->Kind() != VALUE_UNSET && JS_ToBoolean(*value); // RegExp.prototype has none
}

// The flag letters of the properties that hold, in the order g, i, m.
std::string FlagLetters(TNObjectBase* regExp) {
    std::string letters;
    if (Flag(regExp, "global")) letters += 'g';
    if (Flag(regExp, "ignoreCase")) letters += 'i';
    if (Flag(regExp, "multiline")) letters += 'm';
    return letters;
}

std::string SourceText(TNObjectBase* regExp) {
    ScopedValue source;
    JS_Get(regExp, &*source, "source");
    const char* text = Value_GetStringText(*source);
    // A std::string can't be built from a null pointer, so a source without text becomes the empty
    // one.
    return text ? text : "";
}

void WriteError(int code, JSPcreErrorSpelling spelling) {
    const char* line = nullptr;
    switch (code) {
    case PCRE_ERROR_NULL:
        line = "PCRE_ERROR_NULL error\n";
        break;
    case PCRE_ERROR_BADOPTION:
        line = "PCRE_ERROR_BADOPTION error\n";
        break;
    case PCRE_ERROR_BADMAGIC:
        line = "PCRE_ERROR_BADMAGIC error\n";
        break;
    case PCRE_ERROR_UNKNOWN_NODE:
        line = "PCRE_ERROR_UNKNOWN_NODE error\n";
        break;
    case PCRE_ERROR_NOMEMORY:
        line = "PCRE_ERROR_NOMEMORY error\n";
        break;
    default:
        // The spelling argument does nothing but choose between these two lines. A match stopped
        // by the recursion limit ends here too, as it has no case of its own.
        line = spelling == JSPcreErrorSpelling::kSearch ? "unknown error\n" : "unkown error\n";
        break;
    }
    DebugConsole->Output("%s", line);
}

// Whether a no-match answer from one offset may differ from one further on: \G anchors at the
// start offset and the backtracking verbs can end a search early. Read conservatively from the
// source text.
bool RetryMatters(TNObjectBase* regExp) {
    // A false hit costs time, not correctness: an escaped backslash before a G, or "(*" inside a
    // character class, merely makes the loop try further offsets.
    const std::string source = SourceText(regExp);
    return source.find("\\G") != std::string::npos || source.find("(*") != std::string::npos;
}

// Null means that a TypeError is pending, so the caller must return at once.
TNObjectBase* ThisRegExp(CInstance* self) {
    TNObjectBase* object = Instance_SelfObject(self);
    if (JS_IsRegExp(object)) return object;
    JS_ThrowTypeError("NoMessage");
    return nullptr;
}

void PutLastIndex(TNObjectBase* regExp, double value, bool throwFlag) {
    JS_Put(regExp, MakeReal(value), "lastIndex", throwFlag);
}

// exec and test: this, the subject text and the start of the loop (lastIndex when global).
struct Subject {
    TNObjectBase* regExp = nullptr;
    ScopedValue text;
    int length = 0;
    int start = 0;

    // False means that an exception is pending and the other fields must not be used.
    bool Read(CInstance* self, int argc, const ScriptValue* args) {
        regExp = ThisRegExp(self);
        if (!regExp) return false;
        const ScriptValue argument = argc > 0 ? args[0] : MakeUndefined();
        if (!JS_TextOrThrow(argument, text, "Could not convert pattern argument to a string in new RegExp")) return false;
        length = JS_TextLength(*text);
        // Without the global flag lastIndex is not read and the search starts at 0. The value
        // isn't checked here; JS_RegExpSearch answers -1 for a start outside the text.
        if (JS_RegExpIsGlobal(regExp)) start = JS_RegExpLastIndex(regExp);
        return true;
    }
    int Search(int* vector, int size) {
        // The characters belong to text, so the Subject must outlive the use of the offsets found
        // in them.
        return JS_RegExpSearch(regExp, Value_GetStringText(*text), length, start, vector, size,
                               JSPcreErrorSpelling::kMatchLoop);
    }
};

} // namespace

// Goes by the class name alone. RegExp.prototype passes, and so does an object whose pattern
// failed to compile, so true doesn't promise a compiled pattern.
bool JS_IsRegExp(const TNObjectBase* object) {
    return object && object->className && std::strcmp(object->className, "RegExp") == 0;
}

// Answers PCRE's count, which is the highest group that took part plus one, or 0 when the vector
// is too small for the groups. Both a failed search and a PCRE error give -1; the error is also
// written to the console.
int JS_RegExpSearch(TNObjectBase* regExp, const char* text, int len, int start, int* vector, int size,
                    JSPcreErrorSpelling spelling) {
    const auto* pattern = static_cast<const pcre*>(regExp->compiledPattern);
    const auto* study = static_cast<const pcre_extra*>(regExp->patternStudy);
    int retry = -1; // unknown until the first no-match
    // The offset may equal len, because an empty pattern can match at the end: for "ab" and start
    // 0 the offsets are 0, 1 and 2. A start of -1 or 3 skips the loop.
    for (int offset = start; offset >= 0 && offset <= len; ++offset) {
        const int code = pcre_exec(pattern, study, text, len, offset, 0, vector, size);
        if (code >= 0) return code;
        if (code != PCRE_ERROR_NOMATCH) {
            WriteError(code, spelling);
            return -1;
        }
        // pcre_exec already scans forward from its offset, so one no-match normally settles the
        // whole text. The source is examined once, and only after a first failure.
        if (retry < 0) retry = RetryMatters(regExp) ? 1 : 0;
        if (retry == 0) return -1;
    }
    return -1;
}

int JS_TextLength(const ScriptValue& text) {
    if (text.Kind() == VALUE_STRING && text.str && text.str->text) return text.str->length;
    const char* chars = Value_GetStringText(text);
    return chars ? static_cast<int>(std::strlen(chars)) : 0;
}

bool JS_RegExpIsGlobal(TNObjectBase* regExp) {
    return Flag(regExp, "global");
}

int JS_RegExpLastIndex(TNObjectBase* regExp) {
    ScopedValue lastIndex;
    JS_Get(regExp, &*lastIndex, "lastIndex");
    ScriptValue integer;
    // A missing lastIndex, or one whose conversion fails, counts as 0.
    if (lastIndex->Kind() == VALUE_UNSET || JS_ToInt32(integer, *lastIndex) != 0) return 0;
    return static_cast<int>(integer.real);
}

// Counts the groups in the pattern, not those that took part in a match: (a)|(b) gives 2 for
// either text. Without a compiled pattern it is 0.
int JS_RegExpCaptureCount(TNObjectBase* regExp) {
    int count = 0;
    if (!regExp->compiledPattern ||
        pcre_fullinfo(static_cast<const pcre*>(regExp->compiledPattern), static_cast<const pcre_extra*>(regExp->patternStudy),
                      PCRE_INFO_CAPTURECOUNT, &count) != 0)
        return 0;
    return count;
}

// Either pointer may be null. The study block goes through pcre_free_study because PCRE may have
// attached more memory to it than the block itself.
void JS_FreeRegularExpression(void* compiledPattern, void* patternStudy) {
    if (patternStudy) pcre_free_study(static_cast<pcre_extra*>(patternStudy));
    if (compiledPattern) pcre_free(compiledPattern);
}

// A plain call builds a new object just as new does, even when the argument is already a RegExp.
JS_BUILTIN(F_RegExp_call) {
    F_RegExp_construct(result, self, other, argc, args);
}

JS_BUILTIN(F_RegExp_construct) {
    // result holds the object from here on, so the early returns below leave one without a
    // compiled pattern beside the pending exception.
    TNObjectBase* object = JS_NewStandardObject(result);
    // Converting the arguments to text can run script code, so the object is rooted until the end.
    const GCRootScope root(object);
    object->prototype = JS_Runtime().regExpPrototype;
    object->className = "RegExp";
    const ScriptValue pattern = argc > 0 ? args[0] : MakeUndefined();
    const ScriptValue flags = argc > 1 ? args[1] : MakeUndefined();
    std::string source;
    std::string letters;
    if (pattern.Kind() == VALUE_OBJECT && JS_IsRegExp(pattern.obj)) {
        // Only undefined counts as no flags here; null throws as well.
        if (flags.Kind() != VALUE_UNDEFINED) return JS_ThrowTypeError("flags is not undefined at RegExp construction");
        source = SourceText(pattern.obj);
        letters = FlagLetters(pattern.obj);
    } else {
        if (pattern.Kind() != VALUE_UNDEFINED) {
            ScopedValue text;
            if (!JS_TextOrThrow(pattern, text, "Could not convert pattern argument to a string in new RegExp")) return;
            source = Value_GetStringText(*text);
        }
        if (flags.Kind() != VALUE_UNDEFINED) {
            ScopedValue text;
            if (!JS_TextOrThrow(flags, text, "Could not convert flags argument to a string in new RegExp")) return;
            letters = Value_GetStringText(*text);
        }
    }
    bool global = false;
    bool ignoreCase = false;
    bool multiline = false;
    bool malformed = false;
    for (const char letter : letters) {
        // A letter seen twice is as malformed as an unknown one: "gg" finds global already set,
        // and "gx" keeps g but has no flag for x.
        bool* flag = letter == 'g' ? &global : letter == 'i' ? &ignoreCase : letter == 'm' ? &multiline : nullptr;
        if (!flag || *flag) malformed = true;
        if (flag) *flag = true;
    }
    // Construction goes on after the error with the letters it knew; the exception stays pending.
    if (malformed) JS_ThrowSyntaxError("malformed flags in RegExp");
    // global is not passed to PCRE; it decides where a search starts. The compatibility option
    // makes PCRE follow JavaScript, for example by letting a back reference to an unset group
    // match the empty text.
    const int options = PCRE_JAVASCRIPT_COMPAT | (ignoreCase ? PCRE_CASELESS : 0) | (multiline ? PCRE_MULTILINE : 0);
    const char* error = nullptr;
    int errorOffset = 0;
    pcre* compiled = pcre_compile(source.c_str(), options, &error, &errorOffset, nullptr);
    if (!compiled) return JS_ThrowSyntaxError(error ? error : "NoMessage");
    const char* studyError = nullptr;
    // The option makes PCRE return a block even when studying finds nothing useful. Without it
    // there might be no place to store the recursion limit.
    pcre_extra* study = pcre_study(compiled, PCRE_STUDY_EXTRA_NEEDED, &studyError);
    if (study) {
        // Matching recurses on the machine stack: past this depth it fails instead of overflowing.
        study->flags |= PCRE_EXTRA_MATCH_LIMIT_RECURSION;
        // PCRE ignores this field unless the flag above is set.
        study->match_limit_recursion = RecursionLimit();
    }
    // The object takes over both blocks. No path returns between compiling and this point, so
    // neither is lost.
    object->compiledPattern = compiled;
    object->patternStudy = study;
    object->AddString("source", source.c_str(), 0);
    object->AddBool("global", global, 0);
    object->AddBool("ignoreCase", ignoreCase, 0);
    object->AddBool("multiline", multiline, 0);
    // The one writable property here, since exec stores its position in it.
    object->AddReal("lastIndex", 0, kJSWritable);
}

JS_BUILTIN(F_RegExpProto_exec) {
    Subject subject;
    if (!subject.Read(self, argc, args)) return;
    int vector[kExecVector];
    const int count = subject.Search(vector, kExecVector);
    if (count < 0) {
        // A failed search sends the next global one back to the start of the text.
        PutLastIndex(subject.regExp, 0, false);
        result = MakeKind(VALUE_NULL);
        return;
    }
    const int captures = JS_RegExpCaptureCount(subject.regExp);
    // vector[1] is the offset just past the match, where a global search goes on: /b/g on "abc"
    // stores 2.
    PutLastIndex(subject.regExp, vector[1], true);
    TNObjectBase* array = JS_NewArray(result, captures + 1);
    // The array must survive the allocations made while its elements are filled in.
    const GCRootScope root(array);
    array->AddReal("index", vector[0], kJSAllAttributes);
    array->AddValue("input", *subject.text, kJSAllAttributes);
    JS_Put(array, MakeReal(captures + 1), "length", false);
    const char* text = Value_GetStringText(*subject.text);
    for (int j = 0; j <= captures; ++j) {
        ScriptValue element = MakeUndefined();
        // With (a)|(b), the text "a" gives count 2, so element 2 stays undefined. The text "b"
        // gives count 3 and offsets of -1 for group 1, which become start 0 and length 0.
        if (j < count) { // a group that took no part gives the empty text, as pcre_get_substring does
            const int start = vector[2 * j] >= 0 ? vector[2 * j] : 0;
            JS_SetBytesValue(element, text + start, static_cast<size_t>(vector[2 * j + 1] - vector[2 * j]));
        }
        element.flags = kJSAllAttributes;
        JS_ElementStoreSet(JS_ArrayStore(array), static_cast<uint32_t>(j), element);
        // Drops the local reference on each pass; the element store has to hold its own.
        FreeValue(element);
    }
}

JS_BUILTIN(F_RegExpProto_test) {
    Subject subject;
    if (!subject.Read(self, argc, args)) return;
    int vector[kTestVector];
    result = MakeBool(subject.Search(vector, kTestVector) >= 0);
}

JS_BUILTIN(F_RegExpProto_toString) {
    TNObjectBase* regExp = ThisRegExp(self);
    if (!regExp) return;
    // The letters come in FlagLetters' order, not the order given: pattern "a" with flags "mg"
    // reads "/a/gm".
    const std::string text = "/" + SourceText(regExp) + "/" + FlagLetters(regExp);
    SetStringValue(result, text.c_str());
}

void JS_InitRegExp() {
    ScriptValue made;
    TNObjectBase* prototype = JS_NewStandardObject(made);
    prototype->className = "RegExp";
    // Has to be set before the first RegExp is constructed, because F_RegExp_construct reads it
    // from the runtime.
    JS_Runtime().regExpPrototype = prototype;
    prototype->AddObject("toString", JS_CreateBuiltinFunction(F_RegExpProto_toString, 0, false), kJSHidden);
    prototype->AddObject("exec", JS_CreateBuiltinFunction(F_RegExpProto_exec, 1, false), kJSHidden);
    prototype->AddObject("test", JS_CreateBuiltinFunction(F_RegExpProto_test, 1, false), kJSHidden);
    CScriptRef* constructor = JS_CreateBuiltinFunction(F_RegExp_call, 2, false);
    // F_New goes through this hook, while a plain call runs F_RegExp_call. Without the hook, new
    // RegExp would throw a TypeError.
    constructor->constructHook = F_RegExp_construct;
    prototype->AddObject("constructor", constructor, 0);
    ScriptValue* slot = constructor->GetSlot(kPrototypeSlot);
    *slot = MakeObjectValue(prototype);
    // Comes after the assignment, which replaces the whole value and its flags with it.
    slot->flags = kJSHidden;
    // Without a global object the name is not published, but the prototype stays reachable through
    // the runtime.
    if (TNObjectBase* global = Variable_GlobalObject()) global->AddObject("RegExp", constructor, 0);
}
