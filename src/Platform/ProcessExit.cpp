#include "Platform/ProcessExit.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

void Process_FastExit(int code) {
    // The consoles append each line to their log files and close them again; what is left in a
    // buffer lies in the C streams.
    std::fflush(stdout);
    std::fflush(stderr);
    std::fflush(nullptr);
    _exit(code);
}

void Process_WriteRaw(int fd, const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t done = write(fd, text, left);
        if (done <= 0) return;
        text += done;
        left -= static_cast<size_t>(done);
    }
}
