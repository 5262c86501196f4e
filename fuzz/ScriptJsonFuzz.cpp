// JSON.parse of random text in a loaded game with the runtime on; a text that parses is taken
// through stringify and parse twice more. The first stringify turns Arrays into objects keyed by
// index, so the second and third texts must hold the same tree (json-c reads both; members may be
// listed in another order, as the variable maps keep them): a difference, a refusal of the
// runtime's own text, or a stringify failure traps.
#include <json-c/json.h>

#include <cstdint>
#include <string>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_GC.h"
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
    const struct Collect { // the trees made by each input go with it, so the heap stays small
        ~Collect() { GC_Collect(); }
    } collect;
    ScriptValue printed = MakeUndefined();
    if (!Call(json, "stringify", value, printed)) __builtin_trap();
    const std::string first = tarn::test::TextOf(printed);
    FreeValue(value);
    FreeValue(printed);
    const std::string second = RoundTrip(json, first);
    const std::string third = RoundTrip(json, second);
    json_object* secondTree = json_tokener_parse(second.c_str());
    json_object* thirdTree = json_tokener_parse(third.c_str());
    const bool same = json_object_equal(secondTree, thirdTree) != 0;
    json_object_put(secondTree);
    json_object_put(thirdTree);
    if (!same) __builtin_trap();
    return 0;
}
