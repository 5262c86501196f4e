// A program folder of a test's own: every file beside the game's data file linked into a fresh
// folder, and files of the test's written beside them. Reads of a file that the save folder lacks
// fall back to the program folder, so a test that puts a file there keeps it from the other tests:
//
//     ProgramFolder program;
//     program.Write("SaveGame.sav", "[Levels]\nLevel1=\"2\"\n");
//     Play play({.room = rm::room_level0, .gameFile = program.GameFile()});
#pragma once

#include <string>

#include "support/TempFolder.h"

namespace tarn::test {

class ProgramFolder {
public:
    ProgramFolder();
    // For PlayOptions::gameFile: the data file's link in this folder.
    std::string GameFile() const;
    void Write(const std::string& name, const std::string& bytes) const;
    // A file of the folder as it stands ("" when absent).
    std::string Read(const std::string& name) const;

private:
    TempFolder folder_;
};

} // namespace tarn::test
