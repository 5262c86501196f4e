/*
 * Puts requests and posted events into the asynchronous queue and runs Event_ProcessAsyncQueue
 * over it. For a finished request the pass calls its process function, which returns the event
 * subtype and hands over a map. That map is the load map only while the event runs and is
 * destroyed afterwards, followed by the request. The fixture spawns one object whose handlers note
 * what they see during the event, because little of it is left to inspect later. Requests and maps
 * live in shared lists, which the fixture empties after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Run/Run_Step.h"
#include "Files/Support/Support_Data_Structures.h"
#include "support/Containers.h"
#include "support/EventGame.h"

namespace {
using tarn::test::EventGame;
using tarn::test::MapEntries;

// A slot can be null, so the number of slots alone would overstate how many maps are alive.
int LiveMaps() {
    int live = 0;
    for (int i = 0; i < DS_Maps().Count(); ++i)
        live += DS_Maps().Get(i) != nullptr;
    return live;
}

// Finishing with the subtype in the user data and a new map.
int FinishWithSubtype(HTTP_REQ_CONTEXT*, void* userData, int* map) {
    *map = DsMap_CreateWithValues(nullptr, 0);
    return *static_cast<int*>(userData);
}

class AsyncPhaseTest : public ::testing::Test {
protected:
    AsyncPhaseTest() {
        // Subtype 65 gets a handler as well, so a missing log line for it means that the event was
        // not raised, not that nobody listened.
        for (const int subtype : {62, 63, 65, 72})
            events.push_back({7, subtype,
                              game.Logger("async" + std::to_string(subtype),
                                          [](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
                                              g_seenLoadMap = Async_LoadMap();
                                              g_seenEntries = MapEntries(g_seenLoadMap);
                                              g_seenLoadMaps.push_back(g_seenLoadMap);
                                              g_bufferInEvent = Buffer_Get(g_eventBuffer) != nullptr;
                                          })});
        game.Load(GameDataBuilder().Header({}).Objects({ObjectDef{.events = events}}).Build());
        game.World().Spawn(0);
        // The statics outlive the fixture. This list only grows while events run, so it has to be
        // emptied for each test.
        g_seenLoadMaps.clear();
    }
    ~AsyncPhaseTest() override {
        // Requests go first, while the maps they own still exist. The loop ends because each
        // delete takes the head off the list.
        while (HTTP_REQ_CONTEXT* request = AsyncRequestList())
            AsyncRequestList_Delete(request);
        DS_FreeAll();
    }

    // The request keeps the pointer and reads the subtype only when it finishes, so the integer
    // must live until the queue has been processed.
    static HTTP_REQ_CONTEXT* Request(const char* url, int* subtype, bool append = false) {
        return MemNew<HTTP_REQ_CONTEXT>(url, 0, FinishWithSubtype, nullptr, subtype, append);
    }
    // The handlers capture nothing, so statics are their way to pass results to the tests.
    static inline int g_seenLoadMap = -1;
    static inline std::vector<std::string> g_seenEntries;
    static inline std::vector<int> g_seenLoadMaps;
    static inline int g_eventBuffer = -1;
    static inline bool g_bufferInEvent = false;

    std::vector<EventDef> events;
    EventGame game;
};

TEST_F(AsyncPhaseTest, AProgressReportRaisesSixtyTwoAndTheRequestStays) {
    int subtype = 62;
    HTTP_REQ_CONTEXT* request = Request("http://example.org/file", &subtype);
    request->state = kAsyncStateProgress;
    request->contentLength = 2048;
    request->bytesReceived = 512;
    Event_ProcessAsyncQueue();
    EXPECT_EQ(game.LogOf("async62").size(), 1u);
    EXPECT_EQ(g_seenLoadMap, request->headerMap + 1) << "the map made after the header map";
    EXPECT_EQ(g_seenEntries,
              (std::vector<std::string>{"contentLength=2048", "id=" + std::to_string(request->id),
                                        "sizeDownloaded=512", "status=1", "url=http://example.org/file"}));
    EXPECT_EQ(DS_GetMap(g_seenLoadMap), nullptr) << "destroyed after its event";
    // The request goes on after a progress report, so its header map has to stay while the map of
    // the event goes.
    EXPECT_NE(DS_GetMap(request->headerMap), nullptr);
    EXPECT_EQ(Async_LoadMap(), -1);
    EXPECT_EQ(AsyncRequestList(), request);
}

TEST_F(AsyncPhaseTest, ACompletionRaisesItsSubtypeThenItsMapAndTheRequestGo) {
    // Four requests finish but only two raise an event: 65 and 59 yield none, yet their maps and
    // requests must be released all the same.
    int http = 62, dialog = 63, unknown = 65, below = 59;
    for (int* subtype : {&http, &dialog, &unknown, &below})
        Request("done", subtype, true)->state = kAsyncStateFinished;
    HTTP_REQ_CONTEXT* waiting = Request("waiting", &http, true);
    Event_ProcessAsyncQueue();
    EXPECT_EQ(game.LogOf("async62").size(), 1u);
    EXPECT_EQ(game.LogOf("async63").size(), 1u);
    EXPECT_EQ(game.LogOf("async65").size(), 0u) << "65 is not an asynchronous event that runs";
    // The map that remains is the header map of `waiting`, which has not finished.
    EXPECT_EQ(LiveMaps(), 1) << "each result map, and each header map with its request, is gone";
    EXPECT_EQ(AsyncRequestList(), waiting);
    EXPECT_EQ(waiting->next, nullptr);
}

TEST_F(AsyncPhaseTest, EventsRunWithDsMutexReleasedSoAWorkerCanAddARequestMeanwhile) {
    // These are static so that the lambdas can reach them without captures. Both start at the
    // opposite of the expected value, so a process function that never ran would fail the test.
    static bool heldInEvent;
    static bool workerTookLock;
    heldInEvent = true;
    workerTookLock = false;
    int subtype = 72;
    HTTP_REQ_CONTEXT* request = MemNew<HTTP_REQ_CONTEXT>(
        "save", 0,
        [](HTTP_REQ_CONTEXT*, void* data, int* map) {
            *map = -1;
            heldInEvent = DsMutex().HeldByCaller();
            std::thread worker([] {
                // TryLock answers at once if the mutex is held, where a plain lock would wait for
                // the main thread, which is itself waiting in join.
                workerTookLock = DsMutex().TryLock();
                if (workerTookLock) DsMutex().Unlock();
                MemNew<HTTP_REQ_CONTEXT>("from a worker", 0, nullptr, nullptr, nullptr, true);
            });
            // Joining here puts the worker's request into the list while the pass is still at
            // work, so the pass has to cope with a list that grows under it and leave the new
            // entry in place.
            worker.join();
            return *static_cast<int*>(data);
        },
        nullptr, &subtype, false);
    request->state = kAsyncStateFinished;
    Event_ProcessAsyncQueue();
    EXPECT_FALSE(heldInEvent);
    EXPECT_TRUE(workerTookLock);
    EXPECT_EQ(game.LogOf("async72").size(), 1u);
    ASSERT_NE(AsyncRequestList(), nullptr);
    EXPECT_STREQ(AsyncRequestList()->url.get(), "from a worker");
}

TEST_F(AsyncPhaseTest, InactiveRequestsAreSkippedAndEveryActiveOneIsPolled) {
    static int polls;
    static bool deletedWhileFinishing;
    polls = 0;
    deletedWhileFinishing = true;
    int subtype = 62;
    // Its state says finished, so only the inactive flag keeps the pass from completing and
    // removing it.
    HTTP_REQ_CONTEXT* idle = Request("idle", &subtype);
    idle->active = false;
    idle->state = kAsyncStateFinished;
    HTTP_REQ_CONTEXT* polled = Request("polled", &subtype);
    polled->pollFn = [](HTTP_REQ_CONTEXT* self) {
        ++polls;
        self->state = kAsyncStateFinished;
    };
    polled->processFn = [](HTTP_REQ_CONTEXT* self, void*, int* map) {
        *map = -1;
        // A delete from inside the process function is refused with false, because the pass still
        // uses the request and removes it itself.
        deletedWhileFinishing = AsyncRequestList_Delete(self); // the phase finishes it
        return 62;
    };
    Event_ProcessAsyncQueue();
    EXPECT_EQ(polls, 1);
    EXPECT_EQ(game.LogOf("async62").size(), 1u) << "the poll finished it in time for this walk";
    EXPECT_FALSE(deletedWhileFinishing);
    EXPECT_EQ(AsyncRequestList(), idle);
    EXPECT_TRUE(AsyncRequestList_Delete(idle));
    EXPECT_EQ(AsyncRequestList(), nullptr);
}

TEST_F(AsyncPhaseTest, EventsPostedFromAWorkerRunInCreationOrderWithTheirMaps) {
    int first = -1, second = -1;
    std::thread worker([&] {
        const DsMapGroup group{"n", 1, nullptr};
        first = DsMap_CreateWithValues(&group, 1);
        // The first event has the higher subtype, so the order checked below cannot come from
        // sorting by subtype.
        Async_CreateEventWithDsMap(first, 63);
        second = DsMap_CreateWithValues(&group, 1);
        Async_CreateEventWithDsMap(second, 62);
    });
    worker.join();
    // Posting alone does not set the load map; that happens in the pass.
    EXPECT_EQ(Async_LoadMap(), -1);
    Event_ProcessAsyncQueue();
    ASSERT_EQ(game.Log().size(), 2u);
    // Searching backwards from position 0 is a prefix test, as a log line holds more than the
    // handler's name.
    EXPECT_EQ(game.Log()[0].rfind("async63", 0), 0u);
    EXPECT_EQ(game.Log()[1].rfind("async62", 0), 0u);
    EXPECT_EQ(g_seenLoadMaps, (std::vector<int>{first, second}));
    EXPECT_EQ(g_seenEntries, (std::vector<std::string>{"n=1"}));
    EXPECT_EQ(Async_LoadMap(), -1);
    EXPECT_EQ(DS_GetMap(first), nullptr) << "destroyed after its event";
    EXPECT_EQ(DS_GetMap(second), nullptr);
    EXPECT_EQ(AsyncRequestList(), nullptr);
}

TEST_F(AsyncPhaseTest, TheBufferOfAnEventLastsUntilTheEventHasRun) {
    g_eventBuffer = Buffer_Create(8, 1, 1);
    g_bufferInEvent = false;
    // Posting hands over both the map and the buffer. The pass frees them once the event has run,
    // so whoever posted them must not free them again.
    Async_CreateEventWithDsMapAndBuffer(DsMap_CreateWithValues(nullptr, 0), g_eventBuffer, 72);
    Event_ProcessAsyncQueue();
    EXPECT_EQ(game.LogOf("async72").size(), 1u);
    EXPECT_TRUE(g_bufferInEvent);
    EXPECT_EQ(Buffer_Get(g_eventBuffer), nullptr);
    g_eventBuffer = -1;
}

TEST_F(AsyncPhaseTest, FreeingEveryRequestRunsNoEventAndReleasesTheirMaps) {
    const int map = DsMap_CreateWithValues(nullptr, 0);
    Async_CreateEventWithDsMap(map, 72);
    int subtype = 62;
    Request("waiting", &subtype);
    AsyncRequestList_FreeAll();
    EXPECT_EQ(AsyncRequestList(), nullptr);
    Event_ProcessAsyncQueue();
    EXPECT_TRUE(game.Log().empty());
    // The map of an event that never ran is released with its request; otherwise it would stay
    // behind with no owner.
    EXPECT_EQ(DS_GetMap(map), nullptr);
    EXPECT_EQ(LiveMaps(), 0) << "the header maps went with their requests";
}

} // namespace
