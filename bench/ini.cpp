// Ini files against inih on the same texts: parsing a 150-key file shaped like the game's
// "SaveGame.sav" and a 5,000-key file (inih's handler stores copies of section, key and value, the
// same work as IniFile's), and the game's bracket (open the 150-key file, 5 reads, 5 writes, close)
// against inih's parse, the 5 changes in a std::map and the text written through a synced temporary
// and a rename.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <ini.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "BenchFolders.h"
#include "Files/Base/IniFile.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_File.h"

namespace {
// Sections "Fase<n>" of keys "Chave<k>" holding reals written as the game writes them.
std::string IniText(int sections, int keysEach) {
    std::string text;
    for (int s = 0; s < sections; ++s) {
        text += "[Fase" + std::to_string(s) + "]\r\n";
        for (int k = 0; k < keysEach; ++k)
            text += "Chave" + std::to_string(k) + "=\"" + std::to_string(s * 1000 + k) + ".000000\"\r\n";
    }
    return text;
}

const std::string& Text(int keys) {
    static const std::string small = IniText(10, 15);
    static const std::string large = IniText(50, 100);
    return keys == 150 ? small : large;
}

using Entries = std::vector<std::tuple<std::string, std::string, std::string>>;
int StoreEntry(void* user, const char* section, const char* key, const char* value) {
    static_cast<Entries*>(user)->emplace_back(section, key, value);
    return 1;
}

void BM_IniFileParse(benchmark::State& state) {
    const std::string& text = Text(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        IniFile ini;
        ini.LoadFromString(text);
        benchmark::DoNotOptimize(ini.Sections().data());
    }
}

void BM_InihParse(benchmark::State& state) {
    const std::string& text = Text(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Entries entries;
        ini_parse_string(text.c_str(), StoreEntry, &entries);
        benchmark::DoNotOptimize(entries.data());
    }
}

BenchFolders& TheFolders() {
    static BenchFolders folders("ini");
    return folders;
}

constexpr const char* kReadKeys[] = {"Chave0", "Chave3", "Chave7", "Chave11", "Chave14"};

void BM_GameBracket(benchmark::State& state) {
    std::ofstream(TheFolders().Save("SaveGame.sav"), std::ios::binary) << Text(150);
    Function_Free();
    InitFileFunctions();
    int close = -1;
    Function_Find("ini_close", &close);
    for (auto _ : state) {
        Ini_Open("SaveGame.sav");
        double sum = 0;
        for (const char* key : kReadKeys)
            sum += Ini_ReadReal("Fase4", key, 0);
        for (const char* key : kReadKeys)
            Ini_WriteReal("Fase5", key, sum);
        ScriptValue result = MakeUndefined();
        CallBuiltin(nullptr, nullptr, result, 0, close, nullptr);
        FreeValue(result);
    }
    Function_Free();
}

// The same bracket by hand: read, inih, a std::map, and a synced temporary renamed over the file.
void BM_InihBracket(benchmark::State& state) {
    const std::string path = TheFolders().Save("inih.sav");
    std::ofstream(path, std::ios::binary) << Text(150);
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::map<std::string, std::map<std::string, std::string>> ini;
        ini_parse_string(
            text.c_str(),
            [](void* user, const char* section, const char* key, const char* value) {
                (*static_cast<decltype(ini)*>(user))[section][key] = value;
                return 1;
            },
            &ini);
        double sum = 0;
        for (const char* key : kReadKeys)
            sum += std::atof(ini["Fase4"][key].c_str());
        for (const char* key : kReadKeys) {
            char number[64];
            std::snprintf(number, sizeof number, "\"%f\"", sum);
            ini["Fase5"][key] = number;
        }
        std::string out;
        for (const auto& [section, keys] : ini) {
            out += "[" + section + "]\r\n";
            for (const auto& [key, value] : keys)
                out += key + "=" + value + "\r\n";
        }
        const std::string temporary = path + ".tmp";
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (write(fd, out.data(), out.size()) != static_cast<ssize_t>(out.size())) state.SkipWithError("write");
        fdatasync(fd);
        ::close(fd);
        rename(temporary.c_str(), path.c_str());
    }
}

BENCHMARK(BM_IniFileParse)->Arg(150)->Arg(5000);
BENCHMARK(BM_InihParse)->Arg(150)->Arg(5000);
BENCHMARK(BM_GameBracket)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InihBracket)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
