// Asynchronous buffer saves and loads: entries gathered singly or in a named group, handed to one
// request whose poll function does the work in the next asynchronous phase (on the main thread)
// and whose event (72) carries {"id", "status", "error"}. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Files/IO/LoadSaveFOpen.h"
#include "Platform/MemoryManager.h"

// One file of a group. A load holds its buffer (its inUseCount raised) for as long as the entry
// lives, so that the buffer cannot be deleted under it.
class AsyncSaveLoadEntry {
public:
    // A save of a copy of the bytes.
    AsyncSaveLoadEntry(std::string name, MemBlock bytes, int32_t size, int32_t offset);
    // A load into the buffer (a negative size: the whole file) at the offset.
    AsyncSaveLoadEntry(std::string name, int32_t buffer, int32_t size, int32_t offset);
    ~AsyncSaveLoadEntry();
    AsyncSaveLoadEntry(AsyncSaveLoadEntry&& other) noexcept;
    AsyncSaveLoadEntry& operator=(AsyncSaveLoadEntry&& other) noexcept;

    std::string name;
    MemBlock bytes;     // saves
    int32_t buffer;     // loads: the buffer's index, else -1
    int32_t size;
    int32_t offset;

private:
    void Release();
};
// In list order: the newest entry first.
using AsyncSaveLoadEntries = std::vector<AsyncSaveLoadEntry>;

class ASYNC_SAVE_LOAD_REQ_CONTEXT final : public HTTP_REQ_CONTEXT {
public:
    ASYNC_SAVE_LOAD_REQ_CONTEXT(AsyncSaveLoadEntries entries, std::string groupName, bool isSave, uint8_t option);

    AsyncSaveLoadEntries entries;
    std::string groupName;
    bool isSave;
    int32_t status = 1; // 0 after any failure
    int32_t error = 0;
    uint8_t option; // 0 for a single save or load, 1 for a group
};

// Starts the request (a load group whose files lie partly in the program folder raises "Do not mix
// buffer loads from bundle and savedata in one group." and starts nothing). Its id, or -1.
int AsyncSaveLoad_Start(bool isSave, AsyncSaveLoadEntries entries, const std::string& groupName, uint8_t option);
// The poll function: every save written (into the group's folder of the save folder) or every
// load copied into its buffer, growing it; then the request is finished.
void AsyncSaveLoad_Worker(HTTP_REQ_CONTEXT* request);
// The process function: the map {"id", "status", "error"} and the subtype 72.
int AsyncSaveLoad_Process(HTTP_REQ_CONTEXT* request, void* userData, int* mapIndex);
