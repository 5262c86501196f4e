// A script: one of the game's named functions. With compiled game code it is an entry of the
// compiled-function table; with bytecode a code record; an old data file without either carries
// its source text instead.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Record.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_Text.h"
#include "Platform/MemoryManager.h"

class CScript {
public:
    CScript() = default;
    virtual ~CScript() = default;
    CScript(const CScript&) = delete;
    CScript& operator=(const CScript&) = delete;

    // The record {text ref name, u32 code index}; in the older layout (neither code nor compiled
    // code) the second word is a text ref to the source text, which is copied.
    void Load(const DataRecord& record);
    // Compiled code linked: the compiled function of the code index (false when the table has no
    // such entry). Otherwise false without a code chunk, else a code record for the code index.
    bool Prepare();
    CCode* GetCode() const { return code.get(); }
    // script_get_text: the source text when the data file carried one, else an empty text.
    const char* GetText() const { return source ? source.get() : ""; }

    MemPtr<CCode> code; // bytecode scripts only
    const CompiledFunctionEntry* compiled = nullptr;
    int32_t codeIndex = -1;
    MemText source;
    const char* name = nullptr; // points into the data file
    uint32_t flags = 0;
};
