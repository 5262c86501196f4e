#include "Files/Support/Support_DsSecure.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Files/Support/Support_Digest.h"
#include "Files/Support/Win32/Support_MachineM.h"

namespace {
// The digest of the text with its terminating NUL.
SHA1Context DigestOf(const std::string& text) {
    SHA1Context context;
    SHA1_Reset(context);
    SHA1_Input(context, text.c_str(), text.size() + 1);
    SHA1_Result(context);
    return context;
}
} // namespace

std::string DsMapSecure_MakeSignature() {
    const std::string id = GetMachineGuid();
    std::string reversed(id.rbegin(), id.rend());
    const SHA1Context a = DigestOf("tarn machine-bound map A:" + id);
    const SHA1Context b = DigestOf("tarn machine-bound map B:" + reversed + ":" + std::to_string(id.size()));
    char signature[kDsSecureSignatureLength + 1];
    for (int i = 0; i < 5; ++i)
        std::snprintf(signature + 16 * i, 17, "%08x%08x", a.digest[i], b.digest[i]);
    return std::string(signature, kDsSecureSignatureLength);
}

bool DsMapSecure_CheckSignature(const char* stored) {
    return stored && std::memcmp(stored, DsMapSecure_MakeSignature().data(), kDsSecureSignatureLength) == 0;
}
