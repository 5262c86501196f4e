/*
 * Samples the game keys and, on a touch platform, draws, makes and deletes the on-screen keys that
 * feed them. A virtual key acts as its keyboard key, so touches arrive through the same samples as
 * real presses. criaVirtualKeys carries the state between frames: 1 means the keys are still to be
 * made, 0 that this was done. In the digital layout one table places both sprites and touch areas,
 * which keeps the two together.
 */
#include "Game/ScreenAndAmbience/TouchKeys.h"

#include "Game/Face/Constants.h"
#include "Game/ScreenAndAmbience/ScreenController.h"

namespace game {
namespace {
using Var = InstanceVar<VarKind::Real>;

// At this size left covers 20 to 130 from the edge and right 150 to 260, a gap of 20; the offsets
// in kDigitalKeys rest on it.
constexpr double kKeySize = 110;
constexpr int kToggleCode = 73; // I
constexpr double kToggleSize = 60, kToggleFromTheRight = 80, kToggleFromTheTop = 80;
constexpr double kJumpAreaSize = 380;
constexpr double kKnobRadius = 60, kRingAlpha = 0.35, kDiscAlpha = 0.15;

// A game key and the sample of it, in the order they are sampled.
struct Sample {
    Var sample;
    int code;
};
constexpr Sample kSamples[] = {
    {s_left, vk_left}, {s_right, vk_right}, {s_jump, vk_space}, {s_down, vk_down}, {s_up, vk_up}};

// A key of the digital layout: its handle, its code, its sprite with the sample as sub-image, and
// its top-left point from the picture's left or right edge and its bottom edge. The up key comes
// last: its sprite shows only at a ladder or swimming with "power4".
struct DigitalKey {
    Var handle;
    int code;
    SpriteId sprite;
    Var sample;
    bool fromTheRight;
    double across, up;
};
// Order matters: DrawArrowKeys takes the first kArrowKeys entries and kUpKey the one at index 4.
constexpr DigitalKey kDigitalKeys[] = {
    {key_left, vk_left, spr::sEsquerda, s_left, false, 20, 130},
    {key_right, vk_right, spr::sDireita, s_right, false, 150, 130},
    {key_down, vk_down, spr::sBaixo, s_down, true, 260, 130},
    {key_jump, vk_space, spr::sPula, s_jump, true, 130, 130},
    {key_up_ladder, vk_up, spr::sCima, s_up, true, 130, 260},
};
constexpr int kArrowKeys = 4; // the first four always show
const DigitalKey& kUpKey = kDigitalKeys[4];

Value KeyX(const PictureEdges& edges, const DigitalKey& key) {
    return key.fromTheRight ? edges.right - key.across : edges.left + key.across;
}
Value KeyY(const PictureEdges& edges, const DigitalKey& key) {
    return edges.bottom - key.up;
}

bool Digital() {
    return global[controlType] == "digitalPad";
}
bool Analog() {
    return global[controlType] == "analogPad";
}

void SampleTheGameKeys(Inst self) {
    for (const Sample& s : kSamples) self[s.sample] = fn::keyboard_check(s.code);
}

void DrawKey(Inst self, const PictureEdges& edges, const DigitalKey& key) {
    fn::draw_sprite(key.sprite, self[key.sample], KeyX(edges, key), KeyY(edges, key));
}

void DrawArrowKeys(Inst self, const PictureEdges& edges) {
    for (int n = 0; n < kArrowKeys; ++n) DrawKey(self, edges, kDigitalKeys[n]);
}

// At a ladder, or swimming with the power-up that swims upward.
void DrawUpKeyWhenItServes(Inst self, const PictureEdges& edges) {
    if (!fn::instance_exists(obj::oPlayer)) return;
    if (Trunc(global[encostouEscada]) >= 1 || (Trunc(global[swim]) >= 1 && global[playerPoweredUp] == "power4"))
        DrawKey(self, edges, kUpKey);
}

void DrawAnalogPad(Inst self) {
    // Outlines first at 0.35, then filled discs at 0.15, for the ring and the knob alike; only the
    // stick at index 0 is drawn.
    for (const auto& [alpha, outline] : {std::pair{kRingAlpha, true}, std::pair{kDiscAlpha, false}}) {
        fn::draw_set_alpha(alpha);
        fn::draw_circle_colour(self[gui_x][0], self[gui_y][0], self[st_radius], c_white, c_white, outline);
        fn::draw_circle_colour(self[stick_x][0], self[stick_y][0], kKnobRadius, c_white, c_white, outline);
    }
    fn::draw_set_alpha(1);
}

void MakeDigitalKeys(Inst self, const PictureEdges& edges) {
    // The up key is made along with the rest and answers touches even while its sprite is not
    // drawn.
    for (const DigitalKey& key : kDigitalKeys)
        self[key.handle] = fn::virtual_key_add(KeyX(edges, key), KeyY(edges, key), kKeySize, kKeySize, key.code);
}

void MakeToggleKeyOnce(Inst self, const PictureEdges& edges) {
    // touchToggleMade, not the handle, tells that the key exists, since oScreenResize's Step
    // stores its press test in key_touch too.
    if (self[touchToggleMade]) return;
    self[key_touch] = fn::virtual_key_add(edges.right - kToggleFromTheRight, edges.top + kToggleFromTheTop,
                                          kToggleSize, kToggleSize, kToggleCode);
    self[touchToggleMade] = 1;
}

// A handle below 1 (none was free when the key was to be made) names no key.
void DeleteKey(Inst self, Var handle) {
    if (self[handle] >= 1) fn::virtual_key_delete(self[handle]);
}

void MakeKeys(Inst self, const PictureEdges& edges) {
    if (Analog()) {
        self[key_jump] = fn::virtual_key_add(edges.right - kJumpAreaSize, edges.bottom - kJumpAreaSize, kJumpAreaSize,
                                             kJumpAreaSize, vk_space);
    } else if (Digital()) {
        MakeDigitalKeys(self, edges);
        MakeToggleKeyOnce(self, edges);
    }
    // Cleared for a controlType of neither layout as well, so the making is not tried again each
    // frame.
    self[criaVirtualKeys] = 0;
}

// Chooses by controlType again, so the layout must still be the one the keys were made in. The
// toggle key is left in place.
void DeleteKeys(Inst self) {
    if (Analog()) {
        DeleteKey(self, key_jump);
    } else if (Digital()) {
        for (const DigitalKey& key : kDigitalKeys) DeleteKey(self, key.handle);
    }
    self[criaVirtualKeys] = 1;
}

void DrawKeys(Inst self, const PictureEdges& edges) {
    // Drawn even while the keys are hidden, so the player can still find the toggle that brings
    // them back.
    if (Digital())
        fn::draw_sprite(spr::sTouchControl, self[s_touch], edges.right - kToggleFromTheRight,
                        edges.top + kToggleFromTheTop);
    if (!global[exibeVirtualKeys]) return;
    if (Analog()) DrawAnalogPad(self);
    else if (Digital()) DrawArrowKeys(self, edges);
    DrawUpKeyWhenItServes(self, edges);
}

bool InControl() {
    return !global[paused] && Trunc(global[controles]) >= 1;
}

} // namespace

void RunTouchKeys(Inst self, const PictureEdges& edges) {
    if (InControl()) {
        SampleTheGameKeys(self);
        self[s_touch] = global[exibeVirtualKeys];
        if (!OnATouchPlatform()) return;
        DrawKeys(self, edges);
        // Made whether or not exibeVirtualKeys is on: hiding the keys takes away their sprites,
        // not their touch areas.
        if (self[criaVirtualKeys]) MakeKeys(self, edges);
    } else if (OnATouchPlatform() && !self[criaVirtualKeys]) {
        // DeleteKeys raises the flag, so this runs once per loss of control; the samples keep
        // their last values meanwhile.
        DeleteKeys(self);
    }
}

void RunCreditsTouchKeys(Inst self, const PictureEdges& edges) {
    if (!InControl()) return;
    SampleTheGameKeys(self);
    if (!OnATouchPlatform()) return;
    if (global[exibeVirtualKeys]) {
        DrawArrowKeys(self, edges);
        DrawUpKeyWhenItServes(self, edges);
    }
    if (!self[criaVirtualKeys]) return;
    MakeDigitalKeys(self, edges);
    // Nothing here raises the flag again, so losing control leaves the keys in place and regaining
    // it adds no second set.
    self[criaVirtualKeys] = 0;
}

} // namespace game
