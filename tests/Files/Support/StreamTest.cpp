/*
 * Runs CStream, a growable byte block with one position shared by reads and writes, and the byte
 * substitution and file loading built on it. Most behaviour sits in a table: each case acts on a
 * new stream, returns its answers as text, and is then checked for size, position and the bytes
 * before the position. The tests after the table cover what involves a second owner or source of
 * bytes: copying or sharing a block, freeing it, adopting one, undoing a substitution and loading
 * from two folders. GetSize is the size of the block, not the number of bytes written, so it is
 * often larger than the position.
 */
#include "Files/Support/Support_Stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Platform/MemoryManager.h"
#include "support/GameFolders.h"
#include "support/StreamText.h"

namespace {

using tarn::test::HexText;

// A stream case: what is done to a stream of the given capacity, what it answers (as text), and the
// size, position and hex text (of the bytes before the position) afterwards.
struct StreamCase {
    // Put into the failure trace, so it states the rule the case checks.
    const char* name;
    int capacity;
    // Runs once and may leave the stream anywhere; size, position and hex describe what it left
    // behind.
    std::function<std::string(CStream&)> act;
    std::string answers;
    int size;
    int position;
    std::string hex;
};

// Takes over the text that ReadString returns: copies it, then frees it through the memory
// manager. Null becomes "(null)", which keeps a failed read apart from an empty string.
std::string Text(char* text) {
    std::string copy = text ? text : "(null)";
    MemFree(text);
    return copy;
}

TEST(Stream, Cases) {
    static const uint8_t kThirty[30] = {};
    const StreamCase cases[] = {
        {"capacity 0 grows to the first write, then doubles", 0,
         [](CStream& s) {
             // The first 4 bytes need position + count = 4. The second write needs 8, which is
             // twice 4. The third needs 12, and doubling 8 gives 16.
             std::string sizes;
             for (int i = 0; i < 3; ++i) {
                 s.WriteInteger(i);
                 sizes += std::to_string(s.GetSize()) + " ";
             }
             return sizes;
         },
         "4 8 16 ", 16, 12, "000000000100000002000000"},
        {"a write past twice the size grows to position + count", 10,
         [](CStream& s) {
             // The first 8 bytes fit in 10. The next 30 end at 38, more than the doubled size of
             // 20, so the block becomes exactly 38.
             s.Write(kThirty, 8);
             return std::to_string(s.Write(kThirty, 30));
         },
         "30", 38, 38, std::string(76, '0')},
        {"a fixed-width read at the size gives 0 and keeps the position", 0,
         [](CStream& s) {
             // Position and size are both 4 after this write, so no read has a byte left and none
             // of them moves the position.
             s.WriteInteger(7);
             return std::to_string(s.ReadInteger()) + " " + std::to_string(s.ReadLong()) + " " +
                    std::to_string(s.ReadReal());
         },
         "0 0 0.000000", 4, 4, "07000000"},
        {"a read with fewer bytes left than its width gives 0", 6,
         [](CStream& s) {
             // Two bytes remain at position 4, too few for a 4-byte integer. From position 0 there
             // are six, too few for the 8-byte long. Neither read takes the partial bytes.
             s.SetPosition(4);
             const int32_t n = s.ReadInteger();
             s.SetPosition(0);
             return std::to_string(n) + " " + std::to_string(s.ReadLong());
         },
         "0 0", 6, 0, ""},
        {"bytes before the position as hex", 0,
         [](CStream& s) {
             const uint8_t bytes[] = {0x01, 0xAB, 0xFF};
             return std::to_string(s.Write(bytes, 3));
         },
         "3", 3, 3, "01ABFF"},
        {"lower-case hex reads back, position 0", 0,
         [](CStream& s) {
             s.ConvertFromHex("01abff");
             const int position = s.GetPosition();
             // The hex text of the case shows just the bytes before the position, so the position
             // goes to the end first.
             s.SetPosition(s.GetSize());
             return std::to_string(position);
         },
         "0", 3, 3, "01ABFF"},
        {"only valid pairs are counted; byte k comes from pair k", 0,
         [](CStream& s) {
             // Of the pairs 0G and 12 only the second is valid, so the size is 1. Byte 0 still
             // comes from the first pair, which is why it holds 0x10 and not 0x12.
             s.ConvertFromHex("0G12");
             s.SetPosition(1);
             return std::string();
         },
         "", 1, 1, "10"},
        {"an odd last character pairs with the NUL", 0,
         [](CStream& s) {
             // AB makes one byte; C with the terminator is not a valid pair and adds nothing to
             // the size.
             s.ConvertFromHex("ABC");
             s.SetPosition(s.GetSize());
             return std::string();
         },
         "", 1, 1, "AB"},
        {"an empty hex text changes nothing", 0,
         [](CStream& s) {
             // Stored low byte first, so 0x11223344 appears as 44332211.
             s.WriteInteger(0x11223344);
             s.ConvertFromHex("");
             s.ConvertFromHex(nullptr);
             return std::string();
         },
         "", 4, 4, "44332211"},
        {"origin 2 seeks from the capacity, not the end of the data", 0,
         [](CStream& s) {
             // Five bytes written leave size 8 and position 5. The seeks then give 8 - 2 = 6, 6 -
             // 1 = 5 and 3 from the start; the unknown origin 7 leaves the position at 3.
             s.WriteInteger(1);
             s.Write("x", 1);
             std::string seen;
             for (const auto& [offset, origin] : {std::pair{-2, 2}, {-1, 1}, {3, 0}, {1, 7}})
                 seen += std::to_string(s.Seek(offset, static_cast<int16_t>(origin))) + " ";
             return seen;
         },
         "6 5 3 3 ", 8, 3, "010000"},
        {"a null text writes length 0 and reads back as null", 0,
         [](CStream& s) {
             // Each string is a 4-byte length followed by its characters, with no terminator: 4 +
             // 4 + 3 = 11 bytes. A length of 0 reads back as null, so an empty text and a null one
             // cannot be told apart afterwards.
             s.WriteString(nullptr);
             s.WriteString("abc");
             s.SetPosition(0);
             const std::string first = Text(s.ReadString());
             return first + " " + Text(s.ReadString());
         },
         "(null) abc", 16, 11, "0000000003000000616263"},
        {"a negative string length is damage: null, position at the end", 0,
         [](CStream& s) {
             // The first four bytes are the length -1. Moving to the end keeps later reads from
             // taking the remaining four bytes for data.
             s.ConvertFromHex("FFFFFFFF41424344");
             const std::string text = Text(s.ReadString());
             return text + " " + std::to_string(s.GetPosition());
         },
         "(null) 8", 8, 8, "FFFFFFFF41424344"},
        {"a string length past the block is damage too", 0,
         [](CStream& s) {
             // The length says 5 but one byte follows it.
             s.ConvertFromHex("0500000041");
             return Text(s.ReadString());
         },
         "(null)", 5, 5, "0500000041"},
        {"reads refuse a null destination and a count with its top bit", 0,
         [](CStream& s) {
             // A count of 100 is cut to the 4 bytes that remain, whereas one with the top bit set
             // is refused outright.
             s.WriteInteger(-1);
             s.SetPosition(0);
             uint8_t out[4];
             return std::to_string(s.Read(nullptr, 4)) + " " + std::to_string(s.Read(out, 0x80000001u)) +
                    " " + std::to_string(s.Read(out, 100));
         },
         "0 0 4", 4, 4, "FFFFFFFF"},
        {"writes refuse count 0, a top-bit count and a null source", 0,
         [](CStream& s) {
             // The refusals come before any growth: the block still has size 0.
             return std::to_string(s.Write("a", 0)) + " " + std::to_string(s.Write("a", 0x80000000u)) + " " +
                    std::to_string(s.Write(nullptr, 1));
         },
         "0 0 0", 0, 0, ""},
        {"a block that cannot grow writes nothing", 0,
         [](CStream& s) {
             s.WriteInteger(1);
             s.SetPosition(-16); // 0xFFFFFFF0: the block would need 4 GiB
             const uint32_t written = s.Write("abcd", 4);
             // The fixed-width writes meet the same limit, so the position stays at -16 and the
             // block keeps its 4 bytes.
             s.WriteInteger(1);
             s.WriteReal(1);
             return std::to_string(written) + " " + std::to_string(s.GetPosition());
         },
         "0 -16", 4, -16, "01000000"},
        {"reads and writes at a negative position do nothing", 4,
         [](CStream& s) {
             // Seek does not clamp: -8 from position 0 is kept as -8, and it is the read or write
             // that refuses.
             s.Seek(-8, 1);
             return std::to_string(s.Write("ab", 2)) + " " + std::to_string(s.ReadInteger());
         },
         "0 0", 4, -8, ""},
    };
    // A new stream for each case keeps one case from affecting the next. The action has to run
    // before the other checks, which look at the state it leaves.
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.name);
        CStream stream(c.capacity);
        EXPECT_EQ(c.act(stream), c.answers);
        EXPECT_EQ(stream.GetSize(), c.size);
        EXPECT_EQ(stream.GetPosition(), c.position);
        EXPECT_EQ(HexText(stream), c.hex);
    }
}

