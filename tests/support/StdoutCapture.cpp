#include "support/StdoutCapture.h"

#include <unistd.h>

#include <stdexcept>

namespace tarn::test {

StdoutCapture::StdoutCapture() : file_(std::tmpfile()) {
    if (!file_) throw std::runtime_error("StdoutCapture: no temporary file");
    std::fflush(stdout);
    savedStdout_ = dup(STDOUT_FILENO);
    dup2(fileno(file_), STDOUT_FILENO);
}

StdoutCapture::~StdoutCapture() {
    Finish();
    std::fclose(file_);
}

std::string StdoutCapture::Finish() {
    if (savedStdout_ < 0) return {};
    std::fflush(stdout);
    dup2(savedStdout_, STDOUT_FILENO);
    close(savedStdout_);
    savedStdout_ = -1;
    std::string text;
    std::rewind(file_);
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file_)) > 0)
        text.append(chunk, got);
    return text;
}

} // namespace tarn::test
