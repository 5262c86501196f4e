/*
 * Gives the Steam tests a defined start and end: the fixture saves the process-wide locations and
 * app id, points the glue at an empty temporary folder, and puts both back when it is destroyed.
 * Starts that are meant to fail run in a forked child, whose exit status carries its expectations
 * back to the parent. A test sets the fake's answers between Fake and Start, because Fake resets
 * the control block.
 */
#include "SteamFixture.h"

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "Files/Function/Function_Builtin.h"
#include "Files/Runner/Runner_Game.h"

namespace tarn::test {

void InChild(const std::function<void()>& body) {
    // Flushed before the fork, or text still buffered would be copied into the child and written
    // twice.
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        body();
        std::fflush(nullptr);
        // _exit skips the exit handlers and static destructors copied from the parent.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed: its output is above";
}

std::string VariantFolder(const char* variant) {
    return std::string(TARN_TEST_STEAM_DIR) + "/" + variant;
}

FakeSteamControl& Fake(const char* variant) {
    void* library = dlopen((VariantFolder(variant) + "/libsteam_api.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(library, nullptr) << dlerror();
    auto* control = reinterpret_cast<FakeSteamControl* (*)()>(dlsym(library, "FakeSteam_Control"));
    FakeSteamControl& fake = *control();
    fake.Reset();
    return fake;
}

std::vector<std::string> Without(std::vector<std::string> lines) {
    for (std::string& line : lines)
        if (!line.empty() && line.back() == '\n') line.pop_back();
    return lines;
}

SteamFixture::SteamFixture() : savedLocations_(Steam_Locations()), savedAppId_(Runner_Game().header.steamAppId) {
    Function_Free();
    // No library anywhere until a test names a variant.
    Steam_Locations() = SteamLocations{folder.Name(), false, folder.Name()};
}

SteamFixture::~SteamFixture() {
    Steam_Shutdown();
    Function_Free();
    Steam_Locations() = savedLocations_;
    Runner_Game().header.steamAppId = savedAppId_;
}

void SteamFixture::Start(int32_t appId, const char* variant) {
    Runner_Game().header.steamAppId = appId;
    if (variant) Steam_Locations().libraryFolder = VariantFolder(variant);
    InitSteamFunctions();
}

bool SteamFixture::Logged(const std::string& line) const {
    const std::vector<std::string> lines = Log();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

double SteamFixture::Real(const char* name, std::initializer_list<double> arguments) {
    std::vector<ScriptValue> values;
    for (const double a : arguments)
        values.push_back(MakeReal(a));
    const ScriptValue result = CallBuiltinNamed(name, values);
    // NaN equals nothing, so an answer of another kind fails whatever number the test compares it
    // with.
    return result.Kind() == VALUE_REAL ? result.real : std::nan("");
}

} // namespace tarn::test
