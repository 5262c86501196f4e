/*
 * Freezes a level behind a picture of itself and wakes it again. scr_pause flips the global
 * `paused`, then runs Pause or Resume on the calling instance, which holds the snapshot surface
 * and the pause key's handle. Pause takes the picture first and deactivates the instances after;
 * Resume frees the picture, wakes them, and removes the separate menu object last.
 */
#include "Game/Pause/PauseScript.h"

#include "Game/Common/Sound.h"
#include "Game/Pause/PauseLayout.h"
#include "Game/Pause/PauseMenuObject.h"

namespace game {

namespace pause {

void FreeSnapshot(Inst self) {
    if (fn::surface_exists(self[sprite])) fn::surface_free(self[sprite]);
    // −1 means no snapshot: a second call finds nothing to free, and an old handle cannot hit a
    // later surface given the same number.
    self[sprite] = -1;
}

void MusicCue(double gain) {
    constexpr double kFadeTime = 500;
    if (!MusicOn()) return;
    fn::audio_play_sound(snd::xPause, 0, false);
    fn::audio_sound_gain(global[musica], gain, kFadeTime);
}

void AddPauseKey(Inst self) {
    constexpr double kHalfWidth = 30, kAbove = 100, kSize = 60;
    self[key_pause] = fn::virtual_key_add(global[view_wview][0] / 2 - kHalfWidth, global[view_hview][0] - kAbove,
                                          kSize, kSize, vk_enter);
}

} // namespace pause

namespace {
constexpr double kDownGain = 0.3, kFullGain = 1;

// Every visible active instance (the caller too) draws itself into the current target at its place
// in view 0, in the runner's order; every position is as it was afterwards. An object without a
// Draw event is drawn as the room draw draws it.
void DrawIntoSnapshot() {
    for (Inst s : With(all)) {
        if (!s[visible]) continue;
        // The surface starts at 0, 0, so the view's origin is taken off: with view 0 at x 300, an
        // instance at 340 draws at 40. The same amounts are added back below, so nothing may leave
        // the loop in between.
        s[x] -= global[view_xview][0];
        s[y] -= global[view_yview][0];
        if (HasEvent(s, ev_draw, 0))
            fn::event_perform(ev_draw, 0);
        else
            DrawDefault(s);
        s[x] += global[view_xview][0];
        s[y] += global[view_yview][0];
    }
}

void Pause(Inst self) {
    pause::MusicCue(kDownGain);
    global[contaTempo] = 0;
    if (fn::instance_exists(obj::oTempo)) fn::instance_deactivate_object(obj::oTempo);
    if (fn::instance_exists(obj::oClima)) fn::instance_deactivate_object(obj::oClima);
    if (pause::TouchSystem()) fn::virtual_key_delete(self[key_pause]);
    self[sprite] = fn::surface_create(global[view_wview][0], global[view_hview][0]);
    fn::surface_set_target(self[sprite]);
    fn::draw_clear_alpha(c_black, 0);
    DrawIntoSnapshot();
    fn::surface_reset_target();
    // Comes after the drawing because With(all) reaches active instances only; `true` leaves the
    // caller active.
    fn::instance_deactivate_all(true);
    self[visible] = 1;
    fn::instance_activate_object(obj::oScreenResize);
    fn::instance_activate_object(obj::oClock);
    if (!self[menuInsidePause] && !fn::instance_exists(obj::oMenuPause)) fn::instance_create(0, 0, obj::oMenuPause);
}

void Resume(Inst self) {
    pause::MusicCue(kFullGain);
    pause::FreeSnapshot(self);
    fn::instance_activate_all();
    global[contaTempo] = 1;
    // The alarm counts steps, so room_speed gives one full second from the resume; the part of a
    // second run before the pause is not carried over.
    for (Inst clock : With(obj::oClock)) clock[alarm][0] = global[room_speed];
    if (pause::TouchSystem()) pause::AddPauseKey(self);
    // Kept last: when the resume was chosen in oMenuPause, the caller is among the instances
    // destroyed here.
    if (!self[menuInsidePause] && fn::instance_exists(obj::oMenuPause)) pause::DestroyMenuObjects();
}
} // namespace

Value scr_pause() {
    GAME_SCRIPT_FRAME(scr_pause);
    if (!global[controles]) return Value(0);
    const Inst self = Self();
    const bool wasPaused = static_cast<bool>(global[paused]);
    global[paused] = wasPaused ? 0 : 1;
    if (wasPaused)
        Resume(self);
    else
        Pause(self);
    return Value(0);
}
GAME_SCRIPT_ENTRY(scr_pause)

} // namespace game
