// The fused forms' handlers, one for each pair of operand sources and each sink.
#include <array>
#include <utility>

#include "Files/Code/VM_FusedRun.h"

namespace {
using namespace vm_fused;
// Eight sources and four sinks. kPushArgument shares kCount's value, so it has no place in the
// table, and ArgumentAt names its handler itself.
constexpr int kSources = static_cast<int>(Source::kCount);
constexpr int kSinks = static_cast<int>(Sink::kCount);

template <Source Left, Source Right, Sink To>
uint8_t* Fused(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExecContext* ctx) {
    const auto& site = *reinterpret_cast<const VMFusedSite*>(operand);
    bool taken = false;
    // The fallback gets the first instruction's own operand, while word is still its own, as
    // fusing replaces only handler and operand. ctx->next is left alone here, so the run's other
    // instructions follow one by one.
    if (!Run<Left, Right, To>(site, OperationOf(site), sp, ctx, ContextLocals{ctx}, taken)) [[unlikely]]
        return site.fallback(word, sp, site.operand, ctx);
    // Counted under the branch's own index, since the run began at an earlier instruction.
    if constexpr (To == Sink::kBranch) VM_CountBranchAt(ctx, site.branch);
    ctx->next = taken ? site.target : site.next;
    return sp;
}

// A right operand on the stack lies above the left one, so a stack right needs a stack left.
constexpr bool Exists(Source left, Source right) {
    // RunAt keeps to this by taking a lone pushed operand as the right one.
    return IsStack(left) || !IsStack(right);
}

template <int Index>
constexpr VMHandler HandlerAt() {
    constexpr auto left = static_cast<Source>(Index / (kSources * kSinks));
    constexpr auto right = static_cast<Source>(Index / kSinks % kSources);
    constexpr auto sink = static_cast<Sink>(Index % kSinks);
    // The if constexpr keeps Fused from being instantiated for pairs that cannot occur.
    if constexpr (Exists(left, right)) return Fused<left, right, sink>;
    return nullptr;
}

template <int... Index>
constexpr std::array<VMHandler, sizeof...(Index)> MakeTable(std::integer_sequence<int, Index...>) {
    return {HandlerAt<Index>()...};
}

constexpr auto kHandlers = MakeTable(std::make_integer_sequence<int, kSources * kSources * kSinks>{});
} // namespace

uint8_t* DoPushArgumentDirect(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExecContext* ctx) {
    const auto& site = *reinterpret_cast<const VMFusedSite*>(operand);
    if (!PushArgument(site, sp)) [[unlikely]]
        return site.fallback(word, sp, site.operand, ctx);
    return sp;
}

VMHandler VM_FusedHandler(VMFusedSource left, VMFusedSource right, VMFusedSink sink) {
    // Must mirror HandlerAt's decoding: kLocal (3), kConstant (4) and kBranch (2) give (3 * 8 + 4)
    // * 4 + 2 = 114.
    const int index = (static_cast<int>(left) * kSources + static_cast<int>(right)) * kSinks + static_cast<int>(sink);
    return kHandlers[static_cast<size_t>(index)];
}
