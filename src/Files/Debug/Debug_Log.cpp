// What the link gathers between two status replies: tags, console text and frame rates.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Files/Base/Console.h"
#include "Files/Debug/Debug_Link.h"
#include "Files/Debug/Debug_Reply.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Runner/Runner_Text.h"
#include "Platform/MemoryManager.h"

namespace {
constexpr size_t kTagTextLimit = 512;
constexpr size_t kInitialTags = 64;

// What accumulates until a status reply takes it. The log has no terminator; logLength alone says
// how much of the block is text.
struct DebugGathered {
    std::vector<DebugTag> tags;
    bool tagsWarned = false;
    MemBlock log; // kDebugLogCapacity bytes, made on first use
    size_t logLength = 0;
    DebugFrameRates rates;
};

DebugGathered& Gathered() {
    static DebugGathered gathered;
    return gathered;
}
} // namespace

bool Debug_VersionTwo() {
    return Runner_Game().header.majorVersion >= 2;
}

DebugFrameRates& Debug_FrameRates() {
    return Gathered().rates;
}

void Debug_AddTag(uint16_t kind, const char* format, ...) {
    if (!Debug_IsConnected() || !Debug_VersionTwo() || Runner_Game().header.debugOff) return;
    DebugGathered& gathered = Gathered();
    if (gathered.tags.size() >= kDebugMaxTags) {
        // Warns once, then drops further tags silently until Debug_ClearTags resets the flag.
        if (!gathered.tagsWarned)
            ErrorConsole->Output(
                "Tag name array exceeds max length of %i per frame (reduce calls to debug_event)\n",
                kDebugMaxTags);
        gathered.tagsWarned = true;
        return;
    }
    char text[kTagTextLimit];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 511 characters and the terminator.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (gathered.tags.capacity() == 0) gathered.tags.reserve(kInitialTags);
    // The list takes over the copied block as a raw pointer; Debug_ClearTags frees it, so tags
    // must not be removed any other way.
    gathered.tags.push_back(DebugTag{kind, Text_Copy(text).release()});
}

// The pointer is good only until the next tag is added or the tags are cleared, as adding may move
// the array.
const DebugTag* Debug_Tags(int& count) {
    count = static_cast<int>(Gathered().tags.size());
    return Gathered().tags.data();
}

void Debug_ClearTags() {
    DebugGathered& gathered = Gathered();
    for (DebugTag& tag : gathered.tags)
        MemFree(tag.text);
    gathered.tags.clear();
    gathered.tagsWarned = false;
}

void Debug_AppendLogText(const char* text) {
    if (!text) return;
    DebugGathered& gathered = Gathered();
    if (!gathered.log) gathered.log = MemBlock(static_cast<uint8_t*>(MEM_ALLOC(kDebugLogCapacity, false)));
    const size_t length = std::strlen(text);
    // The limit is 32,766 characters: with 32,760 held, 6 more fit and 7 are dropped. A shorter
    // text can still be added after a dropped one.
    if (gathered.logLength + length > kDebugLogCapacity - 2) return;
    std::memcpy(gathered.log.get() + gathered.logLength, text, length);
    gathered.logLength += length;
}

void Debug_WriteLogText(IBuffer* buffer) {
    DebugGathered& gathered = Gathered();
    if (!gathered.log) {
        Debug_WriteString(buffer, "");
        return;
    }
    Debug_WriteString(
        buffer, std::string_view(reinterpret_cast<const char*>(gathered.log.get()), gathered.logLength));
    // Only the length is reset; the block is kept for the next text.
    gathered.logLength = 0;
}

// The log counts with its full capacity once it has been allocated, however little text it holds;
// a null reply counts as 0.
int64_t Debug_OwnBufferBytes(const IBuffer* reply) {
    return int64_t{65536} + (reply ? reply->Size() : 0) + (Gathered().log ? kDebugLogCapacity : 0);
}
