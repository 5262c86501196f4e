/*
 * Records timed stretches of a scene in one shared table, with a stack of indices for those still
 * open. A reset empties both and takes "Total" as marker 0; pushes add entries and pops stamp the
 * end of the innermost. Closing the total at the scene's end also empties the stack.
 */
#include "Files/Debug/DebugOverlay_Markers.h"

#include "Files/Debug/Debug_Overlay.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Support/Support_Timing.h"

namespace {
constexpr uint32_t kTotalColour = 0xFF000080;

void Take(TimingMarkers& m, uint32_t colour, const char* name, int64_t now) {
    TimingMarker& marker = m.markers[m.count];
    marker.start = marker.end = now;
    marker.colour = colour;
    marker.name = name;
    // Has no bounds check: callers make sure count is below the table size, and depth cannot
    // exceed count.
    m.open[m.depth++] = m.count++;
}
} // namespace

TimingMarkers& TimingMarker_State() {
    static TimingMarkers markers;
    return markers;
}

void TimingMarkerReset() {
    TimingMarkers& m = TimingMarker_State();
    m.depth = 0;
    m.started = true;
    ++m.scene;
    m.frameStart = Timing_Time();
    m.count = 0;
    GR_Batch_State().drawCalls = 0;
    GR_D3D_State().textureSwaps = 0;
    Take(m, kTotalColour, "Total", m.frameStart);
}

bool TimingMarkerPush(uint32_t colour, const char* name) {
    if (!(DebugOverlay_Flags() & kDebugOverlayShown)) return false; // only the bars read them
    TimingMarkers& m = TimingMarker_State();
    if (!m.started) TimingMarkerReset();
    if (m.count == kTimingMarkerCount) return false;
    Take(m, colour, name, Timing_Time());
    return true;
}

void TimingMarkerPop() {
    TimingMarkers& m = TimingMarker_State();
    if (m.depth == 0) return;
    m.markers[m.open[--m.depth]].end = Timing_Time();
}

void TimingMarker_CloseTotal() {
    TimingMarkers& m = TimingMarker_State();
    if (m.depth == 0 || m.open[0] != 0) return;
    m.markers[0].end = Timing_Time();
    // Drops markers left open too, so a late pop finds nothing to close.
    m.depth = 0;
}
