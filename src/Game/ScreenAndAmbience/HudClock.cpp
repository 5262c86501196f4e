// The HUD's play clock near the bottom edge of the picture: the game's play time, its total in
// seconds, the level's time and the room's best, each filled with leading zeros.
#include <string>

#include "Game/Common/Platform.h"
#include "Game/Face/Constants.h"
#include "Game/ScreenAndAmbience/Hud.h"

namespace game {
namespace {
constexpr double kLineAboveTheBottom = 50;

// The value as text with "0"s in front up to `width` characters (a longer text stays whole).
Value ZeroFilled(const Value& value, int width) {
    const Value text = fn::string(value);
    return fn::string_repeat("0", width - fn::string_length(text)) + text;
}

// The room's oClock has the line switched on. The clock never sets its switch itself: until
// something does, the switch reads as off (an unset switch is not a reason to stop the game).
bool ClockLineEnabled() {
    if (!fn::instance_exists(obj::oClock)) return false;
    const Value enabled = Of(obj::oClock)[exibeRelogio];
    return !enabled.IsUnset() && enabled;
}

// The fields of the room's (first) oClock that the line shows.
struct ClockFields {
    Value hours, minutes, seconds, total, level, best;
};
ClockFields ReadTheClock() {
    for (const Inst clock : With(obj::oClock))
        return {clock[hours].Get(), clock[minutes].Get(), clock[seconds].Get(),
                clock[totalTime].Get(), clock[levelTime].Get(), clock[tempoFase].Get()};
    return {};
}

std::string Text(const TextRef& field) {
    const char* text = field.Text();
    return text ? text : "";
}

} // namespace

void DecideWhetherTheClockShows(Inst self) {
    self[mostraRelogioHUD] =
        OsTypeIs(os_windows) || Trunc(global[paused]) >= 1 || fn::instance_exists(obj::oVenceu) ? 1 : 0;
}

void DrawPlayClock(Inst self, const PictureEdges& edges) {
    if (global[comoJogar] || !self[mostraRelogioHUD] || !ClockLineEnabled()) return;
    SetHudFont();
    const ClockFields clock = ReadTheClock();
    self[show_hours] = ZeroFilled(clock.hours, 2);
    self[show_minutes] = ZeroFilled(clock.minutes, 2);
    self[show_seconds] = ZeroFilled(clock.seconds, 2);
    self[show_total] = ZeroFilled(clock.total, 4);
    self[show_fase] = ZeroFilled(clock.level, 4);
    self[show_melhor] = ZeroFilled(clock.best, 4);
    const char* const words = InLanguage("Time: ", "Tempo: ");
    if (!words) return fn::draw_set_alpha(1), void();
    const std::string line = words + Text(self[show_hours]) + ":" + Text(self[show_minutes]) + ":" +
                             Text(self[show_seconds]) + " Total: " + Text(self[show_total]) + " Fase: " +
                             Text(self[show_fase]) + InLanguage(" Best: ", " Melhor: ") + Text(self[show_melhor]);
    DrawHudText(edges.right / 2, edges.bottom - kLineAboveTheBottom, "", Value(line));
    fn::draw_set_alpha(1);
}

} // namespace game
