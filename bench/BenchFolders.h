// A program folder and a save folder under the temporary folder, made the game's for the life of
// the benchmark program (the current directory is the program folder).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "Files/Runner/Runner_Game.h"
#include "Win32/SavePrePend.h"

struct BenchFolders {
    explicit BenchFolders(const std::string& name) {
        namespace fs = std::filesystem;
        root = fs::temp_directory_path() / ("tarn-bench-" + name + "-" + std::to_string(getpid()));
        fs::create_directories(root / "program");
        fs::create_directories(root / "save");
        Runner_Game().folder = (root / "program").string() + "/";
        Runner_Game().workingDirectory = Runner_Game().folder;
        Win32_SetSavePrePend((root / "save").string() + "/");
        fs::current_path(root / "program");
    }
    ~BenchFolders() {
        std::error_code error;
        std::filesystem::current_path("/", error);
        std::filesystem::remove_all(root, error);
    }
    BenchFolders(const BenchFolders&) = delete;
    BenchFolders& operator=(const BenchFolders&) = delete;
    std::string Program(const std::string& name) const { return (root / "program" / name).string(); }
    std::string Save(const std::string& name) const { return (root / "save" / name).string(); }
    std::filesystem::path root;
};
