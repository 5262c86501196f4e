/*
 * Judges from a sprite whether a node refuses entry, and carries out the sounds and saves of
 * entering one. The sound functions do nothing when MusicOn() is false, while the saves do not
 * depend on it.
 */
#include "Game/WorldMap/MapEntry.h"

#include "Game/Common/Sound.h"
#include "Game/PlayerAndLevel/SaveFile.h"

namespace game::map {
namespace {
constexpr double kFadeMilliseconds = 1000;
} // namespace

bool ShowsNoEntry(const Value& sprite) {
    for (const SpriteId s : {spr::sBlock, spr::sBlockMemory, spr::sBlockCastelo, spr::sBlockCasteloFinal,
                             spr::sOKCastelo, spr::sOKCasteloFinal, spr::sOKMemory})
        if (sprite == s) return true;
    return false;
}

void FadeTheMusicOut(bool enteringSound) {
    if (!MusicOn()) return;
    // The gain call returns at once, so the entering sound starts while the music is still falling
    // to 0.
    fn::audio_sound_gain(global[musica], 0, kFadeMilliseconds);
    if (enteringSound) fn::audio_play_sound(snd::xEnteringLevel, 0, false);
}

void ClickIntoTheInventory(double priority) {
    if (MusicOn()) fn::audio_play_sound(snd::xSelect, priority, false);
}

void SaveLastPlayed(const Value& selection) {
    const save::Bracket file;
    file.Write(save::kLastPlayed, selection);
}

void RecordBonusEntry(const Value& stage, const std::string& key) {
    global[faseBonus] = stage;
    const save::Bracket file;
    file.Write(save::LevelsKey(key), save::kEnteredNotWon);
}

} // namespace game::map