// CopyFrom takes a source, a count and whether to share. Count 0 takes the whole block wherever
// the source's position is; another count starts at that position and is cut to what remains.
// Either way the source's position ends up behind the bytes taken.
TEST(Stream, CopyFromTakesTheWholeBlockOrAPieceAndCanShareIt) {
    CStream source;
    source.WriteInteger(0x04030201);
    source.Write("\x05", 1); // size 8, position 5: three bytes past the data
    CStream whole;
    EXPECT_EQ(whole.CopyFrom(source, 0, false), 8);
    EXPECT_EQ(source.GetPosition(), 8);
    EXPECT_EQ(HexText(whole), "0102030405000000");

    source.SetPosition(1);
    CStream copy;
    // From position 1 of 8, a request for 100 gets 7.
    EXPECT_EQ(copy.CopyFrom(source, 100, false), 7) << "no more than remains";
    EXPECT_FALSE(copy.IsExternal());
    EXPECT_EQ(source.GetPosition(), 8);

    source.SetPosition(2);
    {
        // The view starts with a block of its own, which sharing replaces by a pointer into the
        // source, two bytes in. The inner scope ends the view before the source is used again.
        CStream view(16);
        EXPECT_EQ(view.CopyFrom(source, 3, true), 3);
        EXPECT_TRUE(view.IsExternal());
        EXPECT_EQ(view.GetData(), source.GetData() + 2);
        EXPECT_EQ(view.GetPosition(), 3);
        EXPECT_EQ(HexText(view), "030405");
        EXPECT_EQ(source.GetPosition(), 5);
        // Writing past a view grows it into a copy of its own; the source is never resized.
        view.Write("\xEE", 1);
        EXPECT_FALSE(view.IsExternal());
        EXPECT_EQ(HexText(view), "030405EE");
        // The view now owns its bytes, so this write at its start must not show up in the source
        // at offset 2.
        view.SetPosition(0);
        view.Write("\xDD", 1);
        EXPECT_EQ(source.GetData()[2], 0x03);
    }
    {
        CStream view;
        view.CopyFrom(source, 2, true);
        // Freeing a view just drops the pointer; the memory still belongs to the source, as the
        // hex check below confirms.
        view.Free(); // a view is never freed
        EXPECT_EQ(view.GetData(), nullptr);
        EXPECT_EQ(view.GetSize(), 0);
    }
    source.SetPosition(8);
    EXPECT_EQ(HexText(source), "0102030405000000") << "the source outlives its views";
    // With the source at position 8 of 8 there is nothing to share, and the stream stays an
    // ordinary one.
    CStream empty;
    EXPECT_EQ(empty.CopyFrom(source, 4, true), 0) << "nothing remains after the source's position";
    EXPECT_FALSE(empty.IsExternal());
}

