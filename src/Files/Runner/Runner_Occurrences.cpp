/*
 * Links each name by following its chain through the bytecode, reading an operand's distance
 * before the id overwrites it. The visited marks are shared by all chains of one object.
 */
#include "Files/Runner/Runner_Occurrences.h"

#include <cstring>

namespace {
constexpr uint64_t kOccurrenceSize = 8; // the instruction word and its operand

int64_t Distance(uint32_t operand, int bits) {
    const int unused = 32 - bits;
    // Moves the distance's top bit into the sign position and back: with 28 bits, 0x0FFFFFFC
    // becomes -4, a step backwards.
    return static_cast<int32_t>(operand << unused) >> unused;
}
} // namespace

OccurrenceChains::OccurrenceChains(const GameChunk& chunk) : chunk_(chunk), code_(chunk.Form()) {}

void OccurrenceChains::Link(uint64_t field, uint32_t first, uint32_t count, uint32_t id,
                            OccurrenceCoding coding) {
    if (count == 0) return;
    if ((id & ~coding.idMask) != 0) chunk_.Fail(field, "linked id does not fit its operand");
    if (count > code_.CodeBytes() / kOccurrenceSize)
        chunk_.Fail(field, "more occurrences than the code can hold");
    // The two extra flags leave room for a rounded-down size and for marking word + 1.
    if (visited_.empty()) visited_.assign((code_.ChunkEnd() - code_.ChunkStart()) / 4 + 2, false);
    uint8_t* const base = chunk_.Form().Base();
    int64_t at = first;
    for (uint32_t n = 0; n < count; ++n) {
        if (at < 0 || !code_.ContainsWords(static_cast<uint64_t>(at), kOccurrenceSize))
            chunk_.Fail(at < 0 ? field : static_cast<uint64_t>(at), "occurrence outside the code");
        const size_t word = static_cast<size_t>(at - code_.ChunkStart()) / 4;
        if (visited_[word] || visited_[word + 1])
            chunk_.Fail(static_cast<uint64_t>(at), "occurrence chain reaches an instruction twice");
        visited_[word] = visited_[word + 1] = true;
        uint32_t operand;
        std::memcpy(&operand, base + at + 4, 4);
        const uint32_t linked = (operand & ~coding.idMask) | (id & coding.idMask);
        std::memcpy(base + at + 4, &linked, 4);
        // Uses the operand as read, not as written. The last occurrence's distance is added but
        // never followed, since the count ends the loop.
        at += Distance(operand, coding.distanceBits);
    }
}
