#include "Platform/ProcessExit.h"

#include <unistd.h>

#include <cstdio>

void Process_FastExit(int code) {
    // The consoles append each line to their log files and close them again; what is left in a
    // buffer lies in the C streams.
    std::fflush(stdout);
    std::fflush(stderr);
    std::fflush(nullptr);
    _exit(code);
}
