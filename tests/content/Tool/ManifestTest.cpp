/*
 * Checks the manifest reader by writing small texts to a temporary file and reading them back as
 * records. One test goes through three records field by field; the other feeds faulty texts to
 * Failure and compares the whole message. Failure also asks for a field and checks for unused
 * ones, because some faults show up only when a record is used.
 */
#include "Tool/Manifest.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace {
std::string Failure(const std::string& text) {
    tarn::test::TempFolder folder;
    try {
        const std::vector<ManifestRecord> records = Manifest_Read(folder.Write("m.txt", text), "m.txt");
        for (const ManifestRecord& r : records) {
            // Reading n marks it as used, so CheckAllUsed on the next line objects to other fields
            // alone. The default 0 lets records without n pass.
            r.Int("n", 0);
            r.CheckAllUsed();
        }
    } catch (const ManifestError& e) {
        return e.what();
    }
    return "";
}
} // namespace

TEST(Manifest, RecordsHaveANameAndFieldsWithQuotesCommentsAndFreeMarks) {
    tarn::test::TempFolder folder;
    const std::vector<ManifestRecord> records = Manifest_Read(
        folder.Write("m.txt", "# a comment\n\nsOne size=64x32 ~origin=3,-4 label=\"Main Menu\" # trailing\n"
                              "sTwo text=\"say \\\"hi\\\"\" list=a,b,,c n=0x10\n"
                              "sThree pitch=F#5 #a comment, but inside a word # is a character\n"),
        "m.txt");
    ASSERT_EQ(records.size(), 3u);
    const ManifestRecord& one = records[0];
    EXPECT_EQ(one.Name(), "sOne");
    EXPECT_EQ(one.Line(), 3);
    EXPECT_EQ(one.Size("size"), std::make_pair(64, 32));
    EXPECT_EQ(one.Point("origin"), std::make_pair(3, -4));
    EXPECT_TRUE(one.IsFree("origin"));
    EXPECT_FALSE(one.IsFree("size"));
    EXPECT_EQ(one.Text("label"), "Main Menu");
    const ManifestRecord& two = records[1];
    EXPECT_EQ(two.Text("text"), "say \"hi\"");
    // The empty item between the two commas is kept, giving four items.
    EXPECT_EQ(two.List("list"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(two.Int("n"), 16);
    EXPECT_EQ(two.Text("missing", "fallback"), "fallback");
    EXPECT_EQ(records[2].Text("pitch"), "F#5");
    // Passes because pitch was read just above; had a word of the trailing comment become a field,
    // this would throw.
    records[2].CheckAllUsed();
}

TEST(Manifest, ErrorsNameTheFileAndTheLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"\na n=1 n=2\n", "m.txt:2: a: field \"n\" given twice"},
        {"a n=x\n", "m.txt:1: a: field \"n\": \"x\" is not an integer"},
        {"a\nb colour=red\n", "m.txt:2: b: unknown field \"colour\""},
        {"a label=\"open\n", "m.txt:1: a quote is not closed"},
        {"a loose\n", "m.txt:1: a: \"loose\" is not key=value"},
        {"n=1\n", "m.txt:1: n=1: a record starts with its name"},
    };
    for (const auto& c : cases) EXPECT_EQ(Failure(c.text), c.message) << c.text;
}
