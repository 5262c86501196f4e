// scr_menu_pause: the entry chosen in the pause menu carried out.
#include "Game/Common/Sound.h"
#include "Game/Menus/SettingsToggles.h"
#include "Game/Pause/PauseExitToMap.h"
#include "Game/Pause/PauseLayout.h"
#include "Game/Pause/PauseMenuEntries.h"
#include "Game/Pause/PauseScript.h"
#include "Game/PlayerAndLevel/Progress.h"
#include "Game/StoryAndLevelEnd/HelpScreen.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"

namespace game {

namespace {
// In the order of the button table in PauseMenuShared.cpp: mpos picks from both, so an entry moved
// in one must move in the other.
enum Entry { kResume, kRestart, kMap, kSound, kLanguage, kHowToPlay, kLeaderboards, kAchievements };

void HowToPlay() {
    OpenHelpScreen();
    PlayEffect(snd::xSelect);
}

// The touch service's own screen, once logged in (else the log-in), then the click.
void ServiceScreen(bool leaderboards) {
    if (fn::achievement_login_status()) {
        if (leaderboards)
            fn::achievement_show_leaderboards();
        else
            fn::achievement_show_achievements();
    } else {
        // Nothing remembers which screen was asked for: after the log-in the entry has to be
        // chosen again.
        fn::achievement_login();
    }
    PlayEffect(snd::xSelect);
}
} // namespace

Value scr_menu_pause() {
    GAME_SCRIPT_FRAME(scr_menu_pause);
    const Inst self = Self();
    const int entry = Trunc(self[mpos]);
    const bool touch = pause::TouchSystem();
    switch (entry) {
    // scr_pause flips the paused state on this same instance, so the menu's instance must carry
    // `sprite`, `key_pause` and `menuInsidePause`.
    case kResume: scr_pause(); break;
    case kRestart:
        // With a room change already pending the snapshot stays; scr_recomeca_fase is called
        // either way.
        if (!RoomChangePending()) pause::FreeSnapshot(self);
        scr_recomeca_fase();
        break;
    case kMap: pause::MapEntry(self); break;
    case kSound: scr_som(); break;
    case kLanguage: scr_idioma(); break;
    case kHowToPlay: HowToPlay(); break;
    case kLeaderboards:
    case kAchievements:
        // Desktop systems have no entries 6 and 7, so the service is never called there.
        if (touch) ServiceScreen(entry == kLeaderboards);
        break;
    default: break;
    }
    return Value(0);
}
GAME_SCRIPT_ENTRY(scr_menu_pause)

} // namespace game
