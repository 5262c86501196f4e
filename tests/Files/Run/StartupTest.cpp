// The start-up sequence of one game, checked against the log of what it called: the banner, the
// builtin groups in their order, the seed of the C library's generator, and the first failure of
// the preparation steps.
#include "Files/Run/Run_Start.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "Builder/GameDataBuilder.h"
#include "Files/Code/Code_Error.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/Run/Run_Services.h"
#include "Files/Run/Run_Shutdown.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_Wiring.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Runner/Runner_Load.h"
#include "Files/Support/Support_Timing.h"
#include "Shim/Win32/Win32Messages.h"
#include "Win32/PumpMessages.h"
#include "Win32/SavePrePend.h"
#include "support/CapturingConsole.h"
#include "support/GraphicsStateScope.h"
#include "support/TempFolder.h"

namespace {

using tarn::test::CapturedConsoles;
using tarn::test::TempFolder;

// What start-up called, in order.
std::vector<std::string> g_calls;
// The first number the C library's generator gives once the scripts are prepared. It shows whether
// the seed was set by then.
int g_randAtScripts = 0;
bool g_failTimeLines = false;

void Record(const std::string& call) {
    g_calls.push_back(call);
}

// Runs the real start-up with its real services, except that messages, process exit and three
// preparation steps are replaced by functions that log their call. The state involved is shared by
// the whole process, so it is cleared both before and after each test.
class StartUp : public ::testing::Test {
protected:
    StartUp() : savedHooks_(Error_Hooks()) {
        g_calls.clear();
        g_failTimeLines = false;
        // The loaded game is freed before its record is overwritten, since the record is what
        // leads to it.
        RunnerFreeGame();
        Runner_Game() = RunnerGame{};
        Run_State() = RunState{};
        Win32_RecordMainThread();
        // Installs the full set first and replaces single entries afterwards. The other way round,
        // the recording functions would be overwritten.
        Run_InstallServices();
        RunnerServices& services = Runner_Game().services;
        services.showMessage = [](const char* text) { Record(std::string("message: ") + text); };
        // Only records the code and returns, so the test process lives on and start-up itself has
        // to stop after asking for the exit.
        services.exitProcess = [](int code) { Record("exit " + std::to_string(code)); };
        RunServices& run = Run_Services();
        // These functions capture nothing, so what they see and what they are told to answer
        // passes through the variables at the top.
        run.prepareScripts = [] {
            g_randAtScripts = std::rand();
            Record("prepare scripts");
            return true;
        };
        run.prepareTimeLines = [] {
            Record("prepare time lines");
            return !g_failTimeLines;
        };
        run.prepareObjects = [] {
            Record("prepare objects");
            return true;
        };
        Runner_Game().settings.gameFileName = folder_.Write(
            "game.win", Bytes(GameDataBuilder()
                                  .Header({.name = "Start", .windowWidth = 64, .windowHeight = 48})
                                  .Rooms({RoomDef{.name = "rFirst", .speed = 40}})
                                  .Build()));
    }
    ~StartUp() override {
        // The engine is stopped and shut down while its state and services are still in place; the
        // resets below would take away what those calls work on.
        EngineStop(); // the sound hardware's device and its mixing thread close, as after a run
        EngineShutdown();
        FreeGlobalStrings();
        Runner_Game() = RunnerGame{};
        Run_Services() = RunServices{};
        Run_State() = RunState{};
        GR_Settings() = GraphicsSettings{};
        GR_Window_State() = WindowState{};
        Error_SetHooks(savedHooks_);
        Timing_SetPump(nullptr);
        Win32_ResetInput();
        Win32_SetSavePrePend(""); // the next start finds the save folder again
    }
    static std::string Bytes(const std::vector<uint8_t>& data) { return {data.begin(), data.end()}; }
    // Loads the data and runs the first pass, as start-up does before the window exists.
    static void Load() {
        // A failed ASSERT leaves only this function, not the test that called it, so the test goes
        // on after the failure is reported.
        ASSERT_TRUE(RunnerLoadGame());
        ASSERT_TRUE(ChunkFirstPass(Runner_Game().data, Runner_Game().size));
    }
    std::vector<std::string> DebugLines() const { return console.debug.Lines(); }

