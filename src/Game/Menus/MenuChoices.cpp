/*
 * Carries out the confirmed entry of the language menu and of the difficulty menu. Both scripts
 * take the same path: Chosen turns the caller's mpos into a table row or null, the row's value
 * goes to a global and to the save file, its message to the debug output, and GoTo starts the room
 * change. A null row ends the script before anything is written.
 */
#include "Game/Menus/MenuChoices.h"

#include "Game/Common/Sound.h"
#include "Game/PlayerAndLevel/SaveFile.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"

namespace game {
namespace {
struct Choice {
    const char* value;
    const char* message;
};
using Choices = Choice[2];

constexpr Choices kLanguages = {{"ingles", "Idioma inglês selecionado!"},
                                {"portugues", "Idioma português selecionado!"}};
constexpr Choices kDifficulties = {{"normal", "Modo Normal Selecionado!"}, {"hard", "Modo Hard Selecionado!"}};

// The entry of the caller's mpos, when it is one and no room change is under way.
const Choice* Chosen(const Choices& choices) {
    const int32_t entry = Trunc(Self()[mpos]);
    if (entry != 0 && entry != 1) return nullptr;
    if (RoomChangePending()) return nullptr;
    return &choices[entry];
}

// The change to the room, with the new overlay's id in the caller's i.
void GoTo(RoomId room) {
    const Inst caller = Self();
    // A refused change leaves i as it was. After an accepted one, overlays with fadeState -1 are
    // passed over, and if several remain the last one visited gives its id.
    if (!ChangeRoom(room)) return;
    for (Inst overlay : With(obj::oTransicao))
        if (overlay[fadeState] != -1) caller[i] = overlay[id];
}
} // namespace

Value scr_menu_idioma() {
    GAME_SCRIPT_FRAME(scr_menu_idioma);
    const Choice* choice = Chosen(kLanguages);
    if (!choice) return 0;
    global[idioma] = choice->value;
    {
        // The inner block ends the bracket's life before the debug line and the room change.
        const save::Bracket file;
        file.Write(save::kIdioma, choice->value);
        file.Write(save::kIdiomaSelecionado, true);
    }
    fn::show_debug_message(choice->message);
    GoTo(rm::room_title);
    return 0;
}
GAME_SCRIPT_ENTRY(scr_menu_idioma)

Value scr_menu_dificuldade() {
    GAME_SCRIPT_FRAME(scr_menu_dificuldade);
    const Choice* choice = Chosen(kDifficulties);
    if (!choice) return 0;
    global[modoDificuldade] = choice->value;
    {
        const save::Bracket file;
        file.Write(save::kDificuldade, choice->value);
    }
    fn::show_debug_message(choice->message);
    PlayEffect(snd::xSelect);
    GoTo(rm::room_story);
    return 0;
}
GAME_SCRIPT_ENTRY(scr_menu_dificuldade)

} // namespace game
