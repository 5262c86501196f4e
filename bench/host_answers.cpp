// The host's answers through CallBuiltin against the direct calls that answer the same question:
// get_timer against clock_gettime, os_get_language against the same getenv reads and table lookup
// written inline, os_is_network_connected against one getifaddrs, display_get_dpi_x against
// SDL_GetDisplayDPI, and md5_file of a 64 MB save-folder file against one read() and libcrypto's MD5.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Tarn_Functions.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Support/Support_Timing.h"
#include "Win32/SavePrePend.h"

namespace {
namespace fs = std::filesystem;
// 64 shifted left by 20 is 67,108,864 bytes.
constexpr size_t kFileBytes = 64u << 20;

// The first call does the set-up for the whole program through the static's initializer, which
// runs once; later calls just look up a name. The id starts at -1, a value that is no table index.
int Id(const char* name) {
    static const bool registered = [] {
        Timing_Init();
        // With LC_ALL and LC_MESSAGES removed, LANG decides the language, whatever the machine's
        // own settings are. BM_LanguageInline depends on this too.
        setenv("LANG", "pt_BR.UTF-8", 1);
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        Function_Free();
        InitDeviceServiceFunctions();
        return true;
    }();
    (void)registered;
    int id = -1;
    Function_Find(name, &id);
    return id;
}

// Runs one builtin in the timed loop. The lookup, the argument strings and their release stay
// outside it, so the measured cost is the call through CallBuiltin. With no texts the argument
// count is 0.
void Call(benchmark::State& state, const char* name, std::initializer_list<const char*> texts = {}) {
    const int id = Id(name);
    std::vector<ScriptValue> values;
    for (const char* text : texts)
        values.push_back(MakeString(text));
    // Pointers are taken after the vector of values is complete, because a push_back that grows it
    // would move the values and leave earlier pointers dangling.
    std::vector<ScriptValue*> args;
    for (ScriptValue& v : values)
        args.push_back(&v);
    ScriptValue result = MakeUndefined();
    for (auto _ : state) {
        CallBuiltin(nullptr, nullptr, result, static_cast<int>(args.size()), id, args.data());
        benchmark::DoNotOptimize(result);
    }
    // Releases what the last call left in the result, such as the language or digest string.
    FreeValue(result);
    for (ScriptValue& v : values)
        FreeValue(v);
}

void BM_GetTimer(benchmark::State& state) {
    Call(state, "get_timer");
}

void BM_ClockGettime(benchmark::State& state) {
    for (auto _ : state) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        // Gives microseconds as a double, the nanoseconds cut to whole microseconds first: 2 s and
        // 1,999 ns become 2,000,001.
        benchmark::DoNotOptimize(now.tv_sec * 1'000'000.0 + now.tv_nsec / 1000);
    }
}

void BM_OsGetLanguage(benchmark::State& state) {
    Call(state, "os_get_language");
}

// The same reads and the table's scan written inline, with the result string made as the builtin makes it.
void BM_LanguageInline(benchmark::State& state) {
    // The scan is linear and "pt" stands last, so the language set in Id makes it compare the
    // whole table. The entries view string literals, which end in a zero byte, so data() can go to
    // MakeString as a C string.
    static constexpr std::string_view kTable[] = {
        "af",  "sq",  "gsw", "am", "ar", "hy", "as", "az",  "ba",  "eu", "be", "bn",  "br", "bg",
        "ku",  "chr", "ca",  "zh", "co", "hr", "cs", "da",  "prs", "dv", "nl", "en",  "et", "fo",
        "fil", "fi",  "fr",  "fy", "gl", "ka", "de", "el",  "kl",  "gu", "ha", "haw", "he", "hi",
        "hu",  "is",  "ig",  "id", "iu", "ga", "xh", "zu",  "it",  "ja", "kn", "kk",  "kh", "qut",
        "rw",  "kok", "ko",  "ky", "lo", "lv", "lt", "dsb", "lb",  "mk", "ms", "ml",  "mt", "mi",
        "arn", "mr",  "moh", "mn", "ne", "no", "oc", "or",  "ps",  "pl", "pt"};
    // Called for its side effect: it sets the environment variables that the loop reads.
    Id("os_get_language");
    ScriptValue result = MakeUndefined();
    for (auto _ : state) {
        const char* locale = nullptr;
        // The first variable that is set and not empty wins, in the order LC_ALL, LC_MESSAGES,
        // LANG. There is no early exit, so three reads are made on each iteration.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
            if (const char* v = std::getenv(name); v && *v && !locale) locale = v;
        const std::string_view text = locale ? locale : "";
        // Cuts at the first separator: "pt_BR.UTF-8" has one at position 2 and gives "pt". With no
        // separator find_first_of returns npos and the whole text is kept.
        const std::string_view language = text.substr(0, text.find_first_of("_.@"));
        // Stays as the answer when no entry matches, which includes an empty locale.
        const char* code = "--";
        for (const std::string_view entry : kTable)
            if (entry == language) {
                code = entry.data();
                break;
            }
        // The previous string is released before it is replaced, or each iteration would leak one.
        // On the first pass the value is still undefined.
        FreeValue(result);
        result = MakeString(code);
        benchmark::DoNotOptimize(result);
    }
    FreeValue(result);
}

