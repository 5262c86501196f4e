/*
 * Feeds a few hand-made chunks to a GameDataWriter and checks the bytes of Finish at offsets
 * worked out by hand. The FORM header takes 8 bytes and each chunk header another 8, so the first
 * chunk's data starts at 16. Labels and texts may be referred to before their place is known, so
 * positions are read from the finished bytes or asked of the writer after Finish.
 */
#include "Builder/GameDataWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/FileBytes.h"

namespace {
// A text reference points at the first character, and the length is the word 4 bytes before it.
std::string TextAt(const std::vector<uint8_t>& file, uint32_t ref) {
    return std::string(reinterpret_cast<const char*>(file.data() + ref), FileU32(file, ref - 4));
}
} // namespace

TEST(GameDataWriter, WritesTheContainerWithChunksInOrder) {
    GameDataWriter writer;
    writer.AddChunk("AAAA").U32(7);
    writer.AddChunk("BBBB");
    const std::vector<uint8_t> file = writer.Finish();
    // FORM header 8, AAAA with its header and one word 12, the empty BBBB just its header 8.
    ASSERT_EQ(file.size(), 8u + 12u + 8u);
    EXPECT_EQ(std::memcmp(file.data(), "FORM", 4), 0);
    EXPECT_EQ(FileU32(file, 4), file.size() - 8);
    EXPECT_EQ(std::memcmp(file.data() + 8, "AAAA", 4), 0);
    EXPECT_EQ(FileU32(file, 12), 4u);
    EXPECT_EQ(FileU32(file, 16), 7u);
    EXPECT_EQ(std::memcmp(file.data() + 20, "BBBB", 4), 0);
    EXPECT_EQ(FileU32(file, 24), 0u);
}

TEST(GameDataWriter, ResolvesOffsetsAcrossChunksRelativeToTheFormTag) {
    GameDataWriter writer;
    const GameDataWriter::Label later = writer.NewLabel();
    auto first = writer.AddChunk("AAAA");
    first.Offset(later).Offset(GameDataWriter::kNoLabel).RelativeOffset(later);
    writer.AddChunk("BBBB").U32(1).Bind(later).U32(2);
    const std::vector<uint8_t> file = writer.Finish();
    const uint32_t target = writer.OffsetOf(later);
    // The FORM header, AAAA's header and its three words, then BBBB's header and first word: the
    // label lands at 40.
    EXPECT_EQ(target, 8u + 8u + 12u + 8u + 4u);
    EXPECT_EQ(FileU32(file, target), 2u);
    EXPECT_EQ(FileU32(file, 16), target);
    EXPECT_EQ(FileU32(file, 20), 0u); // the null label is absent
    // A relative offset counts from the word that holds it, here 40 - 24 = 16.
    EXPECT_EQ(FileU32(file, 24), target - 24);
}

TEST(GameDataWriter, GathersEachDistinctTextOnceInTheStringChunk) {
    GameDataWriter writer;
    writer.AddChunk("AAAA").Text("hero").Text("coin").Text("hero").Text("");
    const std::vector<uint8_t> file = writer.Finish();
    const uint32_t hero = FileU32(file, 16);
    EXPECT_EQ(FileU32(file, 24), hero);
    EXPECT_NE(FileU32(file, 20), hero);
    EXPECT_EQ(TextAt(file, hero), "hero");
    EXPECT_EQ(file[hero + 4], 0) << "a zero byte follows the text";
    EXPECT_EQ(TextAt(file, FileU32(file, 28)), "");

    // STRG follows the last chunk: a list of three records, each pointing at a length word.
    const uint32_t strings = 8 + 8 + 16;
    EXPECT_EQ(std::memcmp(file.data() + strings, "STRG", 4), 0);
    EXPECT_EQ(FileU32(file, strings + 8), 3u);
    // The list points at the length word, 4 bytes before the character position that the AAAA
    // chunk holds.
    EXPECT_EQ(FileU32(file, strings + 12), hero - 4);
    EXPECT_EQ(writer.OffsetOfText("coin"), FileU32(file, 20));
}

TEST(GameDataWriter, PlacesTheStringChunkWhereAsked) {
    GameDataWriter writer;
    writer.AddStrings();
    writer.AddChunk("AAAA").Text("late text");
    const std::vector<uint8_t> file = writer.Finish();
    EXPECT_EQ(std::memcmp(file.data() + 8, "STRG", 4), 0);
    EXPECT_EQ(TextAt(file, writer.OffsetOfText("late text")), "late text");
}

TEST(GameDataWriter, ListRecordsLeftUnboundAreEmptySlots) {
    GameDataWriter writer;
    auto chunk = writer.AddChunk("LIST");
    const auto records = chunk.List(3);
    chunk.Bind(records[0]).U32(10);
    chunk.Bind(records[2]).U32(30);
    const std::vector<uint8_t> file = writer.Finish();
    // The count is at 16 and the three slots at 20, 24 and 28; the slot never bound stays 0.
    EXPECT_EQ(FileU32(file, 16), 3u);
    EXPECT_EQ(FileU32(file, FileU32(file, 20)), 10u);
    EXPECT_EQ(FileU32(file, 24), 0u);
    EXPECT_EQ(FileU32(file, FileU32(file, 28)), 30u);
}
