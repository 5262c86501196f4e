// HTTP requests against the loopback test server: the eight workers and the waiting requests,
// progress while a body arrives, redirects, every way a transfer can fail, TLS, and the sizes the
// result buffer may take.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>
#include <vector>

#include "Files/IO/Win32/LoadSave_Http.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Platform/MemoryManager.h"
#include "support/BuiltinCall.h"
#include "support/DsMapRead.h"
#include "support/HttpEvents.h"
#include "support/HttpTestServer.h"
#include "support/WaitFor.h"

namespace {
using tarn::test::HttpEvents;
using tarn::test::HttpTestServer;
using tarn::test::MapReal;
using tarn::test::MapText;

double Get(const std::string& url) {
    return std::stod(tarn::test::CallBuiltinByName("http_get", {url}));
}

std::vector<int32_t> States() {
    std::vector<int32_t> states;
    const DSLock lock;
    for (HTTP_REQ_CONTEXT* request = AsyncRequestList(); request; request = request->next)
        states.push_back(request->state.load());
    return states;
}

int CountState(int32_t state) {
    const std::vector<int32_t> states = States();
    return static_cast<int>(std::count(states.begin(), states.end(), state));
}

TEST(HttpRequests, EightWorkersAtATimeAndTheNinthWaitsForTheFirstToBeReaped) {
    HttpTestServer server;
    server.Respond("/held", {.body = "done", .gated = true});
    HttpEvents http;
    for (int i = 0; i < 9; ++i)
        Get(server.Url("/held"));
    EXPECT_EQ(Http_ThreadCount(), 8);
    EXPECT_EQ(CountState(kHttpStateWaitingGet), 1);
    ASSERT_TRUE(tarn::test::WaitFor([&] { return server.Connections() == 8; }));
    http.Phase();
    EXPECT_EQ(server.Connections(), 8) << "nothing ended, nothing was reaped";
    EXPECT_EQ(CountState(kHttpStateWaitingGet), 1);
    server.OpenGate();
    ASSERT_EQ(http.WaitForEvents(9).size(), 9u);
    for (const auto& event : http.Events())
        EXPECT_EQ(MapText(event.map, "result"), "done");
    EXPECT_EQ(server.Requests().size(), 9u);
}

TEST(HttpRequests, EachPhasePostsProgressWhileABodyArrives) {
    HttpTestServer server;
    server.Respond("/slow", {.body = "0123456789", .gated = true, .gateAfter = 4});
    HttpEvents http;
    const double id = Get(server.Url("/slow"));
    ASSERT_TRUE(tarn::test::WaitFor([] { return CountState(kAsyncStateProgress) == 1; }));
    ASSERT_TRUE(tarn::test::WaitFor([] {
        const DSLock lock;
        return AsyncRequestList()->bytesReceived.load() == 4;
    }));
    for (int i = 0; i < 3; ++i)
        http.Phase();
    const std::vector<std::string> progress = {"contentLength=10", "id=" + std::to_string(int(id)), "sizeDownloaded=4",
                                               "status=1", "url=" + server.Url("/slow")};
    EXPECT_EQ(http.Progress(), std::vector<std::vector<std::string>>(3, progress));
    server.OpenGate();
    ASSERT_EQ(http.WaitForEvents(1).size(), 1u);
    EXPECT_EQ(MapText(http.Events()[0].map, "result"), "0123456789");
}

TEST(HttpRequests, RedirectsEndAtTheFinalResponseWithItsOwnHeaders) {
    HttpTestServer server;
    HttpTestServer secure(true);
    server.Respond("/old", {.status = 302, .headers = {{"Location", "/new"}, {"X-Step", "redirect"}}, .body = "moved"});
    server.Respond("/new", {.headers = {{"X-Step", "final"}}, .body = "here"});
    server.Respond("/loop", {.status = 301, .headers = {{"Location", "/loop"}}});
    secure.Respond("/down", {.status = 302, .headers = {{"Location", server.Url("/new")}}});
    server.Respond("/ftp", {.status = 302, .headers = {{"Location", "ftp://127.0.0.1/file"}}});
    HttpEvents http;
    Inet_Settings().caFile = HttpTestServer::AuthorityFile();
    Get(server.Url("/old"));
    ASSERT_EQ(http.WaitForEvents(1).size(), 1u);
    const int moved = http.Events()[0].map;
    EXPECT_EQ(MapText(moved, "result"), "here");
    EXPECT_EQ(MapReal(moved, "status"), 0);
    const int headers = static_cast<int>(MapReal(moved, "response_headers"));
    EXPECT_EQ(MapText(headers, "X-Step"), "final");
    EXPECT_TRUE(std::isnan(MapReal(headers, "Location"))) << "the redirect's headers never reach the map";

    for (const std::string& url : {server.Url("/loop"), secure.Url("/down"), server.Url("/ftp")}) {
        http.debug.Clear();
        const size_t before = http.Events().size();
        Get(url);
        ASSERT_EQ(http.WaitForEvents(before + 1).size(), before + 1) << url;
        EXPECT_EQ(MapReal(http.Events()[before].map, "status"), -1) << url;
        EXPECT_TRUE(http.debug.Contains("HttpError:HttpSendRequest: ")) << http.debug.Text();
    }
    EXPECT_EQ(server.Requests().size(), 2u + 11u + 1u) << "the loop stops after ten redirects; no https to http";
}

struct FailureCase {
    const char* name;
    std::string url;
    double httpStatus;
    const char* call;
};

TEST(HttpRequests, EveryFailureEndsWithStatusMinusOneAndItsErrorOnTheDebugConsole) {
    HttpTestServer server;
    HttpTestServer secure(true);
    server.Respond("/stall", {.stall = true});
    server.Respond("/drop", {.body = std::string(100000, 'd'), .closeAfter = 1000});
    server.Respond("/short", {.body = "abc", .contentLength = "10", .closeAfter = 3});
    secure.Respond("/tls", {.body = "secret"});
    HttpEvents http;
    Inet_Settings().lowSpeedSeconds = 1;
    Inet_Settings().connectTimeoutSeconds = 5;
    const std::vector<FailureCase> cases = {
        {"stalled", server.Url("/stall"), 0, "HttpSendRequest"},
        {"dropped", server.Url("/drop"), 200, "InternetReadFile"},
        {"short", server.Url("/short"), 200, "InternetReadFile"},
        {"refused", "http://127.0.0.1:" + std::to_string(tarn::test::ClosedLoopbackPort()) + "/", 0, "InternetConnect"},
        {"untrusted", secure.Url("/tls"), 0, "HttpSendRequest"},
    };
    for (const FailureCase& failure : cases) {
        http.debug.Clear();
        const size_t before = http.Events().size();
        Get(failure.url);
        ASSERT_EQ(http.WaitForEvents(before + 1).size(), before + 1) << failure.name;
        const int map = http.Events()[before].map;
        EXPECT_EQ(MapReal(map, "status"), -1) << failure.name;
        EXPECT_EQ(MapReal(map, "http_status"), failure.httpStatus) << failure.name;
        EXPECT_TRUE(http.debug.Contains(std::string("HttpError:") + failure.call + ": ")) << failure.name << ": "
                                                                                             << http.debug.Text();
    }
    EXPECT_EQ(MapText(http.Events()[1].map, "result"), std::string(1000, 'd')) << "what arrived stays";

    Inet_Settings().caFile = HttpTestServer::AuthorityFile();
    Get(secure.Url("/tls"));
    ASSERT_EQ(http.WaitForEvents(cases.size() + 1).size(), cases.size() + 1);
    EXPECT_EQ(MapReal(http.Events().back().map, "http_status"), 200);
    EXPECT_EQ(MapText(http.Events().back().map, "result"), "secret");
}

TEST(HttpRequests, CredentialsInTheUrlReachNoConsole) {
    HttpEvents http;
    Get("http://player:hunter2secret@127.0.0.1:" + std::to_string(tarn::test::ClosedLoopbackPort()) + "/");
    ASSERT_EQ(http.WaitForEvents(1).size(), 1u);
    EXPECT_TRUE(http.debug.Contains("HttpError:InternetConnect: ")) << http.debug.Text();
    EXPECT_FALSE(http.debug.Contains("hunter2secret"));
    EXPECT_FALSE(http.debug.Contains("player"));
}

TEST(HttpRequests, ALyingContentLengthReservesNoSuchBlock) {
    HttpTestServer server;
    server.Respond("/lie", {.body = std::string(100, 'l'), .contentLength = "2000000000", .closeAfter = 100});
    HttpEvents http;
    const int64_t before = MemoryManager_Total();
    int64_t peak = 0;
    Get(server.Url("/lie"));
    while (http.Events().empty() && tarn::test::WaitFor([&] {
               peak = std::max(peak, MemoryManager_Total() - before);
               http.Phase();
               return !http.Events().empty();
           }, std::chrono::seconds(20))) {
    }
    ASSERT_EQ(http.Events().size(), 1u);
    EXPECT_LE(peak, 2 * kHttpUpFrontLimit);
    EXPECT_EQ(MapReal(http.Events()[0].map, "status"), -1);
    EXPECT_EQ(MapText(http.Events()[0].map, "result"), std::string(100, 'l'));
}

TEST(HttpRequests, AResultBufferGrowsByHalfAndNeverPastTheLargestText) {
    struct Case {
        int64_t size, needed, grown;
    };
    for (const Case& c : {Case{0x20000, 0x20001, 0x30000}, Case{100, 1000, 1000}, Case{0x60000000, 0x60000001, INT32_MAX},
                          Case{INT32_MAX, int64_t(INT32_MAX) + 1, -1}})
        EXPECT_EQ(Http_GrownSize(c.size, c.needed), c.grown) << c.size << " " << c.needed;
}

TEST(HttpRequests, AWorkerThatCannotStartFinishesItsRequestWithAnError) {
    HttpTestServer server;
    server.Respond("/x", {.body = "x"});
    HttpEvents http;
    Http_SetThreadLauncher([](void (*)(void*), void*) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    Get(server.Url("/x"));
    EXPECT_EQ(Http_ThreadCount(), 0);
    ASSERT_EQ(http.WaitForEvents(1).size(), 1u);
    EXPECT_EQ(MapReal(http.Events()[0].map, "status"), -1);
    EXPECT_TRUE(http.debug.Contains("Create Http Thread: ")) << http.debug.Text();
}

TEST(HttpRequests, ShutdownStopsTransfersThatNeverEnd) {
    HttpTestServer server;
    server.Respond("/stall", {.stall = true});
    HttpEvents http;
    for (int i = 0; i < 10; ++i)
        Get(server.Url("/stall"));
    ASSERT_TRUE(tarn::test::WaitFor([&] { return server.Requests().size() == 8; }));
    Http_Shutdown();
    EXPECT_EQ(Http_ThreadCount(), 0);
    AsyncRequestList_FreeAll();
    EXPECT_TRUE(States().empty());
}

TEST(HttpRequests, ResponseHeadersKeepTheFirstOfEqualNames) {
    HttpEvents http;
    auto* request = MemNew<HTTP_REQ_CONTEXT>("http://x/", 0, nullptr, nullptr, nullptr, true);
    HttpParseResponseHeaders(request, "HTTP/1.1 200 OK\r\nA: 1\r\nB:2\r\nA: 3\r\nC: x: y\r\n\r\n");
    EXPECT_EQ(tarn::test::MapEntries(request->headerMap), (std::vector<std::string>{"A=1", "C=x: y"}));
    AsyncRequestList_Delete(request);
}

} // namespace
