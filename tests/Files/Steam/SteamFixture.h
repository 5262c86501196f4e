// What the Steam glue's tests share: the fake library's control block, a child process for the
// starts that set the failure latch, and a fixture that starts the glue on a variant of the fake
// with its log captured.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "FakeSteam/FakeSteam.h"
#include "Files/Base/Console.h"
#include "Files/Steam/Steam_Main.h"
#include "support/BuiltinCall.h"
#include "support/CapturingConsole.h"
#include "support/TempFolder.h"

namespace tarn::test {

// Runs the body in a child process and expects it to end without a failure.
void InChild(const std::function<void()>& body);
// The folder of a variant of the fake: "complete", "missing" or "nomarker".
std::string VariantFolder(const char* variant);
// The fake's control block: the test loads the same library the glue will load (its own handle
// keeps it loaded after the glue's unloading), and starts it afresh.
FakeSteamControl& Fake(const char* variant);
// The lines without their line ends.
std::vector<std::string> Without(std::vector<std::string> lines);

class SteamFixture : public ::testing::Test {
protected:
    SteamFixture();
    ~SteamFixture() override;
    // Starts with the app id and the library variant.
    void Start(int32_t appId, const char* variant);
    std::vector<std::string> Log() const { return Without(log.Lines()); }
    bool Logged(const std::string& line) const;
    static double Real(const char* name, std::initializer_list<double> arguments = {});
    static double WithText(const char* name, const char* text) { return CallNamed(name, {text}).Real(); }

    TempFolder folder;
    CapturingConsole log;
    ScopedConsole logScope{ErrorConsole, log};

private:
    SteamLocations savedLocations_;
    int32_t savedAppId_;
};

} // namespace tarn::test