void BM_OsIsNetworkConnected(benchmark::State& state) {
    Call(state, "os_is_network_connected");
}

void BM_Getifaddrs(benchmark::State& state) {
    for (auto _ : state) {
        ifaddrs* list = nullptr;
        getifaddrs(&list);
        benchmark::DoNotOptimize(list);
        // getifaddrs allocates the list, so the release belongs to the cost of one query.
        freeifaddrs(list);
    }
}

// Keeps SDL's video subsystem up around the body, as the display queries need it. Start-up and
// shutdown lie outside the timed loop, and on failure the benchmark is marked skipped without
// running the body.
void WithVideo(benchmark::State& state, void (*body)(benchmark::State&)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video");
        return;
    }
    body(state);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void BM_DisplayGetDpiX(benchmark::State& state) {
    WithVideo(state, [](benchmark::State& s) { Call(s, "display_get_dpi_x"); });
}

void BM_SDLGetDisplayDPI(benchmark::State& state) {
    WithVideo(state, [](benchmark::State& s) {
        for (auto _ : s) {
            float h = 0, v = 0;
            // The null pointer leaves out the diagonal DPI; the horizontal one is the value that
            // display_get_dpi_x is compared with.
            benchmark::DoNotOptimize(SDL_GetDisplayDPI(0, nullptr, &h, &v));
            benchmark::DoNotOptimize(h);
        }
    });
}

// A 64 MB file in a save folder of its own.
const fs::path& BigFile() {
    // The file is written on the first call and reused afterwards. The process id in the folder
    // name keeps two runs at the same time apart.
    static const fs::path path = [] {
        const fs::path folder = fs::temp_directory_path() / ("tarn-bench-host-" + std::to_string(getpid()));
        fs::create_directories(folder);
        std::string bytes(kFileBytes, '\0');
        // Fills the file with varying bytes. The product is 64 bits wide, is shifted right by 13
        // and loses all but its low byte: i = 1 gives 324,027, which is stored as 0xBB.
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i * 2654435761u >> 13);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before anything reads the file.
        std::ofstream(folder / "big.bin", std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // The save folder and the game's folders all point here, which lets the benchmark pass the
        // bare name "big.bin".
        Win32_SetSavePrePend(folder.string() + "/");
        Runner_Game().folder = Runner_Game().workingDirectory = folder.string() + "/";
        std::atexit([] { fs::remove_all(path.parent_path()); });
        return folder / "big.bin";
    }();
    return path;
}

void BM_Md5File(benchmark::State& state) {
    // Must come before Call, since it creates the file and sets the folders in which the builtin
    // looks for it.
    BigFile();
    Call(state, "md5_file", {"big.bin"});
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFileBytes));
}

void BM_ReadAndEvpMd5(benchmark::State& state) {
    const std::string path = BigFile().string();
    // Allocated once outside the loop, so the comparison carries no cost for getting 64 MB of
    // memory.
    std::vector<unsigned char> bytes(kFileBytes);
    for (auto _ : state) {
        const int fd = open(path.c_str(), O_RDONLY);
        size_t got = 0;
        // read may return fewer bytes than asked for, so the loop goes on from where the last one
        // stopped. It ends at a full buffer, at the end of the file or on an error, and the digest
        // covers the bytes received.
        while (got < bytes.size()) {
            const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        close(fd);
        // Sized for the largest digest in libcrypto; MD5 fills 16 bytes of it.
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned length = 0;
        EVP_Digest(bytes.data(), got, digest, &length, EVP_md5(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kFileBytes));
}
} // namespace

BENCHMARK(BM_GetTimer);
BENCHMARK(BM_ClockGettime);
BENCHMARK(BM_OsGetLanguage);
BENCHMARK(BM_LanguageInline);
BENCHMARK(BM_OsIsNetworkConnected);
BENCHMARK(BM_Getifaddrs);
BENCHMARK(BM_DisplayGetDpiX);
BENCHMARK(BM_SDLGetDisplayDPI);
BENCHMARK(BM_Md5File)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndEvpMd5)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
