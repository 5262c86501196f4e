// The runner's JSON tokenizer against json-c's own on the same documents of about 1 MB: small
// objects with numbers and escaped strings, a long array of reals, and values nested 31 levels deep;
// and "json_decode" (parse and build maps and lists) and "json_encode" (print a map) of the first of
// them against json-c's own parse and print of it.
#include <benchmark/benchmark.h>
#include <json-c/json.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Files/Function/Function_Json.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_Json.h"

namespace {
constexpr size_t kSize = 1 << 20;

std::string SmallObjects() {
    std::string text = "[";
    for (int i = 0; text.size() < kSize; ++i) {
        char item[160];
        std::snprintf(item, sizeof item,
                      "%s{\"id\": %d, \"name\": \"item \\\"%d\\\"\\n\\tnext\", \"x\": %d.25, \"ok\": true, "
                      "\"tags\": [\"a\", \"b\\/c\"]}",
                      i ? ", " : "", i, i, i % 1000);
        text += item;
    }
    return text + "]";
}

std::string Reals() {
    std::string text = "[";
    for (int i = 0; text.size() < kSize; ++i) {
        char item[48];
        std::snprintf(item, sizeof item, "%s%.6f", i ? ", " : "", i * 0.731 - 5000.0);
        text += item;
    }
    return text + "]";
}

// An array of elements each nested 30 levels deeper, so the innermost values sit at level 31.
std::string Nested() {
    std::string element;
    for (int level = 0; level < 30; ++level)
        element += level % 2 ? "[" : "{\"k\": ";
    element += "1";
    for (int level = 29; level >= 0; --level)
        element += level % 2 ? "]" : "}";
    std::string text = "[";
    while (text.size() < kSize)
        text += (text.size() > 1 ? ", " : "") + element;
    return text + "]";
}

const std::string& Document(int which) {
    static const std::string documents[] = {SmallObjects(), Reals(), Nested()};
    return documents[which];
}

void BM_JsonParse(benchmark::State& state) {
    const std::string& text = Document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        json_object* root = Json_Parse(text.c_str());
        if (Json_IsError(root)) state.SkipWithError("parse failed");
        json_object_put(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_JsonCTokener(benchmark::State& state) {
    const std::string& text = Document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        json_object* root = json_tokener_parse(text.c_str());
        if (!root) state.SkipWithError("parse failed");
        json_object_put(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_JsonDecode(benchmark::State& state) {
    const std::string& text = Document(0);
    for (auto _ : state)
        DsMap_Destroy(Json_DecodeText(text.c_str()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_JsonEncode(benchmark::State& state) {
    const int map = Json_DecodeText(Document(0).c_str());
    std::string text;
    for (auto _ : state)
        DsMap_EncodeJson(map, text);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    DsMap_Destroy(map);
}

void BM_JsonCPrint(benchmark::State& state) {
    json_object* root = json_tokener_parse(Document(0).c_str());
    size_t size = 0;
    for (auto _ : state)
        size = std::strlen(json_object_to_json_string_ext(root, JSON_C_TO_STRING_SPACED)); // printed anew
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
    json_object_put(root);
}

// 0 small objects, 1 reals, 2 nested.
BENCHMARK(BM_JsonParse)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonCTokener)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonCPrint)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