// Free leaves a stream that can be used again, but with its old position. A stream made with
// MemNew is destroyed by CStream_Delete, which also accepts null.
TEST(Stream, FreeDropsTheBlockAndKeepsThePosition) {
    CStream* stream = MemNew<CStream>(8);
    stream->WriteLong(-2);
    stream->Free();
    EXPECT_EQ(stream->GetData(), nullptr);
    EXPECT_EQ(stream->GetSize(), 0);
    EXPECT_EQ(stream->GetPosition(), 8);
    // Without this the double would go to bytes 8 to 15 of a new block, since the position is
    // still 8.
    stream->SetPosition(0);
    stream->WriteReal(1.5);
    stream->SetPosition(0);
    EXPECT_EQ(stream->ReadReal(), 1.5);
    CStream_Delete(stream);
    CStream_Delete(nullptr);
}

// SetData passes ownership to the stream, which is why the block comes from MEM_ALLOC and is not
// freed here. It replaces the 16-byte block and sets the position to 0; the bytes 2A 00 00 00 read
// as 42.
TEST(Stream, SetDataAdoptsAMemoryManagerBlock) {
    auto* block = static_cast<uint8_t*>(MEM_ALLOC(4, false));
    std::memcpy(block, "\x2A\0\0\0", 4);
    CStream stream(16);
    stream.SetData(block, 4);
    EXPECT_EQ(stream.GetPosition(), 0);
    EXPECT_EQ(stream.ReadInteger(), 42);
    EXPECT_FALSE(stream.IsExternal()); // the stream frees it
}