    CapturedConsoles console;

private:
    tarn::test::GraphicsStateScope graphics_;
    TempFolder folder_;
    RuntimeErrorHooks savedHooks_;
};

// Each text begins one of the lines, in this order (other lines may come between).
void ExpectInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& texts) {
    // Counts the texts found so far. A line moves it on only if it begins with the very next text,
    // so a text that comes too early is not counted. At the end it points at the first text that
    // was missed.
    size_t next = 0;
    for (const std::string& line : lines)
        if (next < texts.size() && line.rfind(texts[next], 0) == 0) ++next;
    EXPECT_EQ(next, texts.size()) << "missing or out of order: " << (next < texts.size() ? texts[next] : "");
}

TEST_F(StartUp, RunsItsStepsInOrderAndEntersTheMainLoop) {
    // Notes the first number that follows the seed, then seeds with 1 so that start-up cannot pass
    // on the seed left here: it has to set its own before the scripts are prepared.
    std::srand(kStartSeed);
    const int firstRand = std::rand();
    std::srand(1);
    StartGame();
    const std::vector<std::string> lines = DebugLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Create Error Form\n");
    EXPECT_EQ(lines[1], "\n***************************************\n"
                        "*     Tarn Runner v1.0(999)[r32908]    *\n"
                        "***************************************\t \n");
    ExpectInOrder(lines, {"RunnerLoadGame: ",
                          "Get Resolution\n",
                          "Get Header Information\n",
                          "InitTSLFunctions\n",
                          "Create Window\n",
                          "Init Graphics\n",
                          "GR_D3D_Init()\n",
                          "Background_InitTextures()\n",
                          "Sprite_InitTextures()\n",
                          "Font_InitTextures()\n",
                          "IO Init\n",
                          "Process Messages\n",
                          "Splash!\n",
                          "Start Frame\n",
                          "Part Create Textures\n",
                          "Debug Init Remote Interface\n",
                          "VM Init\n",
                          "Create Score Form\n",
                          "Create Load Form\n",
                          "Do The Work\n",
                          "LoadGameData()\n",
                          "PrepareGame()\n",
                          "Extension_Prepare() \n",
                          "Code_Constant_Prepare() \n",
                          "Script_Prepare() \n",
                          "TimeLine_Prepare() \n",
                          "Object_Prepare() \n",
                          "Room_Prepare() \n",
                          "Sound_Prepare() \n",
                          "InitGraphics() \n",
                          "Finished PrepareGame() \n",
                          "Run_Start\n",
                          "Entering main loop.\n"});
    // Exact equality also shows that no step ran twice and that neither a message nor an exit was
    // asked for.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"prepare scripts", "prepare time lines", "prepare objects"}));
    EXPECT_EQ(g_randAtScripts, firstRand) << "the game is prepared after srand(2101988)";
    EXPECT_NE(GR_Window_State().window, nullptr);
    EXPECT_EQ(Run_State().running, 1);
    EXPECT_EQ(Run_State().exitCode, 0);
    // Points at the speed of the current room and is null while no room has been entered. The 40
    // comes from the one room of the test's game.
    int32_t* speed = Run_Services().roomSpeed();
    ASSERT_NE(speed, nullptr) << "the first room was entered";
    EXPECT_EQ(*speed, 40);
}

