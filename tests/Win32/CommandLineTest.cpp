// The tokeniser and every option of the command line.
#include "Win32/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Settings.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Option/Option_Main.h"
#include "Files/Option/Option_Runner.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Support/Support_Timing.h"
#include "Platform/MemoryManagerHooks.h"

namespace {

using Tokens = std::vector<std::string>;

TEST(CommandLineTokens, SplitAtSeparatorsOutsideDoubleQuotes) {
    // Quotation marks group text without ending a token, so a"b c"d is the single token "ab cd".
    // Outside them a control byte such as 0x01 separates like a space, while 0x7F is kept as part
    // of the token. The literal holding 0x01 is written in two pieces because a hex escape takes
    // every hex digit after it, and the following b would be read as one.
    const struct {
        const char* text;
        Tokens tokens;
    } cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"tarn -game x.win", {"tarn", "-game", "x.win"}},
        {"  -game   \"My Games/x y.win\"  ", {"-game", "My Games/x y.win"}},
        {"a\"b c\"d e", {"ab cd", "e"}},
        {"\"\" x", {"", "x"}},           // an empty quoted token is still a token
        {"caf\xC3\xA9 x", {"caf", "x"}}, // a non-ASCII byte separates, and is dropped
        {"\"caf\xC3\xA9 x\"", {"caf\xC3\xA9 x"}},
        {"a\x01"
         "b\x7F",
         {"a", "b\x7F"}},
        {"\"open quote", {"open quote"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandLine_Split(c.text), c.tokens) << c.text;
}

TEST(CommandLineTokens, NextTokenReportsTheEndAndWhereTheTokenStopped) {
    const std::string_view text = "one  two";
    // The position is both input and output: each call resumes where the last one stopped, so it
    // must start at zero and be passed on unchanged.
    size_t position = 0;
    std::string token;
    ASSERT_TRUE(CommandLine_NextToken(text, position, token));
    EXPECT_EQ(token, "one");
    // Index 3 is the first space after "one"; the separator is not consumed yet. The next call
    // skips both spaces before it reads "two".
    EXPECT_EQ(position, 3u);
    ASSERT_TRUE(CommandLine_NextToken(text, position, token));
    EXPECT_EQ(token, "two");
    // At the end the token is cleared too, so a caller that ignores the result does not see "two"
    // a second time.
    EXPECT_FALSE(CommandLine_NextToken(text, position, token));
    EXPECT_EQ(token, "");
    EXPECT_EQ(position, text.size());
}

// The options write into settings shared by the whole process, so the fixture puts them back to
// their defaults before and after each test. The console pointer is not among those defaults: its
// value is saved on construction and restored at the end.
class CommandLineOptionsTest : public ::testing::Test {
protected:
    CommandLineOptionsTest() : debugConsole_(DebugConsole) { Reset(); }
    ~CommandLineOptionsTest() override {
        Reset();
        DebugConsole = debugConsole_;
    }
    // A setting that a new option changes has to be added here, or it leaks into later table rows
    // and tests. For the game's own options only `displayErrors` is put back; the other fields
    // keep their values.
    static void Reset() {
        CommandLine() = CommandLineOptions{};
        Runner_Game().settings = RunnerSettings{};
        GR_Settings() = GraphicsSettings{};
        Console_Settings() = ConsoleSettings{};
        Error_State() = RuntimeErrorState{};
        Code_Settings() = CodeSettings{};
        MemoryManager_SetHeadless(false);
        Option_Runner() = RunnerOptions{};
        Option_Game().displayErrors = true;
        Timing_SetSleepMargin(kDefaultSleepMargin);
    }
    // Parsing does not reset anything first, so two calls in a row show what one command line
    // leaves behind for the next.
    static void Parse(const char* text) { ParseCommandLine(CommandLine_Split(text)); }

private:
    tagIConsole* debugConsole_;
};

TEST_F(CommandLineOptionsTest, EveryOptionHasItsEffect) {
    const struct {
        const char* line;
        // The check reads the global settings when it is called, not when the table is built, so
        // it sees the state after its own line was parsed.
        std::function<bool()> holds;
    } cases[] = {
        {"-trace", [] { return Option_Runner().trace; }},
        {"-vmtrace", [] { return Code_Settings().vmTrace; }},
        {"-ext", [] { return CommandLine().dllCallsOff; }},
        {"-noerrors", [] { return !Option_Game().displayErrors; }},
        {"-oldexec", [] { return !Code_Settings().execution; }},
        {"-noaudio", [] { return CommandLine().noAudio; }},
        {"-inawindow", [] { return Runner_Game().settings.inAWindow; }},
        {"-game g.win", [] { return Runner_Game().settings.gameFileName == "g.win"; }},
        {"-exit back.win", [] { return CommandLine().returnGame == "back.win"; }},
        {"-dir somewhere", [] { return CommandLine().folder == "somewhere"; }},
        {"-record in.rec", [] { return CommandLine().record && CommandLine().inputFile == "in.rec"; }},
        {"-playback in.rec", [] { return CommandLine().playback && CommandLine().inputFile == "in.rec"; }},
        {"-playback p.rec -record r.rec",
         [] { return CommandLine().record && CommandLine().playback && CommandLine().inputFile == "r.rec"; }},
        {"-steam", [] { return Runner_Game().settings.steam; }},
        {"-software", [] { return GR_Settings().software; }},
        {"-intel", [] { return GR_Settings().intel; }},
        {"-audiodebug", [] { return Option_Runner().debugFlags == 0x10; }},
        {"-networkdebug", [] { return CommandLine().networkDebug; }},
        {"-vanillaGFX", [] { return GR_Settings().vanillaGFX; }},
        {"-output out.txt",
         [] { return Console_Settings().outputFileOn && Console_Settings().outputFile == "out.txt"; }},
        {"-debugoutput dbg.txt",
         [] {
             return Console_Settings().debugOutputFileOn && Console_Settings().debugOutputFile == "dbg.txt";
         }},
        {"-profiledump prof.txt 120",
         [] {
             // This option takes two arguments, the file and then the number of seconds.
             return CommandLine().profileDumpFile == "prof.txt" && CommandLine().profileDumpSeconds == 120;
         }},
        {"-sleepmargin 4", [] { return Timing_GetSleepMargin() == 4 && Option_Runner().sleepMarginGiven; }},
        {"-multivb", [] { return GR_Settings().multiVB; }},
        {"-novb", [] { return GR_Settings().noVB; }},
        {"-compresstextures", [] { return CommandLine().compressTextures; }},
        {"-manualvsync", [] { return GR_Settings().manualVSync; }},
        {"-nodirectinput", [] { return GR_Settings().noDirectInput; }},
        {"zurozaze://level/3/", [] { return CommandLine().launchArguments == "level/3"; }},
        {"zurozaze:plain", [] { return CommandLine().launchArguments == "plain"; }},
        {"-debug", [] { return Option_Runner().debug && Option_Runner().debugFlags == 2; }},
    };
    for (const auto& c : cases) {
        // Without this a row could pass on what an earlier one left: "-playback in.rec" would find
        // the input file already set by "-record in.rec".
        Reset();
        Parse(c.line);
        EXPECT_TRUE(c.holds()) << c.line;
    }
}

TEST_F(CommandLineOptionsTest, HeadlessTurnsEveryHeadlessBehaviourOn) {
    // One option has to reach four separate settings, each read by its own part of the runner.
    Parse("-headless");
    EXPECT_TRUE(CommandLine().headless);
    EXPECT_TRUE(Runner_Game().settings.headless);
    EXPECT_TRUE(Console_Settings().quiet);
    EXPECT_TRUE(Error_State().headless);
}

TEST_F(CommandLineOptionsTest, ArgumentsAreKeptInOrderAndOptionsAreCaseSensitive) {
    // "-GAME" matches no option, so it does not take "x" as its argument. All five words, the
    // leading program name included, end up in the argument list.
    Parse("tarn -GAME x -Headless plain");
    EXPECT_EQ(CommandLine().arguments, (Tokens{"tarn", "-GAME", "x", "-Headless", "plain"}));
    EXPECT_EQ(Runner_Game().settings.gameFileName, "");
    EXPECT_FALSE(CommandLine().headless);
}

TEST_F(CommandLineOptionsTest, DebugCountsOnlyBeforeAGameIsNamed) {
    // What counts is whether the game's file name is still empty when "-debug" is read, so the
    // same two options give opposite results in the two orders.
    Parse("-game x.win -debug");
    EXPECT_FALSE(Option_Runner().debug);
    // The name from the first line would otherwise still be set and would switch "-debug" off here
    // as well.
    Reset();
    Parse("-debug -game x.win");
    EXPECT_TRUE(Option_Runner().debug);
    Reset();
    Runner_Game().settings.gameFileName = "/opt/game/data.win"; // found beside the program
    Parse("-debug");
    EXPECT_FALSE(Option_Runner().debug);
}

TEST_F(CommandLineOptionsTest, AnOptionAtTheEndTakesAnEmptyArgument) {
    // The file name uses up the last word, so the seconds are read from an empty argument and come
    // out as 0.
    Parse("-exit back.win -profiledump prof.txt");
    EXPECT_EQ(CommandLine().profileDumpFile, "prof.txt");
    EXPECT_EQ(CommandLine().profileDumpSeconds, 0);
    Parse("-game");
    EXPECT_EQ(Runner_Game().settings.gameFileName, "");
}

TEST_F(CommandLineOptionsTest, ANegativeSleepMarginIsClampedToZero) {
    // The word after the option is taken as its value even though it begins with a dash. The
    // margin is clamped, yet it still counts as given.
    Parse("-sleepmargin -5");
    EXPECT_EQ(Timing_GetSleepMargin(), 0);
    EXPECT_TRUE(Option_Runner().sleepMarginGiven);
}

TEST_F(CommandLineOptionsTest, PerGameSwitchesAreResetWhileOthersStayForTheNextGame) {
    // "-debug" stands before any game name so that it takes effect. Together with "-audiodebug" it
    // puts bits into `debugFlags`, which the next line has to clear completely.
    Parse("-inawindow -debug -ext -oldexec -noaudio -record r -playback p -audiodebug -headless -trace");
    // There is deliberately no reset in between: this is the second game of the same process, and
    // whatever changes is the parser's doing.
    Parse("-game next.win");
    EXPECT_FALSE(Runner_Game().settings.inAWindow);
    EXPECT_FALSE(Option_Runner().debug);
    EXPECT_EQ(Option_Runner().debugFlags, 0);
    EXPECT_FALSE(CommandLine().dllCallsOff);
    // "-oldexec" turns this flag off, so its reset value is true, unlike the other switches here.
    EXPECT_TRUE(Code_Settings().execution);
    EXPECT_FALSE(CommandLine().noAudio);
    EXPECT_FALSE(CommandLine().record);
    EXPECT_FALSE(CommandLine().playback);
    // Headless and trace were not repeated on the second line; they belong to the process and
    // carry over.
    EXPECT_TRUE(CommandLine().headless);
    EXPECT_TRUE(Option_Runner().trace);
}

TEST_F(CommandLineOptionsTest, TheReturnGameFlagReachesTheLoaderTheWindowAndTheErrors) {
    // The flag is set by hand, as a game switch leaves it, because it is no option of the command
    // line. Parsing copies it into three settings.
    CommandLine().returnGameRun = true;
    Parse("-game target.win -exit caller.win");
    EXPECT_TRUE(Runner_Game().settings.returnGame);
    EXPECT_TRUE(GR_Settings().returnOnExit);
    EXPECT_TRUE(Error_State().returnToCallerGame);
}

} // namespace
