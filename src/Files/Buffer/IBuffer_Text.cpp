// A buffer's range as base64 text and back, and its MD5 and SHA-1 digests as hex text.
#include <cstring>

#include "Files/Buffer/IBuffer.h"
#include "Files/Support/Support_Base64.h"
#include "Files/Support/Support_Digest.h"

namespace {
// The largest base64 text whose decoded block (n * 3 / 4 + 4 bytes) is still a buffer.
constexpr int64_t kLongestBase64 = (int64_t{kBufferMaxSize} - 4) / 3 * 4;

// Hands each piece of the digest range to `update`: a wrap buffer goes round from the offset as
// often as the size asks; any other kind hashes the clamped range.
template <typename Update>
void DigestRange(const IBuffer& buffer, int32_t offset, int32_t size, Update update) {
    const int64_t length = buffer.Size();
    int64_t left = size < 0 ? length : size;
    int64_t at = offset;
    if (buffer.Kind() == kBufferWrap) {
        at %= length;
        if (at < 0) at += length;
    } else {
        at = at < 0 ? 0 : (at >= length ? length - 1 : at);
        left = left < length - at ? left : length - at;
    }
    while (left > 0) {
        const int64_t n = left < length - at ? left : length - at;
        update(buffer.Data() + at, static_cast<size_t>(n));
        left -= n;
        at = 0;
    }
}
} // namespace

void IBuffer::Base64Encode(ScriptValue& out, int32_t offset, int32_t size) {
    ClampRange(offset, size);
    MemPtr<char> text(static_cast<char*>(
        MemAllocOrDie(Base64_EncodedSize(static_cast<size_t>(size)), __FILE__, __LINE__, false)));
    Base64_Encode(data_ + offset, static_cast<size_t>(size), text.get());
    SetStringValue(out, text.get());
}

bool IBuffer::Base64Decode(const char* text, int32_t destinationOffset, int32_t size) {
    if (!text) return false;
    const int64_t n = static_cast<int64_t>(std::strlen(text));
    if (n > kLongestBase64) return false;
    const int64_t blockSize = n * 3 / 4 + 4; // the decoded bytes and at least four zero bytes
    const MemBlock block(static_cast<uint8_t*>(MemAllocOrDie(static_cast<size_t>(blockSize), __FILE__, __LINE__, true)));
    Base64_Decode(text, static_cast<int>(blockSize), block.get(), false);
    return InsertBytes(block.get(), blockSize, 0, size, destinationOffset);
}

void IBuffer::MD5(ScriptValue& out, int32_t offset, int32_t size) {
    if (size_ <= 0) return;
    MD5Context context;
    MD5_Init(context);
    DigestRange(*this, offset, size, [&context](const uint8_t* bytes, size_t n) { MD5_Update(context, bytes, n); });
    MD5_Final(context);
    char text[kMD5TextSize];
    MD5_HexText(context, text);
    SetStringValue(out, text);
}

void IBuffer::SHA1(ScriptValue& out, int32_t offset, int32_t size) {
    if (size_ <= 0) return;
    SHA1Context context;
    SHA1_Reset(context);
    DigestRange(*this, offset, size, [&context](const uint8_t* bytes, size_t n) { SHA1_Input(context, bytes, n); });
    SHA1_Result(context);
    char text[kSHA1TextSize];
    SHA1_HexText(context, text);
    SetStringValue(out, text);
}
