// CSV files read into grids of strings.
#include <gtest/gtest.h>

#include <string>

#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_Various.h"
#include "support/Containers.h"
#include "support/GameFolders.h"

namespace {
using tarn::test::Describe;

// The grid row by row: cells joined by "|", rows by "/".
std::string Cells(int index) {
    const CDS_Grid* grid = DS_GetGrid(index);
    if (!grid) return "(no grid)";
    std::string text;
    for (int y = 0; y < grid->Height(); ++y) {
        if (y) text += "/";
        for (int x = 0; x < grid->Width(); ++x)
            text += (x ? "|" : "") + Describe(grid->Cell(x, y));
    }
    return text;
}

TEST(LoadCsv, LinesQuotesAndColumns) {
    const tarn::test::FreshContainers fresh;
    tarn::test::GameFolders folders;
    const struct {
        std::string text;
        const char* cells;
    } cases[] = {
        {"a,\"b,c\",d\r\n1,2", "'a'|'b,c'|'d'/'1'|'2'|0"},
        {"a,\"b,c\",d\n1,2\n", "'a'|'b,c'|'d'/'1'|'2'|0"},
        {"a,\"b,c\",d\r1,2\r", "'a'|'b,c'|'d'/'1'|'2'|0"},
        {"\"x\"\"y\",z", "'x\"y'|'z'"},
        {"a,b\r\n\r\nc,d,e\r\n", "'a'|'b'/0|0/'c'|'d'"}, // an empty line is a row without cells
        {"a,b\n\r\nc", "'a'|'b'/0|0/'c'|0"},
        {"q\"uote,a\"\"b,\"\"", "'quote'|'a\"b'|''"},
        {"\"open,x\r\ny", "'open,x'/'y'"},
        {std::string("a,b\0c,d", 7), "'a'|'b'"}, // the text ends at a zero byte
        {"", ""},
    };
    for (const auto& c : cases) {
        folders.program.Write("data.csv", c.text);
        const int grid = LoadCSV("data.csv");
        EXPECT_EQ(Cells(grid), c.cells) << c.text;
    }
    folders.save.Write("data.csv", "saved");
    EXPECT_EQ(Cells(LoadCSV("data.csv")), "'saved'") << "the save folder first";
    EXPECT_EQ(LoadCSV("missing.csv"), -1);
}

// Columns times lines past what a grid holds: -1, not an overflowed size.
TEST(LoadCsv, AGridTooLargeIsRefused) {
    const tarn::test::FreshContainers fresh;
    tarn::test::GameFolders folders;
    std::string text(70000, ',');
    text += std::string(40000, '\n');
    folders.program.Write("wide.csv", text);
    EXPECT_EQ(LoadCSV("wide.csv"), -1);
}

} // namespace
