// A program folder and a save folder for one test, made the game's: the game file's folder and the
// working directory are the program folder, the save prefix is the save folder, and the current
// directory is the program folder. Everything is restored at the end of the scope.
#pragma once

#include <optional>
#include <string>

#include "support/TempFolder.h"

namespace tarn::test {

class GameFolders {
public:
    GameFolders();
    ~GameFolders();
    GameFolders(const GameFolders&) = delete;
    GameFolders& operator=(const GameFolders&) = delete;

    // The whole file at a path, none when it cannot be read.
    static std::optional<std::string> Read(const std::string& path);

    TempFolder program;
    TempFolder save;

private:
    std::string savedCurrent_;
};

} // namespace tarn::test
