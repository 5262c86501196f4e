// The audio debug panel: one row per playing mixer source (name, buffer, processed and queued
// counts, gain, buffer name, play position) and its buffer queue as boxes. The debug overlay draws
// it when its flag word has bit 0x10, through the overlay's text and rectangle services.
#pragma once

#include <cstdint>

struct AudioDebugDrawer {
    float lineHeight = 14.0f;
    float (*textWidth)(const char* text) = nullptr;
    void (*drawTextOutlined)(float x, float y, uint32_t outline, uint32_t colour, const char* text) = nullptr;
    void (*drawRect)(float x, float y, float width, float height, uint32_t colour) = nullptr;
};

// Draws nothing when no mixer context exists; reads the mixer under its lock.
void AudioDebugOverlay(const AudioDebugDrawer& drawer);

// The stream panel of the sync group that "audio_sync_group_debug" chose (bit 0x20 of the overlay's
// flag word).
void Audio_DebugDrawStreams(const AudioDebugDrawer& drawer);
