// The HTTP builtins against the loopback test server: what each sends, and the event maps their
// completions make from the response (strings, files and buffers).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_File.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/IO/Win32/LoadSave_Http.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Run/Run_Step.h"
#include "Files/Run/Run_StepServices.h"
#include "Files/Support/Support_Data_Structures.h"
#include "support/BuiltinCall.h"
#include "support/DsMapRead.h"
#include "support/EventGame.h"
#include "support/GameFolders.h"
#include "support/HttpEvents.h"
#include "support/HttpTestServer.h"
#include "support/WaitFor.h"

namespace {
using tarn::test::BuiltinArgument;
using tarn::test::HttpEvents;
using tarn::test::HttpTestResponse;
using tarn::test::HttpTestServer;
using tarn::test::MapReal;
using tarn::test::MapText;

// Calls a builtin and reads its result as a number. The result comes as text, so this suits
// builtins with numeric results; std::stod throws on text that does not start with a number.
double Call(const char* name, const std::vector<BuiltinArgument>& arguments) {
    return std::stod(tarn::test::CallBuiltinByName(name, arguments));
}

// The keys of a completion that ends in a string, in the order they are added. A map lists its
// keys in its own order, so tests pass this through HttpEvents::KeysMadeInOrder before comparing.
const std::vector<std::string> kStringKeys = {"id", "url", "result", "http_status", "response_headers", "status"};

// The one state of the listed requests (-1 when none, or they differ).
int32_t OnlyState() {
    // The request list is shared with the request threads, so it is walked under the data
    // structure lock.
    const DSLock lock;
    int32_t state = -1;
    // Each request overwrites the value, leaving the state of the last one walked; the caller uses
    // it with a single request listed.
    for (HTTP_REQ_CONTEXT* request = AsyncRequestList(); request; request = request->next)
        state = request->state.load();
    return state;
}

// Length of the request list, counted under the lock. Zero after a refused call shows that no
// request was queued.
int ListedRequests() {
    const DSLock lock;
    int count = 0;
    for (HTTP_REQ_CONTEXT* request = AsyncRequestList(); request; request = request->next)
        ++count;
    return count;
}

// Text that repeats after 23 letters, a to w. As 23 divides no power of two, a lost or swapped
// block shifts the pattern: 4096 bytes leave a remainder of 2.
std::string Repeated(size_t size) {
    std::string text(size, '\0');
    for (size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>('a' + i % 23);
    return text;
}

// Goes the whole way a game does: a step event starts the request, DoStep delivers the completion,
// and the asynchronous event reads its map. Both code functions are made before Load, because the
// object's event table refers to their indices.
TEST(HttpBuiltins, AGameGetsItsBodyHeadersAndStatusInAnAsynchronousEvent) {
    HttpTestServer server;
    server.Respond("/score", {.headers = {{"X-Game", "first"}, {"X-Game", "second"}, {"Server", "test"}},
                              .body = "high=120"});
    tarn::test::EventGame game;
    HttpEvents http;
    std::vector<std::string> seen;
    double requested = -1;
    const std::string url = server.Url("/score");
    const int step = game.Code("step", [&](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
        // The step event runs many times while the reply is awaited; the id guards against asking
        // again.
        if (requested < 0) requested = Call("http_get", {url});
    });
    const int async = game.Code("async", [&](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
        const int map = Async_LoadMap();
        // Progress events use the same event kind, so they are skipped; otherwise the first one
        // would end the wait with an unfinished map.
        if (MapReal(map, "status") == 1) return; // a progress event while the body arrives
        const int headers = static_cast<int>(MapReal(map, "response_headers"));
        seen = HttpEvents::Keys(map);
        seen.push_back(MapText(map, "result") + " " + MapText(map, "url"));
        // One line of facts: whether the id is the one http_get returned, the HTTP status, the
        // completion status and two headers.
        seen.push_back(std::to_string(MapReal(map, "id") == requested) + " " + std::to_string(int(MapReal(map, "http_status"))) +
                       " " + std::to_string(int(MapReal(map, "status"))) + " " + MapText(headers, "X-Game") + " " +
                       MapText(headers, "Server"));
    });
    ASSERT_TRUE(game.Load(GameDataBuilder()
                              .Header({.name = "HttpGame"})
                              .Objects({ObjectDef{.name = "oNet",
                                                  .events = {{kEventStep, 0, step}, {kEventOther, kOtherAsyncHttp, async}}}})
                              .Build()));
    // The HTTP builtins are registered with the file group, and must be there before the first
    // step calls one.
    InitFileFunctions();
    // Gives the step its hook for finished request threads, through which completions reach the
    // game.
    Step_Services().reapHttpThreads = HttpReapThreads;
    game.World().Spawn(0);
    // Steps are run by the waiting itself, since nothing is delivered to the game between them.
    EXPECT_TRUE(tarn::test::WaitFor(
        [&] {
            DoStep();
            return !seen.empty();
        },
        std::chrono::seconds(20)));
    Function_Free();
    std::vector<std::string> expected = HttpEvents::KeysMadeInOrder(kStringKeys);
    expected.push_back("high=120 " + url);
    // The id matched, status 200, completion status 0, and of the two X-Game headers the first is
    // the one kept.
    expected.push_back("1 200 0 first test");
    EXPECT_EQ(seen, expected);
}

// http_post_string supplies the form type and the Accept line on its own; the game passes nothing
// but the address and the body.
TEST(HttpBuiltins, APostSendsItsBodyAsAFormWithoutExpect) {
    HttpTestServer server;
    server.Respond("/post", {.body = "ok"});
    HttpEvents http;
    Call("http_post_string", {server.Url("/post"), "name=tarn&score=5"});
    ASSERT_EQ(http.WaitForEvents(1).size(), 1u);
    EXPECT_EQ(MapText(http.Events()[0].map, "result"), "ok");
    // Requests the server recorded, copied before they are examined.
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, "name=tarn&score=5");
    EXPECT_EQ(request.Header("User-Agent"), "Corvant HTTP");
    EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.Header("Accept"), "*/*");
    EXPECT_FALSE(request.HasHeader("Expect"));
}

