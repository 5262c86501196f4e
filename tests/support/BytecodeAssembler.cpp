/*
 * Turns assembly text into 32-bit bytecode words and packs them into the code, variable and
 * function data of a built game. Add feeds the source line by line to an Assembler, which appends
 * words and notes each place that needs a name, a text or a label; Finish then fills in the
 * labels, since a branch may point forward. WriteTo works across all added codes: it numbers the
 * names, puts string indices into the words and passes on where each name is used, for the loader
 * to link. DebugSymbols builds separate data from the sources and the line positions noted on the
 * way.
 */
#include "support/BytecodeAssembler.h"

#include "Files/Variable/Variable_Names.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "Files/Code/VM_Types.h"
#include "Files/Variable/Variable_BuiltIn.h"

namespace tarn::test {
namespace {
// The top bits of a variable's reference operand. This one marks a plain variable; "[]" after the
// name clears it.
constexpr uint32_t kNoIndexBit = 0x80000000;
// Set beside kImmediateScopeBit when the scope is an instance id that had kInstanceBase taken off.
constexpr uint32_t kInstanceScopeBit = 0x40000000;
// Says that the scope is in the low 16 bits of the instruction word; a "stack" variable goes
// without it.
constexpr uint32_t kImmediateScopeBit = 0x20000000;
// Taken off large instance ids so that they fit a signed 16-bit immediate: 100005 is stored as 5.
constexpr int32_t kInstanceBase = 100000;

struct Opcode {
    const char* name;
    uint8_t opcode;
};
// The dotted push names are matched after Instruction has joined the first two parts of the
// mnemonic again. The opcode of "call" is replaced there when its type is a variable.
constexpr Opcode kOpcodes[] = {
    {"popv", 0x05},   {"conv", 0x07},   {"mul", 0x08},     {"div", 0x09},    {"rem", 0x0A},
    {"mod", 0x0B},    {"add", 0x0C},    {"sub", 0x0D},     {"and", 0x0E},    {"or", 0x0F},
    {"xor", 0x10},    {"neg", 0x11},    {"not", 0x12},     {"shl", 0x13},    {"shr", 0x14},
    {"set", 0x15},    {"pop", 0x45},    {"pushv", 0x80},   {"push.i", 0x84}, {"dup", 0x86},
    {"call", 0xD9},   {"ret", 0x9C},    {"exit", 0x9D},    {"popz", 0x9E},   {"b", 0xB6},
    {"bt", 0xB7},     {"bf", 0xB8},     {"pushenv", 0xBA}, {"popenv", 0xBB}, {"push", 0xC0},
    {"push.l", 0xC1}, {"push.g", 0xC2}, {"push.b", 0xC3},  {"break", 0xFF},
};

struct Scope {
    const char* name;
    int32_t value;
};
// Scope names for the part before the dot. "stack" is left out on purpose: Reference handles it,
// as it has no number to store.
constexpr Scope kScopes[] = {
    {"self", -1},   {"other", -2},   {"all", -3},       {"noone", -4},  {"global", -5},
    {"any", -6},    {"local", -7},   {"localself", -8}, {"prop", -9},   {"elem", -10},
    {"chain", -11}, {"lchain", -12}, {"arg", -13},      {"unset", -14},
};

// Gives the type number for a mnemonic's suffix, so "d" is 0 and "e" is 15; an unknown suffix
// throws.
int TypeOf(const std::string& suffix) {
    static const std::map<std::string, int> types = {{"d", 0}, {"f", 1}, {"i", 2}, {"l", 3},
                                                     {"b", 4}, {"v", 5}, {"s", 6}, {"ds", 7},
                                                     {"~", 8}, {"u", 9}, {"e", 15}};
    const auto found = types.find(suffix);
    if (found == types.end()) throw std::invalid_argument("unknown type suffix ." + suffix);
    return found->second;
}

// An empty part at the end is dropped, as getline finds nothing more to read: "add." gives just
// "add". Any non-empty text gives at least one part, which Instruction relies on.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

// The tokens of a line: words, and quoted texts kept whole (with their quotes).
std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        // A semicolon outside quotes ends the line as a comment. Inside a quoted text it is kept,
        // because the search below jumps straight to the closing quote.
        if (line[i] == ';') break;
        size_t end = i;
        if (line[i] == '"') {
            // There is no escape for a quote: the next one ends the text.
            end = line.find('"', i + 1);
            if (end == std::string::npos) throw std::invalid_argument("unterminated text");
            ++end;
        } else {
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != ';')
                ++end;
        }
        tokens.push_back(line.substr(i, end - i));
        i = end;
    }
    return tokens;
}

