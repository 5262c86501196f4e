/*
 * Moves the process into one fresh folder and names two others to the runner, all of it
 * process-wide state, so two scopes must not overlap.
 */
#include "support/GameFolders.h"

#include <fstream>
#include <sstream>

#include "Files/Runner/Runner_Game.h"
#include "Win32/SavePrePend.h"

namespace tarn::test {

GameFolders::GameFolders() : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(current.Path());
    Adopt();
}

void GameFolders::Adopt() const {
    Runner_Game().folder = program.Name();
    Runner_Game().workingDirectory = program.Name();
    Win32_SetSavePrePend(save.Name());
}

// This body runs before the members are destroyed, so the process has left current before its
// TempFolder goes.
GameFolders::~GameFolders() {
    std::filesystem::current_path(saved_);
    Runner_Game().folder.clear();
    Runner_Game().workingDirectory.clear();
    Win32_SetSavePrePend("");
}

std::optional<std::string> GameFolders::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace tarn::test
