#include "support/ScriptObjectWorld.h"

#include "Files/Javascript/JS_Init.h"
#include "Files/Runner/Runner_Game.h"
#include "support/ErrorCapture.h"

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
    if (scriptObjects) reserved.ReserveObjectSlots();
    return BytecodeWorld::Load(builder, reserved);
}

ScriptObjectWorld::Transcript ScriptObjectWorld::RunForTranscript(int code) {
    ErrorCapture errors;
    CInstance* self = World().Spawn(0);
    Game().console.debug.Clear();
    ScriptValue result = Run(code, self);
    FreeValue(result);
    return {Game().console.debug.Lines(), errors.Count() > 0 ? errors.LastMessage() : ""};
}

std::string TextOf(const ScriptValue& value) {
    const char* text = value.Kind() == VALUE_STRING ? Value_GetStringText(value) : nullptr;
    return text ? text : "";
}

} // namespace tarn::test
