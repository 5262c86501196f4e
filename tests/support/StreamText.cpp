/*
 * Converts streams to and from hex text through CStream's own conversion, so both stream kinds
 * compare in one format.
 */
#include "support/StreamText.h"

#include "Platform/MemoryManager.h"

namespace tarn::test {

std::string HexText(CStream& stream) {
    char* text = nullptr;
    stream.ConvertToHex(&text);
    std::string hex = text ? text : "";
    MemFree(text);
    return hex;
}

std::string HexText(const CodeByteStream& stream) {
    CStream copy;
    // Writing leaves the position at the end, so the hex covers every byte.
    copy.Write(stream.Data(), static_cast<uint32_t>(stream.Size()));
    return HexText(copy);
}

CodeByteStream FieldStreamFromHex(const char* hex) {
    CStream bytes;
    bytes.ConvertFromHex(hex);
    return CodeByteStream(bytes.GetData(), static_cast<size_t>(bytes.GetSize()));
}

} // namespace tarn::test
