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
constexpr int kBytesColumn = 11;
constexpr int kMnemonicColumn = 36;
constexpr int kOperandColumn = 46;
constexpr uint32_t kCallOpcode = 0xD9;

const char* Mnemonic(uint8_t opcode) {
    switch (opcode) {
    case 0x05: return "popv";
    case 0x07: return "conv";
    case 0x08: return "mul";
    case 0x09: return "div";
    case 0x0A: return "rem";
    case 0x0B: return "mod";
    case 0x0C: return "add";
    case 0x0D: return "sub";
    case 0x0E: return "and";
    case 0x0F: return "or";
    case 0x10: return "xor";
    case 0x11: return "neg";
    case 0x12: return "not";
    case 0x13: return "shl";
    case 0x14: return "shr";
    case 0x15: return "set";
    case 0x45: return "pop";
    case 0x80: return "pushv";
    case 0x84: return "push.i";
    case 0x86: return "dup";
    case 0x99:
    case 0xD9: return "call";
    case 0x9C: return "ret";
    case 0x9D: return "exit";
    case 0x9E: return "popz";
    case 0xB6: return "b";
    case 0xB7: return "bt";
    case 0xB8: return "bf";
    case 0xBA: return "pushenv";
    case 0xBB: return "popenv";
    case 0xC0: return "push";
    case 0xC1: return "push.l";
    case 0xC2: return "push.g";
    case 0xC3: return "push.b";
    case 0xFF: return "break";
    default: return "unknown";
    }
}

const char* Suffix(int type) {
    constexpr const char* kSuffixes[16] = {".d", ".f", ".i", ".l", ".b", ".v", ".s", ".ds",
                                           ".~", ".u", "",   "",   "",   "",   "",   ".e"};
    return kSuffixes[type & 0xF];
}

void PadTo(TextBuffer& line, int& column, int target) {
    for (; column < target; ++column)
        line.Append(" ");
}

void AppendQuoted(TextBuffer& line, const char* text, size_t length) {
    line.Append("\"");
    std::string copy(text, length);
    line.Append(copy.c_str());
    line.Append("\"");
}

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
    case kVMImmediate:
        line.Printf("%d", VM_SignedImmediate(word));
        return;
    default:
        return;
    }
}
} // namespace

uint32_t VM_DisassembleInstruction(const char*, const uint8_t* code, uint32_t size, uint32_t offset,
                                   tagIConsole* console, const VMCodeBuffer* buffer) {
    const uint32_t word = VM_Load<uint32_t>(code + offset);
    const uint32_t operandSize = VM_HasOperand(word) ? VM_TypeSize(VM_Type1(word)) : 0;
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
    if ((opcode & 0x80) && !(opcode & 0x20)) {
        line.Append(Suffix(VM_Type1(word)));
        column += 2;
    } else if (!(opcode & 0x80) && !(opcode & 0x20)) {
        line.Append(Suffix(VM_Type1(word)));
        line.Append(Suffix(VM_Type2(word)));
        column += 4;
    }
    PadTo(line, column, kOperandColumn);
    if (VM_HasOperand(word) && shown == 4 + operandSize)
        AppendOperand(line, word, code + offset + 4, buffer);
    else if (!VM_HasOperand(word) && (opcode & 0x20))
        line.Printf("0x%08x", static_cast<uint32_t>(static_cast<int32_t>(offset) + VM_BranchBytes(word)));
    line.Append("\n");
    console->Output("%s", line.Text());
    return next;
}

void VM_DumpCode(const char* name, const VMCodeBuffer* buffer, tagIConsole* console) {
    for (uint32_t offset = 0; offset + 4 <= buffer->size;)
        offset = VM_DisassembleInstruction(name, buffer->code, buffer->size, offset, console, buffer);
}
