#include "Files/Support/Support_Various.h"

#include <atomic>
#include <cstdlib>

#include "Files/Base/StringHelpers.h"

namespace {
constinit std::atomic<bool> g_newerFormat{false};

// UTF-8 continuation bytes (10xxxxxx) do not start a character.
bool StartsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

int CountCharacters(const char* text) {
    int count = 0;
    for (const char* p = text; *p; ++p)
        count += StartsCharacter(*p);
    return count;
}
} // namespace

char* Env_GetVariable(const char* name) {
    if (!name) return nullptr;
    return StringDuplicate(std::getenv(name));
}

void String_SetNewerFormat(bool newer) {
    g_newerFormat.store(newer, std::memory_order_relaxed);
}

bool String_GetNewerFormat() {
    return g_newerFormat.load(std::memory_order_relaxed);
}

int String_HashToNewline(char* text) {
    if (!text) return 0;
    if (String_GetNewerFormat()) return CountCharacters(text);
    char* out = text;
    for (const char* in = text; *in; ++in) {
        if (*in != '#')
            *out++ = *in;
        else if (out > text && out[-1] == '\\')
            out[-1] = '#';
        else
            *out++ = '\r';
    }
    *out = '\0';
    return CountCharacters(text);
}
