// The interpreter's stack memory: the pool of stack blocks, the growth of a run's stack, and the
// end of the process on a runaway recursion.
#include <algorithm>
#include <cstring>

#include "Files/Code/Code_Error.h"
#include "Files/Code/VM_Machine.h"
#include "Platform/CBucket.h"
#include "Platform/MemoryManager.h"
#include "Platform/ProcessExit.h"
#include "Shim/Win32/Win32MessageBox.h"

namespace {
constexpr size_t kPageSize = 1048576;
constexpr int32_t kGrowth = 16384;

using StackPool = CBucket<kVMStackBlockSize, kPageSize, false>;

StackPool& Pool() {
    static StackPool& pool = *new StackPool(); // lives until the process ends, as pools do
    return pool;
}

// Moves every address into the old block [old, old + size) by `delta`: the frame, the run's own
// arguments and the current arguments when they lie there.
void MoveContext(VMExecContext* ctx, const uint8_t* old, int32_t size, intptr_t delta) {
    const auto moved = [old, size, delta](ScriptValue*& values) {
        const auto* at = reinterpret_cast<const uint8_t*>(values);
        if (values && at >= old && at < old + size)
            values = reinterpret_cast<ScriptValue*>(reinterpret_cast<uint8_t*>(values) + delta);
    };
    ctx->frame += delta;
    moved(Script_CurrentArguments().values);
    moved(ctx->args);
}
} // namespace

uint8_t* VMStackPool_Take() {
    return static_cast<uint8_t*>(Pool().Alloc(false));
}

// Every stack of exactly the pool's block size came from the pool (VM_GrowStack never makes one).
void VMStackPool_Give(uint8_t* block, int32_t size) {
    if (!block) return;
    if (size == kVMStackBlockSize)
        Pool().PushFree(block);
    else
        MemFree(block);
}

void VMStackPool_Reset() {
    Pool().Init();
}

void VM_StackOverflow(const char* codeName) {
    const char* name = codeName ? codeName : "";
    if (Error_State().headless)
        RaiseError("Stack overflow detected - %s", name);
    else
        MessageBoxW(nullptr, name, "Stack overflow...", MB_OK | MB_ICONERROR);
    Process_FastExit(1);
}

uint8_t* VM_GrowStack(uint8_t* sp, VMExecContext* ctx, int32_t room, intptr_t* moved) {
    if (moved) *moved = 0;
    const int32_t needed = std::max<int32_t>(room, 1024);
    if (sp - ctx->stack >= needed) return sp;
    // Doubling (by at least 16 KB) keeps a deep recursion from copying the stack quadratically.
    const int64_t used = VM_StackEnd(ctx) - sp;
    int64_t size = ctx->stackSize + std::max<int64_t>(kGrowth, ctx->stackSize);
    while (size - used < needed)
        size += kGrowth;
    // A stack of exactly the pool's block size is the pool's own: a grown one never has it.
    if (size == kVMStackBlockSize) size += kGrowth;
    if (size > kVMStackLimit) VM_StackOverflow(VM_CodeName(ctx));
    auto* block = static_cast<uint8_t*>(MemAllocOrDie(static_cast<size_t>(size), "VM_Exec", 2103, false));
    const int32_t added = static_cast<int32_t>(size) - ctx->stackSize;
    std::memcpy(block + added, ctx->stack, static_cast<size_t>(ctx->stackSize));
    const intptr_t delta = block + added - ctx->stack;
    uint8_t* old = ctx->stack;
    const int32_t oldSize = ctx->stackSize;
    ctx->stack = block;
    ctx->stackSize = static_cast<int32_t>(size);
    MoveContext(ctx, old, oldSize, delta);
    VMStackPool_Give(old, oldSize);
    if (moved) *moved = delta;
    return sp + delta;
}
