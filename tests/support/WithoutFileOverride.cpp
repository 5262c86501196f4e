/*
 * Drops three capabilities from a new thread's effective set, runs the body there and joins the
 * thread before returning.
 */
#include "support/WithoutFileOverride.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <thread>

namespace tarn::test {

namespace {
bool DropFileOverride() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    // Each data element holds 32 capabilities, one bit each.
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        data[capability / 32].effective &= ~(1u << (capability % 32));
    return syscall(SYS_capset, &header, data) == 0;
}
} // namespace

void RunWithoutFileOverride(const std::function<void()>& body) {
    std::thread([&body] {
        // A failed assertion returns from the lambda, so the body runs only without the
        // capabilities.
        ASSERT_TRUE(DropFileOverride());
        body();
    }).join();
}

} // namespace tarn::test
