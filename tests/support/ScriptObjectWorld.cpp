/*
 * Wraps a bytecode program in a small game, runs its entries and turns the results into plain test
 * values. The constructor installs the script-object services, so they are in place before Load
 * hands the data to the base world. Transcript depends on a successful load, because it spawns
 * object 0.
 */
#include "support/ScriptObjectWorld.h"

#include "Files/Javascript/JS_Init.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Runner/Runner_Game.h"

namespace tarn::test {

ScriptObjectWorld::ScriptObjectWorld() {
    JS_InstallServices(Runner_Game().services);
}

bool ScriptObjectWorld::Load(const BytecodeProgram& program,
                             const std::function<void(GameDataBuilder&)>& chunks, bool scriptObjects) {
    GameDataBuilder builder;
    builder.Header({.name = "Objects", .flags = scriptObjects ? kScriptObjectsFlag : 0u});
    if (chunks) chunks(builder);
    BytecodeProgram reserved = program;
    // Slots are reserved in a copy, so the caller's program can be loaded again with the flag
    // clear.
    if (scriptObjects) reserved.ReserveObjectSlots();
    return BytecodeWorld::Load(builder, reserved);
}

std::vector<std::string> ScriptObjectWorld::Transcript(int index) {
    CInstance* self = World().Spawn(0);
    // Clearing after the spawn keeps out lines printed while the instance was made.
    Game().console.debug.Clear();
    ScriptValue result = Run(index, self);
    FreeValue(result);
    return Game().console.debug.Lines();
}

std::string TextOf(const ScriptValue& value) {
    const char* text = value.Kind() == VALUE_STRING ? Value_GetStringText(value) : nullptr;
    return text ? text : "";
}

ScriptValue PropertyOf(TNObjectBase* object, const char* name) {
    ScriptValue out = MakeUndefined();
    JS_Get(object, &out, name);
    return out;
}

} // namespace tarn::test
