/*
 * Turns the saved progress of one map node into instance fields and a sprite. The entry script
 * stores its arguments first, because the loaders take the save key and section from fase and
 * lugar, not from parameters. Levels and castles only read the file, while a bonus stage that is
 * not yet won compares the coin total with its unlock figure and may write its state back.
 */
#include "Game/WorldMap/NodeState.h"

#include <string>

#include "Game/PlayerAndLevel/SaveFile.h"
#include "Game/WorldMap/RandomFrame.h"

namespace game {
namespace {
constexpr double kAnimated = 0.3;
constexpr int kBonusStages = 10;

struct CastleLooks {
    SpriteId locked;
    SpriteId cleared;
};
constexpr CastleLooks kCastle{spr::sBlockCastelo, spr::sOKCastelo};
constexpr CastleLooks kFinalCastle{spr::sBlockCasteloFinal, spr::sOKCasteloFinal};

// A name the node holds, as the file's key or section.
std::string TextOf(const Value& name) {
    // A name that is not text goes through fn::string first; a null text pointer becomes an empty
    // string, since std::string cannot be built from null.
    const Value text = name.IsText() ? name : fn::string(name);
    return text.Text() ? text.Text() : "";
}

void ReadProgress(Inst self) {
    const save::Bracket file;
    self[unlocked] = file.Read(save::LevelsKey(TextOf(self[fase])));
    const std::string section = TextOf(self[lugar]);
    for (int coin = 0; coin < save::kSpecialCoins; ++coin)
        self[pegouMoeda][coin] = file.Read(save::SpecialCoinKey(section, coin));
}

void LoadLevel(Inst self) {
    ReadProgress(self);
    if (self[unlocked] == save::kLocked) {
        // Opens Level1 on the node alone: nothing is written, so the file keeps its locked value
        // and this test decides again at the next load.
        if (self[fase] == "Level1")
            self[unlocked] = save::kOpen;
        else
            self[sprite_index] = spr::sBlock;
    } else if (self[unlocked] == save::kCleared) {
        self[sprite_index] = spr::sOK;
    }
    self[mostraInfo] = 0;
}

void LoadCastle(Inst self, const CastleLooks& looks) {
    map::AnimateFromARandomFrame(self);
    ReadProgress(self);
    if (self[unlocked] == save::kLocked)
        self[sprite_index] = looks.locked;
    else if (self[unlocked] == save::kCleared)
        self[sprite_index] = looks.cleared;
    self[mostraInfo] = 0;
}

void WriteBonusState(Inst self, double state) {
    const save::Bracket file;
    file.Write(save::LevelsKey(TextOf(self[lugar])), state);
}

// Frame K of sBlockMemory is bonus K's locked picture; a name of no bonus stage keeps the frame.
void ShowBonusNumber(Inst self) {
    for (int stage = 1; stage <= kBonusStages; ++stage)
        if (self[lugar] == save::BonusStageKey(stage).key) self[image_index] = stage;
}

void LoadBonus(Inst self) {
    {
        // The inner scope ends this Bracket before WriteBonusState makes its own.
        const save::Bracket file;
        self[totalMoedaEspecial] = file.Read(save::kTotalMoedaEspecial);
        self[done] = file.Read(save::LevelsKey(TextOf(self[lugar])));
    }
    if (self[done] == save::kCleared) {
        self[sprite_index] = spr::sOKMemory;
        self[image_speed] = 0;
        self[image_index] = 0;
        return;
    }
    // This test comes before the entered one, so too small a total locks even a stage saved as
    // open or entered. With unlock 15, a total of 12 writes kLocked, while a total of 15 makes the
    // stage available.
    if (self[totalMoedaEspecial] < self[unlock]) {
        WriteBonusState(self, save::kLocked);
        self[unlocked] = 0;
    } else {
        // The entered state stays in the file; writing kOpen here would lose it.
        if (self[done] == save::kEnteredNotWon) {
            self[image_speed] = 0;
            self[image_index] = 0;
        } else {
            self[image_speed] = kAnimated;
            self[image_index] = 1;
            WriteBonusState(self, save::kOpen);
        }
        self[unlocked] = 1;
    }
    if (self[unlocked] == 0) {
        self[image_speed] = 0;
        self[sprite_index] = spr::sBlockMemory;
        ShowBonusNumber(self);
    } else if (self[unlocked] == 1) {
        // Frame and speed were already chosen above.
        self[sprite_index] = spr::sMemory;
    }
}
} // namespace

void scr_carrega_objeto_fase_mapa(const Value& key, const Value& roomName, const Value& kind) {
    GAME_SCRIPT_FRAME(scr_carrega_objeto_fase_mapa);
    const Inst self = Self();
    self[fase] = key;
    self[lugar] = roomName;
    self[tipo] = kind;
    if (kind == "normal")
        LoadLevel(self);
    else if (kind == "castelo")
        LoadCastle(self, kCastle);
    else if (kind == "casteloFinal")
        LoadCastle(self, kFinalCastle);
    else if (kind == "bonus")
        LoadBonus(self);
}
GAME_SCRIPT_ENTRY(scr_carrega_objeto_fase_mapa)

} // namespace game
