// The achievement queue: entries waiting to be posted, kept in the cache file between runs and
// fed to the back end one at a time by the per-step tick.
#include "Files/Function/Tarn_FunctionsAchievements.h"

#include <cstring>
#include <string>
#include <vector>

#include "Files/Function/Tarn_Backend.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Support/Support_LittleEndian.h"
#include "Files/Support/Support_Mutex.h"
#include "Platform/MemoryManager.h"

namespace {
// One queued post, allocated as one block together with its text.
struct PendingAchievement {
    PendingAchievement* next;
    PendingAchievement* previous;
    int32_t kind;
    const char* id; // the text right after the record
    uint32_t value; // kind 1 an integer, kinds 2 and 3 a float, as stored
};

enum QueueState { kIdle = 0, kWaiting = 1, kSucceeded = 2, kFailed = 3, kPausing = 4 };

struct AchievementQueue {
    PendingAchievement* head = nullptr;
    PendingAchievement* tail = nullptr;
    int count = 0;
    int state = kIdle;
    PendingAchievement* current = nullptr;
    int countdown = 0;
    bool available = false;
    bool everHeld = false; // the cache is deleted only by a change that emptied the queue
};
AchievementQueue g_queue;
Mutex g_lock("comsachievementcache");

void Unlink(PendingAchievement* entry) {
    (entry->previous ? entry->previous->next : g_queue.head) = entry->next;
    (entry->next ? entry->next->previous : g_queue.tail) = entry->previous;
    entry->next = entry->previous = nullptr;
    --g_queue.count;
}

void Append(PendingAchievement* entry) {
    entry->previous = g_queue.tail;
    entry->next = nullptr;
    (g_queue.tail ? g_queue.tail->next : g_queue.head) = entry;
    g_queue.tail = entry;
    ++g_queue.count;
}

void Drop(PendingAchievement* entry) {
    Unlink(entry);
    MemFree(entry);
    AchievementCacheSave();
}

std::string CacheName() {
    return std::string(Device_Backend().userPrefix) + kAchievementCacheName;
}

void Pause() {
    g_queue.countdown = kAchievementPause;
    g_queue.state = kPausing;
}

// Refused while the queue is full.
bool AddEntry(int32_t kind, const char* id, uint32_t value) {
    if (g_queue.count > kAchievementQueueLimit) return false;
    const size_t length = id ? std::strlen(id) : 0;
    auto* entry = static_cast<PendingAchievement*>(MEM_ALLOC(sizeof(PendingAchievement) + length + 1, true));
    if (!entry) return false;
    char* text = reinterpret_cast<char*>(entry + 1);
    if (length) std::memcpy(text, id, length);
    text[length] = '\0';
    entry->kind = kind;
    entry->id = text;
    entry->value = value;
    Append(entry);
    g_queue.everHeld = true;
    return true;
}

void StartNext() {
    PendingAchievement* entry = g_queue.head;
    if (!entry) return;
    g_queue.current = entry;
    g_queue.state = kWaiting;
    const DeviceBackend& backend = Device_Backend();
    if (entry->kind == 1) {
        if (backend.postQueuedInteger)
            backend.postQueuedInteger(entry->kind, entry->id, static_cast<int32_t>(entry->value));
    } else if (entry->kind == 2 || entry->kind == 3) {
        float value;
        std::memcpy(&value, &entry->value, sizeof value);
        if (backend.postQueuedFloat) backend.postQueuedFloat(entry->kind, entry->id, value);
    } else {
        g_queue.current = nullptr;
        Drop(entry);
        Pause();
    }
}
} // namespace

void AchievementQueue_Reset() {
    const MutexHold hold(g_lock);
    while (PendingAchievement* entry = g_queue.head) {
        Unlink(entry);
        MemFree(entry);
    }
    g_queue = AchievementQueue{};
}

bool AchievementQueue_Add(int32_t kind, const char* id, uint32_t value) {
    const MutexHold hold(g_lock);
    if (!AddEntry(kind, id, value)) return false;
    AchievementCacheSave();
    return true;
}

int AchievementQueue_Count() {
    return g_queue.count;
}

bool& Achievements_Available() {
    return g_queue.available;
}

int AchievementQueue_State() {
    return g_queue.state;
}

int AchievementQueue_Countdown() {
    return g_queue.countdown;
}

void AchievementQueue_Report(bool succeeded) {
    const MutexHold hold(g_lock);
    if (g_queue.state == kWaiting && g_queue.current) g_queue.state = succeeded ? kSucceeded : kFailed;
}

void AchievementCacheSave() {
    const MutexHold hold(g_lock);
    if (!Device_Backend().userPrefix) return;
    size_t total = 0;
    for (const PendingAchievement* entry = g_queue.head; entry; entry = entry->next)
        total += std::strlen(entry->id) + 9;
    if (total == 0) {
        // A change that emptied the queue: what the file held is done with.
        if (g_queue.everHeld) DeleteSaveFile(CacheName().c_str());
        return;
    }
    std::vector<uint8_t> bytes(total);
    uint8_t* out = bytes.data();
    for (const PendingAchievement* entry = g_queue.head; entry; entry = entry->next) {
        const size_t length = std::strlen(entry->id);
        LittleEndian_Store(out, entry->kind);
        std::memcpy(out + 4, entry->id, length + 1);
        LittleEndian_Store(out + 5 + length, entry->value);
        out += length + 9;
    }
    SaveFile(CacheName().c_str(), bytes.data(), bytes.size());
}

// The file is outside input: every record is checked against the bytes that are there, and one
// cut short ends the load. The cache is written once at the end, not once per record.
void AchievementCacheLoad() {
    const MutexHold hold(g_lock);
    if (g_queue.head || !Device_Backend().userPrefix) return;
    size_t length = 0;
    const MemBlock file = LoadFileFromSave(CacheName().c_str(), length);
    if (!file) return;
    const uint8_t* bytes = file.get();
    for (size_t at = 0; length - at >= 4;) {
        const uint8_t* id = bytes + at + 4;
        const void* end = std::memchr(id, 0, length - at - 4);
        if (!end) break;
        const size_t idLength = static_cast<const uint8_t*>(end) - id;
        if (length - at - 4 - idLength - 1 < 4) break;
        AddEntry(LittleEndian_Load<int32_t>(bytes + at), reinterpret_cast<const char*>(id),
                 LittleEndian_Load<uint32_t>(id + idLength + 1));
        at += idLength + 9;
    }
    if (g_queue.head) AchievementCacheSave();
}

void AchievementQueueTick() {
    if (!g_queue.available || g_queue.count == 0) return;
    const MutexHold hold(g_lock);
    switch (g_queue.state) {
    case kIdle:
        StartNext();
        break;
    case kSucceeded:
        if (g_queue.current) Drop(g_queue.current);
        g_queue.current = nullptr;
        g_queue.state = kIdle;
        break;
    case kFailed:
        Pause();
        if (PendingAchievement* entry = g_queue.current) {
            Unlink(entry);
            Append(entry);
        }
        AchievementCacheSave();
        g_queue.current = nullptr;
        break;
    case kPausing:
        if (g_queue.countdown <= 0)
            g_queue.state = kIdle;
        else
            --g_queue.countdown;
        break;
    default:
        break;
    }
}
