// The main menu's two tables, index by index: the image of each entry by language and progress,
// and its action.
#include "Game/Common/Sound.h"
#include "Game/Menus/MainMenu.h"
#include "Game/Pause/ConfirmDialogs.h"
#include "Game/PlayerAndLevel/Progress.h"
#include "Game/ScreenAndAmbience/ScreenController.h"

namespace game {
namespace {

// The studio's profile page, opened by the social entry.
constexpr const char* kSocialPage = "https://twitter.com/tarngame";

constexpr double kProgress = 1; // continuando from this up: a game is under way

struct Images {
    SpriteId english, portuguese;
};
// The row order must match kActionsWithProgress, since mpos picks the picture and the action by
// the same index.
constexpr Images kWithProgress[] = {{spr::sBotaoContinue, spr::sBotaoContinuar},
                                    {spr::sBotaoRestart, spr::sBotaoRecomecar},
                                    {spr::sBotaoOptions, spr::sBotaoOpcoes},
                                    {spr::sBotaoQuit, spr::sBotaoSair}};
// Pairs by index with kActionsNewGame in the same way.
constexpr Images kNewGame[] = {{spr::sBotaoStart, spr::sBotaoComecar},
                               {spr::sBotaoOptions, spr::sBotaoOpcoes},
                               {spr::sBotaoQuit, spr::sBotaoSair}};

// auxRedesSociais the index after the column; the images for "ingles" or "portugues".
template <size_t N>
void WriteImages(Inst self, const Images (&images)[N]) {
    // 4 with progress, 3 without. It is set before the language test, so it is right even when no
    // images are written.
    self[auxRedesSociais] = static_cast<double>(N);
    const bool english = global[idioma] == "ingles";
    // In another language the caller's menu keeps the images it had.
    if (!english && !(global[idioma] == "portugues")) return;
    for (size_t i = 0; i < N; ++i)
        self[menu][static_cast<int>(i)] = english ? images[i].english : images[i].portuguese;
    // The social image goes to the index just stored in auxRedesSociais, where both action tables
    // hold OpenSocialPage.
    if (OnATouchPlatform()) self[menu][static_cast<int>(N)] = spr::sBotaoTwitter;
}

void StartPlay() {
    scr_inicia();
}

void OpenRestart() {
    // An open options menu blocks this dialog, and the sound with it; OpenQuit has the same guard.
    if (global[options]) return;
    PlayEffect(snd::xSelect);
    confirm::OpenDialog(confirmaRecomeco, obj::oMenuConfirmaRecomeco);
}

void OpenOptions() {
    // Raising this flag is all that opens the options here, and it is the flag the two dialog
    // actions test.
    global[options] = 1;
    PlayEffect(snd::xSelect);
}

void OpenQuit() {
    if (global[options]) return;
    PlayEffect(snd::xSelect);
    confirm::OpenDialog(confirmaSaida, obj::oMenuConfirmaSaida);
}

void OpenSocialPage() {
    PlayEffect(snd::xSelect);
    fn::url_open(kSocialPage);
}

using Action = void (*)();
// One longer than its image table: the social action at index 4 is present on every platform,
// while its image is written on touch ones only.
constexpr Action kActionsWithProgress[] = {StartPlay, OpenRestart, OpenOptions, OpenQuit, OpenSocialPage};
constexpr Action kActionsNewGame[] = {StartPlay, OpenOptions, OpenQuit, OpenSocialPage};

template <size_t N>
void RunAction(const Value& entry, const Action (&actions)[N]) {
    // The entry is cut to a whole number and checked against the table's length. In a new game 2
    // runs OpenQuit, while -1 or 4 does nothing.
    const int i = Trunc(entry);
    if (i >= 0 && i < static_cast<int>(N)) actions[i]();
}

} // namespace

Value scr_menu_principal_entradas() {
    GAME_SCRIPT_FRAME(scr_menu_principal_entradas);
    const Inst self = Self();
    // The same test as in scr_menu_principal, and the two must agree: entry 1 is Restart with
    // progress but Options without, so differing tests would run an action other than the one
    // pictured.
    if (self[continuando] >= kProgress)
        WriteImages(self, kWithProgress);
    else
        WriteImages(self, kNewGame);
    return Value(0);
}
GAME_SCRIPT_ENTRY(scr_menu_principal_entradas)

Value scr_menu_principal() {
    GAME_SCRIPT_FRAME(scr_menu_principal);
    const Inst self = Self();
    if (self[continuando] >= kProgress)
        RunAction(self[mpos], kActionsWithProgress);
    else
        RunAction(self[mpos], kActionsNewGame);
    return Value(0);
}
GAME_SCRIPT_ENTRY(scr_menu_principal)

} // namespace game
