/*
 * Points a file descriptor at a temporary file, then puts it back and reads the file. The
 * destructor calls Finish too, so the stream is restored even when a test leaves early.
 */
#include "support/StdoutCapture.h"

#include <unistd.h>

#include <stdexcept>

namespace tarn::test {

namespace {
std::FILE* StreamOf(int fd) {
    return fd == STDERR_FILENO ? stderr : stdout;
}
} // namespace

StdoutCapture::StdoutCapture(int fd) : file_(std::tmpfile()), fd_(fd) {
    if (!file_) throw std::runtime_error("StdoutCapture: no temporary file");
    // Text buffered earlier goes to the old target, not into the capture.
    std::fflush(StreamOf(fd_));
    saved_ = dup(fd_);
    dup2(fileno(file_), fd_);
}

StdoutCapture::~StdoutCapture() {
    Finish();
    std::fclose(file_);
}

std::string StdoutCapture::Finish() {
    // A negative saved_ marks a finished capture; further calls return nothing.
    if (saved_ < 0) return {};
    std::fflush(StreamOf(fd_));
    dup2(saved_, fd_);
    close(saved_);
    saved_ = -1;
    std::string text;
    std::rewind(file_);
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file_)) > 0)
        text.append(chunk, got);
    return text;
}

} // namespace tarn::test
