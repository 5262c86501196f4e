// The code chunk ("CODE") of a data file that carries bytecode: a list of code entries.
// Format v <= 14: {text ref name, u32 length, the bytecode}. Format v > 14: {text ref name, u32
// length, u16 local-variable count, u16 argument word (count in the low 13 bits, 3 flag bits
// above), i32 offset of the bytecode from this field (offset 12), u32 start offset inside the
// bytecode}. Several newer entries may share one block of bytecode. Every entry's bytecode must
// lie inside the code chunk: the linking of names writes into it.
#pragma once

#include <cstdint>
#include <vector>

#include "Files/Runner/Runner_Form.h"

struct CodeEntry {
    const char* name = nullptr;
    uint32_t length = 0;
    uint32_t bytecode = 0; // FORM offset of the first byte
    uint16_t localsCount = 0;
    uint16_t argumentCount = 0;
    uint16_t argumentFlags = 0;
    uint32_t entryWord = 0; // the start offset inside the bytecode (newer layout)
};

// Reads entry `index` of the chunk; false for an empty slot. Throws DataFileError for an entry or
// bytecode outside its bounds.
bool Code_ReadEntry(const GameChunk& chunk, uint32_t index, bool newFormat, CodeEntry& entry);
// Entry `index` of the code chunk that the walks remembered; false when there is none (no chunk,
// an index outside it, an empty slot, or an entry that fails its checks).
bool Code_FindEntry(int index, CodeEntry& entry);

// The first walk: remembers the chunk (count and offset list) and checks every entry.
void Code_Load(const GameChunk& chunk);
// The full walk: remembers the chunk as well; in format v <= 14 every instruction of every entry
// is rewritten from the old opcode numbering (Bytecode_RemapOldOpcodes). Throws DataFileError for
// an instruction whose operand runs past the end of its code.
void Code_ConvertBytecode(const GameChunk& chunk);
// One instruction word from the old opcode numbering: bits 24 to 28 take the new opcode (bits 29
// to 31 kept); a comparison also takes its kind in bits 8 to 15.
uint32_t Bytecode_RemapOldOpcodes(uint32_t word);

// The bytecode of the remembered code chunk as FORM ranges, for checking that a place lies inside
// the code of one entry.
class CodeRanges {
public:
    // Every entry of the code chunk (none when the walk met no code chunk).
    explicit CodeRanges(const FormReader& form);
    // True when `length` bytes from the FORM offset lie inside one entry's bytecode, starting on a
    // word of it.
    bool ContainsWords(uint64_t at, uint64_t length) const;
    // Bytes covered by code at all (shared bytecode counted once).
    uint64_t CodeBytes() const { return codeBytes_; }
    // The remembered code chunk's FORM start and end.
    uint32_t ChunkStart() const { return chunkStart_; }
    uint32_t ChunkEnd() const { return chunkEnd_; }

private:
    // By start: where each range starts, and of the ranges that start there or before, the one
    // that reaches furthest (the only one that can hold a place after its start).
    struct Span {
        uint64_t start;
        uint64_t end;
    };
    std::vector<uint64_t> starts_; // distinct
    std::vector<Span> widest_;
    uint64_t codeBytes_ = 0;
    uint32_t chunkStart_ = 0;
    uint32_t chunkEnd_ = 0;
};
