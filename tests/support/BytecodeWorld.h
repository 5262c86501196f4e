// A builder-made game whose code is bytecode from a BytecodeProgram, loaded the way the runner
// loads it (with the program's line information as its debug symbols) and a running room to spawn
// instances in: the EventGame fixture without compiled code, with the runner's builtin variables
// and builtin functions registered (tests add their own before Load). Code entries run by index
// through their code records, in the fast loop or the debug loop.
//
//     BytecodeProgram program;
//     const int add = program.Add("gml_Script_add", "push.i 2\nconv.i.v\nret.v");
//     BytecodeWorld world;
//     world.Load(GameDataBuilder().Header({}), program);
//     ScriptValue result = world.Run(add);   // real 2
#pragma once

#include <vector>

#include "support/BytecodeAssembler.h"
#include "support/EventGame.h"

class CCode;

namespace tarn::test {

// The builtin that test programs register as "sum": the sum of its real arguments.
void BytecodeSum(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);

class BytecodeWorld : public EventGame {
public:
    BytecodeWorld();
    ~BytecodeWorld();

    // The builder's chunks so far, then the program's, and the scripts prepared; false when the
    // load failed.
    bool Load(GameDataBuilder& builder, const BytecodeProgram& program);
    // Runs code entry `index` with self and other (self when none is given); the caller releases
    // the result (undefined when the run leaves none). The record stays for later runs (its buffer
    // stays prepared).
    ScriptValue Run(int index, CInstance* self = nullptr, const std::vector<ScriptValue>& args = {},
                    bool debugLoop = false, CInstance* other = nullptr);
    CCode* Record(int index);

private:
    std::vector<CCode*> records_;
};

} // namespace tarn::test
