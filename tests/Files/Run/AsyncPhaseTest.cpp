#include <gtest/gtest.h>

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

// A stand-in map table: every map made is remembered with its entries, every destroy noted.
struct FakeMaps {
    std::vector<std::vector<std::string>> made; // "key=value" per entry
    std::vector<int> destroyed;
};
FakeMaps* g_maps = nullptr;

int CreateMap(const DsMapEntry* entries, int count) {
    std::vector<std::string> map;
    for (int i = 0; i < count; ++i)
        map.push_back(
            std::string(entries[i].key) + "=" +
            (entries[i].text ? entries[i].text : std::to_string(static_cast<int>(entries[i].real))));
    g_maps->made.push_back(map);
    return static_cast<int>(g_maps->made.size()) + 9; // indices from 10
}

void DestroyMap(int index) {
    g_maps->destroyed.push_back(index);
}

// Finishing with the subtype in the user data and a new map.
int FinishWithSubtype(HTTP_REQ_CONTEXT*, void* userData, int* map) {
    *map = CreateMap(nullptr, 0);
    return *static_cast<int*>(userData);
}

class AsyncPhaseTest : public ::testing::Test {
protected:
    AsyncPhaseTest() {
        g_maps = &maps;
        DsMap_Services() = {CreateMap, DestroyMap};
        for (const int subtype : {62, 63, 65, 72})
            events.push_back({7, subtype,
                              game.Logger("async" + std::to_string(subtype),
                                          [](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
                                              g_seenLoadMap = Async_LoadMap();
                                          })});
        game.Load(GameDataBuilder().Header({}).Objects({ObjectDef{.events = events}}).Build());
        game.World().Spawn(0);
    }
    ~AsyncPhaseTest() override {
        while (HTTP_REQ_CONTEXT* request = AsyncRequestList())
            AsyncRequestList_Delete(request);
        DsMap_Services() = {};
        g_maps = nullptr;
    }

    static HTTP_REQ_CONTEXT* Request(const char* url, int* subtype, bool append = false) {
        return MemNew<HTTP_REQ_CONTEXT>(url, 0, FinishWithSubtype, nullptr, subtype, append);
    }
    static inline int g_seenLoadMap = -1;

    FakeMaps maps;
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
    ASSERT_EQ(maps.made.size(), 2u) << "the header map, then the progress map";
    EXPECT_EQ(maps.made[1], (std::vector<std::string>{"id=" + std::to_string(request->id), "status=1",
                                                      "url=http://example.org/file", "contentLength=2048",
                                                      "sizeDownloaded=512"}));
    EXPECT_EQ(g_seenLoadMap, 11);
    EXPECT_EQ(maps.destroyed, (std::vector<int>{11}));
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
    EXPECT_EQ(maps.destroyed.size(), 4u + 4u) << "each result map, and each header map with its request";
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
