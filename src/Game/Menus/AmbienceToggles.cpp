/*
 * Both scripts hand a row of settings to one Toggle, which reads the global flag to pick SwitchOff
 * or SwitchOn. Either path changes the flag, the controller and the saved key together, so that
 * the three keep telling the same state.
 */
#include "Game/Menus/AmbienceToggles.h"

#include "Game/Common/Sound.h"
#include "Game/PlayerAndLevel/SaveFile.h"

namespace game {
namespace {

struct Ambience {
    GlobalVar<VarKind::Real> flag;
    ObjectId controller;
    InstanceVar<VarKind::Real> delay; // seconds before the controller's next change
    bool clearEffects;
    // A reference, so the key must outlive the Ambience, which here is a temporary that lasts for
    // the Toggle call.
    const save::FlagKey& key;
    const char* offLine;
    const char* onLine;
};

void SwitchOff(const Ambience& ambience) {
    global[ambience.flag] = 0;
    fn::instance_deactivate_object(ambience.controller);
    if (ambience.clearEffects) fn::effect_clear();
    {
        // The inner block ends the bracket's life right after the write, before the debug line.
        const save::Bracket file;
        file.Write(ambience.key, false);
    }
    fn::show_debug_message(ambience.offLine);
}

void SwitchOn(const Ambience& ambience) {
    global[ambience.flag] = 1;
    // Activation comes before the loop, because a deactivated instance is not visited and its
    // alarm would not be set. The alarm counts steps: at a room_speed of 60, a delay of 10 gives
    // 600.
    fn::instance_activate_object(ambience.controller);
    for (Inst controller : With(ambience.controller))
        controller[alarm][0] = global[room_speed] * controller[ambience.delay];
    {
        const save::Bracket file;
        file.Write(ambience.key, true);
    }
    fn::show_debug_message(ambience.onLine);
}

void Toggle(const Ambience& ambience) {
    if (!global[paused]) return;
    if (global[ambience.flag]) SwitchOff(ambience);
    else SwitchOn(ambience);
    PlayEffect(snd::xSelect);
}

} // namespace

Value scr_ciclo_temporal() {
    GAME_SCRIPT_FRAME(scr_ciclo_temporal);
    Toggle({cicloTemporal, obj::oTempo, dayLength, false, save::kTempo, "Ciclo temporal desligado!",
            "Ciclo temporal ligado!"});
    return 0;
}
GAME_SCRIPT_ENTRY(scr_ciclo_temporal)

Value scr_clima_dinamico() {
    GAME_SCRIPT_FRAME(scr_clima_dinamico);
    Toggle({particulas, obj::oClima, intervaloClima, true, save::kClima, "Efeitos de clima desligado!",
            "Efeitos de clima ligado!"});
    return 0;
}
GAME_SCRIPT_ENTRY(scr_clima_dinamico)

} // namespace game
