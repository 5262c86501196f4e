// The open-file dialog runs its program with an argument vector and reads the chosen path; without a
// display every dialog counts as cancelled.
#include "Files/IO/Win32/LoadSave.h"

#include <gtest/gtest.h>

#include "support/StandInProgram.h"

namespace {

using tarn::test::TempFolder;

// A stand-in dialog program: prints its arguments one per line after the answer, or fails.
std::string FakeDialog(const TempFolder& folder, const char* body) {
    return tarn::test::WriteStandInProgram(folder, "dialog", body);
}

TEST(LoadSave, TheDialogAnswersWithTheFirstLineItPrints) {
    TempFolder folder;
    const std::string program = FakeDialog(folder, "echo /games/chosen.win; printf '%s\\n' \"$@\"");
    EXPECT_EQ(LoadSave_RunDialog(program.c_str(), {"--file-selection"}), "/games/chosen.win");
}

TEST(LoadSave, ArgumentsReachTheProgramUnchangedWithoutAShell) {
    TempFolder folder;
    const std::string program = FakeDialog(folder, "printf '%s' \"$1\"");
    const std::string tricky = "a \"b\"; echo c $(d) `e` *";
    EXPECT_EQ(LoadSave_RunDialog(program.c_str(), {tricky}), tricky);
}

TEST(LoadSave, ACancelledOrMissingDialogAnswersNone) {
    TempFolder folder;
    EXPECT_EQ(LoadSave_RunDialog(FakeDialog(folder, "exit 1").c_str(), {}), std::nullopt);
    EXPECT_EQ(LoadSave_RunDialog(FakeDialog(folder, "exit 0").c_str(), {}), std::nullopt)
        << "no path printed";
    EXPECT_EQ(LoadSave_RunDialog("/no/such/dialog", {}), std::nullopt);
}

TEST(LoadSave, WithoutADisplayTheGameFileDialogIsCancelled) {
    // The tests run with SDL's offscreen driver: there is no screen to show a dialog on.
    EXPECT_EQ(ChooseGameFile(), std::nullopt);
}

} // namespace
