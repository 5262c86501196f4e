/*
 * Checks where console text ends up: on standard output, in one of two log files, or in a debugger
 * callback. The consoles read one shared settings object, so the fixture saves it, resets it for
 * the test and puts it back afterwards, and a test switches on a log file before it prints.
 * Standard output is captured for the length of a scope, while log files are read back from a
 * temporary folder. The last tests use consoles that keep their text in memory and need no
 * fixture.
 */
#include "Files/Base/Console.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/CapturingConsole.h"
#include "support/StdoutCapture.h"

namespace {

namespace fs = std::filesystem;
using tarn::test::StdoutCapture;

// Binary mode keeps "\r\n" as written, which the line-end tests compare byte for byte. A file that
// cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets fresh console settings, its own log files and the debug console as start-up leaves it.
class ConsoleTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's logs.
    ConsoleTest()
        : saved_(Console_Settings()), savedDebug_(DebugConsole),
          dir_(fs::temp_directory_path() / ("tarn-console-" + std::to_string(getpid()))) {
        fs::create_directories(dir_);
        Console_Settings() = ConsoleSettings{};
    }
    // The settings go back before the folder is removed, so they no longer name a log inside it.
    ~ConsoleTest() override {
        Console_Settings() = saved_;
        DebugConsole = savedDebug_;
        fs::remove_all(dir_);
    }

    // Switches the log on and returns its path without creating the file. A test can therefore
    // check that nothing was written by checking that the file does not exist.
    fs::path OutputFile() {
        ConsoleSettings& settings = Console_Settings();
        settings.outputFileOn = true;
        settings.outputFile = (dir_ / "output.log").string();
        return settings.outputFile;
    }
    fs::path DebugOutputFile() {
        ConsoleSettings& settings = Console_Settings();
        settings.debugOutputFileOn = true;
        settings.debugOutputFile = (dir_ / "debug.log").string();
        return settings.debugOutputFile;
    }

private:
    ConsoleSettings saved_;
    // Only the pointer is remembered, because a test may make DebugConsole point to another
    // console. The fixture does not own it.
    tagIConsole* savedDebug_;
    fs::path dir_;
};

TEST_F(ConsoleTest, EachConsoleAppendsToTheFileOfItsSelector) {
    const fs::path output = OutputFile();
    const fs::path debug = DebugOutputFile();
    StdoutCapture capture;
    OutputConsole->Output("out %d\n", 1);
    // The error console shares standard output with the output console but logs to the debug file,
    // so the order 1, 2, 3 survives only in the capture.
    ErrorConsole->Output("err %d\n", 2);
    OutputConsole->Output("out %d\n", 3);
    EXPECT_EQ(capture.Finish(), "out 1\nerr 2\nout 3\n");
    EXPECT_EQ(ReadFile(output), "out 1\nout 3\n");
    EXPECT_EQ(ReadFile(debug), "err 2\n");
}

