// JSON.parse of random text in a loaded game with the runtime on; a text that parses is taken
// through stringify and parse twice more. The first stringify turns Arrays into objects keyed by
// index, so the second and third texts must be the same: a difference, a refusal of the runtime's
// own text, or a stringify failure traps.
#include <cstdint>
#include <string>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Error.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Variable/Variable_Global.h"
#include "support/ScriptObjectWorld.h"

namespace {
DummyConsole g_quiet;
tarn::test::ScriptObjectWorld* g_world = nullptr; // lives for the whole run

TNObjectBase* LoadOnce() {
    static TNObjectBase* json = [] {
        g_world = new tarn::test::ScriptObjectWorld();
        Error_State().catchMode = true;
        if (!g_world->Load()) __builtin_trap();
        return tarn::test::PropertyOf(Variable_GlobalObject(), "JSON").obj;
    }();
    if (!json) __builtin_trap();
    return json;
}

// JSON.method(argument); false when it threw.
bool Call(TNObjectBase* json, const char* method, const ScriptValue& argument, ScriptValue& result) {
    Error_SetLastText(nullptr);
    ScriptValue function = tarn::test::PropertyOf(json, method);
    ScriptValue copy = argument;
    result = MakeUndefined();
    JS_CallValue(json, result, function, 1, &copy);
    return Error_LastText() == nullptr;
}

// stringify(parse(text)), trapping when either refuses.
std::string RoundTrip(TNObjectBase* json, const std::string& text) {
    ScriptValue source = MakeString(text.c_str());
    ScriptValue value = MakeUndefined();
    ScriptValue printed = MakeUndefined();
    if (!Call(json, "parse", source, value) || !Call(json, "stringify", value, printed)) __builtin_trap();
    std::string answer = tarn::test::TextOf(printed);
    FreeValue(source);
    FreeValue(value);
    FreeValue(printed);
    return answer;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    DebugConsole = ErrorConsole = OutputConsole = &g_quiet;
    TNObjectBase* json = LoadOnce();
    if (size > 4096) return 0;
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    ScriptValue source = MakeString(text.c_str());
    ScriptValue value = MakeUndefined();
    const bool parsed = Call(json, "parse", source, value);
    FreeValue(source);
    if (!parsed) return 0;
    ScriptValue printed = MakeUndefined();
    if (!Call(json, "stringify", value, printed)) __builtin_trap();
    const std::string first = tarn::test::TextOf(printed);
    FreeValue(value);
    FreeValue(printed);
    const std::string second = RoundTrip(json, first);
    if (RoundTrip(json, second) != second) __builtin_trap();
    return 0;
}