int64_t Integer(const std::string& token) {
    size_t used = 0;
    // Base 0 takes the base from the prefix, so "0x10" is 16 and "010" is 8. Values beyond a
    // signed 64-bit integer throw, so a word of all ones in 64 bits is written as -1.
    const long long value = std::stoll(token, &used, 0);
    // stoll stops at the first character it cannot use; without this check "12ab" would pass as
    // 12.
    if (used != token.size()) throw std::invalid_argument("not a number: " + token);
    return value;
}

// Assembles one code. Labels belong to that code, so two codes may use the same label name.
class Assembler {
public:
    explicit Assembler(AssembledCode& code) : code_(code) {}

    void Line(const std::string& line, int32_t position);
    void Finish();

private:
    void Emit(uint32_t word) { code_.words.push_back(word); }
    void Operand32(uint32_t value) { Emit(value); }
    // May change the scope bits of word, so it has to run before the word is emitted.
    uint32_t Reference(const std::string& token, uint32_t& word);
    void Push(uint32_t word, int type, const std::vector<std::string>& args);
    void Instruction(const std::vector<std::string>& tokens, int32_t position);
    int LocalIndex(const std::string& name);

    // Owned by the caller and written to directly; it has to outlive the assembler.
    AssembledCode& code_;
    // Label to byte offset from the start of the code, four bytes for each word.
    std::map<std::string, uint32_t> labels_;
    std::vector<std::pair<size_t, std::string>> branches_; // word index, label
    std::vector<std::pair<size_t, std::string>> offsets_;  // operand word index, label
};

// Finds the local or adds it at the end, so locals are numbered in order of first use: a, b, a
// gives 0, 1, 0. WriteTo takes the ids from this same list.
int Assembler::LocalIndex(const std::string& name) {
    for (size_t i = 0; i < code_.locals.size(); ++i)
        if (code_.locals[i] == name) return static_cast<int>(i);
    code_.locals.push_back(name);
    return static_cast<int>(code_.locals.size() - 1);
}

// A variable "scope.name" or "scope.name[]" into a reference operand; the scope goes into the
// word's immediate. A name is linked by the loader (recorded here); "#id" is the id itself.
uint32_t Assembler::Reference(const std::string& token, uint32_t& word) {
    std::string text = token;
    uint32_t reference = kNoIndexBit;
    if (text.size() > 2 && text.compare(text.size() - 2, 2, "[]") == 0) {
        reference = 0;
        text.resize(text.size() - 2);
    }
    const size_t dot = text.find('.');
    if (dot == std::string::npos) throw std::invalid_argument("a variable needs scope.name: " + token);
    const std::string scopeText = text.substr(0, dot);
    const std::string name = text.substr(dot + 1);
    std::optional<int32_t> scope;
    for (const Scope& s : kScopes)
        if (scopeText == s.name) scope = s.value;
    // Anything else before the dot has to be a number, such as the object or instance id in
    // "100005.hp". For "stack" the scope stays empty and the word is left alone.
    if (!scope && scopeText != "stack") scope = static_cast<int32_t>(Integer(scopeText));
    if (scope) {
        reference |= kImmediateScopeBit;
        int32_t immediate = *scope;
        // Traced for "100005.hp": the immediate becomes 5 and the reference 0xE0000000, with all
        // three flag bits set.
        if (immediate > 32767) {
            reference |= kInstanceScopeBit;
            immediate -= kInstanceBase;
        }
        // Negative scopes are kept in two's complement: global, -5, is stored as 0xFFFB.
        word = (word & 0xFFFF0000u) | static_cast<uint16_t>(immediate);
    }
    // An id given by number is final, so nothing is noted for linking: "self.#7" gives 0xA0000007.
    if (!name.empty() && name[0] == '#')
        return reference | (static_cast<uint32_t>(Integer(name.substr(1))) & 0x0FFFFFFF);
    using Kind = AssembledCode::NameKind;
    // A stack scope counts as 0 here, which makes the name an instance variable.
    const int32_t s = scope.value_or(0);
    const Kind kind = s == -5 ? Kind::kGlobal : (s == -7 || s == -12) ? Kind::kLocal : Kind::kInstance;
    if (kind == Kind::kLocal) LocalIndex(name);
    // The instruction word is not emitted yet, so the current size is the index it will get.
    // Emitting it before this call would shift the noted place by one.
    code_.variables.push_back({static_cast<int>(code_.words.size()), name, kind});
    return reference;
}

