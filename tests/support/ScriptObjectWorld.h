// A bytecode world whose game turns the script-object runtime on (general-information flag
// 0x8000): the runtime's seams are installed before the load, so the load runs its set-up, and
// instances made afterwards get their accessors.
//
//     ScriptObjectWorld world;
//     ASSERT_TRUE(world.Load(program));
//     ScriptValue made;
//     TNObjectBase* object = JS_NewStandardObject(made);
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/BytecodeWorld.h"

namespace tarn::test {

inline constexpr uint32_t kScriptObjectsFlag = 0x8000;

class ScriptObjectWorld : public BytecodeWorld {
public:
    ScriptObjectWorld();
    // The program in a game with the flag set (or clear, to see the runtime stay off); chunks adds
    // the game's other chunks after its header.
    bool Load(const BytecodeProgram& program = {}, const std::function<void(GameDataBuilder&)>& chunks = {},
              bool scriptObjects = true);
    bool Load(GameDataBuilder& builder, const BytecodeProgram& program) = delete;
    // Runs code entry index with a new instance of object 0 as self and answers the lines the run
    // printed to the debug console.
    std::vector<std::string> Transcript(int index);
};

// The text of a string value, "" for any other kind.
std::string TextOf(const ScriptValue& value);
// [[Get]] of the property: a value the caller owns, undefined when absent.
ScriptValue PropertyOf(TNObjectBase* object, const char* name);

} // namespace tarn::test
