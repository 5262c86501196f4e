// The debug overlay's switches, which show_debug_overlay sets: bit 1 (value 2) shows the overlay.
#pragma once

#include <cstdint>

inline constexpr uint32_t kDebugOverlayShown = 2;

inline uint32_t& DebugOverlay_Flags() {
    static constinit uint32_t flags = 0;
    return flags;
}
