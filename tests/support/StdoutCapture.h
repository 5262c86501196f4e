// Catches what the process writes to its standard output (C stdio and the file descriptor alike)
// for the life of a scope, through a temporary file.
#pragma once

#include <cstdio>
#include <string>

namespace tarn::test {

class StdoutCapture {
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // Restores the standard output and returns everything written since the capture began.
    std::string Finish();

private:
    std::FILE* file_;
    int savedStdout_ = -1;
};

} // namespace tarn::test
