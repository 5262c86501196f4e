// The frame profiler under a clock that moves on every read: its own time booked and left out, the
// tree of call paths, the debugger's buffer form with its reset, and the dump table.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Files/Buffer/IBuffer.h"
#include "Files/Debug/Profiler.h"
#include "Files/Function/Function_Builtin.h"
#include "Win32/SavePrePend.h"
#include "support/CapturingConsole.h"
#include "support/FakeClock.h"
#include "support/TempFolder.h"

namespace {
class Profiling : public ::testing::Test {
protected:
    Profiling() {
        clock.readStep = 3;
        Profiler().Init(nullptr, 0);
        Profiler().SetEnabled(true);
    }
    ~Profiling() override {
        Profiler().Shutdown();
        Function_Free();
    }
    const ProfilerNode* Node(uint32_t key) const {
        for (const ProfilerNode& node : Profiler().Nodes())
            if (node.key == key) return &node;
        return nullptr;
    }
    // The buffer's bytes as little-endian words.
    static std::vector<uint32_t> Words(const IBuffer& buffer) {
        std::vector<uint32_t> words(static_cast<size_t>(buffer.Position()) / 4);
        std::memcpy(words.data(), buffer.Data(), words.size() * 4);
        return words;
    }
    static float Float(uint32_t word) {
        float f;
        std::memcpy(&f, &word, 4);
        return f;
    }

