// Catches what the process writes to its standard output, or to its standard error when asked
// (C stdio and the file descriptor alike), for the life of a scope, through a temporary file.
#pragma once

#include <cstdio>
#include <string>

namespace tarn::test {

class StdoutCapture {
public:
    explicit StdoutCapture(int fd = 1);
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // Restores the stream and returns everything written to it since the capture began.
    std::string Finish();

private:
    std::FILE* file_;
    int fd_;
    int saved_ = -1;
};

} // namespace tarn::test
