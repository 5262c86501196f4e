#include "support/GameFolders.h"

#include "Files/Runner/Runner_Game.h"
#include "Win32/SavePrePend.h"

namespace tarn::test {

GameFolders::GameFolders() : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(current.Path());
    Runner_Game().folder = program.Name();
    Win32_SetSavePrePend(save.Name());
}

GameFolders::~GameFolders() {
    std::filesystem::current_path(saved_);
    Runner_Game().folder.clear();
    Win32_SetSavePrePend("");
}

} // namespace tarn::test
