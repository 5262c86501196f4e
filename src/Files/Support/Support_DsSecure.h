// The signature of machine-bound map files: it binds a saved map to the machine that wrote it. It
// is not integrity or secrecy: it covers only the machine's identifier, not the map's payload, and
// anyone on the machine can make it.
//
// Two SHA-1 digests, A and B, each over a text derived from the machine identifier together with
// the text's terminating NUL; the 80 characters hold, for word i = 0 to 4, word i of A and then word
// i of B as 8 lower-case hex digits each. The texts are
//     A: "tarn machine-bound map A:" + identifier
//     B: "tarn machine-bound map B:" + the identifier reversed + ":" + its length in decimal
// (these constants are this runner's own: data signed with other texts does not load). The
// identifier itself is never written.
#pragma once

#include <string>

inline constexpr size_t kDsSecureSignatureLength = 80;

// This machine's signature.
std::string DsMapSecure_MakeSignature();
// True when the first 80 characters of the stored data are this machine's signature.
bool DsMapSecure_CheckSignature(const char* stored);