// Both ways of making a GET must look alike to the server, even when http_request is given a body.
// POST and PUT differ here: they send Accept.
TEST(HttpBuiltins, AGetSendsNoAcceptLineWhetherPlainOrByMethod) {
    HttpTestServer server;
    server.Respond("/a", {.body = "a"});
    HttpEvents http;
    Call("http_get", {server.Url("/a")});
    // http_request needs a header map even when there are no headers to send.
    const double empty = Call("ds_map_create", {});
    Call("http_request", {server.Url("/a"), "GET", empty, "x"});
    ASSERT_EQ(http.WaitForEvents(2).size(), 2u);
    for (const auto& request : server.Requests()) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_FALSE(request.HasHeader("Accept"));
        EXPECT_EQ(request.Header("User-Agent"), "Corvant HTTP");
    }
}

// The request is looked at while it is still running, so the test waits for the server to receive
// it and not for an event.
TEST(HttpBuiltins, ARequestWithAnyMethodSendsTheHeaderMapInItsOrder) {
    HttpTestServer server;
    // The reply is held back, which keeps the request listed and its state unchanged during the
    // checks.
    server.Respond("/put", {.stall = true});
    HttpEvents http;
    const double headers = Call("ds_map_create", {});
    for (const char* key : {"X-One", "X-Two", "Authorization", "X-Three"})
        Call("ds_map_add", {headers, key, std::string("v-") + key});
    // A numeric value is sent as text without decimals, 3.0 as "3".
    Call("ds_map_add", {headers, "X-Count", 3.0});
    Call("http_request", {server.Url("/put"), "PUT", headers, "{\"level\":3}"});
    ASSERT_TRUE(tarn::test::WaitFor([&] { return server.Requests().size() == 1; }));
    EXPECT_EQ(OnlyState(), kAsyncStateStarted) << "a method other than GET and POST stays in state 1";
    const auto request = server.Requests()[0];
    EXPECT_EQ(request.method, "PUT");
    EXPECT_EQ(request.body, "{\"level\":3}");
    EXPECT_EQ(request.Header("Accept"), "*/*");
    EXPECT_EQ(request.Header("X-Count"), "3");
    EXPECT_FALSE(request.HasHeader("Content-Type")) << "no form type the game did not ask for";
    std::vector<std::string> sent;
    // Keeps the headers the game supplied and leaves out those the client adds by itself, such as
    // User-Agent.
    for (const auto& [key, value] : request.headers)
        if (key.starts_with("X-") || key == "Authorization") sent.push_back(key);
    // The order compared with is the map's own key order, which need not be the order of the
    // ds_map_add calls.
    EXPECT_EQ(sent, HttpEvents::Keys(static_cast<int>(headers)));
}

