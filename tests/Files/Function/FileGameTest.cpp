// A builder-made game whose compiled step code uses the file builtins, run in process with its save
// folder under XDG_DATA_HOME and its data file in a program folder of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_File.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Run/Run_Step.h"
#include "Files/Runner/Runner_Game.h"
#include "Win32/SavePrePend.h"
#include "support/BuiltinCall.h"
#include "support/ErrorCapture.h"
#include "support/EventGame.h"
#include "support/GameFolders.h"
#include "support/TempFolder.h"

namespace {
namespace fs = std::filesystem;
using tarn::test::ErrorCapture;
using tarn::test::EventGame;
using tarn::test::GameFolders;
using tarn::test::TempFolder;

// Passes the step's own instance through to the builtin and hands the result back as text, so
// callers parse handles with std::stod and compare flags with strings such as "0".
std::string Call(CInstance* self, const char* name, std::initializer_list<tarn::test::BuiltinArgument> arguments) {
    return tarn::test::CallBuiltinByName(name, arguments, self);
}

// Takes a snapshot that can be compared with ==: regular files at any depth, each with its bytes.
// The sort is needed because directory iteration has no fixed order. A file that cannot be read
// counts as empty.
std::vector<std::pair<std::string, std::string>> FolderContents(const fs::path& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.emplace_back(entry.path().string(), GameFolders::Read(entry.path().string()).value_or(""));
    std::sort(files.begin(), files.end());
    return files;
}

TEST(FileGame, CompiledCodeWritesAppendsFindsRenamesAndDeletesInTheSaveFolder) {
    TempFolder program;
    TempFolder dataHome;
    TempFolder elsewhere;
    program.Write("game.win", "data");
    program.Write("scores.txt", "shipped 1\r\n");
    program.Write("levels/one.txt", "level\r\n");
    const auto shipped = FolderContents(program.Path());
    const char* oldDataHome = std::getenv("XDG_DATA_HOME");
    // The value is copied before setenv, which may invalidate the pointer getenv returned. From
    // here on the pointer serves just to tell a variable that was unset, null, from one that was
    // set.
    const std::string savedDataHome = oldDataHome ? oldDataHome : "";
    setenv("XDG_DATA_HOME", dataHome.Path().c_str(), 1);
    const fs::path savedCurrent = fs::current_path();
    fs::current_path(elsewhere.Path()); // names are taken relative to the game's folder all the same

    // Declared outside the block so that it outlives the game, whose step code holds a reference
    // to it.
    std::vector<std::string> seen;
    {
        EventGame game;
        ErrorCapture errors;
        const int step = game.Code("step", [&seen](CInstance* self, CInstance*, ScriptValue&, int, ScriptValue**) {
            const auto note = [&seen](const std::string& text) { seen.push_back(text); };
            const std::string notes = Call(self, "file_text_open_write", {"notes.txt"});
            // The bare newline inside the string reaches the file as a carriage return and line
            // feed, as the expected journal.txt below shows.
            Call(self, "file_text_write_string", {std::stod(notes), "first line\nsecond"});
            Call(self, "file_text_writeln", {std::stod(notes)});
            Call(self, "file_text_close", {std::stod(notes)});
            // scores.txt exists just in the program folder at this point. Appending starts from
            // its shipped text, so reading back gives "shipped 1" and then "42 ", while the
            // shipped file keeps its bytes.
            const std::string scores = Call(self, "file_text_open_append", {"scores.txt"});
            Call(self, "file_text_write_real", {std::stod(scores), 42.0});
            Call(self, "file_text_writeln", {std::stod(scores)});
            Call(self, "file_text_close", {std::stod(scores)});
            for (const char* name : {"notes.txt", "scores.txt"}) {
                const double handle = std::stod(Call(self, "file_text_open_read", {std::string(name)}));
                while (Call(self, "file_text_eof", {handle}) == "0") {
                    note(Call(self, "file_text_read_string", {handle}));
                    // Reading a string stops before the line end; without this step the loop would
                    // not get past the first line.
                    Call(self, "file_text_readln", {handle});
                }
                Call(self, "file_text_close", {handle});
            }
            // The mask covers one folder level, so levels/one.txt is not reported. An empty name
            // ends the search.
            for (std::string name = Call(self, "file_find_first", {"*.txt", 0.0}); !name.empty();
                 name = Call(self, "file_find_next", {}))
                note("found " + name);
            Call(self, "file_find_close", {});
            note("rename " + Call(self, "file_rename", {"notes.txt", "journal.txt"}));
            note("delete " + Call(self, "file_delete", {"scores.txt"}));
            // This file has no copy in the save folder, and a shipped file cannot be deleted, so
            // the answer is 0.
            note("delete shipped " + Call(self, "file_delete", {"levels/one.txt"}));
        });
        ASSERT_TRUE(game.Load(GameDataBuilder()
                                  .Header({.name = "FileGame"})
                                  .Objects({ObjectDef{.name = "oFiles", .events = {{kEventStep, 0, step}}}})
                                  .Build()));
        // These paths tell the file builtins where the program folder is, so they must be set
        // before the step runs.
        Runner_Game().fileName = program.File("game.win");
        Runner_Game().folder = program.Name();
        Runner_Game().workingDirectory = program.Name();
        Win32_SetSavePrePend("");
        Function_Free();
        InitFileFunctions();
        game.World().Spawn(0);
        // One frame runs the step event once; everything in seen is collected during this call.
        DoStep();
        File_FreeOpenFiles();
        Function_Free();
        Win32_SetSavePrePend("");
        EXPECT_EQ(errors.LastMessage(), "");
    }
    fs::current_path(savedCurrent);
    oldDataHome ? setenv("XDG_DATA_HOME", savedDataHome.c_str(), 1) : unsetenv("XDG_DATA_HOME");

    EXPECT_EQ(seen, (std::vector<std::string>{"first line", "second", "shipped 1", "42 ", "found notes.txt",
                                              "found scores.txt", "rename 1", "delete 1", "delete shipped 0"}));
    // The save folder is the data home plus the name given in the header.
    const fs::path save = dataHome.Path() / "FileGame";
    EXPECT_EQ(FolderContents(save),
              (std::vector<std::pair<std::string, std::string>>{
                  {(save / "journal.txt").string(), "first line\r\nsecond\r\n"}}));
    EXPECT_EQ(FolderContents(program.Path()), shipped) << "the program folder is unchanged byte for byte";
}

} // namespace
