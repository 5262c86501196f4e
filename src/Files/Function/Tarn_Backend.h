// The platform back end of the device services: one table of the operations the builtins hand
// their work to. On this platform every service is empty (no achievement service, no cloud store,
// no advertising), as the host gives them; tests install fakes through it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Files/IO/LoadSaveFOpen.h"

// One parameter of an analytics event.
struct AnalyticsParameter {
    const char* key;
    double value;
};

struct DeviceBackend {
    // The prefix of the achievement cache's file name; null: no cache.
    const char* userPrefix = "player";
    void (*tick)() = nullptr;
    void (*addConstants)() = nullptr;
    // Starts the achievement service: whether achievements are available.
    bool (*startAchievements)() = nullptr;
    void (*login)() = nullptr;
    void (*logout)() = nullptr;
    int (*loginState)() = nullptr;
    void (*postAchievement)(const char* name, float value) = nullptr;
    void (*incrementAchievement)(const char* name, float value) = nullptr;
    void (*postScore)(const char* name, int32_t score) = nullptr;
    // The queue's two post operations: kind 1 with an integer, kinds 2 and 3 with a float. The back
    // end reports the end with AchievementQueue_Report.
    void (*postQueuedInteger)(int32_t kind, const char* id, int32_t value) = nullptr;
    void (*postQueuedFloat)(int32_t kind, const char* id, float value) = nullptr;
    // Cloud: a request whose completion is the routine given; false when none was made.
    bool (*cloudSave)(const char* data, size_t size, const char* description,
                      AsyncProcessFn completion) = nullptr;
    bool (*cloudSynchronise)(AsyncProcessFn completion) = nullptr;
    void (*enableAds)(int x, int y) = nullptr;
    void (*disableAds)(int slot) = nullptr;
    void (*leaveRating)(const char* text, const char* yes, const char* no, const char* url) = nullptr;
    const char* socialStatus = "IDLE";
    void (*powerSave)(bool enable) = nullptr;
    void (*lockOrientation)(const bool orientations[4]) = nullptr;
    void (*pushTick)() = nullptr;
    void (*analyticsEvent)(const char* name) = nullptr;
    void (*analyticsEventParameters)(const char* name, int count,
                                     const AnalyticsParameter* parameters) = nullptr;
};
DeviceBackend& Device_Backend();

// The back end has finished with the entry it was handed: posted (true) or not.
void AchievementQueue_Report(bool succeeded);

// The cloud completion routine a back end gives its requests: the Cloud event's map (67).
AsyncProcessFn Cloud_Completion();
