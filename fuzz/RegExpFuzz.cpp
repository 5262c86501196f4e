// Random patterns, flags and subjects through the script-object runtime's RegExp: construction,
// exec until it fails, test, match, search, replace with a "$" text and split with a limit, in a
// loaded game with the runtime on. PCRE errors, failed compiles and thrown errors are expected;
// a crash, a hang or a leak is the finding.
#include <cstdint>
#include <string>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_GC.h"
#include "support/ScriptCalls.h"
#include "support/ScriptObjectWorld.h"

namespace {
using namespace tarn::test;
DummyConsole g_quiet;

void LoadOnce() {
    static ScriptObjectWorld* const world = new ScriptObjectWorld(); // lives for the whole run, reachable
    static const bool loaded = [] {
        Error_State().catchMode = true;
        return world->Load();
    }();
    if (!loaded) __builtin_trap();
}

void Drop(ScriptValue value) {
    FreeValue(value);
}

// Frees what an input made once it is done.
struct Collect {
    ~Collect() { GC_Collect(); }
};
} // namespace

// Byte 0: flags (bits 0-2 g, i, m; bit 3 a bad letter; bit 4 the pattern passed as a RegExp);
// byte 1: the pattern's length; then the pattern and the subject.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    DebugConsole = ErrorConsole = OutputConsole = &g_quiet;
    LoadOnce();
    if (size < 2 || size > 4096) return 0;
    const Collect collect;
    const uint8_t choice = bytes[0];
    const size_t patternLength = bytes[1] % (size - 1);
    const std::string pattern(reinterpret_cast<const char*>(bytes + 2), patternLength);
    const std::string subject(reinterpret_cast<const char*>(bytes + 2 + patternLength), size - 2 - patternLength);
    std::string flags;
    if (choice & 1) flags += 'g';
    if (choice & 2) flags += 'i';
    if (choice & 4) flags += 'm';
    if (choice & 8) flags += 'x';
    ScriptValue made = Construct("RegExp", {MakeString(pattern.c_str()), MakeString(flags.c_str())});
    if (made.Kind() != VALUE_OBJECT) return 0;
    if (choice & 16) made = Construct("RegExp", {made});
    if (made.Kind() != VALUE_OBJECT) return 0;
    TNObjectBase* regExp = made.obj;
    for (int i = 0; i < 8; ++i) {
        ScriptValue match = CallMethod(regExp, "exec", {MakeString(subject.c_str())});
        const bool more = match.Kind() == VALUE_OBJECT;
        FreeValue(match);
        if (!more) break;
    }
    Drop(CallMethod(regExp, "test", {MakeString(subject.c_str())}));
    Drop(CallOnText(subject, "match", {made}));
    Drop(CallOnText(subject, "search", {made}));
    Drop(CallOnText(subject, "replace", {made, MakeString("<$1|$&|$`|$'|$$|$12>")}));
    Drop(CallOnText(subject, "replace", {MakeString(pattern.c_str()), MakeString("$&$'")}));
    Drop(CallOnText(subject, "split", {made, MakeReal(choice >> 5)}));
    Drop(CallOnText(subject, "split", {MakeString(pattern.c_str())}));
    return 0;
}
