#include "Game/support/CodeWatch.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "Files/Runner/Runner_Link.h"

namespace tarn::test {
namespace {
const CodeWatch* g_watch = nullptr;

// One plain function per slot: compiled code is called through function pointers.
template <int K>
void Watched(CInstance* self, CInstance* other, ScriptValue& result, int argc, ScriptValue** args) {
    g_watch->Run(K, self, other, result, argc, args);
}

template <int... K>
constexpr std::array<TCodeFunction, sizeof...(K)> MakeSlots(std::integer_sequence<int, K...>) {
    return {&Watched<K>...};
}

// The slot number is compiled into each function, as the call's arguments do not say which entry
// was called; hence the fixed capacity.
constexpr auto kSlots = MakeSlots(std::make_integer_sequence<int, CodeWatch::kCapacity>());

void LinkWatchedTable(GameLinkRecord& record) {
    if (g_watch) record.functions = g_watch->Table().data();
}
} // namespace

CodeWatch::CodeWatch(const std::vector<std::string>& names, OnRun onRun) : onRun_(std::move(onRun)) {
    if (g_watch || Link_Override()) throw std::logic_error("one link override at a time");
    if (names.size() > static_cast<size_t>(kCapacity)) throw std::invalid_argument("too many functions to watch");
    GameLinkRecord game;
    Game_LinkInit(game);
    table_.assign(game.functions, game.functions + game.functionCount);
    for (const std::string& name : names) {
        auto entry = std::find_if(table_.begin(), table_.end(),
                                  [&](const CompiledFunctionEntry& e) { return e.name && name == e.name; });
        if (entry == table_.end()) throw std::invalid_argument("no compiled function is named " + name);
        watched_.push_back(*entry);
        entry->function = kSlots[watched_.size() - 1];
    }
    g_watch = this;
    Link_Override() = LinkWatchedTable;
}

CodeWatch::~CodeWatch() {
    Link_Override() = nullptr;
    g_watch = nullptr;
}

void CodeWatch::Run(int k, CInstance* self, CInstance* other, ScriptValue& result, int argc,
                    ScriptValue** args) const {
    const CompiledFunctionEntry& entry = watched_.at(k);
    if (onRun_) onRun_(entry.name, self);
    entry.function(self, other, result, argc, args);
}

} // namespace tarn::test