TEST(HttpBuiltins, OnlyHttpAndHttpsUrlsStartAnything) {
    HttpEvents http;
    const double map = Call("ds_map_create", {});
    for (const BuiltinArgument& url : std::vector<BuiltinArgument>{"ftp://127.0.0.1/x", "HTTP://127.0.0.1/x", 3.0,
                                                                   "", "http:/127.0.0.1"}) {
        EXPECT_EQ(Call("http_get", {url}), -1);
        EXPECT_EQ(Call("http_post_string", {url, "a"}), -1);
        EXPECT_EQ(Call("http_get_file", {url, "x.txt"}), -1);
        EXPECT_EQ(Call("http_request", {url, "GET", map, ""}), -1);
    }
    EXPECT_EQ(ListedRequests(), 0);
    // This holds even though no request was listed.
    EXPECT_TRUE(Http_InUse());
}

// A reply without a body counts as failed: status is -1 although http_status is the server's 200,
// so a game has to look at both.
TEST(HttpBuiltins, AnEmptyBodyIsAFailedRequestWithTheStatusItHad) {
    HttpTestServer server;
    server.Respond("/empty", {});
    HttpEvents http;
    Call("http_get", {server.Url("/empty")});
    ASSERT_EQ(http.WaitForEvents(1).size(), 1u);
    EXPECT_EQ(MapReal(http.Events()[0].map, "http_status"), 200);
    EXPECT_EQ(MapReal(http.Events()[0].map, "status"), -1);
    EXPECT_EQ(MapText(http.Events()[0].map, "result"), "");
}

TEST(HttpBuiltins, LargeBodiesArriveWholeAsAStringAFileAndIntoABuffer) {
    // 8 MiB, 8388608 bytes, far more than a single read from the connection delivers.
    const std::string body = Repeated(8 << 20);
    HttpTestServer server;
    server.Respond("/sized", {.body = body});
    // Chunked transfer announces no total length, so the receiver has to grow as data comes in.
    server.Respond("/chunked", {.body = body, .chunked = true});
    const tarn::test::GameFolders folders;
    HttpEvents http;
    // Neither folder in this path is made beforehand; the download has to create them.
    const std::string name = "downloads/level/big.bin";
    // Starts with size 0, so the whole body fits only if the buffer grows.
    const int buffer = Buffer_Create(0, 1, 1);
    const double noHeaders = Call("ds_map_create", {});
    Call("http_get", {server.Url("/sized")});
    Call("http_get", {server.Url("/chunked")});
    const double file = Call("http_get_file", {server.Url("/chunked"), name});
    Call("http_request", {server.Url("/sized"), "GET", noHeaders, double(buffer)});
    ASSERT_EQ(http.WaitForEvents(4).size(), 4u);
    int strings = 0;
    for (const auto& event : http.Events()) {
        EXPECT_EQ(event.subtype, kOtherAsyncHttp);
        EXPECT_EQ(MapReal(event.map, "status"), 0);
        // Four requests finish in no fixed order. The file is recognised by its id, the buffer by
        // its 8 keys instead of 6, and what remains must be the two strings.
        if (MapReal(event.map, "id") == file) {
            // For a file, result is the full path in the save folder and not the name the game
            // passed.
            EXPECT_EQ(MapText(event.map, "result"), MapSavePath(name.c_str()));
            EXPECT_EQ(tarn::test::GameFolders::Read(folders.save.File(name)), body);
        } else if (tarn::test::MapSize(event.map) == 8) {
            EXPECT_EQ(HttpEvents::Keys(event.map),
                      HttpEvents::KeysMadeInOrder({"id", "url", "result", "http_status", "response_headers",
                                                   "contentLength", "sizeDownloaded", "status"}));
            // For a buffer, result is the number of bytes received; the data itself is found in
            // the buffer.
            EXPECT_EQ(MapReal(event.map, "result"), double(body.size()));
            EXPECT_EQ(MapReal(event.map, "contentLength"), double(body.size()));
            EXPECT_EQ(MapReal(event.map, "sizeDownloaded"), double(body.size()));
            const IBuffer* into = Buffer_Get(buffer);
            ASSERT_GE(into->Size(), int32_t(body.size()));
            // The position is left behind the last byte written, while the comparison below reads
            // from the start.
            EXPECT_EQ(into->Position(), int32_t(body.size()));
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(into->Data()), body.size()), body);
        } else {
            ++strings;
            EXPECT_EQ(MapText(event.map, "result"), body);
        }
    }
    // Without this count, a string completion that went missing or was taken for another kind
    // would pass unnoticed.
    EXPECT_EQ(strings, 2);
    Buffer_Free(buffer);
}

