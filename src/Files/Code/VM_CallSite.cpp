/*
 * Gives each direct script call in a buffer a site that caches its callee, so the script table is
 * searched again only when its generation changes. The sites are made in one array per buffer,
 * filled on first use and freed together.
 */
#include "Files/Code/VM_CallSite.h"

#include "Files/Code/VM_Handlers.h"
#include "Platform/MemoryManager.h"

void VM_KeepScriptCallSites(VMCodeBuffer* buffer) {
    int32_t count = 0;
    for (int32_t n = 0; n < buffer->count; ++n)
        count += buffer->instructions[n].handler == DoCallScriptDirect ? 1 : 0;
    if (count == 0) return;
    buffer->callSites = static_cast<VMScriptCallSite*>(MemAllocOrDie(
        static_cast<size_t>(count) * sizeof(VMScriptCallSite), "Files/Code/VMBuffer", __LINE__, true));
    VMScriptCallSite* site = buffer->callSites;
    for (int32_t n = 0; n < buffer->count; ++n) {
        VMInstruction& in = buffer->instructions[n];
        if (in.handler != DoCallScriptDirect) continue;
        *site = VMScriptCallSite{.id = VM_Load<int32_t>(in.operand)};
        // The operand now leads to the site instead of the script id, so the id must be read first
        // and this pass must run only once per buffer.
        in.operand = reinterpret_cast<const uint8_t*>(site++);
    }
}

void VM_FreeScriptCallSites(VMCodeBuffer* buffer) {
    MemFree(buffer->callSites);
    // The call instructions' operands still point into the freed array, so they must not run after
    // this.
    buffer->callSites = nullptr;
}

namespace {
// Fills the site from the table at its present generation.
void FindScriptCallee(VMScriptCallSite& site) {
    CScript* script = Script_Lookup(site.id - kVMScriptBase);
    const CCode* code = script ? script->GetCode() : nullptr;
    VMCodeBuffer* buffer = code ? code->codeBuffer : nullptr;
    site.script = script;
    // Zero marks the code, buffer and room as not filled for this generation. At table generation
    // 7, an unprepared buffer leaves checked at 0 and the next call looks again; a prepared, valid
    // one sets both to 7.
    site.generation = 0;
    // Until its preparation the buffer's state is not final: the site stays unchecked.
    site.checked = buffer && !buffer->prepared ? 0 : Script_Generation();
    if (!buffer || !buffer->valid) return;
    site.code = code;
    site.buffer = buffer;
    site.room = VM_CallRoom(buffer);
    site.generation = Script_Generation();
}
} // namespace

CScript* VM_SiteScript(VMScriptCallSite& site) {
    if (site.checked != Script_Generation()) FindScriptCallee(site);
    return site.script;
}
