/*
 * Keeps the script table and runs its entries by index. Loading comes first and only records
 * scripts and the code indices of the global initialisers; Script_Prepare then binds each script
 * and runs those initialisers, so both loaders have to be done before it. Script_Perform is the
 * way in for a call: it looks the script up, builds an array of argument pointers and hands over
 * to bytecode or to a compiled function. The table and the initialiser list live in the one shared
 * ScriptState.
 */
#include "Files/Script/Script_Main.h"

#include <cstring>
#include <string>
#include <vector>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Runner/Runner_AssetTable.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Script/Script_Table.h"
#include "Files/Variable/Variable_Global.h"

namespace {
constexpr int kStackArguments = 16;

[[gnu::always_inline]] inline ScriptState& State() {
    return Script_State();
}

[[gnu::always_inline]] inline AssetTable<CScript>& Scripts() {
    return State().table;
}

// Global initialisers run with the global object as self and other.
CInstance* GlobalSelf() {
    return Instance_AsSelf(Variable_GlobalObject());
}

void ReportCompilationError(const CScript& script) {
    const RefString* last = Error_LastText();
    // The name can be null, and building a std::string from a null pointer is undefined, hence the
    // empty text in its place.
    const std::string report = std::string("COMPILATION ERROR in Script: ") +
                               (script.name ? script.name : "") + "\n" +
                               (last && last->text ? last->text : "");
    ShowError(report.c_str(), true);
}

void PrefixLastError(const CScript& script) {
    const RefString* last = Error_LastText();
    const std::string text = std::string("In script ") + (script.name ? script.name : "") + ":\n" +
                             (last && last->text ? last->text : "");
    RefString* record = RefString_New(text.c_str());
    Error_SetLastText(record);
    ReleaseStringRef(record);
}

// Each code index of the "GLOB" list runs once, on the global object.
void RunGlobalInitialisers() {
    for (const int32_t index : State().globalInitialisers) {
        // A code record on the stack serves for this one run and goes at the end of the pass,
        // together with the result.
        CCode code(index, 0);
        ScopedValue result;
        CodeExecuteChecked(GlobalSelf(), GlobalSelf(), &code, &result.Get());
    }
}

void RunEveryScriptOnce() {
    // The count is read again on each pass, and empty slots need no test here because
    // Script_Perform returns false for them.
    for (int i = 0; i < Script_Count(); ++i) {
        ScopedValue result;
        Script_Perform(i, GlobalSelf(), GlobalSelf(), 0, &result.Get(), nullptr);
    }
}
} // namespace

int Script_Count() {
    return Scripts().Count();
}

bool Script_Exists(int index) {
    return Scripts().Exists(index);
}

const char* Script_GetName(int index) {
    return Scripts().GetName(index);
}

int Script_Find(const char* name) {
    return Scripts().FindLast(name);
}

CScript* Script_Get(int index) {
    return Scripts().Get(index);
}

void Script_Load(const GameChunk& chunk) {
    const RunnerGame& game = Runner_Game();
    // Refused before the table is touched. A chunk that lists no scripts passes, since nothing in
    // it would need the code.
    if (!game.HasCode() && game.codeCompiledAway && chunk.ListCount(0) > 0) Runner_RefuseCompiledElsewhere();
    Scripts().Load(chunk);
}

void Script_LoadGlobals(const GameChunk& chunk) {
    RunnerGame& game = Runner_Game();
    const uint32_t count = chunk.U32(0);
    // The count is widened before the multiplication: in 32 bits a count of 0x40000000 times 4
    // would wrap to 0.
    chunk.Bytes(4, uint64_t{count} * 4);
    game.globalCodeCount = count;
    // Points at the indices in the chunk itself, just past the count word, while the list below
    // holds a copy of them.
    game.globalCodeList = chunk.Start() + 4;
    std::vector<int32_t>& list = State().globalInitialisers;
    // Cleared so that loading a second time replaces the indices instead of running the old ones
    // as well.
    list.clear();
    for (uint32_t i = 0; i < count; ++i)
        list.push_back(chunk.I32(4 + uint64_t{i} * 4));
}

void Script_Reset() {
    Scripts().Clear();
    State().globalInitialisers.clear();
}

void Script_FreeAll() {
    Script_Reset();
}

bool Script_Prepare() {
    for (int i = 0; i < Script_Count(); ++i) {
        CScript* script = Script_Get(i);
        if (!script) continue;
        const bool prepared = script->Prepare();
        // Done before the result is looked at, so the generation moves on even when preparing
        // failed and a caller that kept a look-up knows to repeat it.
        Scripts().MarkChanged(); // the script's code is new
        if (!prepared) {
            ReportCompilationError(*script);
            return false;
        }
    }
    // Runs only after the loop has prepared the whole table, so an initialiser may call a script
    // of any index.
    RunGlobalInitialisers();
    if (Runner_Game().header.scriptObjects) RunEveryScriptOnce();
    return true;
}

bool Script_Perform(int index, CInstance* self, CInstance* other, int argc, ScriptValue* result,
                    ScriptValue* args) {
    CScript* script = Script_Get(index);
    if (!script) return false;
    CCode* code = script->GetCode();
    if (code && (code->native || !code->codeBuffer)) return true;
    // With a null args the count becomes 0, which keeps the loops below from touching the array.
    if (argc < 0 || !args) argc = 0;
    ScriptValue* onStack[kStackArguments];
    std::vector<ScriptValue*> onHeap;
    ScriptValue** pointers = onStack;
    // Up to 16 pointers fit in the stack array and cost no allocation; a call with 17 arguments
    // uses the vector, which lives until the function returns.
    if (argc > kStackArguments) {
        onHeap.resize(static_cast<size_t>(argc));
        pointers = onHeap.data();
    }
    for (int i = 0; i < argc; ++i)
        pointers[i] = &args[i];
    bool succeeded = true;
    if (code) {
        // The scope object makes these the current script arguments and has to outlive
        // CodeExecute, so it shares the block with it.
        const ScriptArgsScope arguments(argc, pointers);
        succeeded = CodeExecute(self, other, code, result, argc, pointers);
        if (!succeeded) PrefixLastError(*script);
    } else if (script->compiled && script->compiled->function) {
        // This path reports no failure: succeeded stays true, as it does for a script that has
        // neither code nor a compiled function.
        Script_CallNative(script->compiled->function, self, other, result, argc, pointers);
    }
    // Reached after a failed run too, so the arguments are released on both outcomes.
    for (int i = 0; i < argc; ++i)
        ClearValue(args[i]);
    return succeeded;
}
