// The current directory, the program folder and the save folder, each a fresh folder of its own
// for the life of a scope: what the runner's path mapping reads and writes through.
#pragma once

#include <filesystem>

#include "support/TempFolder.h"

namespace tarn::test {

class GameFolders {
public:
    GameFolders();
    ~GameFolders();
    GameFolders(const GameFolders&) = delete;
    GameFolders& operator=(const GameFolders&) = delete;

    TempFolder current;
    TempFolder program;
    TempFolder save;

private:
    std::filesystem::path saved_;
};

} // namespace tarn::test
