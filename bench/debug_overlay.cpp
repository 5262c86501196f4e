// The debug overlay: frames with 1,024 timing markers, the fps line, the banner and its menu,
// against frames that fill the same markers and send as many quads as the overlay draws straight
// through the batcher. Under SDL's offscreen driver the rasteriser is Mesa's software one, whose
// fill would swamp the figures: both sides draw into a viewport of one pixel, so the figures are
// the CPU side of the drawing.
#include <benchmark/benchmark.h>

#include "Files/Debug/DebugOverlay_Markers.h"
#include "Files/Debug/Debug_Overlay.h"
#include "Files/Graphics/Graphics_BuiltinImages.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "WindowFrames.h"

namespace {
constexpr int kWidth = 640, kHeight = 480;

struct Vertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};

bool Open() {
    GR_BuiltinImages_Set(GR_BuiltinImages_Linked());
    return Window_Open("Tarn overlay benchmark", kWidth, kHeight);
}

// The step's share of a frame: the markers filled (the bars on while they are), the viewport
// shrunk to one pixel.
void FillMarkers() {
    GR_D3D_SetViewport(0, 0, 1, 1);
    const int32_t flags = DebugOverlay_Flags();
    DebugOverlay_Flags() |= kDebugOverlayShown;
    while (TimingMarkerPush(0xFF00FF00, "Marker"))
        TimingMarkerPop();
    DebugOverlay_Flags() = flags;
}

// The quads one overlay frame draws: two triangles each.
int OverlayQuads() {
    DebugOverlay_Flags() = kDebugOverlayBanner | kDebugOverlayMenu | kDebugOverlayShown;
    Start_Frame();
    FillMarkers();
    GraphicsFlush();
    const int before = GR_Batch_State().triangles;
    DebugOverlay();
    GraphicsFlush();
    const int after = GR_Batch_State().triangles;
    DebugOverlay_Flags() = 0;
    End_Frame(false);
    return (after - before) / 2;
}

void BM_Overlay(benchmark::State& state) {
    if (!Open()) return state.SkipWithError("no window");
    DebugOverlay_Flags() = kDebugOverlayBanner | kDebugOverlayMenu | kDebugOverlayShown;
    Window_Frames(state, [](int) { FillMarkers(); });
    state.counters["draws"] = GR_Batch_State().drawCalls;
    DebugOverlay_Flags() = 0;
}
BENCHMARK(BM_Overlay)->Unit(benchmark::kMicrosecond);

void BM_StraightQuads(benchmark::State& state) {
    if (!Open()) return state.SkipWithError("no window");
    static const int quads = OverlayQuads();
    state.counters["quads"] = quads;
    Window_Frames(state, [](int) {
        FillMarkers(); // the same step work: only the overlay differs
        for (int i = 0; i < quads; ++i) {
            auto* v = static_cast<Vertex*>(GR_Batch_AllocVerts(4, nullptr, 24, 6));
            if (!v) return;
            const float x = static_cast<float>(i % kWidth), y = static_cast<float>(10 + i / kWidth);
            const Vertex a{x, y, 0.5f, 0xFF00FF00, 0, 0}, b{x + 1, y, 0.5f, 0xFF00FF00, 0, 0},
                c{x, y + 10, 0.5f, 0xFF00FF00, 0, 0}, d{x + 1, y + 10, 0.5f, 0xFF00FF00, 0, 0};
            v[0] = a, v[1] = b, v[2] = c, v[3] = b, v[4] = d, v[5] = c;
        }
    });
    state.counters["draws"] = GR_Batch_State().drawCalls;
}
BENCHMARK(BM_StraightQuads)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
