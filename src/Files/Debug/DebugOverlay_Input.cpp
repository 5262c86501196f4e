// The overlay's touch input: the tap sequences that show the banner and open its menu, and the
// menu's boxes.
#include <cstdlib>

#include "Files/Debug/Debug_Overlay.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/IO/IO_State.h"

namespace {
// Both sequences in one table: round the corners for the banner, then a zigzag for the menu.
constexpr TapStep kTaps[] = {
    {0, 0, 1}, {9, 0, 1}, {9, 9, 1}, {0, 9, 1}, {0, 0, 1}, {5, 5, 1}, {9, 0, 1},               // banner
    {0, 0, 1}, {9, 0, 1}, {0, 9, 1}, {9, 9, 1}, {0, 0, 1}, {9, 0, 1}, {0, 9, 1}, {9, 9, 1}, // menu
};
constexpr size_t kBannerSteps = 7, kMenuSteps = 8;
static_assert(std::size(kTaps) == kBannerSteps + kMenuSteps);

struct Box {
    int left, top, right, bottom; // inclusive
    bool Contains(float x, float y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

int& TapCounter() {
    static int counter = 0;
    return counter;
}
} // namespace

std::span<const TapStep> DebugOverlay_BannerTaps() {
    return std::span(kTaps).first(kBannerSteps);
}

std::span<const TapStep> DebugOverlay_MenuTaps() {
    return std::span(kTaps).subspan(kBannerSteps, kMenuSteps);
}

bool DebugOverlay_MatchGesture(int& counter, std::span<const TapStep> sequence, float x, float y, int width,
                               int height) {
    if (width <= 0 || height <= 0 || sequence.empty()) return false;
    const int column = static_cast<int>(x / static_cast<float>(width) * 10);
    const int row = static_cast<int>(y / static_cast<float>(height) * 10);
    if (column < 0 || column > 9 || row < 0 || row > 9) return false;
    const TapStep& step = sequence[static_cast<size_t>(counter) % sequence.size()];
    if (std::abs(column - step.column) > step.tolerance || std::abs(row - step.row) > step.tolerance) {
        counter = 0;
        return false;
    }
    if (++counter < static_cast<int>(sequence.size())) return false;
    counter = 0;
    return true;
}

void DebugOverlay_HandleInput() {
    const D3DDeviceState& d = GR_D3D_State();
    const int w = d.clientWidth, h = d.clientHeight;
    if (w <= 0 || h <= 0) return;
    // The boxes and the grid lie on the window, as the banner is drawn: the pointer is taken in
    // window pixels, not scaled to the room (in a room or view of another size, or after a resize,
    // a scaled pointer could no longer reach CLOSE or the grid's far cells).
    const IOMouseDevice& mouse = IO_InputState().mouse[0];
    const auto x = static_cast<float>(mouse.x), y = static_cast<float>(mouse.y);
    const bool released = mouse.released[0] != 0;
    int32_t& flags = DebugOverlay_Flags();
    std::span<const TapStep> sequence = DebugOverlay_BannerTaps();
    int32_t bit = kDebugOverlayBanner;
    if (flags & kDebugOverlayBanner) {
        if (released && Box{w - 79, 81, w - 17, 95}.Contains(x, y))
            flags &= ~(kDebugOverlayBanner | kDebugOverlayMenu);
        if (flags & kDebugOverlayMenu) {
            if (released && Box{11, 11, 73, 25}.Contains(x, y))
                flags ^= kDebugOverlayShown;
            else if (released && Box{11, 31, 73, 45}.Contains(x, y))
                flags ^= kDebugOverlayAudio;
            return;
        }
        sequence = DebugOverlay_MenuTaps();
        bit = kDebugOverlayMenu;
    }
    if (released && DebugOverlay_MatchGesture(TapCounter(), sequence, x, y, w, h)) flags |= bit;
}
