// The room music: the one oMusica of every room with music of its own chooses the room's tune and
// starts it, looping, when the room starts. Sound on or off is read from the save file in the first
// music room of a run; afterwards it is whether the last tune still sounds. oSom does nothing.
#include <string>

#include "Game/Common/Sound.h"
#include "Game/Face/Face.h"
#include "Game/Menus/RoomMusic.h"
#include "Game/PlayerAndLevel/SaveFile.h"

namespace game {
namespace {
constexpr double kFadeMilliseconds = 1000;

void Decide(Inst self) {
    if (global[comeca]) {
        {
            const save::Bracket file;
            self[tocaSons] = file.Read(save::kSons);
        }
        self[musicaTocando] = self[tocaSons] == 1;
        fn::show_debug_message(self[musicaTocando] ? "Música começou a tocar!" : "Música começou sem tocar!");
    } else {
        self[musicaTocando] = MusicOn();
        fn::show_debug_message(self[musicaTocando] ? "Música tocando!" : "Música não tá tocando!");
    }
}

void Choose() {
    if (global[comeca]) {
        global[musica] = snd::xMusic;
        return;
    }
    const Value name = fn::room_get_name(global[room]);
    if (name == global[ondeEsta]) return;
    if (const std::optional<SoundId> music = RoomMusic(name.Text() ? name.Text() : "")) global[musica] = *music;
}

// One start of the tune a run of the Create, at full gain at once or brought to it over the fade.
void Play(double fadeMilliseconds) {
    fn::audio_play_sound(global[musica], 1, true);
    fn::audio_sound_gain(global[musica], 1, fadeMilliseconds);
    global[auxiliarMusica] = 0;
}

// Stopping silences every voice at once but ends it only at the second audio update: a tune
// other than the one sounding starts at once (not playing), the same one restarts with the fade.
void Start(Inst self) {
    if (global[comeca]) {
        if (self[musicaTocando] && global[auxiliarMusica]) Play(0);
        return;
    }
    fn::audio_stop_all();
    if (!self[musicaTocando]) return;
    if (!fn::audio_is_playing(global[musica]) && !fn::audio_is_paused(global[musica]) && global[auxiliarMusica])
        Play(0);
    if (MusicOn() && global[auxiliarMusica]) Play(kFadeMilliseconds);
}
} // namespace

GAME_EVENT(oMusica, Create_0) {
    Decide(self);
    Choose();
    Start(self);
    global[musicaAtual] = fn::audio_get_name(global[musica]);
    fn::show_debug_message(Value("Música atual: ") + fn::string(global[musicaAtual]));
    global[ondeEsta] = fn::room_get_name(global[room]);
    global[comeca] = 0;
    global[auxiliarMusica] = 1;
}

GAME_EVENT(oSom, Create_0) {}

} // namespace game
