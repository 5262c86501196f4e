// The current directory, the program folder and the save folder, each a fresh folder of its own
// for the life of a scope: what the runner's path mapping reads and writes through. The program
// folder is the game file's folder and the working directory; everything is restored at the end.
#pragma once

#include <filesystem>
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

    // Points the runner's game and the save prefix at these folders again (loading a game takes the
    // game file's folder, a game switch its own save prefix).
    void Adopt() const;
    // The whole file at a path, none when it cannot be read.
    static std::optional<std::string> Read(const std::string& path);

    TempFolder current;
    TempFolder program;
    TempFolder save;

private:
    std::filesystem::path saved_;
};

} // namespace tarn::test
