#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace tarn::test {

namespace fs = std::filesystem;

namespace {
// The running test's name as one path element: a parameterised test's name holds slashes
// ("EveryLevel/PlayerWalk.Walks/room_level0"), which would make folders that the removal leaves behind.
std::string TestName() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "tarn";
    for (char& c : name)
        if (c == '/') c = '-';
    return name;
}
} // namespace

TempFolder::TempFolder() {
    static int made = 0; // two folders of one test get different names
    path_ = fs::temp_directory_path() /
            ("tarn-" + std::to_string(getpid()) + "-" + TestName() + "-" + std::to_string(++made));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code error;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(path_, error);
}

std::string TempFolder::Write(const std::string& name, const std::string& bytes) const {
    const fs::path file = path_ / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
}

} // namespace tarn::test
