#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Run/Run_Step.h"
#include "Files/Support/Support_Data_Structures.h"
#include "support/EventGame.h"

namespace {
using tarn::test::EventGame;

// The entries of a live map as "key=value" texts, sorted (a map walks by bucket, not by insertion).
std::vector<std::string> Entries(int index) {
    std::vector<std::string> entries;
    const CDS_Map* map = DS_GetMap(index);
    if (!map) return entries;
    for (const ScriptValue* key = map->FindFirst(); key; key = map->FindNext(*key)) {
        const ScriptValue& value = map->Find(*key)->value;
        entries.push_back(std::string(Value_GetStringText(*key)) + "=" +
                          (value.Kind() == VALUE_STRING ? std::string(Value_GetStringText(value))
                                                        : std::to_string(static_cast<int>(value.real))));
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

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
        for (const int subtype : {62, 63, 65, 72})
            events.push_back({7, subtype,
                              game.Logger("async" + std::to_string(subtype),
                                          [](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
                                              g_seenLoadMap = Async_LoadMap();
                                              g_seenEntries = Entries(g_seenLoadMap);
                                          })});
        game.Load(GameDataBuilder().Header({}).Objects({ObjectDef{.events = events}}).Build());
        game.World().Spawn(0);
    }
    ~AsyncPhaseTest() override {
        while (HTTP_REQ_CONTEXT* request = AsyncRequestList())
            AsyncRequestList_Delete(request);
        DS_FreeAll();
    }

    static HTTP_REQ_CONTEXT* Request(const char* url, int* subtype, bool append = false) {
        return MemNew<HTTP_REQ_CONTEXT>(url, 0, FinishWithSubtype, nullptr, subtype, append);
    }
    static inline int g_seenLoadMap = -1;
    static inline std::vector<std::string> g_seenEntries;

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
    EXPECT_NE(DS_GetMap(request->headerMap), nullptr);
    EXPECT_EQ(Async_LoadMap(), -1);
    EXPECT_EQ(AsyncRequestList(), request);
}

TEST_F(AsyncPhaseTest, ACompletionRaisesItsSubtypeThenItsMapAndTheRequestGo) {
    int http = 62, dialog = 63, unknown = 65, below = 12;
    for (int* subtype : {&http, &dialog, &unknown, &below})
        Request("done", subtype, true)->state = kAsyncStateFinished;
    HTTP_REQ_CONTEXT* waiting = Request("waiting", &http, true);
    Event_ProcessAsyncQueue();
    EXPECT_EQ(game.LogOf("async62").size(), 1u);
    EXPECT_EQ(game.LogOf("async63").size(), 1u);
    EXPECT_EQ(game.LogOf("async65").size(), 0u) << "65 is not an asynchronous event that runs";
    EXPECT_EQ(LiveMaps(), 1) << "each result map, and each header map with its request, is gone";
    EXPECT_EQ(AsyncRequestList(), waiting);
    EXPECT_EQ(waiting->next, nullptr);
}

TEST_F(AsyncPhaseTest, EventsRunWithDsMutexReleasedSoAWorkerCanAddARequestMeanwhile) {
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
                workerTookLock = DsMutex().TryLock();
                if (workerTookLock) DsMutex().Unlock();
                MemNew<HTTP_REQ_CONTEXT>("from a worker", 0, nullptr, nullptr, nullptr, true);
            });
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

} // namespace
