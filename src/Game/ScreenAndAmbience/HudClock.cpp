// The HUD's play clock near the bottom edge of the picture: the game's play time, its total in
// seconds, the level's time and the room's best, each filled with leading zeros.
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

} // namespace

void DecideWhetherTheClockShows(Inst self) {
    self[mostraRelogioHUD] =
        OsTypeIs(os_windows) || Trunc(global[paused]) >= 1 || fn::instance_exists(obj::oVenceu) ? 1 : 0;
}

void DrawPlayClock(Inst self, const PictureEdges& edges) {
    if (global[comoJogar] || !self[mostraRelogioHUD] || !ClockLineEnabled()) return;
    SetHudFont();
    const Target clock = Of(obj::oClock);
    self[show_hours] = ZeroFilled(clock[hours], 2);
    self[show_minutes] = ZeroFilled(clock[minutes], 2);
    self[show_seconds] = ZeroFilled(clock[seconds], 2);
    self[show_total] = ZeroFilled(clock[totalTime], 4);
    self[show_fase] = ZeroFilled(clock[levelTime], 4);
    self[show_melhor] = ZeroFilled(clock[tempoFase], 4);
    const Value times = self[show_hours] + ":" + self[show_minutes] + ":" + self[show_seconds] + " Total: " +
                        self[show_total] + " Fase: " + self[show_fase];
    const Value english = "Time: " + times + " Best: " + self[show_melhor];
    const Value portuguese = "Tempo: " + times + " Melhor: " + self[show_melhor];
    const Language language = PlayersLanguage();
    if (language != Language::Other)
        DrawHudText(edges.right / 2, edges.bottom - kLineAboveTheBottom, "",
                    language == Language::English ? english : portuguese);
    fn::draw_set_alpha(1);
}

} // namespace game
