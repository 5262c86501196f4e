/*
 * Lowers only the soft limit, which can be raised again without privilege, and ignores SIGXFSZ
 * first, so that no write meets the new limit with the signal still active.
 */
#include "Game/support/FailingWrites.h"

#include <stdexcept>

namespace tarn::test {

FailingWrites::FailingWrites(rlim_t bytes) {
    if (getrlimit(RLIMIT_FSIZE, &saved_) != 0) throw std::runtime_error("no file-size limit to read");
    savedSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &limited) != 0) throw std::runtime_error("the file-size limit cannot be set");
}

FailingWrites::~FailingWrites() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, savedSignal_);
}

} // namespace tarn::test
