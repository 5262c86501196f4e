/*
 * Builds small data files, damages their container and runs the two walks over the chunks, then
 * judges them by the console text, the exit code and what was loaded. The first walk gathers the
 * header and passes over unknown tags; the full walk logs each chunk, hands it on and reports tags
 * it does not know. A refusal sets exit code 1, or ends the game when there is a game to return
 * to, while an unknown tag only makes the full walk return false. Services that are plain
 * functions report back through static or global variables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "Builder/GameDataBuilder.h"
#include "Files/Path/Path_Main.h"
#include "Files/Runner/Runner_Load.h"
#include "support/LoadedGame.h"

namespace {
// The unknown chunk stands before the paths, so finding the path later proves that the walk went
// on past it.
std::vector<uint8_t> SmallGame() {
    return GameDataBuilder()
        .Header({.name = "Walker"})
        .RawChunk("ZZZZ", {1, 2, 3, 4})
        .Paths({PathDef{.name = "pOnly", .points = {{0, 0, 100}, {10, 0, 100}}}})
        .Build();
}

// The size lies at byte 4, after the FORM tag. A negative delta works through unsigned wraparound:
// 100 plus -1 gives 99.
void AddToFormSize(std::vector<uint8_t>& file, int delta) {
    uint32_t size;
    std::memcpy(&size, file.data() + 4, 4);
    size += delta;
    std::memcpy(file.data() + 4, &size, 4);
}

const GameChunk* g_handed = nullptr;
// The tag is copied during the call, so the test can compare it after the walk without touching
// the chunk again; the pointer is only compared with null.
std::string g_handedTag;
void RecordChunk(const GameChunk& chunk) {
    g_handed = &chunk;
    g_handedTag = chunk.Tag();
}
} // namespace

TEST(ChunkWalk, AFormSizeOneByteOffIsAcceptedByNeitherWalk) {
    for (const int delta : {+1, -1}) {
        LoadedGame game(SmallGame());
        AddToFormSize(game.Data(), delta);
        EXPECT_FALSE(game.FirstPass());
        // Called although the first walk has failed, because each walk has to check the container
        // for itself.
        EXPECT_FALSE(game.FullPass());
        EXPECT_EQ(game.Game().header.gameName, "");
        EXPECT_EQ(Path_Count(), 0);
        EXPECT_EQ(game.console.debug.Text().find("Process Chunk"), std::string::npos);
        EXPECT_NE(game.console.error.Text().find(
                      "Bad game data in chunk \"FORM\" at offset 4: the FORM size does not "
                      "match the file size"),
                  std::string::npos)
            << game.console.error.Text();
        EXPECT_EQ(LoadedGame::ExitCode(), 1);
    }
}

TEST(ChunkWalk, AnUnknownTagIsReportedByTheFullWalkWhichGoesOn) {
    LoadedGame game(SmallGame());
    EXPECT_TRUE(game.FirstPass());
    EXPECT_EQ(game.console.error.Text(), "") << "the first walk ignores unknown tags";
    EXPECT_FALSE(game.FullPass());
    int32_t number;
    // The message shows the tag's four bytes as a number too. All four are equal, so the result is
    // 1515870810 in either byte order.
    std::memcpy(&number, "ZZZZ", 4);
    EXPECT_EQ(game.console.error.Text(), "unknown Chunk ZZZZ:" + std::to_string(number) + "\n");
    EXPECT_EQ(Path_Find("pOnly"), 0) << "the chunk after the unknown one was handled";
    // The full walk returned false, yet nothing asked the game to end.
    EXPECT_EQ(LoadedGame::ExitCode(), -1);
}

TEST(ChunkWalk, AZeroSizeChunkIsSkippedEvenWithAnUnknownTag) {
    // With no data the PATH chunk has not even a list count, so handing it to its reader would be
    // a read past its end.
    LoadedGame game(GameDataBuilder().Header({}).RawChunk("ZZZZ").RawChunk("PATH").Build());
    EXPECT_TRUE(game.BothPasses());
    EXPECT_EQ(game.console.error.Text(), "");
    EXPECT_NE(game.console.debug.Text().find("Process Chunk: ZZZZ   0\n"), std::string::npos);
}

TEST(ChunkWalk, LogsItsProgress) {
    LoadedGame game(SmallGame());
    game.FirstPass();
    game.FullPass();
    const std::string& log = game.console.debug.Text();
    const char* lines[] = {"Get Header Information\n", "InitTSLFunctions\n",     "ID_STRG\n",
                           "initialise everything!\n", "Process Chunk: GEN8   ", "Process Chunk: ZZZZ   4\n",
                           "Process Chunk: PATH   ",   "Process Chunk: STRG   "};
    // Each search starts where the last line was found, which checks the order as well as the
    // presence of the lines.
    size_t from = 0;
    for (const char* line : lines) {
        const size_t at = log.find(line, from);
        ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line << "\nin:\n" << log;
        from = at;
    }
}

TEST(ChunkWalk, AChunkThatRunsPastTheEndIsRefusedWithItsTagAndOffset) {
    std::vector<uint8_t> file = GameDataBuilder().Header({}).RawChunk("ABCD", {1, 2, 3, 4}).Build();
    const auto tag = std::search(file.begin(), file.end(), "ABCD", "ABCD" + 4) - file.begin();
    const uint32_t tooLong = 1000;
    // The size word follows the four tag bytes, hence the offset tag + 4 in the message. The FORM
    // size is left correct, so it is the chunk's own check that refuses.
    std::memcpy(file.data() + tag + 4, &tooLong, 4);
    LoadedGame game(file);
    EXPECT_FALSE(game.FirstPass());
    EXPECT_EQ(game.console.error.Text(), "Bad game data in chunk \"ABCD\" at offset " +
                                             std::to_string(tag + 4) +
                                             ": chunk size runs past the end of the file\n");
    EXPECT_EQ(LoadedGame::ExitCode(), 1);
}

TEST(ChunkWalk, BytesTooFewForAChunkHeaderAreRefused) {
    LoadedGame game(GameDataBuilder().Header({}).Build());
    game.Data().insert(game.Data().end(), {'A', 'B', 'C'});
    // Without this the three extra bytes would already fail the FORM size check, and the short
    // chunk header would not be reached.
    AddToFormSize(game.Data(), 3);
    EXPECT_FALSE(game.FullPass());
    EXPECT_NE(game.console.error.Text().find("chunk header runs past the end of the file"),
              std::string::npos);
    EXPECT_EQ(LoadedGame::ExitCode(), 1);
}

TEST(ChunkWalk, ARefusedFileEndsTheGameInsteadAfterASwitchWithAReturnGame) {
    static bool ended;
    // Statics keep their value when the test is repeated in one process.
    ended = false;
    LoadedGame game(SmallGame());
    AddToFormSize(game.Data(), 1);
    game.Settings().returnGame = true;
    game.Services().endGame = [] { ended = true; };
    EXPECT_FALSE(game.FirstPass());
    EXPECT_TRUE(ended);
    EXPECT_EQ(LoadedGame::ExitCode(), -1);
}

TEST(ChunkWalk, HandsTheChunksOfOtherManagersToTheirHandlers) {
    LoadedGame game(
        GameDataBuilder().Header({}).RawChunk("SHDR", {1, 2, 3, 4}).RawChunk("AGRP", {0, 0, 0, 0}).Build());
    // Only one of the two chunks gets a handler; AGRP goes without and must still not be reported.
    game.Services().shaders = RecordChunk;
    EXPECT_TRUE(game.BothPasses()) << "a known tag without a handler is not unknown";
    EXPECT_EQ(g_handedTag, "SHDR");
    EXPECT_NE(g_handed, nullptr);
}
