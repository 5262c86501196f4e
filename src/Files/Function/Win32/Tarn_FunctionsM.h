// The host's answers behind the device services' queries, on Linux: the kernel's version, the POSIX
// locale's language and territory, the network interfaces, and the desktop's opener for URLs (the
// machine id is Support_MachineM's). Main thread.
#pragma once

#include <string>

// The kernel release: major x 65536 + minor; -1 when it cannot be read.
double OS_GetVersion();
// The user's language as the two- or three-letter code of the language table, "--" for none.
const char* OS_GetLanguage();
// The user's territory ("BR"), "" without one.
std::string OS_GetRegion();
// An interface is up, running, not the loopback and has an address.
bool OS_IsNetworkConnected();

// The longest URL handed on, in characters.
inline constexpr size_t kOpenURLMaxCharacters = 1024;
// Opens the URL with the desktop's opener: backslashes become slashes and doubled slashes are made
// single, except the pair after a scheme's ':'. Only http, https and mailto URLs, and the runner's own
// "file:/" form of a found file (fileForm), without control characters, are handed on, as the opener's
// one argument (no shell). 0 on success; 1 after an "OpenURL:" line on the error console and the
// runtime error "Could not launch openUrl".
int OpenURL(const char* url, bool fileForm = false);
// The slash normalisation of OpenURL.
std::string OpenURL_Normalise(const char* url);
