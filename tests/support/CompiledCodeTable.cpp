#include "support/CompiledCodeTable.h"

#include <stdexcept>
#include <utility>

#include "Files/Runner/Runner_Game.h"
#include "Files/Runner/Runner_Link.h"

namespace tarn::test {
namespace {
CompiledCodeTable* g_active = nullptr;

// One plain function per table entry: compiled code is called through function pointers.
template <int I>
void Trampoline(CInstance* self, CInstance* other, ScriptValue& result, int argc, ScriptValue** args) {
    g_active->Call(I, self, other, result, argc, args);
}

template <int... I>
constexpr std::array<TCodeFunction, sizeof...(I)> MakeTrampolines(std::integer_sequence<int, I...>) {
    return {&Trampoline<I>...};
}

constexpr auto kTrampolines =
    MakeTrampolines(std::make_integer_sequence<int, CompiledCodeTable::kCapacity>());

// A whole runner started while a table is active links the table's functions in place of the
// linked game's (the names tables stay the game's, when one is linked in).
void LinkActiveTable(GameLinkRecord& record) {
    if (g_active) g_active->Link(record);
}
} // namespace

CompiledCodeTable::CompiledCodeTable() {
    if (g_active) throw std::logic_error("one compiled-code table at a time");
    g_active = this;
    Link_Override() = LinkActiveTable;
    GameLinkRecord& link = Runner_Game().link;
    savedFunctions_ = link.functions;
    savedCount_ = link.functionCount;
    savedCodeCount_ = Runner_Game().codeCount;
    link.functions = entries_.data();
    link.functionCount = 0;
}

CompiledCodeTable::~CompiledCodeTable() {
    GameLinkRecord& link = Runner_Game().link;
    link.functions = savedFunctions_;
    link.functionCount = savedCount_;
    Runner_Game().codeCount = savedCodeCount_;
    Link_Override() = nullptr;
    g_active = nullptr;
}

int CompiledCodeTable::Add(std::string name, CompiledCode code) {
    if (count_ >= kCapacity) throw std::length_error("compiled-code table full");
    const int index = count_++;
    names_[index] = std::move(name);
    codes_[index] = std::move(code);
    entries_[index] = CompiledFunctionEntry{names_[index].c_str(), kTrampolines[index]};
    Runner_Game().link.functionCount = count_;
    Runner_Game().codeCount = static_cast<uint32_t>(count_);
    return index;
}

void CompiledCodeTable::Link(GameLinkRecord& record) const {
    record.functions = entries_.data();
    record.functionCount = count_;
}

void CompiledCodeTable::Call(int index, CInstance* self, CInstance* other, ScriptValue& result, int argc,
                             ScriptValue** args) {
    if (codes_[index]) codes_[index](self, other, result, argc, args);
}

} // namespace tarn::test

// The test programs that do not link the game have compiled code of their own (the tables above): a
// linked game without a part of its own. Weak, so that a program that links the game takes the
// game's part; the tables then come in through the link override.
__attribute__((weak)) void Game_LinkInit(GameLinkRecord&) {}
