// A direct script call's own record: the call keeps the script it found in the script table and
// looks again only when the table's generation has moved, so a script replaced or removed is seen
// by the next call. A script that can never be entered in place (none, no code, or code that failed
// its preparation) is kept as well, so that its calls go straight to the general route.
#pragma once

#include <algorithm>
#include <cstdint>

#include "Files/Code/Code_Record.h"
#include "Files/Code/VM_Exec.h"
#include "Files/Script/Script_Table.h"

inline constexpr int32_t kVMScriptBase = 100000; // call ids from here on name scripts

// A prepared call instruction's operand points here: the script id comes first, as the code holds
// it, so every reader of the operand reads the same id.
struct VMScriptCallSite {
    int32_t id;
    uint64_t generation = 0;        // the table's when the callee was found (0: not yet)
    intptr_t room = 0;              // VM_CallRoom(buffer)
    const CCode* code = nullptr;    // the script's code record, whose buffer is prepared and valid
    VMCodeBuffer* buffer = nullptr; // its codeBuffer
    CScript* script = nullptr;      // what the table held at `checked`
    uint64_t checked = 0;           // the table's generation when `script` was looked up (0: not yet)
};

// The room a call of the buffer needs below its arguments.
inline int32_t VM_CallRoom(const VMCodeBuffer* buffer) {
    return std::max(kVMFrameSize + buffer->maxDepth + 32, 1024);
}

// Gives each direct script call of the prepared buffer its record; VM_FreeScriptCallSites frees them.
void VM_KeepScriptCallSites(VMCodeBuffer* buffer);
void VM_FreeScriptCallSites(VMCodeBuffer* buffer);

// The site's record, which the call instruction's operand points at.
[[gnu::always_inline]] inline VMScriptCallSite& VM_CallSiteOf(const uint8_t* operand) {
    return *reinterpret_cast<VMScriptCallSite*>(const_cast<uint8_t*>(operand));
}

// The script the site calls, looked up again only when the script table's generation has moved
// since (the call's handler does, so that the fast loop's next call from the site may enter it in
// place). A script whose code is not prepared yet is looked up again on its next call: the call
// prepares it.
CScript* VM_SiteScript(VMScriptCallSite& site);

// True when the site's callee may be entered in place: it was found at the script table's present
// generation (the script's code, its buffer prepared and valid).
[[gnu::always_inline]] inline bool VM_ScriptCallee(const VMScriptCallSite& site) {
    return site.generation == Script_Generation();
}
