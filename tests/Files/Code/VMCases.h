// Tables of small bytecode programs and what each gives: every case becomes one code entry of one
// game, runs on an instance in the fast loop and in the debug loop, and must come out the same way
// in both: its result value, or the runtime error that stopped it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Files/Code/Code_Value.h"
#include "support/BytecodeWorld.h"

namespace tarn::test {

struct BytecodeCase {
    std::string name;
    std::string code;
    std::string expected; // DescribeValue of the result, "error: " and the message, or "" (not run)
};

// "real 2.5", "bool 1", "int64 7", "string ab", "undefined", "unset", or the kind's name.
std::string DescribeValue(const ScriptValue& value);

// Runs every case in both loops and expects its outcome. `prepare` may add chunks to the game
// (after its header) and builtins, before the load.
void ExpectCases(const std::vector<BytecodeCase>& cases,
                 const std::function<void(GameDataBuilder&)>& prepare = nullptr);

} // namespace tarn::test
