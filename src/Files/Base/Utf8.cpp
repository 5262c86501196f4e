#include "Files/Base/Utf8.h"

#include <cstring>

namespace {
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}
} // namespace

const char* Utf8_FindLastOfTwo(const char* text, char a, char b) {
    if (!text) return nullptr;
    const char* at = text + std::strlen(text);
    while (at > text) {
        --at;
        while (at > text && IsContinuation(static_cast<unsigned char>(*at)))
            --at;
        if (*at == a || *at == b) return at;
    }
    return nullptr;
}