    tarn::test::FakeClock clock;
    tarn::test::CapturedConsoles consoles;
};

TEST_F(Profiling, EachPushBooksItsOwnTimeAndNoFigureHoldsIt) {
    // Every clock read moves the time on by 3: a push's two reads are its own time.
    const int64_t t0 = clock.Peek();
    Profiler().BeginFrame();
    Profiler().Push(kProfileEngine, 21);
    clock.Advance(1000);
    Profiler().Push(kProfileBuiltin, 5);
    clock.Advance(100);
    Profiler().Pop();
    Profiler().Pop();
    Profiler().EndFrame();
    const ProfilerNode* step = Node(6u << 28 | 21);
    const ProfilerNode* builtin = Node(5);
    ASSERT_TRUE(step && builtin);
    EXPECT_EQ(builtin->total, 103u) << "100 and the read that ended its push";
    EXPECT_EQ(step->total, 1109u) << "the child's push (6) left out";
    EXPECT_EQ(step->calls, 1u);
    EXPECT_EQ(Profiler().Nodes()[static_cast<size_t>(step->firstChild)].key, 5u);
    // The next frame publishes the overhead for the frame loop.
    EXPECT_EQ(clock.Peek() - t0, 1124);
    Profiler().BeginFrame();
    EXPECT_EQ(Profiler_PreviousOverhead(), 6);
}

TEST_F(Profiling, CallPathsGetTheirOwnNodesAndScopesPopOnlyWhatTheyPushed) {
    Profiler().BeginFrame();
    {
        const ProfilerScope a(kProfileEngine, 4);
        const ProfilerScope b(kProfileBuiltin, 7);
    }
    {
        const ProfilerScope c(kProfileEngine, 8);
        const ProfilerScope d(kProfileBuiltin, 7);
        Profiler().SetPaused(true); // a modal dialog mid-frame
        EXPECT_FALSE(Profiler_FrameActive());
        const ProfilerScope e(kProfileBuiltin, 9); // pushes nothing, pops nothing
    }
    Profiler().Pop(); // an empty stack: nothing
    int sevens = 0;
    for (const ProfilerNode& node : Profiler().Nodes())
        sevens += node.key == 7;
    EXPECT_EQ(sevens, 2) << "one node per call path";
    EXPECT_EQ(Node(9), nullptr);
    Profiler().SetPaused(false);
    Profiler().BeginFrame();
    EXPECT_TRUE(Profiler_FrameActive());
    Profiler().SetEnabled(false);
    EXPECT_FALSE(Profiler_FrameActive());
}

// Whatever order the children of a parent come in (the same again, rotated, one repeated, every
// other one), each key keeps its one node and the nodes keep their order of first entry.
TEST_F(Profiling, ChildrenKeepTheirNodesInAnyOrderOfEntry) {
    Profiler().BeginFrame();
    const ProfilerScope parent(kProfileEngine, 4);
    for (const std::vector<int>& order : std::vector<std::vector<int>>{
             {1, 2, 3, 4}, {1, 2, 3, 4}, {3, 4, 1, 2}, {2, 2, 2, 2}, {4, 2, 3, 1}, {1, 3, 2, 4}})
        for (const int id : order)
            const ProfilerScope child(kProfileBuiltin, id);
    ASSERT_EQ(Profiler().Nodes().size(), 6u) << "the root, the parent and four children";
    const std::vector<uint64_t> calls = {5, 9, 5, 5};
    int child = Profiler().Nodes()[1].firstChild;
    for (uint32_t id = 1; id <= 4; ++id, child = Profiler().Nodes()[static_cast<size_t>(child)].nextSibling) {
        ASSERT_GE(child, 0);
        EXPECT_EQ(Profiler().Nodes()[static_cast<size_t>(child)].key, id);
        EXPECT_EQ(Profiler().Nodes()[static_cast<size_t>(child)].calls, calls[id - 1]) << id;
    }
    EXPECT_EQ(child, -1);
}

TEST_F(Profiling, TheBufferFormIsExactAndResetsTheFigures) {
    Buffer_Standard empty(64, kBufferGrow, 1);
    Profiler().WriteToBuffer(empty);
    EXPECT_EQ(Words(empty), std::vector<uint32_t>{0}) << "no frame counted";

    clock.readStep = 0;
    Profiler().BeginFrame();
    Profiler().BeginStep();
    clock.Advance(2000);
    Profiler().EndStep();
    clock.Advance(500);
    Profiler().EndFrame();
    Buffer_Standard buffer(64, kBufferGrow, 1);
    Profiler().WriteToBuffer(buffer);
    const std::vector<uint32_t> w = Words(buffer);
    ASSERT_EQ(w.size(), 5u + 2 * 5 + 1 + 3 + 2 * 3);
    EXPECT_EQ(w[0], 1u);
    EXPECT_FLOAT_EQ(Float(w[1]), 2.5f);
    EXPECT_FLOAT_EQ(Float(w[2]), 2.0f);
    EXPECT_FLOAT_EQ(Float(w[3]), 0.0f);
    EXPECT_EQ(w[4], 2u);
    // The root, then [DoAStep]: key as type x 100000 + id, calls, total, first child, next sibling.
    EXPECT_EQ((std::vector<uint32_t>(w.begin() + 5, w.begin() + 15)),
              (std::vector<uint32_t>{0, 0, 0, 1, 0xFFFFFFFF, 600021, 1, 2000, 0xFFFFFFFF, 0xFFFFFFFF}));
    // Recording: the frame's record (frame time, step time, nodes, per node key, time, links).
    EXPECT_EQ(w[15], 1u);
    EXPECT_EQ((std::vector<uint32_t>(w.begin() + 16, w.end())),
              (std::vector<uint32_t>{2500, 2000, 2, 0, 0, 0xFFFF0001, 600021, 2000, 0xFFFFFFFF}));
    Buffer_Standard again(64, kBufferGrow, 1);
    Profiler().WriteToBuffer(again);
    EXPECT_EQ(Words(again), std::vector<uint32_t>{0}) << "the figures were reset";
    EXPECT_EQ(Profiler().Nodes().size(), 1u);
}

TEST(ProfilerDump, MergesCallPathsSortsByTotalAndLandsInTheSaveFolder) {
    tarn::test::TempFolder save;
    tarn::test::CapturedConsoles consoles;
    Win32_SetSavePrePend(save.Name());
    tarn::test::FakeClock clock;
    Function_Free();
    Function_Add("draw_sprite", nullptr, 1, false);
    Function_Add("instance_create", nullptr, 3, false);
    Profiler().Init("prof.txt", 1);
    EXPECT_EQ(Profiler().DumpFile(), save.File("prof.txt"));
    EXPECT_TRUE(Profiler().Enabled()) << "dumping enables";
    for (int frame = 0; frame < 2; ++frame) {
        Profiler().BeginFrame();
        Profiler().BeginStep();
        for (const int phase : {4, 8}) { // draw_sprite under two phases: one line
            const ProfilerScope p(kProfileEngine, phase);
            const ProfilerScope b(kProfileBuiltin, 0);
            clock.Advance(1000);
        }
        {
            const ProfilerScope b(kProfileBuiltin, 1);
            clock.Advance(500);
        }
        Profiler().EndStep();
        Profiler().EndFrame();
    }
    Profiler().DumpIfRequested();
    std::ifstream file(save.File("prof.txt"));
    ASSERT_TRUE(file.good());
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    ASSERT_GE(lines.size(), 13u);
    EXPECT_NE(lines[0].find(" (Win32)"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "Frame Count:                   2");
    EXPECT_EQ(lines[3], "Frame total ms:                5");
    EXPECT_EQ(lines[4], "Average frame time(ms):        2.50");
    EXPECT_EQ(lines[5], "Average step time(ms):         2.50");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7].rfind("CALL", 0), 0u);
    const std::vector<std::string> names = {"[DoAStep]", "draw_sprite", "[HandleStep]", "[HandleAlarm]",
                                            "instance_create"};
    ASSERT_EQ(lines.size(), 8 + names.size());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(lines[8 + i].substr(0, lines[8 + i].find(' ')), names[i]) << lines[8 + i];
    EXPECT_EQ(lines[9], "draw_sprite                                        1.000        2.000        2.000");
    EXPECT_NE(consoles.error.Text().find("Dumping profile data to "), std::string::npos);
    Profiler().Shutdown();
    Function_Free();
    Win32_SetSavePrePend("");
}
} // namespace
