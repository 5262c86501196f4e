// Both chunk walks over a generated 50 MB game data file (texture pages included), against reading
// that file once with read(). Bytes per second are reported for both. A third benchmark links the
// names of a bytecode file (8 MB of code, a million occurrences) through their chains. The last two
// load the game's own file (build/<type>/content/game.win) as the runner does, RunnerLoadGame's read
// and both walks with every table and the textures left for on demand, against one read() of it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Code/Code_Record.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Runner/Runner_Load.h"
#include "Files/Variable/Variable_Global.h"
#include "Files/Variable/Variable_Names.h"
#include "GameCodeIndex.h"

namespace {
constexpr int kPages = 50;
constexpr size_t kPageBytes = 1 << 20;

// A game of the usual chunks: sprites, backgrounds, paths and rooms with names, texture-page
// entries, and 50 pages of 1 MB images.
std::vector<uint8_t> FiftyMegabyteGame() {
    std::mt19937 random(7);
    std::vector<std::optional<std::string>> sprites, backgrounds;
    std::vector<std::optional<PathDef>> paths;
    std::vector<std::optional<RoomDef>> rooms;
    std::vector<std::optional<TexturePageEntryDef>> entries;
    std::vector<std::optional<TexturePageDef>> pages;
    for (int i = 0; i < 2000; ++i)
        sprites.push_back("sSprite" + std::to_string(i));
    for (int i = 0; i < 200; ++i)
        backgrounds.push_back("bBackground" + std::to_string(i));
    for (int i = 0; i < 200; ++i)
        paths.push_back(PathDef{.name = "pPath" + std::to_string(i),
                                .points = {{0, 0, 100}, {64, 0, 100}, {64, 64, 100}}});
    for (int i = 0; i < 40; ++i)
        rooms.push_back(RoomDef{.name = "rRoom" + std::to_string(i)});
    for (int i = 0; i < 20000; ++i)
        entries.push_back(TexturePageEntryDef{.page = static_cast<int16_t>(i % kPages)});
    for (int i = 0; i < kPages; ++i) {
        TexturePageDef page;
        page.image = TinyPng(4, 4);
        page.image.resize(kPageBytes);
        for (size_t b = page.image.size() - kPageBytes + 64; b < page.image.size(); ++b)
            page.image[b] = static_cast<uint8_t>(random());
        pages.push_back(page);
    }
    std::vector<int32_t> order;
    for (int i = 0; i < 40; ++i)
        order.push_back(i);
    return GameDataBuilder()
        .Header({.name = "Benchmark", .roomOrder = order})
        .Sprites(sprites)
        .Backgrounds(backgrounds)
        .Paths(paths)
        .Rooms(rooms)
        .TexturePageEntries(entries)
        .TexturePages(pages)
        .Build();
}

// Texture ids equal to the page index, so the texture fix-up leaves the entries as they were and
// every iteration sees the same file.
int SamePageTexture(uint8_t*, uint32_t, int) {
    static int next = 0;
    return next++ % kPages;
}

struct GameFile {
    GameFile() {
        data = FiftyMegabyteGame();
        name = "/tmp/tarn-bench-" + std::to_string(getpid()) + ".win";
        FILE* file = std::fopen(name.c_str(), "wb");
        std::fwrite(data.data(), 1, data.size(), file);
        std::fclose(file);
    }
    ~GameFile() { std::remove(name.c_str()); }
    std::vector<uint8_t> data;
    std::string name;
};

GameFile& File() {
    static GameFile file;
    return file;
}

// One read() of the whole file into a buffer of its size: the same buffer every time, or a fresh
// one (as any load of the file needs: its pages are new to the process).
void ReadWhole(benchmark::State& state, const std::string& name, size_t size, bool fresh) {
    std::unique_ptr<uint8_t[]> buffer = std::make_unique_for_overwrite<uint8_t[]>(size);
    for (auto _ : state) {
        if (fresh) buffer = std::make_unique_for_overwrite<uint8_t[]>(size);
        const int fd = open(name.c_str(), O_RDONLY);
        size_t done = 0;
        while (done < size) {
            const ssize_t got = read(fd, buffer.get() + done, size - done);
            if (got <= 0) break;
            done += static_cast<size_t>(got);
        }
        close(fd);
        benchmark::DoNotOptimize(buffer.get());
        if (done != size) state.SkipWithError("short read");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

void ReadOnce(benchmark::State& state) {
    ReadWhole(state, File().name, File().data.size(), false);
}

void BothChunkWalks(benchmark::State& state) {
    GameFile& file = File();
    Runner_Game().services.createTexture = SamePageTexture;
    for (auto _ : state) {
        const bool loaded = ChunkFirstPass(file.data.data(), file.data.size()) &&
                            ChunkFullPass(file.data.data(), file.data.size());
        if (!loaded) state.SkipWithError("the walks refused the file");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.data.size()));
    state.counters["MB"] = static_cast<double>(file.data.size()) / (1 << 20);
}
constexpr int kCodes = 4096;
constexpr int kInstructions = 256; // each with its operand
constexpr int kVariables = 2000;
constexpr int kFunctions = 200;

// Every instruction refers to a variable or (one in five) a function; the chains run through all
// the code in order.
std::vector<uint8_t> BytecodeGame() {
    std::vector<std::optional<CodeDef>> codes;
    std::vector<VariableDef> variables(kVariables);
    std::vector<FunctionDef> functions(kFunctions);
    for (int v = 0; v < kVariables; ++v)
        variables[v] = {.name = "var" + std::to_string(v), .scope = -1, .id = v};
    for (int f = 0; f < kFunctions; ++f)
        functions[f].name = "builtin" + std::to_string(f);
    int next = 0;
    for (int c = 0; c < kCodes; ++c) {
        codes.push_back(CodeDef{.name = "code" + std::to_string(c),
                                .words = std::vector<uint32_t>(2 * kInstructions, 0x45050000)});
        for (int i = 0; i < kInstructions; ++i, ++next) {
            const Occurrence place{c, 2 * i};
            if (next % 5 == 4)
                functions[next % kFunctions].occurrences.push_back(place);
            else
                variables[next % kVariables].occurrences.push_back(place);
        }
    }
    return GameDataBuilder()
        .Header({.name = "Bytecode"})
        .Code(codes)
        .Variables({.globalCount = 0, .instanceCount = kVariables, .variables = variables})
        .Functions(functions)
        .Build();
}

void NoBuiltin(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {}

void LinkBytecode(benchmark::State& state) {
    const std::vector<uint8_t> game = BytecodeGame();
    Function_Free();
    for (int f = 0; f < kFunctions; ++f)
        Function_Add(("builtin" + std::to_string(f)).c_str(), NoBuiltin, -1, false);
    std::vector<uint8_t> data;
    for (auto _ : state) {
        state.PauseTiming();
        data = game; // linking writes the ids over the chains
        state.ResumeTiming();
        const bool loaded =
            ChunkFirstPass(data.data(), data.size()) && ChunkFullPass(data.data(), data.size());
        if (!loaded) state.SkipWithError("the walks refused the file");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * game.size()));
    state.counters["MB"] = static_cast<double>(game.size()) / (1 << 20);
    state.counters["occurrences"] = static_cast<double>(kCodes) * kInstructions;
    Variable_FreeGlobalObject();
    Variable_FreeNameTables();
    Function_Free();
}
void NoCode(CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {}
#define TARN_BENCH_ENTRY(index, name) {#name, NoCode},
const CompiledFunctionEntry kGameCode[] = {TARN_GAME_CODE(TARN_BENCH_ENTRY)};
#undef TARN_BENCH_ENTRY

uint64_t GameFileSize() {
    struct stat info;
    return stat(TARN_GAME_DATA, &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
}

void GameRead(benchmark::State& state) {
    ReadWhole(state, TARN_GAME_DATA, GameFileSize(), state.range(0) != 0);
}

// As the runner loads the file beside a game whose code is linked: the page images stay undecoded
// (textures on demand) and every table is filled.
void GameLoad(benchmark::State& state) {
    RunnerGame& game = Runner_Game();
    game.services.createTexture = [](uint8_t*, uint32_t, int) { return 0; };
    for (auto _ : state) {
        game.settings.gameFileName = TARN_GAME_DATA;
        RunnerLoadGame();
        game.link.functions = kGameCode;
        game.link.functionCount = game.codeCount = TARN_GAME_CODE_COUNT;
        const bool loaded = game.data && ChunkFirstPass(game.data, game.size) && ChunkFullPass(game.data, game.size);
        if (!loaded) state.SkipWithError("the walks refused the game's file");
        RunnerFreeGame();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * GameFileSize()));
    state.counters["MB"] = static_cast<double>(GameFileSize()) / (1 << 20);
}
} // namespace

BENCHMARK(GameRead)->ArgName("fresh")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(GameLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BothChunkWalks)->Unit(benchmark::kMillisecond);
BENCHMARK(LinkBytecode)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
