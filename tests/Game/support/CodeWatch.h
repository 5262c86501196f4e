// Records the runs of chosen compiled functions of the linked game, each of which still runs: while
// a CodeWatch is in scope, a runner that starts links a copy of the game's function table in which
// the watched entries tell the watcher first. One at a time, and not beside a CompiledCodeTable.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Files/Code/Code_Record.h"

namespace tarn::test {

class CodeWatch {
public:
    static constexpr int kCapacity = 16;
    using OnRun = std::function<void(const char* name, CInstance* self)>;

    // Names as the data file's code gives them ("tsl_Object_oTempo_Other_4"); an unknown name, or
    // more than kCapacity, is refused (std::invalid_argument).
    CodeWatch(const std::vector<std::string>& names, OnRun onRun);
    ~CodeWatch();
    CodeWatch(const CodeWatch&) = delete;
    CodeWatch& operator=(const CodeWatch&) = delete;

    // Tells the watcher about watched slot k, then runs the function it stands for.
    void Run(int k, CInstance* self, CInstance* other, ScriptValue& result, int argc, ScriptValue** args) const;
    const std::vector<CompiledFunctionEntry>& Table() const { return table_; }

private:
    std::vector<CompiledFunctionEntry> table_;
    std::vector<CompiledFunctionEntry> watched_; // the original entries, by slot
    OnRun onRun_;
};

} // namespace tarn::test
