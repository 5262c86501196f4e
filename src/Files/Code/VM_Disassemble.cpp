/*
 * Turns bytecode into console text, one instruction at a time. The walk over a buffer feeds each
 * returned offset back in as the next start, so the size computed from the instruction word alone
 * keeps it in step. For each instruction a line is built left to right in a local text buffer
 * while a running column count drives the padding, and the line goes to the console in one call.
 * The operand's type picks how its bytes are read, with names and texts looked up elsewhere. No
 * state is kept between instructions.
 */
#include "Files/Code/VM_Disassemble.h"

#include <algorithm>
#include <cinttypes>
#include <cstring>
#include <string>

#include "Files/Base/Console.h"
#include "Files/Code/VM_Exec.h"
#include "Files/Code/VM_Machine.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Variable/Variable_Names.h"
#include "Platform/TextBuffer.h"

namespace {
// The count starts here after the prefix, whatever width the address really took, so the two
// columns below are relative to it. A bare 4-byte word ends at 11 + 8 = 19 and gets 17 spaces; one
// with an 8-byte operand ends at 35 and gets one.
constexpr int kBytesColumn = 11;
constexpr int kMnemonicColumn = 36;
constexpr int kOperandColumn = 46;
constexpr uint32_t kCallOpcode = 0xD9;

struct MnemonicRow {
    uint8_t opcode;
    const char* name;
};
constexpr MnemonicRow kMnemonics[] = {
    {0x05, "popv"},   {0x07, "conv"},   {0x08, "mul"},     {0x09, "div"},    {0x0A, "rem"},
    {0x0B, "mod"},    {0x0C, "add"},    {0x0D, "sub"},     {0x0E, "and"},    {0x0F, "or"},
    {0x10, "xor"},    {0x11, "neg"},    {0x12, "not"},     {0x13, "shl"},    {0x14, "shr"},
    {0x15, "set"},    {0x45, "pop"},    {0x80, "pushv"},   {0x84, "push.i"}, {0x86, "dup"},
    {0xD9, "call"},   {0x9C, "ret"},    {0x9D, "exit"},    {0x9E, "popz"},   {0xB6, "b"},
    {0xB7, "bt"},     {0xB8, "bf"},     {0xBA, "pushenv"}, {0xBB, "popenv"}, {0xC0, "push"},
    {0xC1, "push.l"}, {0xC2, "push.g"}, {0xC3, "push.b"},  {0xFF, "break"}};

const char* Mnemonic(uint8_t opcode) {
    for (const MnemonicRow& row : kMnemonics)
        if (row.opcode == opcode) return row.name;
    return "unknown";
}

// The mask keeps the index inside the 16 entries for any argument.
const char* Suffix(int type) {
    constexpr const char* kSuffixes[16] = {".d", ".f", ".i", ".l", ".b", ".v", ".s", ".ds",
                                           ".~", ".u", "",   "",   "",   "",   "",   ".e"};
    return kSuffixes[type & 0xF];
}

// Advances the caller's count along with the text; at or past the target it adds nothing.
void PadTo(TextBuffer& line, int& column, int target) {
    for (; column < target; ++column)
        line.Append(" ");
}

// The text comes with a length, so the copy supplies the terminating zero that Append relies on.
// Quotes inside the text are not escaped.
void AppendQuoted(TextBuffer& line, const char* text, size_t length) {
    line.Append("\"");
    std::string copy(text, length);
    line.Append(copy.c_str());
    line.Append("\"");
}

// The caller must have checked that the whole operand lies within the code, since the loads here
// test no bounds.
void AppendOperand(TextBuffer& line, uint32_t word, const uint8_t* operand, const VMCodeBuffer* buffer) {
    switch (VM_Type1(word)) {
    case kVMDouble:
        line.Printf("%f", VM_Load<double>(operand));
        return;
    case kVMFloat:
        line.Printf("%f", static_cast<double>(VM_Load<float>(operand)));
        return;
    case kVMInt: {
        const int32_t value = VM_Load<int32_t>(operand);
        // Only a call's integer is a function index; the same number in another instruction prints
        // as a number, as does a script function's index.
        const BuiltinFunction* builtin = VM_Opcode(word) == kCallOpcode ? Function_Get(value) : nullptr;
        if (builtin && value < kScriptFunctionBase)
            line.Printf("%s", builtin->name);
        else
            line.Printf("%d", value);
        return;
    }
    case kVMLong:
        line.Printf("%lld", static_cast<long long>(VM_Load<int64_t>(operand)));
        return;
    case kVMBool:
        line.Append(VM_Load<int32_t>(operand) == 1 ? "true" : "false");
        return;
    case kVMVariable: {
        const uint32_t reference = VM_Load<uint32_t>(operand);
        if (!(reference & 0x20000000)) {
            line.Append("$unknown$");
            return;
        }
        // For example, reference 0x60000005 with immediate -5 gives scope 99995 and index 5: the
        // high bits are flags and the low 28 bits the index.
        const int scope = VM_SignedImmediate(word) + ((reference & 0x40000000) ? 100000 : 0);
        line.Printf("$%s$", Variable_GetName(nullptr, scope, static_cast<int>(reference & 0x0FFFFFFF)));
        return;
    }
    case kVMString: {
        const char* text = nullptr;
        uint32_t length = 0;
        if (VM_GameStringText(VM_Load<uint32_t>(operand), text, length))
            AppendQuoted(line, text, length);
        else
            line.Append("<null>");
        return;
    }
    case kVMDebugString: {
        // Read as unsigned, so a negative index fails the single upper bound test.
        const uint32_t index = VM_Load<uint32_t>(operand);
        const char* text = buffer && index < static_cast<uint32_t>(buffer->debugStringCount)
                               ? buffer->debugStrings[index]
                               : nullptr;
        if (text)
            AppendQuoted(line, text, std::strlen(text));
        else
            line.Append("<null>");
        return;
    }
    // The value sits in the instruction word itself, so the operand pointer is not read.
    case kVMImmediate:
        line.Printf("%d", VM_SignedImmediate(word));
        return;
    default:
        return;
    }
}
} // namespace

