/*
 * Writes small game files to a temporary folder, runs RunnerLoadGame on them and checks the
 * resulting state, log text and exit code. RunnerLoadGame finds and reads the data file and also
 * deals with the options.ini and debug symbols beside it; where a test needs the contents,
 * ChunkFirstPass and then LoadGameData follow in that order. Settings and service hooks are set on
 * the LoadedGame before the load, since they decide which file is taken and who hears of a
 * failure. The hooks capture nothing and hand their findings back through globals and statics.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Builder/GameDataBuilder.h"
#include "Files/Base/Console.h"
#include "Files/Runner/Runner_Load.h"
#include "support/LoadedGame.h"

namespace fs = std::filesystem;

namespace {
std::vector<uint8_t> Game(const char* name) {
    return GameDataBuilder().Header({.name = name}).Build();
}

// The stream is a temporary that closes at the end of the statement, so the bytes are on disk
// before the caller starts a load.
void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh folder per test, removed afterwards.
struct GameFolder {
    // The process id and the test's name keep parallel runs and other tests out of the folder. It
    // is emptied first because a run that was killed never reached the destructor, and its files
    // could be found by a later load.
    GameFolder()
        : path(fs::temp_directory_path() / ("tarn-load-" + std::to_string(getpid()) + "-" + Name())) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~GameFolder() { fs::remove_all(path); }
    // Works only while a test is running; outside one, current_test_info() is null.
    static std::string Name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
    std::string File(const char* name) const { return (path / name).string(); }
    fs::path path;
};

std::string g_message;
// Matches the plain callback that showMessage takes, which has no room for a context pointer, so
// the text goes to a global.
void RecordMessage(const char* text) {
    g_message = text;
}
} // namespace

TEST(RunnerLoadGame, LoadsTheGameFileAndLogsItsProgress) {
    GameFolder folder;
    const std::vector<uint8_t> data = Game("Named");
    WriteFile(folder.File("game.win"), data);
    LoadedGame game;
    game.Settings().gameFileName = folder.File("game.win");
    ASSERT_TRUE(RunnerLoadGame());
    ASSERT_EQ(game.Game().size, data.size());
    EXPECT_TRUE(std::equal(data.begin(), data.end(), game.Game().data));
    // The folder is kept with its trailing slash, so a file name can be appended directly.
    EXPECT_EQ(game.Game().folder, folder.path.string() + "/");
    EXPECT_EQ(game.Game().identity, folder.File("game.win"));
    ASSERT_TRUE(ChunkFirstPass(game.Game().data, game.Game().size));
    ASSERT_TRUE(LoadGameData());
    EXPECT_EQ(game.Game().header.gameName, "Named");

    const std::string file = folder.File("game.win");
    const std::string expected = "RunnerLoadGame: " + file + "\nRunnerLoadGame() - " + file +
                                 "\nTNG Game launching. Game file: " + file +
                                 "\nChecking if INIFile exists at " + folder.File("options.ini") +
                                 "\nReading File " + file + "\nLoaded File " + file + "(" +
                                 std::to_string(data.size()) + ")\n";
    // Only the start of the log is compared in full; the passes above have already added their own
    // lines after it.
    EXPECT_EQ(game.console.debug.Text().substr(0, expected.size()), expected);
    EXPECT_NE(
        game.console.debug.Text().find("LoadGameData()\ninitialise everything!\nProcess Chunk: GEN8   "),
        std::string::npos);
}

TEST(RunnerLoadGame, TheProgressLinesReachTheDebugOutputFile) {
    GameFolder folder;
    WriteFile(folder.File("game.win"), Game("Logged"));
    LoadedGame game;
    // The console settings are shared by the whole process. They are copied here and put back
    // before the first assertion, because a failing ASSERT returns at once and would leave later
    // tests writing to this log file.
    ConsoleSettings saved = Console_Settings();
    Console_Settings().quiet = true;
    Console_Settings().outputFileOn = Console_Settings().debugOutputFileOn = true;
    Console_Settings().outputFile = Console_Settings().debugOutputFile = folder.File("log.txt");
    Console_EnableDebugOutput();
    game.Settings().gameFileName = folder.File("game.win");
    // The result is stored, not asserted, so that the settings are restored on failure too. The &&
    // keeps the order: each step needs what the one before it left behind.
    const bool loaded =
        RunnerLoadGame() && ChunkFirstPass(game.Game().data, game.Game().size) && LoadGameData();
    Console_Settings() = saved;
    ASSERT_TRUE(loaded);
    const std::string log = ReadText(folder.File("log.txt"));
    for (const char* line :
         {"RunnerLoadGame: ", "TNG Game launching. Game file: ", "Reading File ", "Loaded File ",
          "Get Header Information\n", "LoadGameData()\n", "Process Chunk: GEN8   "})
        EXPECT_NE(log.find(line), std::string::npos) << line << " missing from:\n" << log;
}

TEST(RunnerLoadGame, FindsDataWinBesideTheExecutableUnlessGameNamesAFile) {
    GameFolder folder;
    WriteFile(folder.File("data.win"), Game("Beside"));
    WriteFile(folder.File("other.win"), Game("Named"));
    {
        // The inner block ends this game before the next is built, so the two loads do not
        // overlap.
        LoadedGame game;
        game.Settings().executablePath = folder.File("tarn-runner");
        ASSERT_TRUE(RunnerLoadGame());
        EXPECT_EQ(game.Game().fileName, folder.File("data.win"));
    }
    LoadedGame game;
    // Both files exist and both settings are set, so the result shows which wins: the named file
    // comes before the data.win beside the executable.
    game.Settings().executablePath = folder.File("tarn-runner");
    game.Settings().gameFileName = folder.File("other.win");
    ASSERT_TRUE(RunnerLoadGame());
    EXPECT_EQ(game.Game().fileName, folder.File("other.win"));
}

TEST(RunnerLoadGame, WithoutAGameItSaysSoAndExitsWithCodeOne) {
    GameFolder folder;
    {
        LoadedGame game;
        game.Services().showMessage = RecordMessage;
        game.Settings().gameFileName = folder.File("missing.win");
        EXPECT_FALSE(RunnerLoadGame());
        // A named file that cannot be read gives two reports: a console line and a message through
        // the hook, both with the full path.
        EXPECT_EQ(game.console.output.Text(), "FAILED to load File " + folder.File("missing.win") + "\n");
        EXPECT_EQ(g_message, "Unable to find game!!: " + folder.File("missing.win"));
        EXPECT_EQ(LoadedGame::ExitCode(), 1);
    }
    // Static so that the lambda can count without a capture and still convert to a plain function
    // pointer; reset below for repeated runs of the test.
    static int asked;
    asked = 0;
    const auto cancel = [](std::string&) { return ++asked, false; };
    // The folder holds no data.win, so the search ends at the dialog. The first round asks and is
    // cancelled, the headless round does not ask, and the count stays at 1 while both fail alike.
    for (const bool headless : {false, true}) {
        LoadedGame game;
        game.Services().chooseGameFile = cancel;
        game.Settings().headless = headless;
        game.Settings().executablePath = folder.File("tarn-runner");
        EXPECT_FALSE(RunnerLoadGame());
        // Nothing was named, found or picked, so the name after the colon is empty.
        EXPECT_EQ(game.console.error.Text(), "Unable to find game!!: \n");
        EXPECT_EQ(LoadedGame::ExitCode(), 1);
    }
    EXPECT_EQ(asked, 1) << "the open-file dialog is never shown when headless";
}

TEST(RunnerLoadGame, TakesTheFileThatTheOpenFileDialogPicks) {
    GameFolder folder;
    static std::string picked;
    picked = folder.File("picked.win");
    WriteFile(picked, Game("Picked"));
    LoadedGame game;
    game.Services().chooseGameFile = [](std::string& name) {
        name = picked;
        return true;
    };
    ASSERT_TRUE(RunnerLoadGame());
    EXPECT_EQ(game.Game().fileName, picked);
}

TEST(RunnerLoadGame, HandsOptionsIniBesideTheDataFileToItsReader) {
    GameFolder folder;
    WriteFile(folder.File("game.win"), Game("Options"));
    WriteFile(folder.File("options.ini"), {'[', 'W', ']', '\n'});
    static std::string read;
    // Cleared because a static keeps its value when the test is repeated in one process, and an
    // old path would hide a reader that was not called.
    read.clear();
    LoadedGame game;
    game.Services().loadOptionsIni = [](const char* path) { read = path; };
    game.Settings().gameFileName = folder.File("game.win");
    ASSERT_TRUE(RunnerLoadGame());
    EXPECT_EQ(read, folder.File("options.ini"));
    EXPECT_NE(
        game.console.debug.Text().find("INIFile " + folder.File("options.ini") + " Exists, loading....\n"),
        std::string::npos);
}

TEST(RunnerLoadGame, KeepsTheChunksOfTheDebugSymbolsFile) {
    GameFolder folder;
    WriteFile(folder.File("game.win"), Game("Symbols"));
    GameDataBuilder symbols;
    symbols.RawChunk("DBGI", {1, 2, 3, 4})
        .RawChunk("SCPT", {5})
        .RawChunk("XTRA", {6})
        .RawChunk("INST", {7, 8});
    // The symbols are found by swapping the extension: game.win leads to game.tndebug in the same
    // folder.
    WriteFile(folder.File("game.tndebug"), symbols.Build());
    LoadedGame game;
    game.Settings().gameFileName = folder.File("game.win");
    ASSERT_TRUE(RunnerLoadGame());
    const DebugSymbols& debug = game.Game().debug;
    ASSERT_NE(debug.info, nullptr);
    EXPECT_EQ(debug.info[0], 1);
    EXPECT_EQ(debug.scripts[0], 5);
    EXPECT_EQ(debug.instances[1], 8);
    EXPECT_EQ(debug.instancesSize, 2u);
    // XTRA has no field in DebugSymbols, but it is still walked and logged with its size, and INST
    // after it is still read.
    EXPECT_NE(game.console.debug.Text().find("Process Chunk: XTRA   1\n"), std::string::npos);
}

TEST(RunnerLoadGame, ADamagedDebugSymbolsFileIsReportedAndIgnored) {
    GameFolder folder;
    WriteFile(folder.File("game.win"), Game("Symbols"));
    std::vector<uint8_t> symbols = GameDataBuilder().RawChunk("DBGI", {1, 2, 3, 4}).Build();
    // Byte 12 lies in the size field of DBGI, whose payload is only 4 bytes long.
    symbols[12] = 200; // the chunk's size runs past the end
    WriteFile(folder.File("game.tndebug"), symbols);
    LoadedGame game;
    game.Settings().gameFileName = folder.File("game.win");
    ASSERT_TRUE(RunnerLoadGame());
    EXPECT_EQ(game.Game().debug.info, nullptr);
    EXPECT_NE(game.console.error.Text().find("Debug symbols ignored: Bad game data in chunk \"DBGI\""),
              std::string::npos);
    // -1 means that no exit was asked for: damaged symbols cost the debug information, not the
    // game.
    EXPECT_EQ(LoadedGame::ExitCode(), -1);
}

TEST(RunnerLoadGame, LooksForDebugSymbolsOnlyWhenTheFileNameHasAnExtension) {
    GameFolder folder;
    fs::create_directories(folder.path / "with.dot");
    WriteFile(folder.File("with.dot/game"), Game("NoExtension"));
    // The trap for a search that takes the last '.' of the whole path: "with.dot/game" would be
    // cut to "with" and this file would be loaded.
    WriteFile(folder.File("with.tndebug"), GameDataBuilder().RawChunk("DBGI", {1}).Build());
    LoadedGame game;
    game.Settings().gameFileName = folder.File("with.dot/game");
    ASSERT_TRUE(RunnerLoadGame());
    EXPECT_EQ(game.Game().debug.info, nullptr) << "the '.' of a folder is not an extension";
}

// A file made for a program that carries its code (scripts over an empty code chunk) is refused by
// a runner without that code, with the reason, not as a damaged file; one with bytecode still loads.
TEST(RunnerLoadGame, AFileWhoseCodeWasCompiledIntoItsProgramIsRefusedWithTheReason) {
    GameFolder folder;
    const std::vector<uint8_t> data = GameDataBuilder()
                                          .Header({.name = "Compiled"})
                                          .Scripts({ScriptDef{.name = "scr_one", .code = 1}})
                                          .RawChunk("CODE")
                                          .Strings()
                                          .Build();
    WriteFile(folder.File("game.win"), data);
    LoadedGame game;
    game.Settings().gameFileName = folder.File("game.win");
    ASSERT_TRUE(RunnerLoadGame());
    // The first pass accepts the file; the refusal comes from LoadGameData, once scripts and an
    // empty code chunk are seen together.
    ASSERT_TRUE(ChunkFirstPass(game.Game().data, game.Game().size));
    EXPECT_FALSE(LoadGameData());
    const std::string errors = game.console.error.Text();
    EXPECT_NE(
        errors.find("This game's code is not in its data file: it was compiled into the program made for"),
        std::string::npos)
        << errors;
    EXPECT_EQ(errors.find("Bad game data"), std::string::npos) << errors;
}
