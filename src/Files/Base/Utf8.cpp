#include "Files/Base/Utf8.h"

#include <cstring>

namespace {
// The next continuation byte's 6 bits, 0 at the terminating 0 (which text stays on).
uint16_t Continuation(const char*& text) {
    const auto byte = static_cast<unsigned char>(*text);
    if (byte == 0) return 0;
    ++text;
    return byte & 0x3F;
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}
} // namespace

uint16_t Utf8_DecodeChar(const char*& text) {
    const auto lead = static_cast<unsigned char>(*text);
    if (lead == 0) return 0;
    ++text;
    if (lead < 0x80) return lead;
    if (lead & 0x20) {
        const uint16_t second = Continuation(text);
        return static_cast<uint16_t>((lead & 0x0F) << 12 | second << 6 | Continuation(text));
    }
    return static_cast<uint16_t>((lead & 0x1F) << 6 | Continuation(text));
}

void Utf8_EncodeChar(char*& out, uint32_t code) {
    code &= 0xFFFF;
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | code >> 6);
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xE0 | code >> 12);
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
}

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
