/*
 * Draws the state of the playing mixer sources as a text table, through drawing callbacks that the
 * caller supplies. AudioDebugOverlay holds the mixer context, measures the column widths once and
 * walks the active sources; SourceRow then prints one source and draws its buffer queue to the
 * right. Nothing in the mixer is changed.
 */
#include "Files/Sound/Audio_Debug.h"

#include <cstdio>

#include "Files/Sound/TNOpenAL/AL_Context.h"

namespace {
constexpr uint32_t kOutline = 0x0FF00000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kMarker = 0xFF0000FF;
constexpr float kLeft = 10.0f, kTop = 100.0f, kBoxWidth = 100.0f, kBoxStride = 105.0f, kBoxLabel = 40.0f;

// Widths of three, five and eight letters M in the caller's font, from which the column positions
// are added up.
struct Columns {
    float w3, w5, w8;
};

void Text(const AudioDebugDrawer& drawer, float x, float y, uint32_t colour, const char* format, auto... values) {
    // A longer text is cut at 63 characters; snprintf still terminates it.
    char text[64];
    std::snprintf(text, sizeof text, format, values...);
    drawer.drawTextOutlined(x, y, kOutline, colour, text);
}

void SourceRow(const AudioDebugDrawer& drawer, const Columns& c, float y, const ALsource& source) {
    const ALbuffer* buffer = source.current;
    Text(drawer, kLeft, y, kWhite, "%d", static_cast<int>(source.name));
    Text(drawer, kLeft + c.w3, y, kWhite, "%d", buffer ? static_cast<int>(buffer->name) : -1);
    Text(drawer, kLeft + 2 * c.w3, y, kWhite, "%d", source.processed);
    Text(drawer, kLeft + 3 * c.w3, y, kWhite, "%d", source.queued);
    // Shown as an integer scaled by 65536, so a gain of 0.5 reads 32768.
    Text(drawer, kLeft + 4 * c.w3, y, kWhite, "%d", static_cast<int>(source.gain * 65536.0f));
    Text(drawer, kLeft + 4 * c.w3 + c.w5, y, kWhite, "%-10s", buffer ? buffer->DebugName() : "none");
    Text(drawer, kLeft + 4 * c.w3 + c.w5 + c.w8, y, kWhite, "%08x", source.playPosition);
    float x = kLeft + 4 * c.w3 + c.w5 + 2 * c.w8;
    // Boxes are 100 wide and start 105 apart, which leaves a gap of 5.
    for (const ALbuffer* queued = source.queueHead; queued; queued = queued->queueNext, x += kBoxStride) {
        drawer.drawRect(x, y, kBoxWidth, drawer.lineHeight, kWhite);
        Text(drawer, x + kBoxLabel, y, kMarker, "%d", static_cast<int>(queued->name));
        // Only the box of the current buffer gets a position marker: frame 500 of 2000 puts it 25
        // units into the box. The frame count test prevents a division by zero.
        if (queued == buffer && queued->frameCount > 0)
            drawer.drawRect(x + static_cast<float>(source.playPosition) * kBoxWidth / static_cast<float>(queued->frameCount),
                            y, 1.0f, drawer.lineHeight, kMarker);
    }
}
} // namespace

void AudioDebugOverlay(const AudioDebugDrawer& drawer) {
    // Held until the function returns, since the loop below follows the mixer's own linked lists.
    ALContextHold context;
    if (!context || !drawer.textWidth || !drawer.drawTextOutlined || !drawer.drawRect) return;
    const Columns columns{drawer.textWidth("MMM"), drawer.textWidth("MMMMM"), drawer.textWidth("MMMMMMMM")};
    const float line = drawer.lineHeight;
    drawer.drawTextOutlined(kLeft, kTop, kOutline, kWhite, "Audio Debug!");
    drawer.drawTextOutlined(kLeft, kTop + line, kOutline, kWhite, "Active Sources");
    float y = kTop + 2 * line;
    for (const ALsource* source = context->activeHead; source; source = source->next) {
        // A skipped source does not advance y, so the rows stay together.
        if (source->state != AL_PLAYING) continue;
        SourceRow(drawer, columns, y, *source);
        y += line;
    }
}
