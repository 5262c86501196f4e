#include "Files/Runner/Runner_Code.h"

#include <algorithm>

#include "Files/Base/Console.h"
#include "Files/Runner/Runner_Game.h"

namespace {
constexpr uint32_t kOldBytecodeAt = 8;
constexpr uint32_t kBytecodeOffsetField = 12;
constexpr uint32_t kOperandFlag = 0x40000000;
constexpr uint32_t kOpcodeBits = 0x1F000000;
constexpr uint32_t kComparisonOpcode = 21;
constexpr uint32_t kArgumentCountBits = 0x1FFF;
constexpr int kArgumentFlagsShift = 13;

// New opcodes by old opcode.
constexpr uint8_t kNewOpcodes[32] = {0,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                     20, 21, 21, 21, 21, 21, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31};

// The operand that follows an old-numbered instruction word: 8 bytes for types 0 and 3, 4 for
// types 1, 2, 4, 5 and 6, none for the others or without the operand flag.
uint32_t OperandSize(uint32_t word) {
    if (!(word & kOperandFlag)) return 0;
    switch ((word >> 16) & 0xF) {
    case 0:
    case 3:
        return 8;
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
        return 4;
    default:
        return 0;
    }
}

void Remember(const GameChunk& chunk) {
    RunnerGame& game = Runner_Game();
    game.codePresent = true;
    game.codeCount = chunk.ListCount(0);
    game.codeList = chunk.Start();
    game.codeChunkSize = static_cast<uint32_t>(chunk.Length());
}

// The code chunk the walks remembered, as a view of the form; false when there is none.
bool RememberedChunk(const FormReader& form, GameChunk& chunk) {
    const RunnerGame& game = Runner_Game();
    if (!game.codeList || !form.Contains(game.codeList, game.codeChunkSize)) return false;
    chunk = GameChunk(form, "CODE", game.codeList, uint64_t{game.codeList} + game.codeChunkSize);
    return true;
}

template <typename Visit>
void ForEachEntry(const GameChunk& chunk, Visit&& visit) {
    const bool newFormat = Runner_Game().header.newFormat;
    const uint32_t count = chunk.ListCount(0);
    for (uint32_t i = 0; i < count; ++i) {
        CodeEntry entry;
        if (Code_ReadEntry(chunk, i, newFormat, entry)) visit(entry);
    }
}

// Rewrites every instruction of one old-format entry in place.
void ConvertEntry(const GameChunk& chunk, const CodeEntry& entry) {
    const uint64_t end = uint64_t{entry.bytecode} + entry.length;
    uint64_t at = entry.bytecode;
    while (at + 4 <= end) {
        const uint64_t field = at - chunk.Start();
        const uint32_t word = chunk.U32(field);
        chunk.PutU32(field, Bytecode_RemapOldOpcodes(word));
        at += 4 + OperandSize(word);
        if (at > end) chunk.Fail(field + chunk.Start(), "instruction operand runs past the end of its code");
    }
}
} // namespace

bool Code_ReadEntry(const GameChunk& chunk, uint32_t index, bool newFormat, CodeEntry& entry) {
    const uint32_t offset = chunk.ListEntry(0, index);
    if (offset == 0) return false;
    const DataRecord record = chunk.At(offset);
    entry = CodeEntry{};
    entry.name = record.Text(0);
    entry.length = record.U32(4);
    uint64_t bytecode = uint64_t{offset} + kOldBytecodeAt;
    if (newFormat) {
        entry.localsCount = record.U16(8);
        const uint16_t arguments = record.U16(10);
        entry.argumentCount = arguments & kArgumentCountBits;
        entry.argumentFlags = static_cast<uint16_t>(arguments >> kArgumentFlagsShift);
        bytecode = uint64_t{offset} + kBytecodeOffsetField + static_cast<int64_t>(record.I32(12));
        entry.entryWord = record.U32(16);
    }
    if (bytecode < chunk.Start() || bytecode > chunk.End() || entry.length > chunk.End() - bytecode)
        chunk.Fail(uint64_t{offset} + (newFormat ? kBytecodeOffsetField : 4),
                   "bytecode outside the code chunk");
    entry.bytecode = static_cast<uint32_t>(bytecode);
    return true;
}

bool Code_FindEntry(int index, CodeEntry& entry) {
    const RunnerGame& game = Runner_Game();
    if (!game.formStart || index < 0 || static_cast<uint32_t>(index) >= game.codeCount) return false;
    try {
        const FormReader form(game.formStart, game.formSize);
        GameChunk chunk(form, "CODE", 0, 0);
        return RememberedChunk(form, chunk) && Code_ReadEntry(chunk, index, game.header.newFormat, entry);
    } catch (const DataFileError&) {
        return false;
    }
}

void Code_Load(const GameChunk& chunk) {
    DebugConsole->Output("Code_Load()\n");
    Remember(chunk);
    ForEachEntry(chunk, [](const CodeEntry&) {});
}

void Code_ConvertBytecode(const GameChunk& chunk) {
    Remember(chunk);
    const bool convert = !Runner_Game().header.newFormat;
    ForEachEntry(chunk, [&chunk, convert](const CodeEntry& entry) {
        if (convert) ConvertEntry(chunk, entry);
    });
}

uint32_t Bytecode_RemapOldOpcodes(uint32_t word) {
    const uint32_t opcode = kNewOpcodes[(word >> 24) & 0x1F];
    uint32_t result = (word & ~kOpcodeBits) | (opcode << 24);
    if (opcode == kComparisonOpcode) result = (result & ~0xFF00u) | ((((word >> 24) - 16) & 0xFF) << 8);
    return result;
}

CodeRanges::CodeRanges(const FormReader& form) {
    GameChunk chunk(form, "CODE", 0, 0);
    if (!RememberedChunk(form, chunk)) return;
    chunkStart_ = chunk.Start();
    chunkEnd_ = static_cast<uint32_t>(chunk.End());
    std::vector<Span> ranges;
    ForEachEntry(chunk, [&ranges](const CodeEntry& entry) {
        if (entry.length) ranges.push_back({entry.bytecode, uint64_t{entry.bytecode} + entry.length});
    });
    std::sort(ranges.begin(), ranges.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    Span widest = {0, 0};
    for (const Span& range : ranges) {
        if (range.end > widest.end) {
            codeBytes_ += range.end - std::max(range.start, widest.end);
            widest = range;
        }
        if (!starts_.empty() && starts_.back() == range.start) {
            widest_.back() = widest;
            continue;
        }
        starts_.push_back(range.start);
        widest_.push_back(widest);
    }
}

bool CodeRanges::ContainsWords(uint64_t at, uint64_t length) const {
    const size_t after =
        static_cast<size_t>(std::upper_bound(starts_.begin(), starts_.end(), at) - starts_.begin());
    if (after == 0) return false;
    const Span& range = widest_[after - 1];
    return at <= range.end && length <= range.end - at && (at - range.start) % 4 == 0;
}