// Emits a push with its operand in the form the type asks for: two words for a double or a long,
// none beyond the instruction for an immediate, and one for the rest.
void Assembler::Push(uint32_t word, int type, const std::vector<std::string>& args) {
    const auto arg = [&args]() -> const std::string& {
        if (args.empty()) throw std::invalid_argument("push needs its operand");
        return args[0];
    };
    switch (type) {
    case kVMDouble: {
        const double d = std::stod(arg());
        uint64_t bits;
        std::memcpy(&bits, &d, 8);
        Emit(word);
        Emit(static_cast<uint32_t>(bits));
        // The low half goes first: 1.0 becomes 0x00000000, then 0x3FF00000.
        Emit(static_cast<uint32_t>(bits >> 32));
        return;
    }
    case kVMFloat: {
        const float f = std::stof(arg());
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        Emit(word);
        Emit(bits);
        return;
    }
    case kVMLong: {
        const auto n = static_cast<uint64_t>(Integer(arg()));
        Emit(word);
        Emit(static_cast<uint32_t>(n));
        Emit(static_cast<uint32_t>(n >> 32));
        return;
    }
    case kVMBool:
        Emit(word);
        Emit(arg() == "true" ? 1u : arg() == "false" ? 0u : static_cast<uint32_t>(Integer(arg())));
        return;
    case kVMString:
        Emit(word);
        // A quoted text gets its string index in WriteTo, when the builder is known; until then
        // the operand is 0. The noted index is that of the operand, not of the instruction. An
        // unquoted operand is taken as the string index itself.
        if (arg()[0] == '"') {
            code_.strings.push_back(
                {static_cast<int>(code_.words.size()), arg().substr(1, arg().size() - 2)});
            Emit(0);
        } else {
            Emit(static_cast<uint32_t>(Integer(arg())));
        }
        return;
    case kVMImmediate:
        // The value sits in the instruction word and keeps its low 16 bits: -1 is stored as
        // 0xFFFF.
        Emit((word & 0xFFFF0000u) | static_cast<uint16_t>(Integer(arg())));
        return;
    case kVMVariable: {
        uint32_t reference = Reference(arg(), word);
        Emit(word);
        Emit(reference);
        return;
    }
    default:
        Emit(word);
        if (arg()[0] == '@') { // a label's byte offset (the try handlers' operands)
            // Finish stores the label's offset from the start of the code here, not a distance as
            // for branches.
            offsets_.push_back({code_.words.size(), arg().substr(1)});
            Emit(0);
            return;
        }
        Emit(static_cast<uint32_t>(Integer(arg())));
        return;
    }
}

