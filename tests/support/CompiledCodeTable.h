// Stands in for the game's compiled-function table: tests register std::function stand-ins by
// name, each gets the next code index, and the table is installed as the link record's compiled
// functions for the life of the fixture (code records made meanwhile point into it); a whole runner
// started meanwhile links it too (the test programs' Game_LinkInit). One table at a time.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "Files/Code/Code_Record.h"

struct GameLinkRecord;

namespace tarn::test {

using CompiledCode =
    std::function<void(CInstance* self, CInstance* other, ScriptValue& result, int argc, ScriptValue** args)>;

class CompiledCodeTable {
public:
    static constexpr int kCapacity = 64;

    CompiledCodeTable();
    ~CompiledCodeTable();
    CompiledCodeTable(const CompiledCodeTable&) = delete;
    CompiledCodeTable& operator=(const CompiledCodeTable&) = delete;

    // Returns the code index of the new entry.
    int Add(std::string name, CompiledCode code);
    int Count() const { return count_; }
    const CompiledFunctionEntry& Entry(int index) const { return entries_.at(index); }

    // Points a link record at the table.
    void Link(GameLinkRecord& record) const;
    // Runs entry index (what its trampoline calls).
    void Call(int index, CInstance* self, CInstance* other, ScriptValue& result, int argc,
              ScriptValue** args);

private:
    std::array<CompiledFunctionEntry, kCapacity> entries_{};
    std::array<std::string, kCapacity> names_;
    std::array<CompiledCode, kCapacity> codes_;
    int count_ = 0;
    const CompiledFunctionEntry* savedFunctions_;
    int32_t savedCount_;
    uint32_t savedCodeCount_;
};

} // namespace tarn::test
