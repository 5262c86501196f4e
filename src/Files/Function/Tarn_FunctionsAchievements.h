// The achievement queue with its cache file, shared by the device services' frame and its
// achievement builtins.
#pragma once

#include <cstdint>

inline constexpr int kAchievementQueueLimit = 2048; // adds are refused while the count is above it
inline constexpr int kAchievementPause = 600;       // steps
inline constexpr const char* kAchievementCacheName = "achievementcache.dat";

// Empties the queue (its entries freed), state 0, not available.
void AchievementQueue_Reset();
// False when refused (the queue is full); a change rewrites the cache.
bool AchievementQueue_Add(int32_t kind, const char* id, uint32_t value);
int AchievementQueue_Count();
bool& Achievements_Available();
// The cache: the queue's records head first (kind, the id and its zero, 4 value bytes), or the file
// deleted once the queue is empty after holding entries.
void AchievementCacheSave();
// Only into an empty queue; a record cut short ends the load with nothing kept of it.
void AchievementCacheLoad();
void AchievementQueueTick();
// The queue's state for tests: 0 idle, 1 waiting, 2 succeeded, 3 failed, 4 pausing; the countdown.
int AchievementQueue_State();
int AchievementQueue_Countdown();
