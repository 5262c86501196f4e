// The process around a test: environment variables set for a scope, files that started programs
// write later, and ended children that nobody waited for.
#pragma once

#include <optional>
#include <string>

namespace tarn::test {

// Sets an environment variable for the scope (null: unset), restoring it afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

// The file once it exists (programs started without waiting write it later); none after 5 s.
std::optional<std::string> AwaitFile(const std::string& path);

// Children of this process that have ended and were never waited for.
int Zombies();

} // namespace tarn::test
