// Writing debugger replies into a client's reply buffer (a grow buffer of alignment 1): typed
// little-endian fields, the link's strings, counts patched in place, and the packet frame (magic,
// total size written last, command).
#pragma once

#include <cstdint>
#include <string_view>

#include "Files/Buffer/IBuffer.h"
#include "Files/Support/Support_LittleEndian.h"

inline constexpr uint32_t kDebugReplyMagic = 0xBE11C0DE;

// Stored in place while the reply has room (the common case), else written through the buffer.
template <typename T>
inline void Debug_Write(IBuffer* buffer, T value) {
    if (uint8_t* at = buffer->TakeRoom(sizeof value)) {
        LittleEndian_Store(at, value);
        return;
    }
    uint8_t bytes[sizeof value];
    LittleEndian_Store(bytes, value);
    buffer->WriteBytes(bytes, 1, sizeof bytes);
}
inline void Debug_WriteU32(IBuffer* buffer, uint32_t value) {
    Debug_Write(buffer, value);
}
inline void Debug_WriteU64(IBuffer* buffer, uint64_t value) {
    Debug_Write(buffer, value);
}
// u32 length with the NUL, the text and its NUL; a null text is "<null>".
void Debug_WriteString(IBuffer* buffer, const char* text);
void Debug_WriteString(IBuffer* buffer, std::string_view text);
// u32 n, the n bytes, zero bytes up to a multiple of 4.
void Debug_WriteBytes(IBuffer* buffer, const uint8_t* bytes, uint32_t n);

// A u32 count written as 0 now and overwritten by Patch once the items are written.
class DebugPatchedCount {
public:
    explicit DebugPatchedCount(IBuffer* buffer);
    void Patch(uint32_t count) const;

private:
    IBuffer* buffer_;
    int32_t at_;
};

// The packet frame: the magic and a size word at the buffer's start (the size patched by End),
// then the command word unless it is negative.
void Debug_BeginPacket(IBuffer* buffer, int32_t command);
// Patches the total size; the packet's bytes are the buffer's first Position() bytes.
void Debug_EndPacket(IBuffer* buffer);
