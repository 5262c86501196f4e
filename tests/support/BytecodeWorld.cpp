/*
 * Turns an assembled program into a loaded game and runs its code entries on request. The
 * constructor registers the builtins that loading relies on, Load hands over the line information
 * and then loads the data, and Run executes an entry through the record that Record keeps for it.
 * The records live until the destructor, which deletes them before it frees the function and
 * variable tables.
 */
#include "support/BytecodeWorld.h"

#include "Files/Code/Code_Record.h"
#include "Files/Code/VM_Exec.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Run/Run_Start.h"
#include "Files/Runner/Runner_DebugInfo.h"
#include "Files/Script/Script_Main.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_BuiltInTable.h"
#include "Platform/MemoryManager.h"

namespace tarn::test {

void BytecodeSum(ScriptValue& result, CInstance*, CInstance*, int argc, ScriptValue* args) {
    double total = 0;
    for (int i = 0; i < argc; ++i)
        if (args[i].Kind() == VALUE_REAL) total += args[i].real;
    result = MakeReal(total);
}

BytecodeWorld::BytecodeWorld() {
    Variable_BuiltIn_Init();
    InitTSLFunctions();
    Function_NameServices().findScript = Script_Find;
}

BytecodeWorld::~BytecodeWorld() {
    for (CCode* record : records_)
        MemDelete(record);
    Function_NameServices().findScript = nullptr;
    Function_Free();
    Variable_BuiltIn_Free();
}

bool BytecodeWorld::Load(GameDataBuilder& builder, const BytecodeProgram& program) {
    std::vector<uint8_t> data = program.WriteTo(builder).Build();
    const std::vector<uint8_t> symbols = program.DebugSymbols();
    auto* copy = static_cast<uint8_t*>(MemAllocOrDie(symbols.size(), __FILE__, __LINE__, false));
    std::memcpy(copy, symbols.data(), symbols.size());
    Debug_LoadDebugInfo(MemBlock(copy), symbols.size());
    return EventGame::Load(std::move(data)) && Script_Prepare();
}

CCode* BytecodeWorld::Record(int index) {
    if (records_.size() <= static_cast<size_t>(index))
        records_.resize(static_cast<size_t>(index) + 1, nullptr);
    // A reference into the vector, so the assignment below also caches the new record. Asking for
    // index 3 first leaves slots 0 to 2 null until they are asked for.
    CCode*& record = records_[static_cast<size_t>(index)];
    if (!record) record = MemNew<CCode>(index, 0);
    return record;
}

ScriptValue BytecodeWorld::Run(int index, CInstance* self, const std::vector<ScriptValue>& args,
                               bool debugLoop, CInstance* other) {
    // The VM takes its arguments as pointers. They point into this local vector, which must not
    // grow once the first pointer is taken.
    std::vector<ScriptValue> copies = args;
    std::vector<ScriptValue*> pointers;
    for (ScriptValue& copy : copies)
        pointers.push_back(&copy);
    ScriptValue result = MakeUndefined();
    // The flag is a global setting, so it is put back after the call to keep one debug run from
    // changing the next.
    const bool attached = VM_Settings().debuggerAttached;
    VM_Settings().debuggerAttached = debugLoop;
    VMExecute(Record(index), self, other ? other : self, &result, nullptr, static_cast<int>(pointers.size()),
              pointers.data(), nullptr);
    VM_Settings().debuggerAttached = attached;
    return result;
}

} // namespace tarn::test
