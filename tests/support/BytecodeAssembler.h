// A small assembler for the interpreter's bytecode, so that tests read as programs. Each code entry
// is a text of one instruction per line; the mnemonics and type suffixes are the disassembler's:
//
//     BytecodeProgram program;
//     const int create = program.Add("gml_Object_oHero_Create_0", R"(
//         push.d 2.5
//         pop.v.d self.speed        ; a variable: scope.name, with [] for an index from the stack
//         push.s "hello"
//         call.i show_message 1     ; a function by name and its argument count
//         popz.v
//     loop:
//         push.v global.count[]
//         bt loop
//     )");
//     program.WriteTo(builder.Header({})).Build();
//
// Operands: numbers for push.d/f/i/l/b/e, dup and break ("true"/"false" for push.b); a quoted text
// for push.s; "@label" for push.i gives the label's byte offset; a variable "scope.name" (scopes self, other,
// all, noone, global, any, local, localself, prop, elem, chain, lchain, arg, unset, stack for a scope taken
// from the stack, or an object index / instance id; "#id" in place of a name gives the id itself); a label
// for the branches, pushenv (its popenv) and popenv (the body's start); "#n" sets the sub-operation of an
// operator, the comparisons take lt, le, eq, ne, ge, gt (or a number); "shr ... unsigned",
// "pushenv ... object", "popenv leave"; pop.e.<type> n m is the rotate form; "word 0x..." writes a
// raw word. Names are linked by the loader: variables through the variable chunk (globals, instance
// variables, each code's locals, builtin variables), functions through the function chunk, texts
// through the string chunk. A name is a builtin variable when the registered builtin-variable table
// knows it while the program is written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Builder/GameDataBuilder.h"

namespace tarn::test {

struct BytecodeOptions {
    uint16_t argumentCount = 0;
    uint16_t argumentFlags = 0; // 1 arguments object, 2 locals not kept, 4 no locals
    int localsCount = -1;       // -1: the number of local names the code uses
};

struct AssembledCode {
    enum class NameKind { kGlobal, kInstance, kLocal };
    struct Name {
        int word; // the instruction word whose operand the loader patches
        std::string name;
        NameKind kind;
    };
    std::string name;
    std::string source;
    std::vector<uint32_t> words;
    std::vector<CodeLineDef> lines; // code offset -> the position of its line in the source
    std::vector<Name> variables;
    std::vector<std::pair<int, std::string>> functions; // word, name
    std::vector<std::pair<int, std::string>> strings;   // operand word, text
    std::vector<std::string> locals;                    // by local index
    BytecodeOptions options;
};

class BytecodeProgram {
public:
    // Assembles a code entry; its code index is the order of the calls. Throws std::invalid_argument
    // naming the line for text it cannot read.
    int Add(std::string name, std::string_view source, BytecodeOptions options = {});
    const AssembledCode& Code(int index) const { return codes_.at(static_cast<size_t>(index)); }
    int Count() const { return static_cast<int>(codes_.size()); }

    // Writes the code, variable and function chunks (with each code's locals table) into the
    // builder, whose header came first; the texts go into its string chunk.
    GameDataBuilder& WriteTo(GameDataBuilder& builder) const;
    // Instance variables start after the script-object runtime's two fixed slots ("prototype" at 0
    // and the element store at 1), as a game with the runtime on must have them.
    void ReserveObjectSlots() { reserveObjectSlots_ = true; }
    // A debug-symbols file whose line information gives each code's source as its debug text.
    std::vector<uint8_t> DebugSymbols() const;

private:
    std::vector<AssembledCode> codes_;
    bool reserveObjectSlots_ = false;
};

} // namespace tarn::test
