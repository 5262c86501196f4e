// The globals that the start-up object, the menus and the room music set before a level starts,
// for a Play that starts in a level room:
//
//     Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
//     Play play({.room = rm::room_level1, .setUp = StartUpGlobals({.then = [] { global[checkpointR] = 28; }})});
//
// smoothCam 1, checkpoint -4, checkpointR, checkpointX, checkpointY 0, maxHearts 2, detalhes 1,
// idioma "ingles", player 0, paused 0, passaTela 1, options and comoJogar 0 (as the second intro
// screen leaves them), auxCheckpoint 1 (or as given), and musica the
// room's tune, started playing (not a builtin call of the game's code, so it stands in no call log).
#pragma once

#include <functional>
#include <optional>

#include "Game/Face/Face.h"

namespace tarn::test {

// The room music stands past its first room (comeca 0, auxiliarMusica 1, ondeEsta the room it last
// ran in): the room's oMusica carries on as in any later room, stopping every voice and starting
// the tune of its room anew (its table's, or, with musicKeptIn the start room, the given one, as
// in a restart).
struct StartUp {
    // The room the room music last ran in; none: another room than the start room, so the start
    // room's oMusica takes its own tune from its table. The start room itself keeps the given music.
    std::optional<game::RoomId> musicKeptIn = {};
    // The music the room plays (playing when the room starts unless musicPlaying is false).
    game::SoundId music = game::snd::xFase;
    bool musicPlaying = true;
    // auxCheckpoint as the overlay that brought the player in left it; none: left unset, as before
    // the first room transition of a run.
    std::optional<double> auxCheckpoint = 1;
    // More, after the start-up globals (a test's own).
    std::function<void()> then = {};
};

// For PlayOptions::setUp.
std::function<void()> StartUpGlobals(StartUp startUp = {});

// The room music's globals alone, for a setUp of its own (inside it): past its first room, having
// last run in lastRoom (none: another room than the start room), with `music` chosen (not started).
void RoomMusicUnderWay(game::SoundId music, std::optional<game::RoomId> lastRoom = {});

} // namespace tarn::test
