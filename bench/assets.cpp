// asset_get_index through CallBuiltin in a builder-made game with 2,000 assets of each kind: a name
// of the first table asked (sprites), of the last (shaders), and a name no asset has, which falls
// through to the named constants. Anchor: the same order of lookups over eleven
// std::unordered_map<std::string, int>. The shader table answers through its finder hook, which a
// stand-in map fills here.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Resource.h"
#include "support/EventGame.h"

namespace {
// Times a lookup of an asset's index by name, once through the runner's builtin and once through
// plain hash maps. The runner's side uses one loaded game, built on first use and shared by its
// three benchmarks, with the shaders answered by a map behind the finder hook. The anchor's side
// likewise builds its maps once and keeps them. Names are a prefix and a number, and the number is
// the asset's index, so both sides should answer 1234 for "spr1234".
constexpr int kPerKind = 2000;
constexpr int kKinds = 11;
// In the order the lookup asks the tables.
const std::array<const char*, kKinds> kPrefixes = {"spr", "snd", "obj", "aud", "bck", "pth",
                                                   "fnt", "tml", "scr", "rom", "shd"};

// The name's position in the list equals its number, which makes the expected index readable from
// the name.
std::vector<std::string> Names(const char* prefix) {
    std::vector<std::string> names;
    for (int i = 0; i < kPerKind; ++i)
        names.push_back(prefix + std::to_string(i));
    return names;
}

// Fills in the name alone and leaves the other fields of Def at their defaults; Def must be an
// aggregate with a name member. No entry is left empty, so positions still match the numbers.
template <typename Def>
std::vector<std::optional<Def>> Records(const char* prefix) {
    std::vector<std::optional<Def>> records;
    for (const std::string& name : Names(prefix))
        records.push_back(Def{.name = name});
    return records;
}

std::vector<std::optional<std::string>> Plain(const char* prefix) {
    std::vector<std::optional<std::string>> names;
    for (const std::string& name : Names(prefix))
        names.push_back(name);
    return names;
}

// The finder below receives nothing but a name, so its map has to be reachable without an
// argument.
std::unordered_map<std::string, int>& StandInShaders() {
    static std::unordered_map<std::string, int> shaders;
    return shaders;
}

// Answers -1 for a name that is not in the map.
int FindStandInShader(const char* name) {
    const auto found = StandInShaders().find(name);
    return found == StandInShaders().end() ? -1 : found->second;
}

struct AssetGame {
    AssetGame() {
        game.Load(GameDataBuilder()
                      .Header({})
                      .Sprites(Plain("spr"))
                      .Sounds(Records<SoundDef>("snd"))
                      .Objects(Records<ObjectDef>("obj"))
                      .Backgrounds(Plain("bck"))
                      .Paths(Records<PathDef>("pth"))
                      .Fonts(Plain("fnt"))
                      .TimeLines(Records<TimeLineDef>("tml"))
                      .Scripts(Records<ScriptDef>("scr"))
                      .Rooms(Records<RoomDef>("rom"))
                      .Build());
        // Index i goes with "shd" + i, the same rule the builder's lists follow.
        for (int i = 0; i < kPerKind; ++i)
            StandInShaders().emplace("shd" + std::to_string(i), i);
        Code_Constant_AssetFinders().shader = FindStandInShader;
        // Registration comes before the lookup, since the id is found by name among the registered
        // functions.
        Function_Free();
        InitResourceFunctions();
        Function_Find("asset_get_index", &id);
    }
    tarn::test::EventGame game;
    // Member initialisers run before the constructor's body, so this -1 does not overwrite the id
    // found there.
    int id = -1;
};

// The first benchmark to call this pays for the loading, before its timed loop starts. The shader
// map is first used inside the constructor, so it is destroyed after the game.
AssetGame& Game() {
    static AssetGame game;
    return game;
}

// Makes the argument once and reuses it, so the loop times the call and not the making of the
// string value.
void AssetGetIndex(benchmark::State& state, const char* name) {
    AssetGame& game = Game();
    ScriptValue argument = MakeString(name);
    ScriptValue* args[] = {&argument};
    ScriptValue result = MakeUndefined();
    for (auto _ : state) {
        CallBuiltin(nullptr, nullptr, result, 1, game.id, args);
        benchmark::DoNotOptimize(result.real);
    }
    // Checks the last answer after the loop, so that a failed lookup is reported as an error and
    // not as a time. The one name meant to miss is exempt.
    if (result.real < 0 && std::string(name) != "noSuchAsset") state.SkipWithError("not found");
    FreeValue(result);
    FreeValue(argument);
}

void BM_AssetGetIndex_FirstTable(benchmark::State& state) {
    AssetGetIndex(state, "spr1234");
}
void BM_AssetGetIndex_LastTable(benchmark::State& state) {
    AssetGetIndex(state, "shd1234");
}
void BM_AssetGetIndex_Miss(benchmark::State& state) {
    AssetGetIndex(state, "noSuchAsset");
}

// The anchor: eleven maps asked in the same order with a name made from the argument's text.
struct AnchorMaps {
    // Map k holds the names of prefix k, so the order of kPrefixes is also the order of the
    // search.
    AnchorMaps() {
        for (size_t k = 0; k < kKinds; ++k)
            for (int i = 0; i < kPerKind; ++i)
                maps[k].emplace(kPrefixes[k] + std::to_string(i), i);
    }
    int Find(const char* name) const {
        // One key is built per lookup and serves every map. A hit in the first map costs one find,
        // a miss costs eleven.
        const std::string key(name);
        for (const auto& map : maps) {
            const auto found = map.find(key);
            if (found != map.end()) return found->second;
        }
        return -1;
    }
    std::array<std::unordered_map<std::string, int>, kKinds> maps;
};

void Anchor(benchmark::State& state, const char* name) {
    // Built on the first call, ahead of the timed loop, and shared by the three anchor runs;
    // const, so no run can change what the next one searches.
    static const AnchorMaps maps;
    for (auto _ : state)
        benchmark::DoNotOptimize(maps.Find(name));
}

void BM_Anchor_FirstTable(benchmark::State& state) {
    Anchor(state, "spr1234");
}
void BM_Anchor_LastTable(benchmark::State& state) {
    Anchor(state, "shd1234");
}
void BM_Anchor_Miss(benchmark::State& state) {
    Anchor(state, "noSuchAsset");
}
} // namespace

// Each lookup is registered next to its anchor, which puts the two times on neighbouring lines of
// the report.
BENCHMARK(BM_AssetGetIndex_FirstTable);
BENCHMARK(BM_Anchor_FirstTable);
BENCHMARK(BM_AssetGetIndex_LastTable);
BENCHMARK(BM_Anchor_LastTable);
BENCHMARK(BM_AssetGetIndex_Miss);
BENCHMARK(BM_Anchor_Miss);
BENCHMARK_MAIN();
