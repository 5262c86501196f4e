/*
 * Links the files beside TARN_GAME_WIN into a temporary folder, which the other methods address by
 * bare file name.
 */
#include "Game/support/ProgramFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tarn::test {

namespace fs = std::filesystem;

ProgramFolder::ProgramFolder() {
    const fs::path game(TARN_GAME_WIN);
    // Subfolders are skipped, so nothing inside them can be reached from here.
    for (const fs::directory_entry& entry : fs::directory_iterator(game.parent_path()))
        if (entry.is_regular_file()) fs::create_symlink(entry.path(), folder_.Path() / entry.path().filename());
}

std::string ProgramFolder::GameFile() const {
    return folder_.File(fs::path(TARN_GAME_WIN).filename().string());
}

void ProgramFolder::Write(const std::string& name, const std::string& bytes) const {
    folder_.Write(name, bytes);
}

std::string ProgramFolder::Read(const std::string& name) const {
    // Binary mode keeps line endings as stored; a failed open adds nothing to the text.
    std::ifstream in(folder_.File(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace tarn::test