void Assembler::Instruction(const std::vector<std::string>& tokens, int32_t position) {
    const std::vector<std::string> parts = Split(tokens[0], '.');
    std::string base = parts[0];
    size_t firstSuffix = 1;
    // Three parts mean a push variant with its own opcode: "push.i.e" is "push.i" with type e,
    // while "push.i" is the plain push with type i.
    if (base == "push" && parts.size() == 3) {
        base += "." + parts[1];
        firstSuffix = 2;
    }
    // A raw word, for encodings that the mnemonics do not cover.
    if (base == "word") {
        code_.lines.push_back({static_cast<int32_t>(code_.words.size() * 4), position});
        Emit(static_cast<uint32_t>(Integer(tokens.at(1))));
        return;
    }
    std::optional<uint8_t> opcode;
    for (const Opcode& o : kOpcodes)
        if (base == o.name) opcode = o.opcode;
    if (!opcode) throw std::invalid_argument("unknown mnemonic " + base);
    // Missing suffixes count as type 0, the same as "d".
    int type1 = 0;
    int type2 = 0;
    if (parts.size() > firstSuffix) type1 = TypeOf(parts[firstSuffix]);
    if (parts.size() > firstSuffix + 1) type2 = TypeOf(parts[firstSuffix + 1]);
    const std::vector<std::string> args(tokens.begin() + 1, tokens.end());
    // Noted before anything is emitted, so the offset is that of the instruction's first word;
    // position is where its line starts in the source.
    code_.lines.push_back({static_cast<int32_t>(code_.words.size() * 4), position});
    uint8_t op = *opcode;
    // Calling a variable's value has an opcode of its own, though the mnemonic is the same.
    if (base == "call" && type1 == kVMVariable) op = 0x99;
    uint32_t word = VM_Word(op, type1, type2);
    uint16_t sub = 0;
    // For the remaining instructions "#n" is a small extra number. The excluded ones use "#" for
    // an id.
    for (const std::string& a : args)
        if (a.size() > 1 && a[0] == '#' && base != "call" && base != "push" && base != "pop" &&
            base != "popv")
            sub = static_cast<uint16_t>(Integer(a.substr(1)));
    // Four bits of the extra number go to bits 8 to 11 of the word.
    const auto withSub = [&word, &sub] { word |= static_cast<uint32_t>(sub & 0xF) << 8; };
    if (base == "push") return Push(word, type1, args);
    if (base == "push.l" || base == "push.g" || base == "push.b") {
        const std::string& name = args.at(0);
        Emit(word);
        if (name[0] == '#') {
            Emit(kNoIndexBit | kImmediateScopeBit | static_cast<uint32_t>(Integer(name.substr(1))));
            return;
        }
        using Kind = AssembledCode::NameKind;
        const Kind kind = base == "push.l"   ? Kind::kLocal
                          : base == "push.g" ? Kind::kGlobal
                                             : Kind::kInstance;
        if (kind == Kind::kLocal) LocalIndex(name);
        // The instruction is already emitted, hence the minus one: the noted index is that of the
        // instruction, as in Reference.
        code_.variables.push_back({static_cast<int>(code_.words.size() - 1), name, kind});
        Emit(kNoIndexBit | kImmediateScopeBit);
        return;
    }
    if (base == "push.i" || base == "dup" || base == "break") {
        Emit(word | static_cast<uint16_t>(Integer(args.empty() ? "0" : args[0])));
        return;
    }
    if (base == "pop" || base == "popv") {
        // With an immediate type the instruction has no variable but two byte-sized numbers:
        // operands 5 and 6 give 0x0605 in the low 16 bits.
        if (type1 == kVMImmediate) {
            const auto below = static_cast<uint8_t>(Integer(args.at(0)));
            const auto move = static_cast<uint8_t>(Integer(args.at(1)));
            Emit(word | below | static_cast<uint32_t>(move) << 8);
            return;
        }
        if (base == "popv") {
            Emit(word);
            return;
        }
        uint32_t reference = Reference(args.at(0), word);
        Emit(word);
        Emit(reference);
        return;
    }
    if (base == "set") {
        static const std::map<std::string, int> kinds = {{"lt", 1}, {"le", 2}, {"eq", 3},
                                                         {"ne", 4}, {"ge", 5}, {"gt", 6}};
        const std::string& kind = args.at(0);
        const auto found = kinds.find(kind);
        // A comparison may also be a number, with or without "#", to build kinds that have no
        // name. "lt" puts 0x100 into the word and "gt" 0x600.
        sub = static_cast<uint16_t>(found != kinds.end() ? found->second
                                                         : Integer(kind[0] == '#' ? kind.substr(1) : kind));
        withSub();
        Emit(word);
        return;
    }
    if (base == "b" || base == "bt" || base == "bf" || base == "pushenv" || base == "popenv") {
        // "object" and "leave" set bits at once; any other operand is a target that waits for
        // Finish. A "leave" without a target therefore keeps its low bits clear.
        for (const std::string& a : args) {
            if (a == "object")
                word |= 0x00800000;
            else if (a == "leave")
                word = (word & 0xFF00FFFFu) | kVMPopEnvLeave << 16;
            else
                branches_.push_back({code_.words.size(), a});
        }
        Emit(word);
        return;
    }
    if (base == "call") {
        // The callee is not named here, so the number alone fits in the word and no operand
        // follows.
        if (type1 == kVMVariable) {
            Emit(word | static_cast<uint16_t>(Integer(args.at(0))));
            return;
        }
        word |= static_cast<uint16_t>(Integer(args.at(1)));
        Emit(word);
        const std::string& name = args.at(0);
        if (name[0] == '#') {
            Emit(static_cast<uint32_t>(Integer(name.substr(1))));
        } else {
            // As for variables, the index of the instruction is noted, and the 0 after it is the
            // operand left for the loader.
            code_.functions.push_back({static_cast<int>(code_.words.size() - 1), name});
            Emit(0);
        }
        return;
    }
    withSub();
    for (const std::string& a : args)
        if (a == "unsigned") word |= 0x8000;
    Emit(word);
}

