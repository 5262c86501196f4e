// A fresh folder under the system's temporary folder for one test, removed with everything in it at
// the end of the scope. Its name carries the process id, the running test's name and a count.
#pragma once

#include <filesystem>
#include <string>

namespace tarn::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The folder's path with a trailing '/'.
    std::string Name() const { return path_.string() + "/"; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    // Writes a file (its folders made first) and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

} // namespace tarn::test
