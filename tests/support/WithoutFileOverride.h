// Runs code as if the tests were not root: on a thread of its own whose effective capabilities lack
// those that let root ignore file permissions (DAC override, DAC read search, file owner), so that a
// read-only folder refuses writes. Capabilities belong to a thread; the rest of the process keeps
// its own.
#pragma once

#include <functional>

namespace tarn::test {

void RunWithoutFileOverride(const std::function<void()>& body);

} // namespace tarn::test
