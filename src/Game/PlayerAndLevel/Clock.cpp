// oClock: the play time, loaded from the save file when its room starts and counted once a second
// while the global contaTempo is set. A tick missed while it was clear stops the clock until its
// alarm is set again (the pause's resume does that). It draws nothing.
#include "Game/Face/Face.h"
#include "Game/PlayerAndLevel/SaveFile.h"

namespace game {
namespace {

void LoadLevelTime(Inst self) {
    if (global[room] == rm::room_memory) {
        self[levelTime] = 0;
        fn::show_debug_message("Carregou o tempo do jogo da memória");
    } else if (global[checkpointR] == global[room]) {
        self[levelTime] = global[tempoAuxiliar];
        fn::show_debug_message("Carregou o tempo jogado até o CheckPoint");
    } else {
        self[levelTime] = 0;
        fn::show_debug_message("Carregou o tempo jogado do início da fase");
    }
}

} // namespace

GAME_EVENT(oClock, Create_0) {
    {
        const save::Bracket file;
        self[segundos] = file.Read(save::kSegundos);
        self[minutos] = file.Read(save::kMinutos);
        self[horas] = file.Read(save::kHoras);
        self[tempoTotal] = file.Read(save::kTotal);
        self[tempoFase] = file.Read(save::BestTimeKey(global[room]));
    }
    LoadLevelTime(self);
    // A total of 0 starts the clock at 0 whatever the other keys hold.
    const bool fresh = self[tempoTotal] == 0;
    self[seconds] = fresh ? Value(0) : self[segundos].Get();
    self[minutes] = fresh ? Value(0) : self[minutos].Get();
    self[hours] = fresh ? Value(0) : self[horas].Get();
    self[totalTime] = fresh ? Value(0) : self[tempoTotal].Get();
    self[alarm][0] = global[room_speed];
    global[contaTempo] = 1;
}

GAME_EVENT(oClock, Alarm_0) {
    if (!global[contaTempo]) return;
    self[seconds] += 1;
    self[levelTime] += 1;
    self[totalTime] += 1;
    if (self[seconds] > 59) {
        self[seconds] = 0;
        self[minutes] += 1;
    }
    if (self[minutes] > 59) {
        self[minutes] = 0;
        self[hours] += 1;
    }
    self[alarm][0] = global[room_speed];
}

GAME_EVENT(oClock, Draw_0) {}

} // namespace game