TEST_F(ConsoleTest, AFileThatIsOffOrCannotBeOpenedIsSkipped) {
    const fs::path output = OutputFile();
    // The path stays set, which shows that the flag alone decides whether the file is written.
    Console_Settings().outputFileOn = false;
    ConsoleSettings& settings = Console_Settings();
    settings.debugOutputFileOn = true;
    // The folder "missing" is never created, so opening this log fails. The warning must still
    // reach standard output.
    settings.debugOutputFile = (output.parent_path() / "missing" / "debug.log").string();
    StdoutCapture capture;
    OutputConsole->Output("line\n");
    ErrorConsole->Output("warning\n");
    EXPECT_EQ(capture.Finish(), "line\nwarning\n");
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(ConsoleTest, HeadlessKeepsStandardOutputSilentButTheOutputFileGetsEveryLine) {
    const fs::path output = OutputFile();
    const fs::path debug = DebugOutputFile();
    Console_Settings().quiet = true;
    // Quiet has to win on the plain and on the layered path alike. The logs are appended to in
    // both rounds, so they hold each line twice below.
    for (const bool layered : {false, true}) {
        Console_Settings().layeredVersion = layered;
        StdoutCapture capture;
        OutputConsole->Output("ERROR!!! :: %s\n", "first");
        OutputConsole->Output("second\r\n");
        ErrorConsole->Output("warning\n");
        EXPECT_EQ(capture.Finish(), "") << "layered " << layered;
    }
    EXPECT_EQ(ReadFile(output), "ERROR!!! :: first\nsecond\r\nERROR!!! :: first\nsecond\r\n");
    EXPECT_EQ(ReadFile(debug), "warning\nwarning\n");
}

TEST_F(ConsoleTest, TheLayeredVersionFoldsLineEndPairsOnStandardOutputOnly) {
    const fs::path output = OutputFile();
    // Holds both mixed pairs, "\r\n" and "\n\r", which fold to one "\n", and the doubles "\r\r"
    // and "\n\n", which must stay as they are.
    const char* text = "a\r\nb\n\rc\r\rd\n\ne\n";
    {
        StdoutCapture capture;
        OutputConsole->Output("%s", text);
        EXPECT_EQ(capture.Finish(), text);
    }
    Console_Settings().layeredVersion = true;
    StdoutCapture capture;
    OutputConsole->Output("%s", text);
    EXPECT_EQ(capture.Finish(), "a\nb\nc\r\rd\n\ne\n");
    // The log has the unfolded text twice, once from each run, since folding applies to the screen
    // copy alone.
    EXPECT_EQ(ReadFile(output), std::string(text) + text);
}

TEST_F(ConsoleTest, TextInAnArgumentIsNeverAFormat) {
    const fs::path output = OutputFile();
    StdoutCapture capture;
    // The argument is full of conversions, "%n" among them. Passing the finished text on as a
    // format a second time would change it or read arguments that don't exist.
    OutputConsole->Output("%s\n", "100%d %s %n");
    EXPECT_EQ(capture.Finish(), "100%d %s %n\n");
    EXPECT_EQ(ReadFile(output), "100%d %s %n\n");
}

TEST_F(ConsoleTest, ALineOverTheLimitIsCut) {
    const fs::path output = OutputFile();
    const std::string longLine(TConsole::kLineLimit + 1000, 'x');
    // The limit counts the terminator, so a full buffer holds kLineLimit - 1 characters.
    const std::string cut(TConsole::kLineLimit - 1, 'x');
    std::string direct;
    {
        StdoutCapture capture;
        OutputConsole->Output("%s", longLine.c_str());
        direct = capture.Finish();
    }
    Console_Settings().layeredVersion = true;
    StdoutCapture capture;
    OutputConsole->Output("%s", longLine.c_str());
    EXPECT_EQ(capture.Finish(), cut);
    // Older games print the text itself; the log file and the layered output get the cut buffer.
    EXPECT_EQ(direct, longLine);
    // The first run logs the cut text as well, although it showed the whole line on standard
    // output.
    EXPECT_EQ(ReadFile(output), cut + cut);
}

TEST_F(ConsoleTest, TheDebuggerGetsEveryLine) {
    // Static, so that the sink below can reach it without a capture. It outlives the test, which
    // is why it is cleared first.
    static std::string sent;
    sent.clear();
    Console_Settings().quiet = true;
    Console_Settings().debuggerSink = [](const char* text) { sent += text; };
    ErrorConsole->Output("to the %s\n", "debugger");
    // The sink gets the cut buffer: kLineLimit characters go in and one fewer arrives, with quiet
    // making no difference.
    OutputConsole->Output("%s", std::string(TConsole::kLineLimit, 'y').c_str());
    EXPECT_EQ(sent, "to the debugger\n" + std::string(TConsole::kLineLimit - 1, 'y'));
}

TEST_F(ConsoleTest, TheDebugConsoleDiscardsItsTextUntilDebugOutputIsEnabled) {
    const fs::path output = OutputFile();
    const fs::path debug = DebugOutputFile();
    {
        // The text is dropped, not held back: "lost" does not turn up in the log after debug
        // output is enabled.
        StdoutCapture capture;
        DebugConsole->Output("RunnerLoadGame: %s\n", "lost");
        EXPECT_EQ(capture.Finish(), "");
    }
    Console_EnableDebugOutput();
    StdoutCapture capture;
    DebugConsole->Output("RunnerLoadGame: %s\n", "kept");
    EXPECT_EQ(capture.Finish(), "RunnerLoadGame: kept\n");
    // Its selector is 0: the "-output" file, not the "-debugoutput" one.
    EXPECT_EQ(ReadFile(output), "RunnerLoadGame: kept\n");
    EXPECT_FALSE(fs::exists(debug));
}

// VOutput takes a va_list, and only a variadic function can make one, so this wrapper lets a test
// hand over a null format.
void OutputThrough(tagIConsole& console, const char* format, ...) {
    va_list args;
    va_start(args, format);
    console.VOutput(format, args);
    va_end(args);
}

TEST_F(ConsoleTest, ANullFormatOutputsNothing) {
    const fs::path output = OutputFile();
    TErrStreamConsole stream;
    StdoutCapture capture;
    OutputThrough(*OutputConsole, nullptr);
    OutputThrough(stream, nullptr);
    EXPECT_EQ(capture.Finish(), "");
    // Nothing to print also means that the log is not created, even though it is switched on.
    EXPECT_FALSE(fs::exists(output));
    EXPECT_STREQ(stream.Text(), "");
}

TEST(ErrStreamConsole, AccumulatesAndGrowsPastItsFirstCapacity) {
    TErrStreamConsole stream;
    EXPECT_EQ(stream.Capacity(), TErrStreamConsole::kInitialCapacity);
    const std::string chunk(1000, 'x');
    std::string expected;
    // Each piece is one digit, a colon and 1000 characters, so the 120 pieces come to 120,240
    // bytes. The changing digit would reveal a piece lost or moved while the buffer grows.
    for (int i = 0; i < 120; ++i) {
        stream.Output("%d:%s", i % 10, chunk.c_str());
        expected += std::to_string(i % 10) + ":" + chunk;
    }
    EXPECT_EQ(stream.Length(), expected.size());
    EXPECT_GT(stream.Capacity(), TErrStreamConsole::kInitialCapacity);
    EXPECT_EQ(stream.Text(), expected);
}

// The limit applies to a single Output call, not to the collected text: the "!" still fits after a
// piece that was cut.
TEST(ErrStreamConsole, CutsOneTextAtItsScratchBuffer) {
    TErrStreamConsole stream;
    stream.Output("%s", std::string(TErrStreamConsole::kScratchLimit + 10, 'z').c_str());
    stream.Output("!");
    EXPECT_EQ(stream.Text(), std::string(TErrStreamConsole::kScratchLimit - 1, 'z') + "!");
}

TEST(CapturingConsole, StandsInForTheConsolesAndPutsThemBack) {
    // Remembered to show that the end of the scope puts back the very same console object.
    tagIConsole* const error = ErrorConsole;
    {
        tarn::test::CapturedConsoles consoles;
        ErrorConsole->Output("%s %d\n", "warning", 1);
        OutputConsole->Output("shown");
        DebugConsole->Output("progress");
        // A captured line keeps its "\n".
        EXPECT_EQ(consoles.error.Lines(), std::vector<std::string>{"warning 1\n"});
        EXPECT_EQ(consoles.output.Text(), "shown");
        EXPECT_TRUE(consoles.debug.Contains("prog"));
    }
    EXPECT_EQ(ErrorConsole, error);
}

} // namespace
