// The debug overlay without pixels: the marker stack, the frame-rate figures under the fake clock,
// the debug font's vertices, the draw pair's state and the tap sequences.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Files/Debug/DebugOverlay_Markers.h"
#include "Files/Debug/DebugOverlay_Text.h"
#include "Files/Debug/Debug_Overlay.h"
#include "Files/Graphics/Graphics_BuiltinImages.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_State.h"
#include "Files/Object/Object_Main.h"
#include "Files/Option/Option_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_StepProfile.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_BuiltInTable.h"
#include "support/CapturingConsole.h"
#include "support/FakeClock.h"
#include "support/RecordingDevice.h"

namespace {
using tarn::test::CapturedConsoles;
using tarn::test::FakeClock;

// The markers, statistics, flags and frame state are global, so they are cleared before and after
// each test. The clock is a member and is therefore in place before the constructor's body runs,
// and is still there when the destructor's body clears the state.
class DebugOverlayTest : public ::testing::Test {
protected:
    DebugOverlayTest() { Fresh(); }
    ~DebugOverlayTest() override { Fresh(); }
    static void Fresh() {
        TimingMarker_State() = TimingMarkers{};
        DebugOverlay_Statistics() = FpsStatistics{};
        DebugOverlay_Flags() = 0;
        GR_Frame_State().presentTime = 0;
    }
    // One scene of the given length with the given time to end the frame before it.
    void Frame(int64_t length, int64_t ending = 0) {
        // The order matters: the reset opens Total at the current time, the advance gives it its
        // length in microseconds, and DebugOverlay closes it and works out the figures. The ending
        // has to be in presentTime before that last call, which reads it for the integer fps.
        TimingMarkerReset();
        clock.Advance(length);
        GR_Frame_State().presentTime = ending;
        DebugOverlay();
    }
    FakeClock clock{1000};
};

TEST_F(DebugOverlayTest, TheResetOpensTotalAndZeroesTheFrameCounters) {
    // Any nonzero values do; they only have to be seen going back to zero.
    GR_Batch_State().drawCalls = 7;
    GR_D3D_State().textureSwaps = 3;
    clock.Set(5000);
    TimingMarkerReset();
    const TimingMarkers& m = TimingMarker_State();
    ASSERT_EQ(m.count, 1);
    EXPECT_STREQ(m.markers[0].name, "Total");
    EXPECT_EQ(m.markers[0].colour, 0xFF000080u);
    EXPECT_EQ(m.markers[0].start, m.frameStart);
    EXPECT_EQ(m.depth, 1);
    EXPECT_TRUE(m.started);
    EXPECT_EQ(GR_Batch_State().drawCalls, 0);
    EXPECT_EQ(GR_D3D_State().textureSwaps, 0);
}

TEST_F(DebugOverlayTest, TheStackClosesInnermostFirstAndAnEmptyPopDoesNothing) {
    const TimingMarkers& m = TimingMarker_State();
    // Each read of the clock now moves it by one, so a time that is still 1000 afterwards proves
    // that a refused push did not read it.
    clock.readStep = 1;
    EXPECT_FALSE(TimingMarkerPush(0xFFFF0000, "hidden")) << "the bars are off";
    EXPECT_EQ(m.count, 0);
    EXPECT_EQ(clock.Peek(), 1000) << "no clock read";
    clock.readStep = 0;
    DebugOverlay_Flags() = kDebugOverlayShown;
    ASSERT_TRUE(TimingMarkerPush(0xFFFF0000, "outer")); // no scene yet: it resets first
    // Total takes index 0, so outer is marker 1 and inner is marker 2.
    ASSERT_EQ(m.count, 2);
    clock.Advance(10);
    TimingMarkerPush(0xFF00FF00, "inner");
    clock.Advance(20);
    TimingMarkerPop();
    clock.Advance(30);
    TimingMarkerPop();
    // With the clock at 1000, inner runs from 1010 to 1030 and outer from 1000 to 1060. An outer
    // marker's time includes the inner ones.
    EXPECT_EQ(m.markers[2].end - m.markers[2].start, 20);
    EXPECT_EQ(m.markers[1].end - m.markers[1].start, 60);
    TimingMarkerPop(); // Total
    // One pop more than there were pushes: the depth stays at 0 instead of going negative.
    TimingMarkerPop();
    EXPECT_EQ(m.depth, 0);
    EXPECT_EQ(m.markers[0].end - m.markers[0].start, 60);
    TimingMarkerPush(0, "never popped");
    // A push sets the end equal to the start, so a marker that is never closed has length zero
    // rather than a stale end. It lands at index 3 because the scene still counts as started and
    // no second reset happens.
    EXPECT_EQ(m.markers[3].end, m.markers[3].start);
}

TEST_F(DebugOverlayTest, PushesPastTheTableAreIgnoredAndTheirScopesPopNothing) {
    DebugOverlay_Flags() = kDebugOverlayShown;
    TimingMarkerReset();
    const TimingMarkers& m = TimingMarker_State();
    // Total already takes one entry, so this loop adds one marker fewer than the table holds.
    while (m.count < kTimingMarkerCount)
        ASSERT_TRUE(TimingMarkerPush(0xFF0000FF, "filler"));
    EXPECT_FALSE(TimingMarkerPush(0xFF0000FF, "the 1,025th"));
    EXPECT_EQ(m.count, kTimingMarkerCount);
    // The bar's constructor is refused here. Its destructor must remember that, or it would pop
    // the last filler and the depth would drop by one.
    const int depth = m.depth;
    { const StepTimingBar bar(0xFFFFFFFF, "ignored"); }
    EXPECT_EQ(m.depth, depth) << "the ignored bar closed a marker it did not open";
}

// Game code can end the frame and begin the next inside a bar (a sleep that redraws): the bar's end
// then belongs to a table that is gone and must leave the new frame's "Total" open.
TEST_F(DebugOverlayTest, ABarOpenAcrossAFrameEndLeavesTheNextFramesTotalOpen) {
    // The flag is on only while the bar is built, since a push with the bars off is refused.
    // Holding the bar by pointer lets the test end it at a chosen moment, here after the frame it
    // belongs to.
    const auto bar = [](const char* name) {
        DebugOverlay_Flags() = kDebugOverlayShown;
        auto taken = std::make_unique<StepTimingBar>(0xFF0000FF, name);
        DebugOverlay_Flags() = 0; // the overlay draws nothing here
        return taken;
    };
    TimingMarkerReset();
    auto update = bar("Update");
    clock.Advance(1000);
    DebugOverlay();
    TimingMarkerReset();
    clock.Advance(3000);
    // Total of the new frame is 3000 microseconds old here. Had the old bar closed it, it would
    // have kept that length and the frame fps would come out near 333 instead of 111.
    update.reset();
    const TimingMarkers& m = TimingMarker_State();
    EXPECT_EQ(m.depth, 1) << "the new frame's Total was closed";
    bar("Draw").reset();
    clock.Advance(6000);
    DebugOverlay();
    // 3000 before the stale bar ends and 6000 after the Draw bar make the whole 9000; Draw itself
    // opens and closes without any time passing.
    EXPECT_EQ(m.markers[0].end - m.markers[0].start, 9000);
    EXPECT_FLOAT_EQ(DebugOverlay_Statistics().frameFps, 1000000.0f / 9000);
}

// The integer fps counts the previous frame's ending; the frame fps does not; a frame of no
// measurable length counts as one microsecond.
TEST_F(DebugOverlayTest, TheFrameFiguresComeFromTotalAndTheFrameEnd) {
    struct Case {
        int64_t length, ending;
        int fps;
        float frameFps;
    };
    // The integer fps is a million over length plus ending, cut down to a whole number: 20000 +
    // 5000 gives 40, and 40000 + 1 gives 24.99, so 24. The frame fps uses the length alone, so the
    // same two cases give 50 and 25.
    for (const Case& c : {Case{20000, 5000, 40, 50.0f}, Case{16666, 0, 60, 1000000.0f / 16666},
                          Case{40000, 1, 24, 25.0f}, Case{0, 0, 1000000, 1000000.0f}}) {
        DebugOverlay_Statistics() = FpsStatistics{};
        // With 101 frames already counted, the next one is the first to enter the minimum, maximum
        // and average.
        DebugOverlay_Statistics().frames = 101;
        Frame(c.length, c.ending);
        const FpsStatistics& s = DebugOverlay_Statistics();
        EXPECT_EQ(s.minimum, c.fps) << c.length;
        EXPECT_EQ(s.maximum, c.fps) << c.length;
        // The average starts at 30 and each new value is averaged with it, so 40 fps gives 35.
        // Recent frames weigh more than older ones.
        EXPECT_EQ(s.average, (c.fps + 30) / 2) << c.length;
        EXPECT_FLOAT_EQ(s.frameFps, c.frameFps) << c.length;
        EXPECT_FALSE(TimingMarker_State().started);
    }
}

TEST_F(DebugOverlayTest, TheStatisticsLeaveOutTheFirst101FramesAndPrintAtExit) {
    // The consoles are captured only for the length of the call, and the figures are expected on
    // the error stream.
    const auto print = [] {
        CapturedConsoles consoles;
        GR_D3D_PrintFPSStats();
        return consoles.error.Text();
    };
    const std::string dashes(63, '-');
    // These frames run at 100 fps, yet the printed figures are still the starting ones: the
    // largest and smallest int, which any real frame will replace, and the average of 30.
    for (int i = 0; i < 101; ++i)
        Frame(10000);
    EXPECT_EQ(print(), dashes + "\nminFPS, maxFPS, avgFPS\n2147483647, -2147483648, 30\n" + dashes + "\n");
    Frame(20000); // 50
    Frame(10000); // 100
    Frame(25000); // 40
    EXPECT_EQ(print(), dashes + "\nminFPS, maxFPS, avgFPS\n40, 100, 55\n" + dashes + "\n"); // ((50+30)/2+100)/2+40)/2
    EXPECT_EQ(DebugOverlay_Statistics().frames, 104);
}

TEST_F(DebugOverlayTest, FpsRealReadsTheFrameFps) {
    // The table of built-in variables has to be filled before the lookup by name can find
    // anything.
    Variable_BuiltIn_Init();
    Frame(12500);
    const BuiltinVariable* variable = Variable_BuiltIn_Get(Variable_BuiltIn_Find("fps_real"));
    ASSERT_NE(variable, nullptr);
    ScriptValue out{};
    ASSERT_TRUE(variable->getter(nullptr, 0, &out));
    // 1000000 / 12500 is exactly 80, so the step from float to double loses nothing.
    EXPECT_DOUBLE_EQ(out.real, 80.0);
    Variable_BuiltIn_Free();
}

// The text routines against a recording device: the vertices each draw call read.
class DebugTextTest : public DebugOverlayTest {
protected:
    // The glyph table must be set before any text is drawn or Glyph is called, since both read it.
    DebugTextTest() { GR_BuiltinImages_Set(GR_BuiltinImages_Linked()); }
    // Text is batched, so it has to be flushed before the device sees a draw call. Forgetting the
    // calls afterwards makes each use return only what was drawn since the last one.
    std::vector<DebugVertex> Drawn() {
        GraphicsFlush();
        std::vector<DebugVertex> out;
        for (const RecordingDevice::Call& draw : scope.device.Draws()) {
            const auto part = VerticesOf<DebugVertex>(draw);
            out.insert(out.end(), part.begin(), part.end());
        }
        scope.device.Forget();
        return out;
    }
    // Four bytes for each character, starting at kBuiltinFontFirst: left and top in the font
    // image, then width and height. Only characters from that first one on may be asked for.
    static const uint8_t* Glyph(char c) { return GR_BuiltinImages_FontGlyphs() + 4 * (c - kBuiltinFontFirst); }
    static float Width(char c) { return Glyph(c)[2]; }
    RecordingDeviceScope scope;
};

TEST_F(DebugTextTest, EachDrawnCharacterIsSixVerticesWithItsGlyphsRectangle) {
    // The start is cut to whole pixels, (10, 20), but the returned width is measured from the
    // 10.75 that was passed in, hence the 0.75 less than the sum of the advances. The scales are 1
    // across and 2 down, so only the height doubles.
    const float width = DrawDebugText(10.75f, 20.5f, 1, 2, 0xFF102030, "A B", 3);
    const std::vector<DebugVertex> v = Drawn();
    ASSERT_EQ(v.size(), 12u) << "the space only advances";
    EXPECT_FLOAT_EQ(width, Width('A') + Width(' ') + Width('B') - 0.75f);
    const uint8_t* a = Glyph('A');
    EXPECT_FLOAT_EQ(v[0].x, 10);
    EXPECT_FLOAT_EQ(v[0].y, 20);
    // Vertex 4 is the corner opposite vertex 0, so the two together fix the whole rectangle. The
    // image coordinates are divided by 256 across and 128 down and are not affected by the scale.
    EXPECT_FLOAT_EQ(v[4].x, 10 + a[2]);
    EXPECT_FLOAT_EQ(v[4].y, 20 + 2 * a[3]);
    EXPECT_FLOAT_EQ(v[0].u, a[0] / 256.0f);
    EXPECT_FLOAT_EQ(v[0].v, a[1] / 128.0f);
    EXPECT_FLOAT_EQ(v[4].u, (a[0] + a[2]) / 256.0f);
    EXPECT_FLOAT_EQ(v[4].v, (a[1] + a[3]) / 128.0f);
    EXPECT_FLOAT_EQ(v[0].z, 0.7f);
    EXPECT_EQ(v[0].colour, 0xFF102030u);
    EXPECT_FLOAT_EQ(v[6].x, 10 + Width('A') + Width(' '));
}

// Where the first drawn glyph starts; characters without a glyph neither draw nor move the pen,
// and a tab goes to the next multiple of 64, staying on one it is already on.
TEST_F(DebugTextTest, ThePenRules) {
    struct Case {
        float x;
        const char* text;
        float firstLeft;
        size_t vertices;
    };
    // The first string is split because a hex escape takes in every hex digit that follows, and
    // the A would become part of it. From 70 the first tab goes to 128 and the second stays there.
    // In the last case one of the two characters is drawn, at the unmoved start of 3.
    const Case cases[] = {
        {0, "\x01\x1f\x89" "A", 0, 6},  {5, "\tA", 64, 6},    {64, "\tA", 64, 6},
        {63, "\tA", 64, 6},             {70, "\t\tA", 128, 6}, {3, "\x8a\x88", 3, 6},
    };
    for (const Case& c : cases) {
        DrawDebugText(c.x, 0, 1, 1, 0xFFFFFFFF, c.text, 100);
        const std::vector<DebugVertex> v = Drawn();
        ASSERT_EQ(v.size(), c.vertices) << c.x << " " << c.text;
        EXPECT_FLOAT_EQ(v[0].x, c.firstLeft) << c.x;
    }
    // The measured width is the sum of the glyphs only: a tab adds nothing here, although it moves
    // the pen when drawn. The last argument limits how many characters are read.
    EXPECT_FLOAT_EQ(DebugTextWidth("A\tB\x01", 100), Width('A') + Width('B'));
    EXPECT_FLOAT_EQ(DebugTextWidth("AB", 1), Width('A'));
    EXPECT_EQ(DrawDebugText(0, 0, 1, 1, 0, "", 10), 0);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(DebugTextTest, OutlinedTextIsFiveCopiesAndCentredTextSitsMidWidth) {
    const float width = DrawDebugTextOutlined(10, 10, 0xFF000000, 0xFFFFFFFF, "%d", 7);
    std::vector<DebugVertex> v = Drawn();
    ASSERT_EQ(v.size(), 30u);
    EXPECT_FLOAT_EQ(width, Width('7') + 2);
    // Four copies in the outline colour, one pixel off along each diagonal, then the text itself.
    // It has to come last to lie on top of them. The outline adds one pixel on each side, which is
    // the 2 in the width.
    const float lefts[5] = {9, 11, 9, 11, 10}, tops[5] = {9, 9, 11, 11, 10};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(v[6 * i].x, lefts[i]);
        EXPECT_FLOAT_EQ(v[6 * i].y, tops[i]);
        EXPECT_EQ(v[6 * i].colour, i < 4 ? 0xFF000000u : 0xFFFFFFFFu);
    }
    DrawDebugTextCentred(40, 101, 0xFFFFFFFF, "%s", "AB");
    v = Drawn();
    ASSERT_EQ(v.size(), 12u);
    // For the 101 passed in, the left edge is half of what 102 leaves beside the text, with the
    // fraction dropped.
    EXPECT_FLOAT_EQ(v[0].x, std::trunc((102 - Width('A') - Width('B')) / 2));
    DebugFont_PublishLineHeight();
    EXPECT_EQ(DebugFont_LineHeight(), Glyph('@')[3] + 2);
}

TEST_F(DebugTextTest, TheDrawPairGivesBackTheStatesAndMatrices) {
    RenderStateManager& rs = GR_RenderStates();
    const int kept[4] = {1, 8, 13, 21};
    // The values 1 to 4 are distinct and not zero, so both the clearing and a mixed-up restore
    // would be seen. State 12 starts at 0 for the same reason, as the pair sets it to 1.
    for (int i = 0; i < 4; ++i)
        rs.SetRenderState(kept[i], i + 1);
    rs.SetRenderState(12, 0);
    GR_D3D_State().clientWidth = 200;
    GR_D3D_State().clientHeight = 100;
    TransformState& t = GR_Transform_State();
    Matrix4 before[3];
    for (int slot = 0; slot < 3; ++slot) {
        Matrix4 m = Matrix_Identity();
        // Each slot gets its own shift, 1, 2 or 3, so a matrix restored into the wrong slot would
        // not match. The copy for comparison is taken from the slot itself, after it was set.
        m.m[3][0] = static_cast<float>(slot + 1);
        GR_D3D_SetTransform(slot, m);
        before[slot] = t.slots[slot];
    }
    DebugOverlayBeginDraw();
    for (int index : kept)
        EXPECT_EQ(rs.GetRenderState(index), 0) << index;
    EXPECT_EQ(rs.GetRenderState(12), 1);
    // For 200 x 100 the shift is -100.005 and -49.99, and the scales are 0.01 and -0.02. Pixel (0,
    // 0) thus lands at about (-1, 1), the top left corner, with y growing downwards.
    EXPECT_FLOAT_EQ(t.slots[2].m[3][0], -100 - 1 / 200.0f);
    EXPECT_FLOAT_EQ(t.slots[2].m[3][1], -50 + 1 / 100.0f);
    EXPECT_FLOAT_EQ(t.slots[2].m[3][2], 16000);
    EXPECT_FLOAT_EQ(t.slots[0].m[0][0], 2 / 200.0f);
    EXPECT_FLOAT_EQ(t.slots[0].m[1][1], -2 / 100.0f);
    DebugOverlayEndDraw();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rs.GetRenderState(kept[i]), i + 1) << kept[i];
    EXPECT_EQ(rs.GetRenderState(12), 0);
    for (int slot = 0; slot < 3; ++slot)
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(t.slots[slot].m[r][c], before[slot].m[r][c]) << slot << r << c;
}

