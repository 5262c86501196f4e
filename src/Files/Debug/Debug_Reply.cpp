/*
 * Frames and fills a reply in a buffer whose write position marks the packet's end. Beginning a
 * packet rewinds to 0, writers append, and the size at offset 4 is patched last, so packets cannot
 * be nested in one buffer.
 */
#include "Files/Debug/Debug_Reply.h"

#include <cstring>

void Debug_WriteString(IBuffer* buffer, std::string_view text) {
    // The length counts the NUL: "ab" becomes 3, then three bytes, 7 in all. Both paths below must
    // produce the same bytes.
    const auto length = static_cast<uint32_t>(text.size() + 1);
    if (uint8_t* at = buffer->TakeRoom(4 + size_t{length})) {
        LittleEndian_Store(at, length);
        std::memcpy(at + 4, text.data(), text.size());
        at[4 + text.size()] = 0;
        return;
    }
    Debug_WriteU32(buffer, length);
    buffer->WriteBytes(text.data(), 1, text.size());
    const char nul = '\0';
    buffer->WriteBytes(&nul, 1, 1);
}

void Debug_WriteString(IBuffer* buffer, const char* text) {
    Debug_WriteString(buffer, std::string_view(text ? text : "<null>"));
}

void Debug_WriteBytes(IBuffer* buffer, const uint8_t* bytes, uint32_t n) {
    Debug_WriteU32(buffer, n);
    buffer->WriteBytes(bytes, 1, n);
    static constexpr uint8_t kZeros[4] = {};
    // The outer remainder turns a padding of 4 into 0: n = 5 adds 3 bytes, n = 8 adds none.
    buffer->WriteBytes(kZeros, 1, (4 - n % 4) % 4);
}

DebugPatchedCount::DebugPatchedCount(IBuffer* buffer) : buffer_(buffer), at_(buffer->Position()) {
    Debug_WriteU32(buffer, 0);
}

void DebugPatchedCount::Patch(uint32_t count) const {
    const int32_t end = buffer_->Position();
    buffer_->Seek(0, at_);
    Debug_WriteU32(buffer_, count);
    // Without returning to the end, the next write would land on the items just counted.
    buffer_->Seek(0, end);
}

void Debug_BeginPacket(IBuffer* buffer, int32_t command) {
    buffer->Seek(0, 0);
    Debug_WriteU32(buffer, kDebugReplyMagic);
    Debug_WriteU32(buffer, 0);
    if (command >= 0) Debug_WriteU32(buffer, static_cast<uint32_t>(command));
}

void Debug_EndPacket(IBuffer* buffer) {
    const int32_t end = buffer->Position();
    buffer->Seek(0, 4);
    Debug_WriteU32(buffer, static_cast<uint32_t>(end));
    buffer->Seek(0, end);
}
