/*
 * Copies environment values and rewrites '#' line breaks, governed by one process-wide format flag
 * that starts off.
 */
#include "Files/Support/Support_Various.h"

#include <atomic>
#include <cstdlib>

#include "Files/Base/StringHelpers.h"
#include "Files/Base/Utf8.h"

namespace {
constinit std::atomic<bool> g_newerFormat{false};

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
    if (String_GetNewerFormat()) return Utf8_Length(text);
    char* out = text;
    // `out` never gets ahead of `in`, so each byte is read before it can be overwritten. The six
    // characters a\#b#c become five: a, '#', b, a carriage return, c.
    for (const char* in = text; *in; ++in) {
        if (*in != '#')
            *out++ = *in;
        else if (out > text && out[-1] == '\\')
            out[-1] = '#';
        else
            *out++ = '\r';
    }
    *out = '\0';
    return Utf8_Length(text);
}
