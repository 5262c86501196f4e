#include "Files/Base/Console.h"

#include <gtest/gtest.h>

#include <string>

TEST(ErrStreamConsole, AccumulatesAndGrowsPastItsFirstCapacity) {
    TErrStreamConsole stream;
    const std::string chunk(1000, 'x');
    for (int i = 0; i < 120; ++i)
        stream.Output("%s", chunk.c_str());
    EXPECT_EQ(stream.Length(), 120000u);
    EXPECT_GT(stream.Capacity(), TErrStreamConsole::kInitialCapacity);
    EXPECT_EQ(std::string(stream.Text()).size(), 120000u);
}
