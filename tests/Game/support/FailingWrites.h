// Within its scope every file write of the process that goes past a few bytes fails, whoever runs
// the tests (root ignores permission bits, not the process's file-size limit): a replacing write
// fails on its temporary file and leaves the old file as it was. SIGXFSZ is ignored meanwhile, so
// the write reports EFBIG instead of ending the process. Keep the scope short: it holds for every
// thread.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace tarn::test {

class FailingWrites {
public:
    // Files may grow to `bytes` at most.
    explicit FailingWrites(rlim_t bytes = 16);
    ~FailingWrites();
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

private:
    rlimit saved_{};
    void (*savedSignal_)(int) = nullptr;
};

} // namespace tarn::test
