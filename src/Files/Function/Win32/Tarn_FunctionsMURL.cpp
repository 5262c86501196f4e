// URLs reach the desktop's opener as its one argument; game text never passes through a shell.
#include <strings.h>

#include <cstring>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Win32/Tarn_FunctionsM.h"
#include "Files/Support/Win32/Support_FileM.h"

namespace {
// The size test keeps url[n] inside the text. The ':' must follow at once, so "https:" does not
// pass as "http".
bool HasScheme(const std::string& url, const char* scheme) {
    const size_t n = std::strlen(scheme);
    return url.size() > n && strncasecmp(url.c_str(), scheme, n) == 0 && url[n] == ':';
}

// The schemes handed on, no control characters, at most the longest URL.
bool Openable(const std::string& url, bool fileForm) {
    const bool scheme = fileForm
                            ? url.compare(0, 6, "file:/") == 0
                            : HasScheme(url, "http") || HasScheme(url, "https") || HasScheme(url, "mailto");
    if (!scheme) return false;
    size_t characters = 0;
    for (const char c : url) {
        // Plain char may be signed; uncast, the bytes of UTF-8 text from 0x80 up would be negative
        // and be refused as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
        // UTF-8 continuation bytes are not counted, so a two-byte letter is one character towards
        // the limit.
        characters += (byte & 0xC0) != 0x80;
    }
    return characters <= kOpenURLMaxCharacters;
}

int Fail(const char* line) {
    ErrorConsole->Output("%s", line);
    ShowRuntimeError("Could not launch openUrl", false);
    return 1;
}
} // namespace

std::string OpenURL_Normalise(const char* url) {
    std::string text(url);
    for (char& c : text)
        if (c == '\\') c = '/';
    size_t at = 0;
    while ((at = text.find("//", at)) != std::string::npos) {
        if (at > 0 && text[at - 1] == ':')
            ++at;
        else
            text.erase(at, 1);
    }
    return text;
}

int OpenURL(const char* url, bool fileForm) {
    const std::string text = OpenURL_Normalise(url);
    if (!Openable(text, fileForm)) return Fail("OpenURL: Failed to identify registry key.\n");
    if (!File_ShellExecute(text.c_str(), nullptr, nullptr)) return Fail("OpenURL: ShellExecute failed.\n");
    return 0;
}
