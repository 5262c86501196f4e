// load_csv of a 10 MB file (a grid of strings in the table, destroyed after each load) against a
// plain read and split of the same file into a std::vector<std::string>.
#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "BenchFolders.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_Various.h"

namespace {
// Lines of 8 fields: numbers, words, and now and then a quoted field with a comma and quotes.
const std::string& CsvFile() {
    static BenchFolders folders("csv");
    static const std::string name = [] {
        std::mt19937 random(5);
        std::string text;
        while (text.size() < 10'000'000) {
            for (int field = 0; field < 8; ++field) {
                if (field) text += ',';
                const unsigned kind = random() % 10;
                if (kind == 0)
                    text += "\"a, \"\"quoted\"\" field\"";
                else if (kind < 5)
                    text += std::to_string(random() % 100000);
                else
                    text += "word" + std::to_string(random() % 1000);
            }
            text += "\r\n";
        }
        std::ofstream(folders.Program("data.csv"), std::ios::binary) << text;
        return std::string("data.csv");
    }();
    return name;
}

void BM_LoadCsv(benchmark::State& state) {
    const std::string& name = CsvFile();
    for (auto _ : state) {
        const int grid = LoadCSV(name.c_str());
        if (grid < 0) state.SkipWithError("load failed");
        DS_Grids().Destroy(grid);
    }
}

void BM_PlainSplit(benchmark::State& state) {
    const std::string& name = CsvFile();
    for (auto _ : state) {
        std::ifstream in(name, std::ios::binary | std::ios::ate);
        std::string text(static_cast<size_t>(in.tellg()), '\0');
        in.seekg(0);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        std::vector<std::string> fields;
        size_t start = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c != ',' && c != '\r' && c != '\n') continue;
            if (i > start || c == ',') fields.emplace_back(text, start, i - start);
            start = i + 1;
        }
        benchmark::DoNotOptimize(fields.data());
    }
}

BENCHMARK(BM_LoadCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSplit)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