// The four bytes of the word at offset must lie within size; the minimum below limits only what
// follows them.
uint32_t VM_DisassembleInstruction(const char*, const uint8_t* code, uint32_t size, uint32_t offset,
                                   tagIConsole* console, const VMCodeBuffer* buffer) {
    const uint32_t word = VM_Load<uint32_t>(code + offset);
    const uint32_t operandSize = VM_HasOperand(word) ? VM_TypeSize(VM_Type1(word)) : 0;
    // Counts the full operand even when the code ends inside it. At offset 16 of 20 bytes with an
    // 8-byte operand, next is 28 and shown is 4, so the operand is not decoded and the caller's
    // loop ends.
    const uint32_t next = offset + 4 + operandSize;
    const uint32_t shown = std::min(next, size) - offset; // never past the code
    TextBuffer line;
    line.Printf("[%08" PRIxPTR "] %08x : ", reinterpret_cast<uintptr_t>(code + offset), offset);
    int column = kBytesColumn;
    for (uint32_t i = 0; i < shown; ++i, column += 2)
        line.Printf("%02x", code[offset + i]);
    PadTo(line, column, kMnemonicColumn);
    const uint8_t opcode = VM_Opcode(word);
    const char* mnemonic = Mnemonic(opcode);
    line.Append(mnemonic);
    column += static_cast<int>(std::strlen(mnemonic));
    // Two opcode bits decide the suffixes: push (0xC0) shows one type, add (0x0C) shows both, and
    // bt (0xB7), with 0x20 set, shows none.
    if ((opcode & 0x80) && !(opcode & 0x20)) {
        line.Append(Suffix(VM_Type1(word)));
        column += 2;
    } else if (!(opcode & 0x80) && !(opcode & 0x20)) {
        line.Append(Suffix(VM_Type1(word)));
        line.Append(Suffix(VM_Type2(word)));
        column += 4;
    }
    PadTo(line, column, kOperandColumn);
    // A branch has no operand bytes; its distance is added to its own offset in signed arithmetic,
    // so -16 at 0x40 prints 0x00000030.
    if (VM_HasOperand(word) && shown == 4 + operandSize)
        AppendOperand(line, word, code + offset + 4, buffer);
    else if (!VM_HasOperand(word) && (opcode & 0x20))
        line.Printf("0x%08x", static_cast<uint32_t>(static_cast<int32_t>(offset) + VM_BranchBytes(word)));
    line.Append("\n");
    console->Output("%s", line.Text());
    return next;
}

void VM_DumpCode(const char* name, const VMCodeBuffer* buffer, tagIConsole* console) {
    // Each step advances at least four bytes, so the loop ends; one to three bytes left at the end
    // are not printed.
    for (uint32_t offset = 0; offset + 4 <= buffer->size;)
        offset = VM_DisassembleInstruction(name, buffer->code, buffer->size, offset, console, buffer);
}