TEST(HttpBuiltins, ABufferBodyIsSentFromItsStartAtMostItsSize) {
    HttpTestServer server;
    server.Respond("/up", {.body = "stored"});
    HttpEvents http;
    const int buffer = Buffer_Create(16, 0, 1);
    // The length is given because the data contains zero bytes. The literal is split after \xff
    // and \x00, as a following b or d would be read as another hexadecimal digit.
    const std::string bytes("\x01\x00\x02\xff" "binary\x00" "data!", 16);
    // Writing leaves the position at 16, yet the body must be sent from byte 0.
    Buffer_Get(buffer)->WriteBytes(bytes.data(), 1, bytes.size());
    const double headers = Call("ds_map_create", {});
    // Claims more than the buffer holds. The length sent must be the 16 bytes really there, or the
    // server would wait for 84 more.
    Call("ds_map_add", {headers, "Content-Length", "100"});
    Call("http_request", {server.Url("/up"), "POST", headers, double(buffer)});
    // No buffer has the number 999, so this completes to a string like a request without one.
    const double gone = Call("http_request", {server.Url("/up"), "GET", headers, 999.0});
    ASSERT_EQ(http.WaitForEvents(2).size(), 2u);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // The two requests run side by side and may arrive in either order, so the POST is picked by
    // its method.
    const auto& post = requests[0].method == "POST" ? requests[0] : requests[1];
    EXPECT_EQ(post.body, bytes) << "the buffer's 16 bytes, not the 100 the header claims";
    EXPECT_EQ(post.Header("Content-Length"), "16");
    for (const auto& event : http.Events()) {
        EXPECT_EQ(MapText(event.map, "result"), "stored") << "both complete to a string";
        EXPECT_EQ(HttpEvents::Keys(event.map), HttpEvents::KeysMadeInOrder(kStringKeys));
    }
    // The events may come in either order too; one of them has to carry the id of the request with
    // the missing buffer.
    EXPECT_EQ(MapReal(http.Events()[0].map, "id") == gone || MapReal(http.Events()[1].map, "id") == gone, true);
    Buffer_Free(buffer);
}

// An absolute path and one that climbs out of the save folder are both refused before a request is
// made. The server would answer, so the path alone is the reason for -1.
TEST(HttpBuiltins, AFileThatTheSaveFolderRefusesStartsNothing) {
    HttpTestServer server;
    server.Respond("/f", {.body = "data"});
    const tarn::test::GameFolders folders;
    HttpEvents http;
    EXPECT_EQ(Call("http_get_file", {server.Url("/f"), "/etc/tarn-http-test"}), -1);
    EXPECT_EQ(Call("http_get_file", {server.Url("/f"), "../../outside.txt"}), -1);
    EXPECT_EQ(ListedRequests(), 0);
}

// The connection closes after 10 of 1000 bytes. The call itself succeeds and returns an id; the
// failure shows in the event, and the part that did arrive must not be left as a file.
TEST(HttpBuiltins, AFailedDownloadWritesNoFile) {
    HttpTestServer server;
    server.Respond("/cut", {.body = Repeated(1000), .closeAfter = 10});
    const tarn::test::GameFolders folders;
    HttpEvents http;
    const std::string name = "cut.bin";
    EXPECT_GE(Call("http_get_file", {server.Url("/cut"), name}), 0);
    ASSERT_EQ(http.WaitForEvents(1).size(), 1u);
    EXPECT_EQ(MapReal(http.Events()[0].map, "status"), -1);
    EXPECT_FALSE(FileExistsSave(name.c_str()));
}

} // namespace