// CStream_BuildSubstitution derives a byte table and its inverse from a seed, and Unscramble
// applies the inverse over a start and a count. The same seed must be used on both sides, or the
// text does not come back.
TEST(Stream, UnscrambleUndoesTheSubstitutionOverItsRange) {
    uint8_t forward[256];
    uint8_t inverse[256];
    CStream_BuildSubstitution(1234, forward, inverse);
    std::vector<bool> seen(256);
    for (int i = 0; i < 256; ++i) {
        // 256 inputs marking 256 different outputs means that no two bytes share an output, which
        // the inverse needs.
        seen[forward[i]] = true;
        EXPECT_EQ(inverse[forward[i]], i);
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 256) << "a permutation";
    uint8_t again[256];
    uint8_t againInverse[256];
    CStream_BuildSubstitution(1234, again, againInverse);
    EXPECT_EQ(std::memcmp(forward, again, 256), 0) << "the same seed, the same permutation";
    CStream_BuildSubstitution(1235, again, againInverse);
    EXPECT_NE(std::memcmp(forward, again, 256), 0);

    const std::string plain = "stored script text";
    CStream stream;
    // Scrambles by hand, one byte at a time. The doubling leaves a block of 32 bytes for 18
    // characters, so the text below is read by its own length.
    for (const char c : plain)
        stream.Write(&forward[static_cast<uint8_t>(c)], 1);
    // Count 0 means up to the end of the block. Bytes 0 to 6 are left for the second call, so no
    // byte goes through the inverse twice.
    stream.Unscramble(1234, 7, 0);
    const auto text = [&stream] { return std::string(reinterpret_cast<char*>(stream.GetData()), 18); };
    EXPECT_EQ(text().substr(7), plain.substr(7));
    EXPECT_EQ(stream.GetData()[6], forward[static_cast<uint8_t>(' ')]) << "before the start: untouched";
    stream.Unscramble(1234, 0, 7);
    EXPECT_EQ(text(), plain);
    stream.Unscramble(1234, 500, 3); // outside the block: nothing
    stream.Unscramble(1234, -5, 7);  // clipped: bytes 0 and 1
    EXPECT_EQ(text().substr(2), plain.substr(2));
    // The range -5 to 1 covers bytes 0 and 1, which were plain already; a second pass turns them
    // into something else.
    EXPECT_EQ(stream.GetData()[0], inverse[static_cast<uint8_t>('s')]);
}

// The second argument of LoadFromFile is the number of leading bytes to skip. A load replaces the
// block but keeps the position, and a load that finds nothing leaves the stream empty instead of
// keeping the old data.
TEST(Stream, LoadFromFileLooksInTheSaveFolderFirstThenTheProgramFolder) {
    const tarn::test::GameFolders folders;
    folders.program.Write("both.bin", "program");
    folders.save.Write("both.bin", "saved!");
    folders.program.Write("only.bin", "xyprogram");
    CStream stream(4);
    stream.SetPosition(2);
    stream.LoadFromFile("both.bin", 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(stream.GetData()), 6), "saved!");
    EXPECT_EQ(stream.GetSize(), 6);
    EXPECT_EQ(stream.GetPosition(), 2) << "the position is kept";
    // Nine bytes less the two skipped leave 7.
    stream.LoadFromFile("only.bin", 2);
    EXPECT_EQ(stream.GetSize(), 7);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(stream.GetData()), 7), "program");
    // A name in neither folder, a path that climbs out of them and null all end the same way.
    for (const char* missing : {"none.bin", "../only.bin", static_cast<const char*>(nullptr)}) {
        stream.LoadFromFile(missing, 0);
        EXPECT_EQ(stream.GetSize(), 0);
        EXPECT_EQ(stream.GetData(), nullptr);
    }
    stream.LoadFromFile("only.bin", 9); // nothing left after the skip
    EXPECT_EQ(stream.GetSize(), 0);
}

} // namespace
