// The occurrence chains of the variable and function chunks. An occurrence is the instruction word
// of a bytecode instruction; the word after it is the operand that takes the linked id. Before it
// is linked the operand holds the distance in bytes to the next occurrence of the same name, so a
// chain is linked by walking the bytecode itself. Each occurrence is checked before it is written:
// both words lie inside one code entry's bytecode, on a word of it, and no instruction is reached
// twice (a chain that loops or runs into another); a chain longer than the code could hold is
// refused before it is walked.
#pragma once

#include <cstdint>
#include <vector>

#include "Files/Runner/Runner_Code.h"

// How an operand holds the distance (sign-extended from its low `distanceBits`) and the id (the
// bits of `idMask`; the others are kept).
struct OccurrenceCoding {
    int distanceBits;
    uint32_t idMask;
};

inline constexpr OccurrenceCoding kVariableCoding = {28, 0x0FFFFFFF};    // format v > 14
inline constexpr OccurrenceCoding kOldVariableCoding = {29, 0x0FFFFFFF}; // format v <= 14
inline constexpr OccurrenceCoding kFunctionCoding = {32, 0xFFFFFFFF};

class OccurrenceChains {
public:
    // The chains of one chunk (its tag names the refusals) through the remembered code chunk.
    explicit OccurrenceChains(const GameChunk& chunk);

    // Links `count` occurrences from the FORM offset `first` to `id`. `field` is the FORM offset of
    // the record's count, named when the count or the id cannot be linked. Throws DataFileError.
    void Link(uint64_t field, uint32_t first, uint32_t count, uint32_t id, OccurrenceCoding coding);

private:
    const GameChunk& chunk_;
    CodeRanges code_;
    std::vector<bool> visited_; // by word of the code chunk
};
