// scr_recomeca: a new game, and the start over it shares with the game over. The file is reset to
// what carries over (the settings, the coin total and best score, the second character, the play
// time) and the caller keeps those values as read. The language follows the kept one only once the
// new file is written: a reset whose write failed leaves the old file and `idioma` as they were (and
// said so on the error console), and the rest of the new game goes on.
#include "Game/Common/Sound.h"
#include "Game/PlayerAndLevel/Progress.h"
#include "Game/PlayerAndLevel/SaveFile.h"
#include "Game/PlayerAndLevel/StartOver.h"
#include "Game/ScreenAndAmbience/AmbienceControllers.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"

namespace game {
namespace {

constexpr double kFiltrosFallback = 1;
constexpr double kStartingHearts = 2;

void KeepOnCaller(Inst self, const save::Carried& c) {
    self[tempoSalvo] = c.tempo;
    self[climaSalvo] = c.clima;
    self[idiomaSelecionado] = c.idioma;
    self[selecaoIdioma] = c.idiomaSelecionado;
    self[totalMoedas] = c.totalMoedas;
    self[pontuacao] = c.highScore;
    self[SegundoPersonagem] = c.menina;
    self[segundosJogados] = c.segundos;
    self[minutosJogados] = c.minutos;
    self[horasJogadas] = c.horas;
    self[tempoTotalJogado] = c.total;
    self[qualidade] = c.filtros;
    self[efeitos] = c.detalhes;
    self[tocaSons] = c.sons;
}

} // namespace

void StartOver(Inst caller, double filtrosFallback) {
    const save::Carried carried = save::Reset(filtrosFallback);
    KeepOnCaller(caller, carried);
    if (carried.written) global[idioma] = caller[idiomaSelecionado];
    global[lives] = kStartingHearts;
    global[maxHearts] = kStartingHearts;
    global[cicloTemporal] = save::IsOn(caller[tempoSalvo]) ? 1 : 0;
    global[particulas] = save::IsOn(caller[climaSalvo]) ? 1 : 0;
    EnsureAmbienceControllers();
    global[paused] = 0;
    global[checkpoint] = noone;
    global[checkpointR] = 0;
    global[checkpointX] = 0;
    global[checkpointY] = 0;
}

Value scr_recomeca() {
    GAME_SCRIPT_FRAME(scr_recomeca);
    if (!global[passaTela]) return Value(0);
    StartOver(Self(), kFiltrosFallback);
    PlayEffect(snd::xSelect);
    ChangeRoomFromSelf(rm::room_difficulty);
    return Value(0);
}
GAME_SCRIPT_ENTRY(scr_recomeca)

} // namespace game
