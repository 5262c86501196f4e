// The breakpoint table, the step state, the registered code buffers that breakpoints may address,
// and the walks of contexts and frames that the debugger link uses.
#include <algorithm>
#include <vector>

#include "Files/Code/VM_Buffer.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Code/VM_DebugInfo.h"
#include "Files/Code/VM_Machine.h"

namespace {
// An entry is in use while its address is non-null, and no two entries share an address. Its
// covered word is the instruction that the break word replaces while armed.
VMBreakpoint g_table[kVMBreakpointCount];

// Never destroyed: code records may free their buffers during the exit's static destruction.
std::vector<VMCodeBuffer*>& Buffers() {
    static auto* buffers = new std::vector<VMCodeBuffer*>();
    return *buffers;
}

void FreeEntry(VMBreakpoint& entry) {
    entry = VMBreakpoint{};
}
} // namespace

void VM_RegisterBuffer(VMCodeBuffer* buffer) {
    Buffers().push_back(buffer);
}

void VM_UnregisterBuffer(VMCodeBuffer* buffer) {
    std::vector<VMCodeBuffer*>& buffers = Buffers();
    // Drops every occurrence of the pointer; a buffer that was not registered changes nothing.
    buffers.erase(std::remove(buffers.begin(), buffers.end(), buffer), buffers.end());
}

// Finds the buffer in which the address starts an instruction. Offset 10 fails the alignment test;
// offset 8 reads offsetMap[2], where a negative value means no instruction starts there. The map
// exists only after preparation, so the lookup may prepare a buffer, and one that fails is passed
// over.
VMCodeBuffer* VM_FindBufferOfInstruction(const uint8_t* address) {
    for (VMCodeBuffer* buffer : Buffers()) {
        if (!buffer->code || address < buffer->code || address >= buffer->code + buffer->size) continue;
        const auto offset = static_cast<uint32_t>(address - buffer->code);
        if (offset % 4 || !VMBuffer_Prepare(buffer)) continue;
        if (buffer->offsetMap[offset / 4] >= 0) return buffer;
    }
    return nullptr;
}

bool Debug_AddBreakpoint(uint8_t* address, int32_t conditionLength, const uint8_t* condition) {
    if (!VM_FindBufferOfInstruction(address)) return false;
    // A second add at one address keeps the first entry and its condition. It also keeps the
    // covered word from being read again, when the break word might already stand there.
    if (Debug_FindBreakpoint(address)) return true;
    for (VMBreakpoint& entry : g_table) {
        if (entry.address) continue;
        entry = {VM_Load<uint32_t>(address), address, conditionLength, condition};
        return true;
    }
    return true;
}

// Frees only the table entry and writes nothing to the code. Disarming needs the entry's covered
// word, so it has to come first.
void Debug_RemoveBreakpoint(uint8_t* address) {
    if (VMBreakpoint* entry = Debug_FindBreakpoint(address)) FreeEntry(*entry);
}

VMBreakpoint* Debug_FindBreakpoint(const uint8_t* address) {
    // Free entries have a null address, so a null search would otherwise match one of them.
    if (!address) return nullptr;
    for (VMBreakpoint& entry : g_table)
        if (entry.address == address) return &entry;
    return nullptr;
}

void Debug_ClearBreakpoints() {
    for (VMBreakpoint& entry : g_table)
        FreeEntry(entry);
}

void Debug_ResetBreakpoints() {
    Debug_ClearBreakpoints();
    VM_PollCounter() = 0;
}

void Debug_ArmBreakpoints() {
    for (const VMBreakpoint& entry : g_table)
        if (entry.address) VM_Store(entry.address, kVMBreakWord);
}

void Debug_DisarmBreakpoints() {
    // Restores in the reverse of the arming order.
    for (int i = kVMBreakpointCount - 1; i >= 0; --i)
        if (g_table[i].address) VM_Store(g_table[i].address, g_table[i].covered);
}

// Puts the covered words back in [begin, end) for the object's lifetime.
VMLiftedBreakpoints::VMLiftedBreakpoints(const uint8_t* begin, const uint8_t* end) {
    for (const VMBreakpoint& entry : g_table) {
        if (!entry.address || entry.address < begin || entry.address >= end) continue;
        // Entries that are not armed are left out, so the destructor does not arm them.
        if (VM_Load<uint32_t>(entry.address) != kVMBreakWord) continue;
        VM_Store(entry.address, entry.covered);
        lifted_.push_back(entry.address);
    }
}

VMLiftedBreakpoints::~VMLiftedBreakpoints() {
    // Goes by the recorded addresses and does not consult the table again.
    for (uint8_t* address : lifted_)
        VM_Store(address, kVMBreakWord);
}

const VMBreakpoint* Debug_Breakpoints() {
    return g_table;
}

VMStepState& VM_StepState() {
    static VMStepState state;
    return state;
}

VMDebuggerServices& VM_DebuggerServices() {
    static VMDebuggerServices services;
    return services;
}

int32_t& VM_PollCounter() {
    static int32_t counter = 0;
    return counter;
}

int32_t VM_CurrentLine(const VMExecContext* ctx) {
    const VMCodeBuffer* lines = VM_LineBuffer(ctx);
    // Without line information or its text the line is -1.
    if (!lines || !lines->debugText) return -1;
    return Debug_LineAtOffset(VMDebugInfo_FindEntry(lines, VM_CurrentOffset(ctx)), lines->debugText, nullptr);
}

// Counts each context's calls plus one for the context itself: callDepth 2 inside an outer context
// with callDepth 0 gives 3 + 1 = 4.
int32_t VM_TotalDepth(const VMExecContext* ctx) {
    int32_t depth = 0;
    for (; ctx; ctx = ctx->outer)
        depth += ctx->callDepth + 1;
    return depth;
}

// Records where the step starts: text, line and total depth. With no running context these are
// null, -1 and 0.
void Debug_BeginStep(VMStepMode mode) {
    VMStepState& step = VM_StepState();
    const VMExecContext* ctx = VMCurrentContext();
    step.debugText = ctx && VM_LineBuffer(ctx) ? VM_LineBuffer(ctx)->debugText : nullptr;
    step.line = ctx ? VM_CurrentLine(ctx) : -1;
    step.depth = ctx ? VM_TotalDepth(ctx) : 0;
    step.mode = mode;
}

uint8_t* VM_CallerFrame(const VMExecContext*, const uint8_t* frame) {
    // A record without a buffer has no caller frame, which ends a walk with null.
    const VMCallFrame record = VM_LoadFrame(frame);
    // The frames lie in the context's stack, which the caller may change through the result.
    return record.buffer ? const_cast<uint8_t*>(VM_FrameCaller(frame, record)) : nullptr;
}
