/*
 * Saves or loads a group of files as one asynchronous request. AsyncSaveLoad_Start moves the
 * entries into a request and returns its id; the worker then handles every entry in one call and
 * marks the request finished, and AsyncSaveLoad_Process turns the outcome into a map for the
 * event. A save entry carries its own bytes, while a load entry names a target buffer and holds a
 * count on it until the entry is released. One failed file sets the status of the whole group to
 * 0.
 */
#include "Files/Buffer/Buffer_Async.h"

#include <utility>

#include "Files/Base/Console.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/Code_Error.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Support/Support_Data_Structures.h"

// The bytes to write are handed over here, so no buffer is counted as in use and buffer stays -1.
AsyncSaveLoadEntry::AsyncSaveLoadEntry(std::string fileName, MemBlock saved, int32_t length, int32_t at)
    : name(std::move(fileName)), bytes(std::move(saved)), buffer(-1), size(length), offset(at) {}

AsyncSaveLoadEntry::AsyncSaveLoadEntry(std::string fileName, int32_t index, int32_t length, int32_t at)
    : name(std::move(fileName)), buffer(index), size(length), offset(at) {
    // Paired with the decrement in Release; an index without a buffer counts nothing.
    if (IBuffer* held = Buffer_Get(buffer)) ++held->inUseCount;
}

AsyncSaveLoadEntry::~AsyncSaveLoadEntry() {
    Release();
}

// The count passes to the new entry unchanged. The source is left with -1, so that its destructor
// does not drop the same count again.
AsyncSaveLoadEntry::AsyncSaveLoadEntry(AsyncSaveLoadEntry&& other) noexcept
    : name(std::move(other.name)), bytes(std::move(other.bytes)), buffer(std::exchange(other.buffer, -1)),
      size(other.size), offset(other.offset) {}

AsyncSaveLoadEntry& AsyncSaveLoadEntry::operator=(AsyncSaveLoadEntry&& other) noexcept {
    // Without this test a self-move would release the entry's own buffer and lose its index.
    if (this != &other) {
        Release();
        name = std::move(other.name);
        bytes = std::move(other.bytes);
        buffer = std::exchange(other.buffer, -1);
        size = other.size;
        offset = other.offset;
    }
    return *this;
}

// The buffer is looked up again by index, as it may no longer exist. Setting -1 afterwards keeps a
// second call from lowering the count twice.
void AsyncSaveLoadEntry::Release() {
    IBuffer* held = Buffer_Get(buffer);
    if (held && held->inUseCount > 0) --held->inUseCount;
    buffer = -1;
}

ASYNC_SAVE_LOAD_REQ_CONTEXT::ASYNC_SAVE_LOAD_REQ_CONTEXT(AsyncSaveLoadEntries list, std::string group, bool save,
                                                         uint8_t startedWith)
    : HTTP_REQ_CONTEXT(nullptr, 0, AsyncSaveLoad_Process, nullptr, nullptr, false), entries(std::move(list)),
      groupName(std::move(group)), isSave(save), option(startedWith) {
    pollFn = AsyncSaveLoad_Worker;
}

namespace {
// The group's folder in the save folder; the names "." and ".." would be the save folder itself
// or lie outside it, and are refused (empty).
std::string GroupFolder(const std::string& group) {
    std::string folder = MapSavePath(group.c_str());
    return PathInsideSaveFolder(folder.c_str()) ? folder : std::string();
}

void SaveEntries(ASYNC_SAVE_LOAD_REQ_CONTEXT& request) {
    const std::string folder = GroupFolder(request.groupName);
    for (const AsyncSaveLoadEntry& entry : request.entries) {
        const std::string path = folder + "/" + entry.name;
        // An empty folder is tested first, because path would then be "/" and the name, outside
        // the save folder. A failure does not stop the remaining entries.
        if (folder.empty() || !SaveFile(path.c_str(), entry.bytes.get(), static_cast<size_t>(entry.size)))
            request.status = 0;
    }
}

// The group's file, else the bare file name: each from the save folder, else the program folder.
MemBlock FindLoad(const std::string& group, const std::string& name, size_t& length) {
    MemBlock bytes = ReadWholeFile(MapExistingPath((group + "/" + name).c_str()), length);
    // The move is needed: the conditional would otherwise copy bytes, which is a named object.
    return bytes ? std::move(bytes) : ReadWholeFile(MapExistingPath(name.c_str()), length);
}

void LoadEntries(ASYNC_SAVE_LOAD_REQ_CONTEXT& request) {
    for (const AsyncSaveLoadEntry& entry : request.entries) {
        size_t length = 0;
        const MemBlock bytes = FindLoad(request.groupName, entry.name, length);
        IBuffer* buffer = Buffer_Get(entry.buffer);
        // An empty file counts as loaded and leaves the buffer as it was; a missing file, a
        // missing buffer or a negative copy result fails.
        const bool copied =
            bytes && buffer &&
            (length == 0 || Buffer_CopyMemoryToBuffer(buffer, bytes.get(), static_cast<int64_t>(length), 0, entry.size,
                                                      entry.offset, true, false, false) >= 0);
        if (!copied) request.status = 0;
    }
}
} // namespace

int AsyncSaveLoad_Start(bool isSave, AsyncSaveLoadEntries entries, const std::string& groupName, uint8_t option) {
    if (!isSave) {
        int bundled = 0;
        for (const AsyncSaveLoadEntry& entry : entries) {
            DebugConsole->Output("LOAD: checking file %s\n", entry.name.c_str());
            if (FileExistsBundle(entry.name.c_str())) ++bundled;
        }
        const int count = static_cast<int>(entries.size());
        DebugConsole->Output("LOAD: numFiles %d, numBundleFiles %d\n", count, bundled);
        // Of three files, one or two in the bundle are refused; none or all three pass. On refusal
        // the entries die with the parameter, which gives back their buffer counts.
        if (bundled > 0 && bundled < count) {
            RaiseError("Do not mix buffer loads from bundle and savedata in one group.");
            return -1;
        }
    }
    return MemNew<ASYNC_SAVE_LOAD_REQ_CONTEXT>(std::move(entries), groupName, isSave, option)->id;
}

void AsyncSaveLoad_Worker(HTTP_REQ_CONTEXT* base) {
    auto& request = static_cast<ASYNC_SAVE_LOAD_REQ_CONTEXT&>(*base);
    // A further call after the work is done must not write or load the files again.
    if (request.state == kAsyncStateFinished) return;
    if (request.isSave)
        SaveEntries(request);
    else
        LoadEntries(request);
    // Set last, when status already holds the result of every entry.
    request.state = kAsyncStateFinished;
}

int AsyncSaveLoad_Process(HTTP_REQ_CONTEXT* base, void*, int* mapIndex) {
    const auto& request = static_cast<const ASYNC_SAVE_LOAD_REQ_CONTEXT&>(*base);
    const DsMapGroup values[] = {
        {"id", static_cast<double>(request.id), nullptr},
        {"status", static_cast<double>(request.status), nullptr},
        {"error", static_cast<double>(request.error), nullptr},
    };
    *mapIndex = DsMap_CreateWithValues(values, static_cast<int>(std::size(values)));
    return kOtherAsyncSaveLoad;
}
