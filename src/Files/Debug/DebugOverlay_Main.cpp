// The overlay's frame: the frame-rate figures, the timing bars, the fps line, the banner and the
// audio panels.
#include <algorithm>
#include <climits>

#include "Files/Base/Console.h"
#include "Files/Debug/DebugOverlay_Markers.h"
#include "Files/Debug/DebugOverlay_Text.h"
#include "Files/Debug/Debug_Link.h"
#include "Files/Debug/Debug_Overlay.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Object/Object_Main.h"
#include "Files/Option/Option_Main.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Sound/Audio_Debug.h"

namespace {
constexpr int kTriangleList = 4;
constexpr int kLineList = 2;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int64_t kStatisticsAfter = 100; // frames left out of the statistics at the start
// Ticks start two pixels above the bars and end level with them, so they show even where a bar
// covers the row.
constexpr float kBarTop = 10, kBarBottom = 20, kTickTop = 8, kBarDepth = 0.5f, kTickDepth = 0.4f;

// The integer fps (with the time the previous frame took to end) into the statistics, and the
// frame fps. A frame of no measurable length counts as one microsecond.
int TakeFrameRate(int64_t total) {
    FpsStatistics& s = DebugOverlay_Statistics();
    // With total 15000 and a present time of 1667 microseconds this gives 1000000 / 16667 = 59,
    // while frameFps below leaves the present time out and gives 66.67.
    const int fps = static_cast<int>(1000000 / std::max<int64_t>(total + GR_Frame_State().presentTime, 1));
    s.frameFps = 1000000.0f / static_cast<float>(std::max<int64_t>(total, 1));
    if (s.frames > kStatisticsAfter) {
        s.minimum = std::min(s.minimum, fps);
        s.maximum = std::max(s.maximum, fps);
        // A running integer mean in which the newest frame weighs half: an average of 60 followed
        // by a frame at 30 becomes 45, and a next frame at 60 makes it 52.
        s.average = (fps + s.average) / 2;
    }
    ++s.frames;
    return fps;
}

void DrawTimingBars(int width) {
    if (Debug_IsPaused()) return;
    const TimingMarkers& m = TimingMarker_State();
    // Pixels per microsecond. At a width of 1280 a marker of 16,667 microseconds is about 320
    // pixels long, a quarter of the window, so each quarter tick stands for a sixtieth of a
    // second.
    const float scale = static_cast<float>(width) / m.budget;
    if (m.count > 0) {
        auto* v = static_cast<DebugVertex*>(
            GR_Batch_AllocVerts(kTriangleList, nullptr, kDebugVertexFormat, 6 * m.count));
        if (!v) return;
        // Markers are drawn in the order they were taken, "Total" first. With the depth test off,
        // nested stretches therefore cover the ones around them.
        for (int i = 0; i < m.count; ++i) {
            const TimingMarker& marker = m.markers[i];
            const float x0 = static_cast<float>(marker.start - m.frameStart) * scale;
            const float x1 = static_cast<float>(marker.end - m.frameStart) * scale;
            const uint32_t c = marker.colour;
            const DebugVertex a{x0, kBarTop, kBarDepth, c, 0, 0}, b{x1, kBarTop, kBarDepth, c, 0, 0},
                d{x0, kBarBottom, kBarDepth, c, 0, 0}, e{x1, kBarBottom, kBarDepth, c, 0, 0};
            DebugVertex* q = v + 6 * i;
            // Two triangles that share the diagonal from b to d.
            q[0] = a, q[1] = b, q[2] = d, q[3] = b, q[4] = e, q[5] = d;
        }
    }
    auto* t = static_cast<DebugVertex*>(GR_Batch_AllocVerts(kLineList, nullptr, kDebugVertexFormat, 10));
    if (!t) return;
    const int quarter = width / 4;
    // The last tick uses the width itself because the division drops a remainder: 1366 / 4 is 341,
    // and four times that would stop at 1364.
    const int ticks[5] = {0, quarter, 2 * quarter, 3 * quarter, width};
    for (int i = 0; i < 5; ++i) {
        const auto x = static_cast<float>(ticks[i]);
        t[2 * i] = {x, kTickTop, kTickDepth, kWhite, 0, 0};
        t[2 * i + 1] = {x, kBarBottom, kTickDepth, kWhite, 0, 0};
    }
}

void DrawBanner(int width) {
    // Black at about three quarters opacity, drawn first so that the texts below lie on top of it.
    DrawDebugRect(0, 0, static_cast<float>(width), 100, 0xC0000000);
    const auto w = static_cast<float>(width);
    DrawDebugTextCentred(40, w, kWhite, "Tarn Runner v%d.%d(%d)[%s]%c", 1, 0, 999, "r32908",
                         Object_SpriteFlagWord() != 0 ? '*' : ' ');
    const RunnerGame& game = Runner_Game();
    if (game.data)
        DrawDebugTextCentred(54, w, kWhite, "Game : %s v%d.%d", game.header.displayName.c_str(),
                             Option_Game().versionMajor, Option_Game().versionMinor);
    // DebugOverlay_HandleInput tests fixed boxes for this label and the two menu lines below, each
    // starting one pixel right of and below the text position. A label that moves needs its box
    // moved too.
    DrawDebugTextF(w - 80, 80, kWhite, "CLOSE");
    const int32_t flags = DebugOverlay_Flags();
    if (!(flags & kDebugOverlayMenu)) return;
    DrawDebugTextF(10, 10, kWhite, "FPS : %s", (flags & kDebugOverlayShown) ? "ON" : "OFF");
    DrawDebugTextF(10, 30, kWhite, "AUDIO : %s", (flags & kDebugOverlayAudio) ? "ON" : "OFF");
}

// Lends the audio panels this overlay's font and rectangles through callbacks, so they must be
// called between begin and end of the overlay's drawing.
AudioDebugDrawer AudioDrawer() {
    AudioDebugDrawer drawer;
    drawer.lineHeight = static_cast<float>(DebugFont_LineHeight());
    drawer.textWidth = [](const char* text) { return DebugTextWidth(text, INT_MAX); };
    drawer.drawTextOutlined = [](float x, float y, uint32_t outline, uint32_t colour, const char* text) {
        // Passed as an argument and not as the format, so a percent sign in the text is printed as
        // it is.
        DrawDebugTextOutlined(x, y, outline, colour, "%s", text);
    };
    drawer.drawRect = DrawDebugRect;
    return drawer;
}
} // namespace

