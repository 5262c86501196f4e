// "-profiledump": a builder-made game run in-process under a clock that moves on every read writes
// the profile table to its save folder at the engine stop, one row per node key, largest total
// first, with the profiler's own reads left out of every figure; a game whose debug byte is set
// never starts the profiler.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Win32/WinMain.h"
#include "support/BuiltinCall.h"
#include "support/CompiledCodeTable.h"
#include "support/GameFolders.h"
#include "support/GeometryWorld.h"
#include "support/InProcessRunner.h"
#include "support/ProcessEnvironment.h"

namespace {
using tarn::test::CompiledCodeTable;

constexpr int kFrames = 40;     // at 30 frames a second: more than the dump's 1 s period
constexpr int64_t kWork = 5000; // microseconds each "work" call spends
constexpr double kFrameLength = 1e6 / 30;

struct Row {
    double msPerCall, msPerFrame, callsPerFrame;
};

struct Table {
    std::vector<std::string> header; // the lines before the column titles
    std::vector<std::string> order;  // row names, top first
    std::map<std::string, Row> rows;
    int frames = 0;
};

Table ParseTable(const std::string& text) {
    Table table;
    std::istringstream in(text);
    std::string line;
    bool inRows = false;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name;
        words >> name;
        if (!inRows) {
            table.header.push_back(line);
            if (name == "Frame") {
                std::string label;
                words >> label;
                if (label == "Count:") words >> table.frames;
            }
            inRows = name == "CALL";
            continue;
        }
        Row row{};
        words >> row.msPerCall >> row.msPerFrame >> row.callsPerFrame;
        table.order.push_back(name);
        table.rows[name] = row;
    }
    return table;
}

class ProfileDumpRun : public ::testing::Test {
protected:
    ProfileDumpRun() : dataHome_("XDG_DATA_HOME", runner.folder.Name().c_str()) {}