// The banner's lines by their glyphs: the rectangle's strip, then every character but the spaces.
TEST_F(DebugTextTest, TheBannerShowsTheRunnerTheGameAndTheMenu) {
    GR_D3D_State().clientWidth = 200;
    GR_D3D_State().clientHeight = 100;
    const auto glyphs = [](std::initializer_list<std::string> lines) {
        size_t n = 0;
        for (const std::string& line : lines)
            n += line.size() - std::count(line.begin(), line.end(), ' ');
        return n;
    };
    DebugOverlay_Flags() = kDebugOverlayBanner;
    DebugOverlay();
    // 27 characters in the title and 5 in CLOSE make 4 + 6 * 32 = 196 vertices; the first 4 are
    // the rectangle.
    EXPECT_EQ(Drawn().size(), 4 + 6 * glyphs({"Tarn Runner v1.0(999)[r32908]", "CLOSE"})) << "no game loaded";

    // Only its address matters: a data pointer that is not null is what makes the banner show the
    // game's line.
    static uint8_t data = 0;
    RunnerGame& game = Runner_Game();
    game.data = &data;
    game.header.displayName = "Pond";
    Option_Game().versionMajor = 2;
    Option_Game().versionMinor = 5;
    Object_NoteSpriteFlag(0x80000000u);
    DebugOverlay_Flags() = kDebugOverlayBanner | kDebugOverlayMenu;
    DebugOverlay();
    const std::vector<DebugVertex> v = Drawn();
    const size_t title = glyphs({"Tarn Runner v1.0(999)[r32908]*", "Game : Pond v2.5"});
    // The two title lines have 28 + 13 = 41 characters and the boxes 5 + 7 + 9 = 21, so 376
    // vertices. CLOSE then begins at vertex 250 and FPS at 280, which is where the positions below
    // are read.
    EXPECT_EQ(v.size(), 4 + 6 * (title + glyphs({"CLOSE", "FPS : OFF", "AUDIO : OFF"})));
    ASSERT_GE(v.size(), 4 + 6 * (title + 5) + 1);
    EXPECT_FLOAT_EQ(v[3].x, 200);
    EXPECT_FLOAT_EQ(v[3].y, 100);
    EXPECT_FLOAT_EQ(v[4 + 6 * title].x, 120) << "CLOSE";
    EXPECT_FLOAT_EQ(v[4 + 6 * title].y, 80);
    EXPECT_FLOAT_EQ(v[4 + 6 * (title + 5)].x, 10) << "FPS";
    EXPECT_FLOAT_EQ(v[4 + 6 * (title + 5)].y, 10);
    game.data = nullptr;
}

