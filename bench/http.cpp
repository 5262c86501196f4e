// Requests per second with 8 in flight, 1 KiB and 1 MiB bodies from the in-process loopback test
// server: "http_get" with its completion, the asynchronous phase looped without frame pacing,
// against plain libcurl on 8 threads with a fresh easy handle per request and, beside it, one
// handle per thread kept alive.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/Function/Function_File.h"
#include "Files/IO/Win32/LoadSave_Http.h"
#include "Files/Support/Support_Data_Structures.h"
#include "support/BuiltinCall.h"
#include "support/DsMapRead.h"
#include "support/HttpTestServer.h"

namespace {
constexpr int kInFlight = 8;
constexpr int kBatch = 64; // requests per iteration

const char* PathOf(int64_t size) {
    return size == 1024 ? "/1k" : "/1m";
}

tarn::test::HttpTestServer& Server() {
    static tarn::test::HttpTestServer server;
    static const bool scripted = [] {
        server.Respond("/1k", {.body = std::string(1024, 'k')});
        server.Respond("/1m", {.body = std::string(1 << 20, 'm')});
        return true;
    }();
    (void)scripted;
    return server;
}

// One asynchronous phase of the HTTP side: the finished requests' completions make their maps,
// which go at once with their header maps, as after the game's event. The count finished.
int Phase() {
    HttpReapThreads();
    std::vector<AsyncReport> reports;
    AsyncRequestList_Collect(reports);
    int finished = 0;
    for (const AsyncReport& report : reports) {
        HTTP_REQ_CONTEXT* request = report.finished;
        if (!request) continue;
        int map = -1;
        request->processFn(request, request->userData, &map);
        DsMap_Destroy(static_cast<int>(tarn::test::MapReal(map, "response_headers")));
        DsMap_Destroy(map);
        MemDelete(request);
        ++finished;
    }
    return finished;
}

void BM_RunnerHttpGet(benchmark::State& state) {
    const std::string url = Server().Url(PathOf(state.range(0)));
    Function_Free();
    InitFileFunctions();
    InitDSFunctions();
    for (auto _ : state) {
        int started = 0;
        int finished = 0;
        for (; started < kInFlight; ++started)
            tarn::test::CallBuiltinByName("http_get", {url});
        while (finished < kBatch) {
            const int done = Phase();
            finished += done;
            for (int i = 0; i < done && started < kBatch; ++i, ++started)
                tarn::test::CallBuiltinByName("http_get", {url});
        }
    }
    DS_FreeAll();
    Function_Free();
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.counters["connections"] = Server().Connections();
}
BENCHMARK(BM_RunnerHttpGet)->Arg(1024)->Arg(1 << 20)->UseRealTime();

size_t Keep(char* bytes, size_t size, size_t count, void* into) {
    static_cast<std::string*>(into)->append(bytes, size * count);
    return size * count;
}

void Fetch(CURL* easy, const std::string& url, std::string& body) {
    body.clear();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Keep);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_easy_perform(easy);
}

// 8 threads share the batch; each either makes a handle per request or keeps one.
void CurlThreads(benchmark::State& state, bool keepAlive) {
    const std::string url = Server().Url(PathOf(state.range(0)));
    curl_global_init(CURL_GLOBAL_DEFAULT);
    for (auto _ : state) {
        std::atomic<int> next{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kInFlight; ++t)
            threads.emplace_back([&] {
                std::string body;
                CURL* kept = keepAlive ? curl_easy_init() : nullptr;
                while (next.fetch_add(1) < kBatch) {
                    CURL* easy = kept ? kept : curl_easy_init();
                    Fetch(easy, url, body);
                    if (!kept) curl_easy_cleanup(easy);
                }
                if (kept) curl_easy_cleanup(kept);
            });
        for (std::thread& thread : threads)
            thread.join();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_CurlFreshHandles(benchmark::State& state) {
    CurlThreads(state, false);
}
BENCHMARK(BM_CurlFreshHandles)->Arg(1024)->Arg(1 << 20)->UseRealTime();

void BM_CurlKeptHandles(benchmark::State& state) {
    CurlThreads(state, true);
}
BENCHMARK(BM_CurlKeptHandles)->Arg(1024)->Arg(1 << 20)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
