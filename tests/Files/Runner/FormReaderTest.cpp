/*
 * Builds a file with one chunk and reads it through views that check each access against their
 * bounds. Opening checks the tag and the size of the container; a record then reads words relative
 * to its own start, while texts are reached through references into the whole file. A refusal is
 * thrown as an error that carries the chunk's tag and the offset in the file, and the tests
 * compare both.
 */
#include "Files/Runner/Runner_Form.h"

#include <gtest/gtest.h>

#include <string>

#include "Builder/GameDataWriter.h"
#include "support/FileBytes.h"

namespace {
// One chunk "TEST" whose first word refers to the text "abc".
std::vector<uint8_t> OneTextFile() {
    GameDataWriter writer;
    writer.AddChunk("TEST").Text("abc").U32(0xFFFFFFFF);
    return writer.Finish();
}

// Eight bytes of FORM header, then eight of the chunk's own tag and size.
const uint32_t kTestData = 16; // the data of the first chunk

// The reference points at the first character; the text's length is the word 4 bytes before it.
uint32_t TextRef(const std::vector<uint8_t>& file) {
    uint32_t ref;
    std::memcpy(&ref, file.data() + kTestData, 4);
    return ref;
}

// Works on a copy and turns the outcome into text: the error's message, or "accepted". The
// position counts from the start of the chunk's data, and the list flag reads a list count there
// instead of a text.
std::string Failure(const std::vector<uint8_t>& file, uint64_t at, bool list = false) {
    std::vector<uint8_t> copy = file;
    try {
        const FormReader form = FormReader::Open(copy.data(), copy.size());
        const DataRecord chunk(form, "TEST", kTestData, copy.size());
        if (list) {
            chunk.ListCount(at);
        } else {
            chunk.Text(at);
        }
    } catch (const DataFileError& error) {
        return error.what();
    }
    return "accepted";
}
} // namespace

TEST(FormReader, OpensOnlyAContainerWhoseSizeMatchesTheFile) {
    std::vector<uint8_t> file = OneTextFile();
    EXPECT_NO_THROW(FormReader::Open(file.data(), file.size()));
    EXPECT_THROW(FormReader::Open(file.data(), file.size() - 1), DataFileError);
    file.push_back(0);
    EXPECT_THROW(FormReader::Open(file.data(), file.size()), DataFileError);
    // Restores the matching size, so that the wrong tag alone is what the next check refuses.
    file.pop_back();
    file[0] = 'X';
    EXPECT_THROW(FormReader::Open(file.data(), file.size()), DataFileError);
    // One byte less than the container's tag and size need.
    EXPECT_THROW(FormReader::Open(file.data(), 7), DataFileError);
}

TEST(FormReader, ReadsATextInPlace) {
    std::vector<uint8_t> file = OneTextFile();
    const FormReader form = FormReader::Open(file.data(), file.size());
    // The view covers just the chunk's two words. The text lies outside it and is still readable,
    // because a reference is checked against the file and not the view.
    const DataRecord chunk(form, "TEST", kTestData, kTestData + 8);
    EXPECT_STREQ(chunk.Text(0), "abc");
    // The same address, so no copy is made and the text lives only as long as the file's bytes.
    EXPECT_EQ(chunk.Text(0), reinterpret_cast<const char*>(file.data() + TextRef(file)));
}

TEST(FormReader, RefusesTextsThatDoNotFitTheFile) {
    const std::vector<uint8_t> good = OneTextFile();
    const uint32_t ref = TextRef(good);
    // The offsets here count from the start of the file. A reference of 2 leaves no room for the
    // length word before the text, and a length of 2 for "abc" puts the 'c' where the closing zero
    // has to be.
    struct Case {
        const char* what;
        uint32_t at;
        uint32_t value;
    } cases[] = {
        {"reference before the first text", kTestData, 2},
        {"reference past the end", kTestData, static_cast<uint32_t>(good.size()) + 10},
        {"length past the end", ref - 4, 0x7FFFFFFF},
        {"no zero byte after it", ref - 4, 2},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> file = good;
        PutFileU32(file, c.at, c.value);
        const std::string message = Failure(file, 0);
        EXPECT_NE(message.find("Bad game data in chunk \"TEST\" at offset "), std::string::npos)
            << c.what << ": " << message;
    }
    EXPECT_EQ(Failure(good, 0), "accepted");
}

TEST(FormReader, RefusesReadsPastTheViewAndNamesTheOffset) {
    std::vector<uint8_t> file = OneTextFile();
    const FormReader form = FormReader::Open(file.data(), file.size());
    const DataRecord chunk(form, "TEST", kTestData, kTestData + 8);
    EXPECT_EQ(chunk.U32(4), 0xFFFFFFFFu);
    try {
        // Bytes 6 to 9 of an 8-byte view: the start is inside, the end is not.
        chunk.U32(6);
        FAIL() << "a read across the end of the view was accepted";
    } catch (const DataFileError& error) {
        EXPECT_EQ(error.Chunk(), "TEST");
        // Reported from the start of the file, 16 + 6 = 22, not from the start of the view.
        EXPECT_EQ(error.Offset(), kTestData + 6);
    }
    EXPECT_THROW(chunk.At(0), DataFileError);
    EXPECT_THROW(chunk.At(static_cast<uint32_t>(file.size())), DataFileError);
    // The second argument is a size, so this would end at 12.
    EXPECT_THROW(chunk.Sub(4, 8), DataFileError);
}

// Position 4 is the chunk's second word, read as a count.
TEST(FormReader, RefusesAListCountWhoseOffsetsAreNotThere) {
    // The second word 0xFFFFFFFF read as a list count would need 16 GB of offsets.
    EXPECT_NE(Failure(OneTextFile(), 4, true).find("read past the end"), std::string::npos);
}