TEST_F(StartUp, RegistersTheBuiltinGroupsInTheirOrder) {
    Load();
    const std::vector<std::string> lines = DebugLines();
    const std::vector<std::string> groups = {
        "HighScore..",   "Game..",    "Math..",       "Graphic..", "Action..", "File..",  "Resource..",
        "Interaction..", "3D..",      "Particle..",   "Misc..",    "DS..",     "Sound..", "Physics..",
        "Gamepad..",     "Buffers..", "Networking..", "Shaders..", "Tarn..",   "Fini\n"};
    const auto first = std::find(lines.begin(), lines.end(), "HighScore..");
    ASSERT_NE(first, lines.end());
    // A group may log lines of its own while it registers (the gamepads look for their mapping file,
    // the highscore table's load finds the save folder).
    std::vector<std::string> logged;
    // Keeps the lines that are exactly a group name, in the order they were logged. The comparison
    // then fails for a group that is missing, repeated or out of place, but not for other lines in
    // between.
    std::copy_if(first, lines.end(), std::back_inserter(logged), [&groups](const std::string& line) {
        return std::find(groups.begin(), groups.end(), line) != groups.end();
    });
    EXPECT_EQ(logged, groups);
    EXPECT_EQ(*(first - 1), "InitTSLFunctions\n");
    // Makes sure there is a line after the first group before it is read below.
    ASSERT_GT(lines.end() - first, 1);
    EXPECT_TRUE(first[1].starts_with("SavePrePend = ")) << "the highscore table is read in its slot";
}

TEST_F(StartUp, TheFirstFailingPreparationStepShowsItsMessageAndNoRoomStarts) {
    Load();
    g_failTimeLines = true;
    // Called directly after the load, so the preparation runs without the window and the other
    // steps of StartGame.
    PrepareGame();
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"prepare scripts", "prepare time lines",
                                        "message: Failed to compile the actions in the time lines."}));
    const std::string text = console.debug.Text();
    // The failing step logs its line before it runs, so its line is there, while that of the next
    // step is not.
    EXPECT_NE(text.find("TimeLine_Prepare() \n"), std::string::npos);
    EXPECT_EQ(text.find("Object_Prepare() \n"), std::string::npos);
    EXPECT_EQ(text.find("Run_Start\n"), std::string::npos);
    EXPECT_EQ(Run_State().running, 0);
    EXPECT_EQ(Run_Services().roomSpeed(), nullptr);
}

TEST_F(StartUp, AGameThatFailsToLoadIsNotPrepared) {
    Load();
    // The data is well formed but has a chunk of an unknown name, which is enough for the load to
    // fail. None of the preparation steps may then be called.
    std::vector<uint8_t> unknown = GameDataBuilder().Header({}).RawChunk("ZZZZ", {1, 2, 3, 4}).Build();
    Runner_Game().data = unknown.data();
    Runner_Game().size = unknown.size();
    PrepareGame();
    EXPECT_TRUE(console.error.Contains("Failed to load the game\n"));
    EXPECT_TRUE(g_calls.empty());
    // The local vector owns these bytes, so the record must not still point at them when the
    // fixture shuts the engine down.
    Runner_Game().data = nullptr;
}

TEST_F(StartUp, AMissingGameShowsItsMessageAndExitsWithOne) {
    Runner_Game().settings.gameFileName = "/no/such/game.win";
    Runner_Game().settings.headless = true; // no open-file dialog
    // Returns here because the exit is only recorded. The message comes before the exit, and
    // nothing else is called.
    StartGame();
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"message: Unable to find game!!: /no/such/game.win", "exit 1"}));
    EXPECT_EQ(GR_Window_State().window, nullptr) << "start-up stops before the window";
}

TEST_F(StartUp, EngineInitialisationGivesTheRunValues) {
    // Starts from values as an earlier run might leave them, so the checks fail if the
    // initialisation does not set them.
    Run_State().running = 1;
    Run_State().quitReceived = true;
    EXPECT_TRUE(EngineInit());
    EXPECT_EQ(Run_State().running, 0);
    EXPECT_FALSE(Run_State().quitReceived);
}

} // namespace
