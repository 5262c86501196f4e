/*
 * Creates code records, keeps track of them and runs the ones that are not run natively in place.
 * The constructor fills a record either from the compiled-function table or from bytecode,
 * depending on whether the game link has functions. Records are tracked twice: a linked list finds
 * those with an index of 0 or more, and a growing table owns the ones made by CCode_Create.
 * Deleting the table's records also takes them off the list, through the destructor.
 */
#include "Files/Code/Code_Record.h"

#include <algorithm>

#include "Files/Base/StringHelpers.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Settings.h"
#include "Files/Debug/Profiler.h"
#include "Files/Runner/Runner_Code.h"
#include "Files/Runner/Runner_Game.h"
#include "Platform/MemoryManager.h"

namespace {
// Threaded through CCode::next; it owns nothing.
struct CodeList {
    CCode* head = nullptr;
    int count = 0;
};

// Growing may move the array but not the records, so positions and CCode pointers stay valid while
// a pointer into items does not.
struct CodeTable {
    CCode** items = nullptr;
    int count = 0;
    int capacity = 0;
};

CodeList g_list;
CodeTable g_table;

bool NativeCode() {
    return Runner_Game().link.functions != nullptr;
}

// The compiled-function table's entry for a code index; null outside the table.
const CompiledFunctionEntry* NativeEntry(int index) {
    const GameLinkRecord& link = Runner_Game().link;
    if (!link.functions || index < 0 || index >= link.functionCount) return nullptr;
    return &link.functions[index];
}

void Unlink(CCode* code) {
    // Walks the links rather than the records, so removing the head needs no case of its own. A
    // record not on the list changes nothing.
    for (CCode** at = &g_list.head; *at; at = &(*at)->next) {
        if (*at != code) continue;
        *at = code->next;
        --g_list.count;
        return;
    }
}

bool GrowTable() {
    // The first growth makes room for all the game's code entries; later ones add half, rounded
    // up: 5 becomes 8.
    int capacity =
        g_table.capacity ? (g_table.capacity * 3 + 1) / 2 : static_cast<int>(Runner_Game().codeCount);
    // Guarantees room for one more even when codeCount is 0.
    capacity = std::max(capacity, g_table.capacity + 1);
    void* items = MEM_REALLOC(g_table.items, static_cast<size_t>(capacity) * sizeof(CCode*));
    // The fields are still untouched, so the table goes on describing its old array.
    if (!items) return false;
    g_table.items = static_cast<CCode**>(items);
    g_table.capacity = capacity;
    return true;
}
} // namespace

CCode::CCode(int codeIndex, int flag) : kind(flag == 1 ? kKindCodeFlagged : kKindCode), index(codeIndex) {
    if (NativeCode()) {
        // An index outside the table leaves native null. Such a record does not count as native,
        // and having no code buffer either, it runs nothing.
        native = NativeEntry(codeIndex);
        if (native && native->name) codeName = native->name;
    } else {
        TakeBytecode();
    }
    displayName = StringDuplicate(debugName);
    // The destructor makes the same test before unlinking; the two must agree.
    if (codeIndex < 0) return;
    next = g_list.head;
    g_list.head = this;
    ++g_list.count;
}

// The code entry's bytecode (read in place) with its counts; the interpreter makes its buffer.
void CCode::TakeBytecode() {
    CodeEntry entry;
    // Without an entry the record keeps its defaults and a null codeBuffer, so running it does
    // nothing.
    if (!Runner_Game().codePresent || !Code_FindEntry(index, entry)) return;
    debugName = nullptr; // the debug symbols' name, when the debugger has them
    if (entry.name) codeName = entry.name;
    entryWord = entry.entryWord;
    localsCount = entry.localsCount;
    argumentCount = entry.argumentCount;
    argumentFlags = entry.argumentFlags;
    const CodeServices& services = Code_Services();
    // The buffer is made over the game data itself at formStart plus the entry's offset, so that
    // data must stay loaded as long as the record lives.
    if (services.makeCodeBuffer)
        codeBuffer =
            services.makeCodeBuffer(Runner_Game().formStart + entry.bytecode, entry.length, entry.entryWord);
    if (services.makeLineBuffer) lineBuffer = services.makeLineBuffer(index);
}

CCode::~CCode() {
    if (!unlisted && index >= 0) Unlink(this);
    // The services are looked up at destruction, so a replaced freeCodeBuffer also receives
    // buffers made before the change.
    if (Code_Services().freeCodeBuffer) {
        Code_Services().freeCodeBuffer(codeBuffer);
        Code_Services().freeCodeBuffer(lineBuffer);
    }
    FreeValue(constant);
    MemFree(displayName);
}

CCode* CCode_ListHead() {
    return g_list.head;
}

int CCode_ListCount() {
    return g_list.count;
}

int CCode_Create(int index, int flag) {
    if (g_table.count >= g_table.capacity && !GrowTable()) return 0;
    const bool runnable = Runner_Game().HasCode() && index != -1;
    // A null entry still takes a position, so later records keep the positions their callers
    // expect.
    g_table.items[g_table.count] = runnable ? MemNew<CCode>(index, flag) : nullptr;
    return g_table.count++;
}

CCode* CCode_Get(int position) {
    return position >= 0 && position < g_table.count ? g_table.items[position] : nullptr;
}

int CCode_TableCount() {
    return g_table.count;
}

void CCode_FreeTable() {
    for (int i = 0; i < g_table.count; ++i)
        MemDelete(g_table.items[i]);
    MemFree(g_table.items);
    // Also zeroes the capacity, so the next CCode_Create starts over at position 0 with a new
    // array.
    g_table = CodeTable{};
}

CodeServices& Code_Services() {
    static CodeServices services;
    return services;
}

bool CodeExecute(CInstance* self, CInstance* other, CCode* code, ScriptValue* result, int argc,
                 ScriptValue** args) {
    return CodeExecuteInPlace(self, other, code, result, argc, args);
}

// A native record arrives here only when execution is off.
bool CodeExecuteOther(CInstance* self, CInstance* other, CCode* code, ScriptValue* result, int argc,
                      ScriptValue** args) {
    // Comes before the clearing, so with execution off an earlier raised error stays set; a null
    // code with execution on does clear it.
    if (!Code_Settings().execution) return true;
    Error_ClearRaised();
    if (!code) return true;
    switch (code->kind) {
    case CCode::kKindCode:
    case CCode::kKindCodeFlagged:
        // The interpreter's own result is dropped; callers get true regardless.
        if (code->codeBuffer && Code_Services().vmExecute)
            Code_Services().vmExecute(self, other, code, result, argc, args);
        break;
    case CCode::kKindConstant:
        if (result) AssignValue(*result, code->constant);
        break;
    default:
        break;
    }
    return true;
}

bool CodeExecuteChecked(CInstance* self, CInstance* other, CCode* code, ScriptValue* result, int argc,
                        ScriptValue** args) {
    return CodeExecute(self, other, code, result, argc, args);
}

bool CodeExecuteOrReport(CInstance* self, CInstance* other, CCode* code, ScriptValue* result, int argc,
                         ScriptValue** args) {
    return CodeExecute(self, other, code, result, argc, args);
}
