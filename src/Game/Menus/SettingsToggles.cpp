/*
 * Flips the language, filter, detail and sound settings for the menu that calls. The filter and
 * the details share one path: Flip reads the stored state and turns it over on the instance, the
 * script applies the result, and Store writes it back. The language is swapped by table and the
 * menu's images are rebuilt from it. The sound goes by the global clicaSom and drives the audio
 * functions directly.
 */
#include "Game/Menus/SettingsToggles.h"

#include "Game/Common/Platform.h"
#include "Game/Common/Sound.h"
#include "Game/Menus/OptionsEntries.h"
#include "Game/Pause/PauseMenuEntries.h"
#include "Game/PlayerAndLevel/SaveFile.h"

namespace game {
namespace {

struct Language {
    const char* from;
    const char* to;
    const char* message;
};
constexpr Language kLanguages[] = {{"ingles", "portugues", "Idioma português selecionado!"},
                                   {"portugues", "ingles", "Idioma inglês selecionado!"}};

// A setting kept on the calling instance as on (1) or off, with the entry's frame beside it: 0 on,
// 1 off.
struct OnOffSetting {
    save::RealKey key;
    InstanceVar<VarKind::Real> state;
    InstanceVar<VarKind::Real> frame;
};

// Flips the setting as the file holds it: whether it is now on.
bool Flip(const OnOffSetting& setting, double fallback) {
    const Inst self = Self();
    {
        const save::Bracket file;
        // The file's value replaces the instance's before the flip, so a stale state on the menu
        // cannot decide the result.
        self[setting.state] = file.Read(setting.key, fallback);
    }
    // Any stored value other than exactly 1 counts as off and flips to on.
    const bool on = self[setting.state] != 1;
    self[setting.state] = on ? 1 : 0;
    self[setting.frame] = on ? 0 : 1;
    return on;
}

void Store(const OnOffSetting& setting) {
    // Writes the state that Flip left on the caller, so it has to run after Flip.
    const save::Bracket file;
    file.Write(setting.key, Self()[setting.state]);
}

const OnOffSetting kFilter{save::kFiltros, qualidade, auxBotaoQualidade};
const OnOffSetting kDetails{save::kDetalhes, efeitos, auxBotaoDetalhes};

void StoreSound(bool on) {
    const save::Bracket file;
    file.Write(save::kSons, on ? 1 : 0);
}

void TellPaused(const char* line) {
    fn::show_debug_message(Value(line) + fn::string(fn::audio_is_paused(global[musica])));
}

void SoundOff() {
    global[clicaSom] = 1;
    fn::audio_pause_all();
    global[tocaSom] = 0;
    TellPaused("Pause música: ");
    fn::show_debug_message("Parou de tocar música!!");
    StoreSound(false);
}

void SoundOn() {
    global[clicaSom] = 0;
    const bool paused = static_cast<bool>(fn::audio_is_paused(global[musica]));
    const bool playing = static_cast<bool>(fn::audio_is_playing(global[musica]));
    // A paused voice still counts as playing, so both together mean there is music to resume, and
    // neither means there is no voice and one is started. Music that is already sounding (playing,
    // not paused) is left alone, and only the globals, the file and the click follow.
    if (paused && playing) {
        fn::audio_resume_all();
        fn::show_debug_message("Continuou a tocar música!!");
    } else if (!paused && !playing) {
        fn::audio_play_sound(global[musica], 10, true);
        fn::audio_sound_gain(global[musica], 1, 0);
        fn::show_debug_message("Começou a tocar música!!");
    }
    global[tocaSom] = 1;
    TellPaused("Pausa música: ");
    StoreSound(true);
    PlayEffect(snd::xSelect);
}

} // namespace

double FilterDefault() {
    return OsTypeIs(os_windows) ? 1 : 0;
}

Value scr_idioma() {
    GAME_SCRIPT_FRAME(scr_idioma);
    for (const Language& language : kLanguages) {
        if (!(global[idioma] == language.from)) continue;
        global[idioma] = language.to;
        {
            const save::Bracket file;
            file.Write(save::kIdioma, language.to);
        }
        // The rebuild comes after idioma is set, because the entries choose their images by it.
        if (fn::room_get_name(global[room]) == "room_title") scr_menu_options_entradas();
        else scr_menu_pause_entradas();
        fn::show_debug_message(language.message);
        // Without this, a change from "ingles" would go on to the second row, match the
        // "portugues" just set and swap straight back.
        break;
    }
    PlayEffect(snd::xSelect);
    return 0;
}
GAME_SCRIPT_ENTRY(scr_idioma)

Value scr_qualidade() {
    GAME_SCRIPT_FRAME(scr_qualidade);
    const bool on = Flip(kFilter, FilterDefault());
    // The reset and the interpolation take the flipped state, so the new look applies in this call
    // and not at the next start.
    fn::display_reset(on ? 2 : 0, on);
    fn::texture_set_interpolation(on);
    Store(kFilter);
    PlayEffect(snd::xSelect);
    return 0;
}
GAME_SCRIPT_ENTRY(scr_qualidade)

Value scr_efeitos() {
    GAME_SCRIPT_FRAME(scr_efeitos);
    const bool on = Flip(kDetails, save::kDetalhes.fallback);
    global[detalhes] = on ? 1 : 0;
    Store(kDetails);
    PlayEffect(snd::xSelect);
    return 0;
}
GAME_SCRIPT_ENTRY(scr_efeitos)

Value scr_som() {
    GAME_SCRIPT_FRAME(scr_som);
    if (global[clicaSom] == 0) SoundOff();
    else SoundOn();
    return 0;
}
GAME_SCRIPT_ENTRY(scr_som)

} // namespace game
