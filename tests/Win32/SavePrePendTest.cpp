/*
 * Checks the save folder path that GetSavePrePend works out from the game's header and the
 * environment, and the path that Win32_SetSavePrePend puts in its place. The fixture fixes HOME,
 * unsets both XDG variables and names a game, so the expected paths don't depend on the machine.
 * The path is kept between calls, so a test that changes the environment or the header must empty
 * it through Use before it asks again.
 */
#include "Win32/SavePrePend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "Files/Runner/Runner_Game.h"
#include "support/CapturingConsole.h"

namespace {

// Sets an environment variable for the life of the object (none: unset), then restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the variable changes, because the pointer from getenv may
        // not survive setenv. No value and an empty value stay distinct.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class SavePrePend : public ::testing::Test {
protected:
    SavePrePend() { Use("Game", 0); }
    ~SavePrePend() override {
        Win32_SetSavePrePend("");
        Runner_Game().header = GameHeader{};
    }
    static void Use(const char* name, uint32_t flags) {
        Win32_SetSavePrePend("");
        Runner_Game().header.gameName = name;
        Runner_Game().header.flags = flags;
    }
    ScopedEnv home_{"HOME", "/home/player"};
    ScopedEnv data_{"XDG_DATA_HOME", nullptr};
    ScopedEnv config_{"XDG_CONFIG_HOME", nullptr};
};

TEST_F(SavePrePend, LiesInTheLocalDataFolderOrTheConfigFolderWhenTheGameAsks) {
    tarn::test::CapturedConsoles console;
    EXPECT_EQ(GetSavePrePend(), "/home/player/.local/share/Game/");
    EXPECT_TRUE(console.debug.Contains("SavePrePend = /home/player/.local/share/Game/\n"));
    Use("Game", 0x2000);
    EXPECT_EQ(GetSavePrePend(), "/home/player/.config/Game/");
    // These two shadow the fixture's unset variables until the test ends. One base ends in a slash
    // and the other doesn't, yet both paths must have exactly one before the game name.
    ScopedEnv data("XDG_DATA_HOME", "/xdg/data/");
    ScopedEnv config("XDG_CONFIG_HOME", "/xdg/config");
    Use("Game", 0);
    EXPECT_EQ(GetSavePrePend(), "/xdg/data/Game/");
    Use("Game", 0x2000);
    EXPECT_EQ(GetSavePrePend(), "/xdg/config/Game/");
}

TEST_F(SavePrePend, ARelativeBaseFolderIsIgnored) {
    ScopedEnv data("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(GetSavePrePend(), "/home/player/.local/share/Game/");
}

TEST_F(SavePrePend, IsKeptUntilAGameSwitchChangesIt) {
    EXPECT_EQ(GetSavePrePend(), "/home/player/.local/share/Game/");
    // Use is not called here, so the changed variable must have no effect on the kept path.
    ScopedEnv data("XDG_DATA_HOME", "/elsewhere");
    EXPECT_EQ(GetSavePrePend(), "/home/player/.local/share/Game/");
    Win32_SetSavePrePend("/switched/Other/");
    EXPECT_EQ(GetSavePrePend(), "/switched/Other/");
}

TEST_F(SavePrePend, IsEmptyWithoutAGameNameOrForANameThatIsNoFolderName) {
    tarn::test::CapturedConsoles console;
    for (const char* name : {"", ".", "..", "../escape", "a/b"}) {
        Use(name, 0);
        EXPECT_EQ(GetSavePrePend(), "") << name;
    }
    EXPECT_TRUE(console.error.Contains("The game name ../escape is not a folder name: no save folder\n"));
}

} // namespace
