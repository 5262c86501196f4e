/*
 * Fits a room's picture to the window and sets up the touch-key state its controller starts with.
 * A controller fits once, then compares a fresh measurement with cur_width and cur_height and
 * refits on a difference. Post-Draw stretches the surface over that same size.
 */
#include "Game/ScreenAndAmbience/ScreenController.h"

#include "Game/Common/Platform.h"
#include "Game/PlayerAndLevel/SaveFile.h"
#include "Game/ScreenAndAmbience/Resize.h"

namespace game {

void FitToTheWindow() {
    const Inst self = Self();
    // Both are read before scr_Resize, which gives view 0 a new size; afterwards the starting size
    // would be lost.
    self[min_width] = global[view_wview][0];
    self[min_height] = global[view_hview][0];
    scr_Resize();
}

void RefitWhenTheWindowChanges() {
    const Inst self = Self();
    const AreaSize area = MeasureArea();
    if (self[cur_width] != area.width || self[cur_height] != area.height) scr_Resize();
}

void DrawThePicture(bool rounded) {
    const Inst self = Self();
    if (rounded)
        fn::draw_surface_stretched(global[application_surface], 0, 0, fn::round(self[cur_width]),
                                   fn::round(self[cur_height]));
    else
        fn::draw_surface_stretched(global[application_surface], 0, 0, self[cur_width], self[cur_height]);
}

void AdvanceShaderClock(Inst self, const Value& step) {
    if (Value(self[seconds]).IsUnset()) self[seconds] = 0;
    self[seconds] += step;
}

bool OnATouchPlatform() {
    return OsTypeIsAnyOf({os_android, os_ios, os_winphone});
}

void ReadTouchKeysPreference() {
    if (!OnATouchPlatform()) {
        global[exibeVirtualKeys] = 0;
        return;
    }
    // Reached only on a touch platform, so elsewhere the save file is not opened.
    const save::Bracket file;
    global[exibeVirtualKeys] = file.Read(save::kVirtualKeys);
}

void ClearKeySamples() {
    const Inst self = Self();
    for (const auto sample : {s_left, s_right, s_down, s_jump, s_up})
        self[sample] = 0;
    self[criaVirtualKeys] = 1;
    self[touchToggleMade] = 0;
}

} // namespace game