FpsStatistics& DebugOverlay_Statistics() {
    static FpsStatistics statistics;
    return statistics;
}

void DebugOverlay() {
    TimingMarkers& m = TimingMarker_State();
    // Guarantees that markers[0] is this scene's "Total" even when nothing was pushed; its length
    // is then close to zero.
    if (!m.started) TimingMarkerReset();
    // Must come before the length is read, since an open marker's end still equals its start. The
    // overlay's own drawing below is thus not part of the measured frame.
    TimingMarker_CloseTotal();
    const int fps = TakeFrameRate(m.markers[0].end - m.markers[0].start);
    // Handled before the flags are read, so a tap that toggles a panel takes effect in this same
    // frame.
    DebugOverlay_HandleInput();
    const int32_t flags = DebugOverlay_Flags();
    constexpr int32_t kDrawn = kDebugOverlayBanner | kDebugOverlayShown | kDebugOverlayAudio | kDebugOverlayStreams;
    if (flags & kDrawn) {
        const int width = GR_D3D_State().clientWidth;
        DebugOverlayBeginDraw();
        if (flags & kDebugOverlayShown) {
            DrawTimingBars(width);
            DrawDebugTextOutlined(0, 0, 0xFF000000, kWhite, "%dfps\t\t(%d)(%d)", fps, GR_Batch_State().drawCalls,
                                  GR_D3D_State().textureSwaps);
        }
        if (flags & kDebugOverlayBanner) DrawBanner(width);
        if (flags & kDebugOverlayAudio) AudioDebugOverlay(AudioDrawer());
        if (flags & kDebugOverlayStreams) Audio_DebugDrawStreams(AudioDrawer());
        DebugOverlayEndDraw();
    }
    // Cleared even when nothing was drawn, so that the next push or overlay call begins a new
    // scene instead of adding to this table.
    m.started = false;
}

void DebugOverlay_PrintFPSStats() {
    const FpsStatistics& s = DebugOverlay_Statistics();
    constexpr const char* kDashes = "---------------------------------------------------------------\n";
    ErrorConsole->Output("%s", kDashes);
    ErrorConsole->Output("minFPS, maxFPS, avgFPS\n");
    ErrorConsole->Output("%d, %d, %d\n", s.minimum, s.maximum, s.average);
    ErrorConsole->Output("%s", kDashes);
}
