// The tool gives the same bytes on every run: one thread or many, into any folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "ContentFixture.h"
#include "support/TempFolder.h"

namespace {
// A file that can't be opened gives an empty vector, not an error, so an output the tool failed to
// write shows up below as a mismatch with the build's bytes.
std::vector<uint8_t> Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}
} // namespace

TEST(ContentTool, OneThreadGivesTheBytesOfTheBuildsManyThreads) {
    tarn::test::TempFolder folder;
    // The shell drops the tool's standard output; its error output stays visible.
    const std::string command = content_test::ToolPath() + " " + content_test::SourceDir() + " " + folder.Path().string() +
                                " --jobs 1 > /dev/null";
    // Fatal, since without a finished run there are no files to compare.
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(Read(folder.File("game.win")) == content_test::BuiltFile());
    for (const char* file : {"GameAssets.h", "GameCodeIndex.h", "contact.png"})
        EXPECT_TRUE(Read(folder.File(file)) == Read(content_test::BuiltDir() + "/" + file)) << file;
}