// Taps on a 200 x 100 window (cells of 20 x 10 pixels) through the mouse messages and the step's
// input update.
class DebugTapTest : public DebugOverlayTest {
protected:
    // The update after the reset takes in the empty state, so no button from an earlier test looks
    // freshly released. The window size is set by hand because there is no real window to give it.
    DebugTapTest() {
        IO_InputState() = IOState{};
        IO_Update();
        GR_D3D_State().clientWidth = 200;
        GR_D3D_State().clientHeight = 100;
    }
    ~DebugTapTest() override { IO_InputState() = IOState{}; }
    static void TapAt(int x, int y) {
        IO_OnMouseMove(x, y);
        IO_OnMouseButtonDown(1, x, y);
        IO_OnMouseButtonUp(1, x, y);
        // The update turns the queued mouse messages into this step's input, and the overlay reads
        // that, so it has to come between the two. Press and release within one step still count
        // as a tap.
        IO_Update();
        DebugOverlay_HandleInput();
    }
    static void TapCell(const TapStep& step) { TapAt(step.column * 20 + 10, step.row * 10 + 5); }
    static void Taps(std::span<const TapStep> steps) {
        for (const TapStep& step : steps)
            TapCell(step);
    }
};

TEST_F(DebugTapTest, TheMatcherAdvancesWithinToleranceAndStartsOverOnAMiss) {
    // The third number is how many cells a tap may be off in either direction. Step 1 needs the
    // exact cell, step 2 accepts one cell around (7, 7).
    const TapStep steps[] = {{2, 2, 0}, {7, 7, 1}};
    int counter = 0;
    EXPECT_FALSE(DebugOverlay_MatchGesture(counter, steps, 50, 25, 200, 100)); // cell (2, 2)
    EXPECT_EQ(counter, 1);
    EXPECT_FALSE(DebugOverlay_MatchGesture(counter, steps, -30, 25, 200, 100)); // outside: kept
    // Rows of pixels run from 0 to 99, so y 100 is the first one outside.
    EXPECT_FALSE(DebugOverlay_MatchGesture(counter, steps, 50, 100, 200, 100));
    EXPECT_EQ(counter, 1);
    EXPECT_TRUE(DebugOverlay_MatchGesture(counter, steps, 170, 85, 200, 100)); // (8, 8): within 1
    EXPECT_EQ(counter, 0);
    DebugOverlay_MatchGesture(counter, steps, 50, 25, 200, 100);
    // The counter ends at 0 and not 1: a tap that misses the second step is not tried again as the
    // first step, even though it would fit.
    EXPECT_FALSE(DebugOverlay_MatchGesture(counter, steps, 50, 25, 200, 100)); // (2, 2) again: a miss
    EXPECT_EQ(counter, 0);
}

