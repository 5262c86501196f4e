/*
 * Fills the options menu with button images and runs the action of the highlighted entry. The rows
 * of kEntries stand in the order of the cases in scr_menu_options, so the image at menu[i] belongs
 * to the action of case i, and the two have to be changed together. The settings entries hand over
 * to the toggles shared with the pause menu; the others change menu globals, the room or the
 * platform's screens from here.
 */
#include "Game/Menus/OptionsEntries.h"

#include "Game/Common/Sound.h"
#include "Game/Menus/SettingsToggles.h"
#include "Game/ScreenAndAmbience/ScreenController.h"
#include "Game/StoryAndLevelEnd/HelpScreen.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"

namespace game {
namespace {

// The index of the credits row, the first one after the five of the centred column (0 to 4).
constexpr int kFirstSideIcon = 5;

struct Entry {
    SpriteId english, portuguese;
};
constexpr Entry kEntries[] = {
    {spr::sBotaoQuality, spr::sBotaoQualidade},   {spr::sBotaoDetails, spr::sBotaoDetalhes},
    {spr::sBotaoSound, spr::sBotaoSom},           {spr::sBotaoLanguage, spr::sBotaoIdioma},
    {spr::sBotaoBack, spr::sBotaoVoltar},         {spr::sBotaoCreditos, spr::sBotaoCreditos},
    {spr::sBotaoComoJogar, spr::sBotaoComoJogar}, {spr::sBotaoRankings, spr::sBotaoRankings},
    {spr::sBotaoConquistas, spr::sBotaoConquistas},
};
// The desktop stops before rows 7 and 8, the rankings and achievements buttons. Neither count may
// exceed the rows of kEntries, since FillEntries indexes it unchecked.
constexpr int kDesktopEntries = 7;
constexpr int kTouchEntries = 9;

void FillEntries(SpriteId Entry::*language) {
    const Inst self = Self();
    const int count = OnATouchPlatform() ? kTouchEntries : kDesktopEntries;
    for (int i = 0; i < count; ++i) self[menu][i] = kEntries[i].*language;
}

// The sound entry decides from what is heard: audible music is switched off, anything else on.
void ToggleSound() {
    // scr_som switches the sound off when clicaSom is 0 and on otherwise, so the globals are first
    // set to match what is heard and scr_som then turns them over: audible music gives 0 here and
    // ends at 1.
    const bool audible = MusicOn();
    global[clicaSom] = audible ? 0 : 1;
    global[tocaSom] = audible ? 1 : 0;
    scr_som();
}

void Back() {
    Self()[mpos] = 0;
    global[options] = 0;
    PlayEffect(snd::xSelect);
}

// To the credits with the options left open, for the way back. A second confirm while the change
// is under way is refused, silently.
void Credits() {
    // Tested before the rest, as the click and the two globals would otherwise take effect even
    // though the change is refused.
    if (RoomChangePending()) return;
    PlayEffect(snd::xSelect);
    global[paused] = 0;
    global[controles] = 1;
    ChangeRoom(rm::room_credits);
}

void Help() {
    OpenHelpScreen();
    PlayEffect(snd::xSelect);
}

// The platform's screen when signed in, else the sign-in.
void PlatformScreen(Value (*show)()) {
    // The sign-in branch does not go on to the screen; a later confirm, once signed in, opens it.
    if (fn::achievement_login_status()) show();
    else fn::achievement_login();
    PlayEffect(snd::xSelect);
}

} // namespace

Value scr_menu_options_entradas() {
    GAME_SCRIPT_FRAME(scr_menu_options_entradas);
    Self()[auxRedesSociais] = kFirstSideIcon;
    if (global[idioma] == "ingles") FillEntries(&Entry::english);
    else if (global[idioma] == "portugues") FillEntries(&Entry::portuguese);
    return 0;
}
GAME_SCRIPT_ENTRY(scr_menu_options_entradas)

Value scr_menu_options() {
    GAME_SCRIPT_FRAME(scr_menu_options);
    switch (Trunc(Self()[mpos])) {
    case 0: scr_qualidade(); break;
    case 1: scr_efeitos(); break;
    case 2: ToggleSound(); break;
    case 3: scr_idioma(); break;
    case 4: Back(); break;
    case 5: Credits(); break;
    case 6: Help(); break;
    // The lambda captures nothing, so it converts to the plain function pointer that
    // PlatformScreen takes.
    case 7: PlatformScreen([] { return fn::achievement_show_leaderboards(); }); break;
    case 8: PlatformScreen([] { return fn::achievement_show_achievements(); }); break;
    default: break;
    }
    return 0;
}
GAME_SCRIPT_ENTRY(scr_menu_options)

} // namespace game
