/*
 * Puts the game's globals into the state of a run already under way, either all of them through a
 * deferred function or the music ones at once.
 */
#include "Game/support/StartUp.h"

#include "support/BuiltinCall.h"

namespace tarn::test {
namespace {
std::string RoomName(game::RoomId room) {
    const HeldValue name = CallNamed("room_get_name", {room.index});
    return name.Text();
}
} // namespace

void RoomMusicUnderWay(game::SoundId music, std::optional<game::RoomId> lastRoom) {
    using namespace game;
    global[comeca] = 0;
    global[auxiliarMusica] = 1;
    global[ondeEsta] = lastRoom ? RoomName(*lastRoom) : std::string();
    global[musica] = music;
}

std::function<void()> StartUpGlobals(StartUp startUp) {
    // The options are moved into the closure, because it runs after this call has returned.
    return [startUp = std::move(startUp)] {
        using namespace game;
        global[smoothCam] = 1;
        global[checkpoint] = -4;
        global[checkpointR] = 0;
        global[checkpointX] = 0;
        global[checkpointY] = 0;
        global[maxHearts] = 2;
        global[detalhes] = 1;
        global[idioma] = "ingles";
        global[player] = 0;
        global[paused] = 0;
        global[passaTela] = 1;
        global[options] = 0;
        global[comoJogar] = 0;
        if (startUp.auxCheckpoint) global[auxCheckpoint] = *startUp.auxCheckpoint;
        global[musica] = startUp.music;
        // Only the sound depends on musicPlaying; the music globals are set either way.
        if (startUp.musicPlaying) CallNamed("audio_play_sound", {startUp.music.index, 10, 1});
        RoomMusicUnderWay(startUp.music, startUp.musicKeptIn);
        // Runs last, so a test's own values replace the ones set above.
        if (startUp.then) startUp.then();
    };
}

} // namespace tarn::test
