// What the OpenGL driver says of itself, in the shape of an adapter identifier.
#include <SDL2/SDL_video.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Shim/D3D9/D3D9.h"
#include "Shim/D3D9/GLFunctions.h"

namespace {
D3D9_IdentifierDigest g_digest = nullptr;

// Up to four dot-separated numbers from p; the count read.
int ReadFields(const char* p, unsigned long fields[4]) {
    int n = 0;
    while (n < 4 && std::isdigit(static_cast<unsigned char>(*p))) {
        char* end = nullptr;
        fields[n++] = std::strtoul(p, &end, 10);
        p = end;
        // A number not followed by a dot ends the run, so "4.6 (" yields two fields and the rest
        // keep their zeros.
        if (*p != '.') break;
        ++p;
    }
    return n;
}

// A missing function or a null answer becomes "", so callers can scan or join the text unchecked.
const char* GLText(GLenum name) {
    const GLubyte* text = GL().GetString ? GL().GetString(name) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}
} // namespace

void D3D9_SetIdentifierDigest(D3D9_IdentifierDigest digest) {
    g_digest = digest;
}

LARGE_INTEGER D3D9_DriverVersion(const char* glVersion) {
    unsigned long fields[4] = {};
    const char* vendorPart = std::strchr(glVersion, ' ');
    bool found = false;
    // The search starts at the first space, which skips the leading version. A text without a
    // space, such as "4.6.0", falls through to the line below and gives 4.6.0.0.
    for (const char* p = vendorPart; p && *p && !found; ++p)
        found = std::isdigit(static_cast<unsigned char>(*p)) && ReadFields(p, fields) > 0;
    if (!found) ReadFields(glVersion, fields);
    WORD packed[4];
    // Clamped before narrowing: 70000 becomes 65535, where a bare cast would wrap to 4464.
    for (int i = 0; i < 4; ++i)
        packed[i] = static_cast<WORD>(fields[i] > 0xFFFF ? 0xFFFF : fields[i]);
    return {static_cast<DWORD>(packed[2]) << 16 | packed[3],
            static_cast<LONG>(static_cast<DWORD>(packed[0]) << 16 | packed[1])};
}

void D3D9_FillDriverIdentity(D3DADAPTER_IDENTIFIER9& id) {
    id.DriverVersion = {};
    id.DeviceIdentifier = {};
    // Both fields are already cleared, so leaving here or at the digest check keeps zeros in
    // whatever was not filled.
    if (!SDL_GL_GetCurrentContext() || !GL().GetString) return;
    id.DriverVersion = D3D9_DriverVersion(GLText(GL_VERSION));
    if (!g_digest) return;
    // The vendor and the renderer, a NUL between them so that no two pairs run together alike.
    std::string texts = GLText(GL_VENDOR);
    texts += '\0';
    texts += GLText(GL_RENDERER);
    uint8_t digest[16];
    g_digest(texts.data(), texts.size(), digest);
    GUID& guid = id.DeviceIdentifier;
    // The first byte is the most significant, so 12 34 56 78 gives 0x12345678 on a host of either
    // byte order.
    guid.Data1 = static_cast<DWORD>(digest[0]) << 24 | digest[1] << 16 | digest[2] << 8 | digest[3];
    guid.Data2 = static_cast<WORD>(digest[4] << 8 | digest[5]);
    guid.Data3 = static_cast<WORD>(digest[6] << 8 | digest[7]);
    std::memcpy(guid.Data4, digest + 8, 8);
}