TEST_F(DebugTapTest, TheSequencesShowTheBannerAndMenuWhoseBoxesToggle) {
    const auto banner = DebugOverlay_BannerTaps();
    ASSERT_EQ(banner.size(), 7u);
    ASSERT_EQ(DebugOverlay_MenuTaps().size(), 8u);
    Taps(banner.first(3));
    TapAt(100, 50); // the centre: wrong for step 4, so the sequence starts over
    // These four finish the seven taps, so a matcher that overlooked the wrong one would show the
    // banner here.
    Taps(banner.subspan(3));
    EXPECT_EQ(DebugOverlay_Flags(), 0);
    Taps(banner);
    EXPECT_EQ(DebugOverlay_Flags(), kDebugOverlayBanner);

    IO_OnMouseMove(150, 90);
    // The point is inside CLOSE, which starts at (120, 80). The box acts on the release, so a held
    // button leaves the flags alone.
    IO_OnMouseButtonDown(1, 150, 90); // held, not released: nothing
    IO_Update();
    DebugOverlay_HandleInput();
    EXPECT_EQ(DebugOverlay_Flags(), kDebugOverlayBanner);
    IO_OnMouseButtonUp(1, 150, 90);
    IO_Update();
    DebugOverlay_HandleInput(); // CLOSE
    EXPECT_EQ(DebugOverlay_Flags(), 0);

    Taps(banner);
    Taps(DebugOverlay_MenuTaps());
    EXPECT_EQ(DebugOverlay_Flags(), kDebugOverlayBanner | kDebugOverlayMenu);
    TapAt(40, 20); // FPS
    EXPECT_EQ(DebugOverlay_Flags(), kDebugOverlayBanner | kDebugOverlayMenu | kDebugOverlayShown);
    TapAt(40, 40); // AUDIO
    // A second tap on FPS turns the bars off again, while AUDIO stays on.
    TapAt(40, 18);
    EXPECT_EQ(DebugOverlay_Flags(), kDebugOverlayBanner | kDebugOverlayMenu | kDebugOverlayAudio);
    TapAt(100, 28); // between the boxes: nothing
    EXPECT_EQ(DebugOverlay_Flags(), kDebugOverlayBanner | kDebugOverlayMenu | kDebugOverlayAudio);
    TapAt(182, 81); // CLOSE's corner
    // CLOSE clears the banner and the menu together, but what was switched on in the menu stays
    // on.
    EXPECT_EQ(DebugOverlay_Flags(), kDebugOverlayAudio);
}

// The boxes and the grid are the window's, where the banner is drawn: a room (or a view port) of
// another size than the window, as after a resize, changes nothing.
TEST_F(DebugTapTest, TapsAreTakenOnTheWindowWhateverTheRoomsSize) {
    CRoom room;
    // The room is twice the window's size and the view port half of it, so taps scaled to either
    // would land in other cells and miss.
    room.width = 400;
    room.height = 200;
    room.viewsEnabled = true;
    room.views[0].visible = true;
    room.views[0].portWidth = 100;
    room.views[0].portHeight = 50;
    for (const bool views : {true, false}) {
        room.viewsEnabled = views;
        SetCurrentRoom(&room);
        Taps(DebugOverlay_BannerTaps());
        EXPECT_EQ(DebugOverlay_Flags(), kDebugOverlayBanner) << views;
        // This also brings the flags back to 0, so the second pass starts like the first.
        TapAt(182, 81); // CLOSE, drawn at W - 80
        EXPECT_EQ(DebugOverlay_Flags(), 0) << views;
    }
    // The room is a local object, and the global pointer must not outlive it.
    SetCurrentRoom(nullptr);
}

} // namespace