void Assembler::Line(const std::string& line, int32_t position) {
    std::vector<std::string> tokens = Tokens(line);
    if (tokens.empty()) return;
    // A label may stand alone or before an instruction on the same line. It marks the next word to
    // be emitted, and a label defined twice keeps its later place.
    if (tokens[0].back() == ':') {
        labels_[tokens[0].substr(0, tokens[0].size() - 1)] = static_cast<uint32_t>(code_.words.size() * 4);
        tokens.erase(tokens.begin());
        if (tokens.empty()) return;
    }
    Instruction(tokens, position);
}

// Has to run once, after the last line: it ORs the distances into words whose low bits are still
// clear.
void Assembler::Finish() {
    for (const auto& [at, label] : branches_) {
        const auto found = labels_.find(label);
        int64_t target;
        if (found != labels_.end())
            target = found->second;
        else
            target = Integer(label);
        // The distance counts words from the branch itself and may be negative: a branch at word 5
        // to a label at byte 8 gives (8 - 20) / 4 = -3, stored as 0x7FFFFD. A target that is no
        // label is read as a byte offset.
        const int64_t words = (target - static_cast<int64_t>(at * 4)) / 4;
        // The mask keeps a negative distance out of bit 23, which "object" uses.
        code_.words[at] |= static_cast<uint32_t>(words) & 0x7FFFFF;
    }
    for (const auto& [at, label] : offsets_) {
        const auto found = labels_.find(label);
        // Unlike a branch target, an "@" operand must name a label; a number is not accepted.
        if (found == labels_.end()) throw std::invalid_argument("unknown label @" + label);
        code_.words[at] = found->second;
    }
}
} // namespace

int BytecodeProgram::Add(std::string name, std::string_view source, BytecodeOptions options) {
    AssembledCode code;
    code.name = std::move(name);
    code.source = std::string(source);
    code.options = options;
    Assembler assembler(code);
    size_t start = 0;
    int lineNumber = 1;
    // With "<=" an empty source, or the end after a last newline, still gets one pass over an
    // empty line; the step past the end then stops the loop.
    while (start <= code.source.size()) {
        size_t end = code.source.find('\n', start);
        if (end == std::string::npos) end = code.source.size();
        try {
            assembler.Line(code.source.substr(start, end - start), static_cast<int32_t>(start));
        } catch (const std::exception& error) {
            // The message gains the code's name and the line number, counted from 1, so that a
            // test shows which line was refused.
            throw std::invalid_argument(code.name + " line " + std::to_string(lineNumber) + ": " +
                                        error.what());
        }
        start = end + 1;
        ++lineNumber;
    }
    assembler.Finish();
    codes_.push_back(std::move(code));
    // The index is also the code's place in WriteTo and DebugSymbols, as both go through the codes
    // in this order.
    return static_cast<int>(codes_.size() - 1);
}