    // Two overlapping oWorker instances: each step runs "work" (a set time and two builtins) and
    // their collision event "touch"; oCloser ends the run after kFrames steps.
    std::string WriteGame(uint8_t debugOff) {
        const int shape = code.Add("shape", [](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
            tarn::test::SetSpriteShape(*Sprite_Get(0), {.right = 31, .bottom = 31});
        });
        const int work = code.Add("work", [this](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
            runner.clock.Advance(kWork);
            tarn::test::CallBuiltinReals("abs", {-2});
            tarn::test::CallBuiltinReals("sqrt", {9});
        });
        const int touch = code.Add("touch", [](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {});
        const int close = code.Add("close", [this](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
            stepTimes.push_back(runner.clock.Peek());
            if (stepTimes.size() % kFrames) return;
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        });
        const std::vector<uint8_t> data =
            GameDataBuilder()
                .Header({.debugOff = debugOff, .name = "Profiled", .windowWidth = 64, .windowHeight = 48})
                .Sprites({"sBox"})
                .Objects({ObjectDef{.name = "oWorker",
                                    .sprite = 0,
                                    .events = {{0, 0, shape}, {3, 0, work}, {4, 0, touch}}},
                          ObjectDef{.name = "oCloser", .events = {{3, 0, close}}}})
                .Rooms({RoomDef{.name = "rRun",
                                .width = 64,
                                .height = 48,
                                .speed = 30,
                                .instances = {{.x = 0, .y = 0, .object = 0, .id = 100001},
                                              {.x = 8, .y = 8, .object = 0, .id = 100002},
                                              {.x = 0, .y = 40, .object = 1, .id = 100003}}}})
                .Build();
        return runner.folder.Write("profiled.win", std::string(data.begin(), data.end()));
    }
    std::string DumpPath() const { return runner.folder.Name() + "Profiled/prof.txt"; }
    // Every frame but the first lasts about `length` microseconds (the wait ends within 1 ms).
    void ExpectFramesOf(double length) const {
        ASSERT_EQ(stepTimes.size(), static_cast<size_t>(kFrames));
        for (size_t i = 2; i < stepTimes.size(); ++i)
            EXPECT_NEAR(static_cast<double>(stepTimes[i] - stepTimes[i - 1]), length, 1000) << "frame " << i;
    }

    tarn::test::InProcessRunner runner;
    CompiledCodeTable code;
    std::vector<int64_t> stepTimes; // the clock at each step's oCloser Step event

private:
    tarn::test::ScopedEnvironment dataHome_;
};

// Without audio: the mixer's thread reads the clock too, and every read moves the fake clock on.
TEST_F(ProfileDumpRun, TheDumpLandsInTheSaveFolderWithOneRowPerKeyLargestFirst) {
    const std::string game = WriteGame(0);
    ASSERT_EQ(WinMain({"tarn-runner", "-game", game, "-inawindow", "-noaudio", "-profiledump", "prof.txt", "1"}), 0);
    const std::optional<std::string> text = tarn::test::GameFolders::Read(DumpPath());
    ASSERT_TRUE(text) << "no " << DumpPath();
    const Table table = ParseTable(*text);

    ASSERT_GE(table.header.size(), 8u);
    EXPECT_EQ(table.header[0], game + " (Win32)") << "the data file's path and platform 0";
    EXPECT_EQ(table.header[2].rfind("Frame Count:", 0), 0u);
    EXPECT_EQ(table.header[3].rfind("Frame total ms:", 0), 0u);
    EXPECT_EQ(table.header[4].rfind("Average frame time(ms):", 0), 0u);
    EXPECT_EQ(table.header[5].rfind("Average step time(ms):", 0), 0u);
    EXPECT_GE(table.frames, kFrames - 1);
    EXPECT_TRUE(runner.console.error.Contains("Dumping profile data to " + DumpPath() + "\n"));

    EXPECT_EQ(table.rows.size(), table.order.size()) << "a key seen on several call paths is one row";
    for (size_t i = 1; i < table.order.size(); ++i)
        EXPECT_GE(table.rows.at(table.order[i - 1]).msPerFrame, table.rows.at(table.order[i]).msPerFrame)
            << table.order[i - 1] << " before " << table.order[i];
    EXPECT_EQ(table.order.front(), "[DoAStep]");
    for (const char* name :
         {"[HandleStep]", "[HandleCollision]", "[Collision_Instance]", "[Compute_BoundingBox]",
          "[Start_Frame]", "[End_Frame]", "work", "touch", "abs", "sqrt"})
        EXPECT_TRUE(table.rows.count(name)) << name;

    // Per frame: two workers, each calling both builtins once; the pair pass meets both ordered
    // pairs of the one object and each raises both instances' events.
    EXPECT_DOUBLE_EQ(table.rows.at("work").callsPerFrame, 2.0);
    EXPECT_DOUBLE_EQ(table.rows.at("abs").callsPerFrame, 2.0);
    EXPECT_DOUBLE_EQ(table.rows.at("touch").callsPerFrame, 4.0);
    // The clock moves 100 us on every read. A builtin's row holds only the read that ended its
    // push. A "work" call holds its 5 ms, that read, and per builtin the builtin's row and the read
    // of its pop: the two reads of each push are the profiler's own and left out (5.7 ms with them).
    EXPECT_DOUBLE_EQ(table.rows.at("abs").msPerCall, 0.1);
    EXPECT_DOUBLE_EQ(table.rows.at("sqrt").msPerCall, 0.1);
    EXPECT_DOUBLE_EQ(table.rows.at("work").msPerCall, (kWork + 500) / 1000.0);

    // Each push books one read (100 us) of its own: the frame loop waits that much longer, so the
    // game's frames keep their length without the profiler's time.
    double pushes = 0;
    for (const auto& [name, row] : table.rows)
        pushes += row.callsPerFrame;
    ExpectFramesOf(kFrameLength + 100 * pushes);
}

TEST_F(ProfileDumpRun, WithTheDebugByteSetNothingStarts) {
    const std::string game = WriteGame(1);
    ASSERT_EQ(WinMain({"tarn-runner", "-game", game, "-inawindow", "-noaudio", "-profiledump", "prof.txt", "1"}), 0);
    EXPECT_FALSE(tarn::test::GameFolders::Read(DumpPath()));
    EXPECT_FALSE(runner.console.error.Contains("Dumping profile data"));
    ExpectFramesOf(kFrameLength);
}

} // namespace
