// Waits on the real clock, polling every millisecond, until a condition that another thread makes
// true holds: true when it did within the time limit.
#pragma once

#include <chrono>
#include <thread>

namespace tarn::test {

template <typename Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace tarn::test