GameDataBuilder& BytecodeProgram::WriteTo(GameDataBuilder& builder) const {
    using Kind = AssembledCode::NameKind;
    std::vector<std::optional<CodeDef>> codes;
    // Names get ids in order of first use over all codes; emplace leaves a known name with the id
    // it has.
    std::map<std::string, int> globals;
    std::map<std::string, int> instances;
    // Entered before any other name, so that the size of the map, which gives the next id, already
    // counts them.
    if (reserveObjectSlots_) { // the script-object runtime's two fixed slots
        instances.emplace(kPrototypeSlotName, kPrototypeSlot);
        instances.emplace(kElementStoreSlotName, kElementStoreSlot);
    }
    // One variable entry per name (and per code for locals), with every occurrence.
    std::map<std::tuple<int, int, std::string>, VariableDef> variables;
    std::map<std::string, FunctionDef> functions;
    std::vector<LocalsDef> locals;
    for (size_t c = 0; c < codes_.size(); ++c) {
        const AssembledCode& code = codes_[c];
        // A copy, because the string indices depend on the builder and the program itself stays
        // unchanged.
        std::vector<uint32_t> words = code.words;
        for (const auto& [at, text] : code.strings)
            words[static_cast<size_t>(at)] = builder.Writer().StringIndex(text);
        // A count of zero or more in the options overrides the number of locals found in the
        // source.
        const int localCount =
            code.options.localsCount >= 0 ? code.options.localsCount : static_cast<int>(code.locals.size());
        codes.push_back(CodeDef{.name = code.name,
                                .words = words,
                                .localsCount = static_cast<uint16_t>(localCount),
                                .argumentCount = code.options.argumentCount,
                                .argumentFlags = code.options.argumentFlags});
        for (const AssembledCode::Name& use : code.variables) {
            // These values stay for a builtin variable, which gets no slot of its own. The lookup
            // below needs the builtin names registered before WriteTo runs; otherwise the name is
            // numbered like any instance variable.
            int scope = -1;
            int id = -6;
            int owner = -1;
            if (use.kind == Kind::kGlobal) {
                scope = -5;
                id = globals.emplace(use.name, static_cast<int>(globals.size())).first->second;
            } else if (use.kind == Kind::kLocal) {
                scope = -7;
                // The owner keeps locals of the same name in two codes apart; globals and instance
                // variables share owner -1.
                owner = static_cast<int>(c);
                for (size_t i = 0; i < code.locals.size(); ++i)
                    if (code.locals[i] == use.name) id = static_cast<int>(i);
            } else if (Variable_BuiltIn_Find(use.name.c_str()) < 0) {
                id = instances.emplace(use.name, static_cast<int>(instances.size())).first->second;
            }
            VariableDef& entry = variables[{owner, scope, use.name}];
            entry.name = use.name;
            entry.scope = scope;
            entry.id = id;
            entry.occurrences.push_back({static_cast<int>(c), use.word});
        }
        for (const auto& [at, name] : code.functions) {
            FunctionDef& entry = functions[name];
            entry.name = name;
            entry.occurrences.push_back({static_cast<int>(c), at});
        }
        if (!code.locals.empty()) locals.push_back({code.name, code.locals});
    }
    // The largest number of locals any one code uses, not their sum.
    int localCount = 0;
    for (const AssembledCode& code : codes_)
        localCount = std::max(localCount, static_cast<int>(code.locals.size()));
    VariablesDef chunk{.globalCount = static_cast<int32_t>(globals.size()),
                       .instanceCount = static_cast<int32_t>(instances.size()),
                       .localCount = localCount};
    // The entries come in key order: globals, then instance variables, then the locals code by
    // code. An entry's place in the list is therefore not its id.
    for (auto& [key, entry] : variables)
        chunk.variables.push_back(entry);
    std::vector<FunctionDef> functionList;
    for (auto& [name, entry] : functions)
        functionList.push_back(entry);
    return builder.Code(codes).Variables(chunk).Functions(functionList, locals);
}

// Gives the sources and line positions as data of their own, in the same order as the codes that
// WriteTo passes on.
std::vector<uint8_t> BytecodeProgram::DebugSymbols() const {
    std::vector<std::optional<CodeLinesDef>> codes;
    for (const AssembledCode& code : codes_)
        codes.push_back(CodeLinesDef{code.source, code.lines});
    return GameDataBuilder().DebugInfo(codes).Build();
}

} // namespace tarn::test
